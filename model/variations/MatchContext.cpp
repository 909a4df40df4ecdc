#include "model/variations/MatchContext.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/variation/BlendLayers.h"
#include "model/glyph/Glyph.h"
#include "model/layer/Layer.h"

namespace {

// A record of one application layer.
MasterLayerRecord recordOf(const bxLayer& layer, double advanceWidth, sx::FontFace* package)
{
    MasterLayerRecord record;
    record.advanceWidth = advanceWidth;
    record.package = package;
    layer.fillSxData(record.layer, true, true, true);
    return record;
}

mutatorNS::Location toLocation(const QMap<QString, double>& location)
{
    mutatorNS::Location out;
    for (auto it = location.cbegin(); it != location.cend(); ++it)
        out.emplace(it.key().toStdString(), sx::AxisCoordinate(it.value()));
    return out;
}

} // namespace

int buildMatchContext(MatchContext& context, const QString& glyphName, const QList<bxPackage>& fonts, int level)
{
    context.glyphName = glyphName;
    context.records.clear();
    context.savedRecords.clear();
    context.compatible = false;
    QList<bxPackage> unique;
    for (const bxPackage& font : fonts) {
        if (font.isValid() && !unique.contains(font))
            unique.append(font);
    }
    if (unique.isEmpty())
        return 0;
    const std::string name = glyphName.toStdString();
    for (const bxPackage& font : unique) {
        sx::FontFace* face = font.sxPackage();
        if (!face || !face->font)
            continue;
        if (name.empty() && face->font->glyphs().empty())
            return 0;
        sx::Glyph* engine = name.empty() ? face->font->glyphs().front() : face->font->glyphByName(name);
        if (!engine)
            continue;
        const bxGlyph glyph(engine, face);
        if (!glyph.isValid())
            continue;
        glyph.syncSxGlyph();
        const int before = context.records.size();
        for (const bxLayer& layer : glyph.layers()) {
            if (!layer.isValid() || layer.isService() || !(layer.isBodyLayer() || layer.isMasterLayer()))
                continue;
            QMap<QString, double> position;
            if (layer.getMasterPosition(position) && !position.isEmpty()) {
                MasterLayerRecord record = recordOf(layer, layer.advanceWidth(), face);
                for (auto it = position.cbegin(); it != position.cend(); ++it)
                    record.location.insert(it.key().toLower(), it.value());
                record.name = record.layerName = layer.name();
                context.records.append(record);
            } else if (layer.isBodyLayer()) {
                MasterLayerRecord record = recordOf(layer, layer.advanceWidth(), face);
                record.name = QStringLiteral(":");
                record.isFontMaster = true;
                context.records.append(record);
            }
        }
        if (context.records.size() == before) {
            const bxLayer active = glyph.activeLayer();
            if (active.isValid()) {
                MasterLayerRecord record = recordOf(active, glyph.advanceWidth(), face);
                record.name = QStringLiteral(":");
                record.isFontMaster = true;
                context.records.append(record);
            }
        }
    }
    return matchMasterLayers(context, level);
}

int matchMasterLayers(MatchContext& context, int /*level*/)
{
    context.savedRecords = context.records;
    if (context.records.size() < 2) {
        context.compatible = true;
        return -1;
    }
    // Only records that correspond as they are: the contour alignment and
    // re-pairing that the higher levels allow are not available yet.
    const sx::Layer& first = context.records.first().layer;
    for (int i = 1; i < context.records.size(); ++i) {
        if (context.records.at(i).layer.compareShapes(first, false) != 2) {
            context.compatible = false;
            return 0;
        }
    }
    context.compatible = true;
    return 1;
}

bool blendMasterLayers(const mutatorNS::Location& location, const MatchContext& context, sx::Layer& result)
{
    if (!context.compatible) {
        if (context.savedRecords.isEmpty())
            return false;
        result = context.savedRecords.first().layer;
        result.hasWidth = true;
        result.width = context.savedRecords.first().advanceWidth;
        return true;
    }
    std::vector<sx::BlendMaster> masters;
    size_t defaultIndex = 0;
    // The package's current master is the default one; else the first.
    const bxPackage first = context.records.isEmpty() ? bxPackage()
                                                      : bxPackage::registered(context.records.first().package);
    const QString defaultName = first.isValid() ? first.master() : QString();
    bool defaultFound = false;
    for (const MasterLayerRecord& record : context.records) {
        if (!defaultFound && !defaultName.isEmpty() && record.name == defaultName) {
            defaultIndex = masters.size();
            defaultFound = true;
        }
        masters.push_back({toLocation(record.location), &record.layer, record.advanceWidth});
    }
    return sx::blendLayers(location, masters, defaultIndex, result);
}
