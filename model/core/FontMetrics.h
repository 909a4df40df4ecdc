#pragma once

// Small value types of the font package that travel by value between the
// package, its masters, the engine font, the font-info pages and scripts:
// the vertical metrics of a master, one component of a generated glyph and
// the names of the four style links.

#include <QString>
#include <QStringList>
#include <QTransform>

class bxPackage;
struct PackageMaster;

// Vertical metrics of a master, in font units.
struct FontMetrics {
    double upm = 1000;
    double ascender = 750;
    double descender = -250;
    double xHeight = 500;
    double capsHeight = 700;
    double lineGap = 0;

    FontMetrics() = default;
    explicit FontMetrics(double unitsPerEm) { init(unitsPerEm); }
    // The metrics of a master record (units per em stays the default: a
    // master carries none of its own); the defaults without a record.
    explicit FontMetrics(const PackageMaster* master);
    // The metrics of the master that a layer name denotes: the name up to
    // its first ":", "#" or "@" names the master; an unknown or empty name
    // gives the current master's. Units per em are the package's. The
    // defaults for a null package.
    FontMetrics(const bxPackage& package, const QString& layerName);

    // The defaults scaled to a units-per-em value.
    void init(double unitsPerEm);
};

// One part of a glyph built from a recipe: the component glyph (by its id in
// the engine's process-wide glyph-name table) and its placement.
struct GlyphComponent {
    QTransform transform;
    quint32 name_id = 0;
    double width_scale = 1.0;
    bool use_anchors = true;

    GlyphComponent() = default;
    explicit GlyphComponent(const QString& glyphName);
};

// "Regular", "Italic", "Bold", "Bold Italic" for the style-link indexes 0-3.
const QStringList& styleLinkNames();
// The name of a style-link index; an empty string outside 0-3.
QString styleLinkName(int index);
