// Glyph anchors from compiled mark attachment: every named class becomes an
// anchor on its marks ("_" and the name) and on the glyphs they attach to
// (the name, with "_ligComponent_" and the component number on ligatures).

#include <map>
#include <string>
#include <vector>

#include "engine/fontinfo/Axes.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/ItemVariationStore.h"
#include "engine/opentype/PositioningSubtables.h"

namespace otl {

namespace {

// Re-reading a layout must not pile up copies: the layer's anchor of that
// name moves.
void placeAnchor(sx::Layer& layer, const std::string& name, double x, double y)
{
    for (sx::Anchor& a : layer.anchors)
        if (a.name == name) {
            a.x = sx::OtValue(x);
            a.y = sx::OtValue(y);
            return;
        }
    layer.anchors.emplace_back(name, x, y);
}

double deltaOf(const DeviceTable* device, const ot::ItemVariationStore& store,
               const std::vector<double>& location)
{
    if (!device || !device->isVariationIndex())
        return 0;
    return store.delta(location, uint32_t(device->deltaSetOuterIndex), uint32_t(device->deltaSetInnerIndex));
}

sx::Glyph* glyphOf(sx::Font& font, uint32_t id) { return font.glyphByName(GlyphNameTable::nameOf(id)); }

} // namespace

void LpMarkTo::addGlyphAnchor(sx::Glyph* glyph, const AnchorTable* anchor, const std::string& name,
                              sx::Style* style, const ot::ItemVariationStore* store)
{
    if (!glyph || !anchor)
        return;
    sx::SarnixData* data = glyph->sarnixData();
    if (!data)
        return;
    bool placed = false;
    if (anchor->hasVariationDevice() && style && store) {
        for (sx::Layer& layer : data->layers) {
            std::vector<double> location, normalised;
            style->axes.parseLocationName(layer.name, location);
            if (!style->axes.normalizeLocation(normalised, location))
                continue;
            placeAnchor(layer, name, anchor->x + deltaOf(anchor->xDevice.get(), *store, normalised),
                        anchor->y + deltaOf(anchor->yDevice.get(), *store, normalised));
            placed = true;
        }
    }
    if (!placed)
        if (sx::Layer* layer = data->activeLayer())
            placeAnchor(*layer, name, anchor->x, anchor->y);
}

std::vector<std::string> LpMarkTo::ensureClassNames(const sx::Font* font)
{
    if (classNameIds.size() < classCount)
        nameClasses(font);
    std::vector<std::string> names(classCount);
    for (uint16_t c = 0; c < classCount; ++c)
        names[c] = classNameOf(c);
    return names;
}

void LpMarkTo::makeMarkAnchors(sx::Font& font, sx::Style* style, const ot::ItemVariationStore* store) const
{
    std::map<uint16_t, std::vector<std::pair<uint32_t, const AnchorTable*>>> byClass;
    auto glyph = markCoverage.glyphs().begin();
    for (auto record = markRecords.begin();
         record != markRecords.end() && glyph != markCoverage.glyphs().end(); ++record, ++glyph)
        if (record->markClass < classCount)
            byClass[record->markClass].emplace_back(*glyph, &record->anchor);
    for (const auto& cls : byClass) {
        const std::string name = "_" + classNameOf(cls.first);
        for (const auto& mark : cls.second)
            addGlyphAnchor(glyphOf(font, mark.first), mark.second, name, style, store);
    }
}

void LpMarkToBase::makeGlyphAnchors(sx::Font* font, sx::Style* style, const ot::ItemVariationStore* store)
{
    if (!font)
        return;
    const std::vector<std::string> names = ensureClassNames(font);
    makeMarkAnchors(*font, style, store);
    auto row = baseRecords.begin();
    for (auto glyph = baseCoverage.glyphs().begin();
         glyph != baseCoverage.glyphs().end() && row != baseRecords.end(); ++glyph, ++row) {
        sx::Glyph* base = glyphOf(*font, *glyph);
        for (uint16_t c = 0; base && c < classCount; ++c)
            addGlyphAnchor(base, row->at(c), names[c], style, store);
    }
}

void LpMarkToLigature::makeGlyphAnchors(sx::Font* font, sx::Style* style,
                                        const ot::ItemVariationStore* store)
{
    if (!font)
        return;
    const std::vector<std::string> names = ensureClassNames(font);
    makeMarkAnchors(*font, style, store);
    auto ligature = ligatures.begin();
    for (auto glyph = ligatureCoverage.glyphs().begin();
         glyph != ligatureCoverage.glyphs().end() && ligature != ligatures.end(); ++glyph, ++ligature) {
        sx::Glyph* lig = glyphOf(*font, *glyph);
        if (!lig)
            continue;
        int component = 0;
        for (const AnchorTableArray& anchors : *ligature) {
            const std::string suffix = "_ligComponent_" + std::to_string(++component);
            for (uint16_t c = 0; c < classCount; ++c)
                addGlyphAnchor(lig, anchors.at(c), names[c] + suffix, style, store);
        }
    }
}

} // namespace otl
