#pragma once

// TrueType hinting values of the font package: alignment zones and stems
// with their tag texts and per-size overrides, and the font-wide hinting
// parameters, with their conversions to and from the engine's records.

#include <QMap>
#include <QSet>
#include <QString>
#include <QTransform>

#include <cstdint>

namespace sx {
struct Zone;
struct Stem;
struct FontHinting;
}

// Per-size overrides, ordered by key.
using PpmOverrides = QMap<qint32, qint32>;

// Inserts the non-empty parts of the text, split at blanks, tabs, carriage
// returns, line feeds, ";" and ",", into the set; true when there was any.
bool parseTags(const QString& text, QSet<QString>& tags);
// The tags joined with "," in the set's iteration order.
QString joinTags(const QSet<QString>& tags);

// " key value" for each entry in key order.
QString ppmText(const PpmOverrides& overrides);
// Reads whitespace-separated decimal integers as key/value pairs; a later
// pair replaces an earlier one of the same key. A lone key at the end (odd
// count) is dropped, and reading stops at the first token that is not an
// integer.
void setPpmText(PpmOverrides& overrides, const QString& text);

// Rounds halves away from zero.
double nearestValue(double x);

// A TrueType alignment zone.
struct bxZone {
    QString name;
    QString tags;
    PpmOverrides ppms;
    double position = 0;
    double width = 0;
    double align = 0;
    double rounding = 0;
    QString link;

    bool hasTags(QSet<QString>& set) const;
    QString ppmText() const { return ::ppmText(ppms); }
    void setPpmText(const QString& text) { ::setPpmText(ppms, text); }

    // From the engine's zone: rounded position and width, name, overrides,
    // then guaranteeName.
    void toZone(const sx::Zone& zone, bool top);
    void toSxZone(sx::Zone& zone, bool top) const;
    // An unnamed zone becomes "T: <position>" (top) or "B: <position>".
    void guaranteeName(bool top);
    // Maps position and width through the transform (vertically).
    void transformZone(const QTransform& t);
};

// A TrueType stem.
struct bxStem {
    QString name;
    QString tags;
    PpmOverrides ppms;  // pixel count (k + 1) -> size in pixels per em
    double value = 0;   // stem width in font units

    // The thresholds are defined for k = 0 (one pixel) to kMaxPixelIndex.
    static constexpr int kMaxPixelIndex = 5;

    bool hasTags(QSet<QString>& set) const;
    QString ppmText() const { return ::ppmText(ppms); }
    void setPpmText(const QString& text) { ::setPpmText(ppms, text); }

    void toStem(const sx::Stem& stem);
    void toSxStem(sx::Stem& stem) const;
    // An unnamed stem is named by its value.
    void guaranteeName();
    void transformStem(bool vertical, const QTransform& t);

    // The size in pixels per em from which the stem takes k + 1 pixels, by
    // the linear rule, clamped to the 16-bit signed range; 0 for a stem of
    // width 0 and for k outside 0 to kMaxPixelIndex.
    int linear(double upm, int k) const;
    // The override stored under k + 1, else linear; 0 for k out of range.
    int ppm(double upm, int k) const;
};

// Font-wide hinting parameters.
struct bxHintingParameters {
    bool forceBold = false;
    double forceBoldTreshold = 0;
    int blueFuzz = 1;
    int blueShift = 7;
    double blueScale = 0.039625;
    bool flex = false;
    int zonePPM = 48;
    int stemSnapLimit = 68;
    int codePPM = 0;
    int dropoutPPM = 255;
    int lowestRecPPEM = 9;
    int fontDirectionHint = 2;
    int maxZones = 0;
    int maxTwilightPoints = 0;
    int maxStorage = 0;
    int maxFunctionDefs = 0;
    int maxInstructionDefs = 0;
    int maxStackElements = 0;

    void toHintingParameters(const sx::FontHinting& record);
    // Maxima outside 0-65535 are clamped into the engine's 16-bit fields.
    void toSxHintingParameters(sx::FontHinting& record) const;
};
