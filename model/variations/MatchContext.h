#pragma once

// The master layers of one glyph gathered from one or more fonts, copied
// into engine layers with their design locations, and tested for
// correspondence, so that they can be blended at any location.

#include "engine/model/outline/Layer.h"
#include "engine/variation/Location.h"
#include "model/package/Package.h"

#include <QList>
#include <QMap>
#include <QString>

namespace sx {
struct FontFace;
}

// One master's layer of the glyph.
struct MasterLayerRecord {
    sx::Layer layer;
    double advanceWidth = 0;
    // The layer name for a layer with its own master position; the location
    // text for a font's master.
    QString name;
    bool isFontMaster = false;
    sx::FontFace* package = nullptr;  // not owned
    QString layerName;
    // Axis short name (lower case) to design value.
    QMap<QString, double> location;
};

struct MatchContext {
    QString glyphName;
    QList<MasterLayerRecord> records;
    // The records as they were before matching.
    QList<MasterLayerRecord> savedRecords;
    bool compatible = false;
};

// Rebuilds the context from the fonts (each font's glyph of that name: its
// layers with a master position, else its body layer, else its active
// layer) and matches it. Answers the match result: -1 fewer than two
// records, 0 incompatible (or nothing built), 1 compatible as they are.
int buildMatchContext(MatchContext& context, const QString& glyphName, const QList<bxPackage>& fonts, int level);
// The matching step on the records already in the context.
int matchMasterLayers(MatchContext& context, int level);
// The blend of a matched context at the location: false for a compatible
// context without records. An incompatible context gives its first saved
// record's layer.
bool blendMasterLayers(const mutatorNS::Location& location, const MatchContext& context, sx::Layer& result);
