// The file form of single substitution subtables and the naming of the
// glyphs they produce.

#include <vector>

#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/GlyphNaming.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

void LsSingle::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                    const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    const uint16_t coverageOffset = stream.readUInt16();
    GlyphIdList sources;
    readCoverage(sources, stream, offset + coverageOffset, map, context);
    coverage.setGlyphs(sources);
    stream.seekInput(offset + 4);
    GlyphIdList targets;
    if (format == 1) {
        const int16_t delta = stream.readInt16();
        context.charge(sources.size());
        for (uint32_t id : sources) {
            const std::optional<uint16_t> index = map.findIndex(id);
            targets.push_back(index ? map.idOfIndex(uint16_t(*index + delta)) : 0);
        }
    } else if (format == 2) {
        readGlyphs(targets, stream, stream.readUInt16(), map, context);
    } else {
        throw ot::Exception(layout_error::kUnknownFormat);
    }
    substitutes.setGlyphs(targets);
}

void LsSingle::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                     uint16_t format) const
{
    const size_t n = std::min(coverage.glyphs().size(), substitutes.glyphs().size());
    GlyphIdList sourceIds(coverage.glyphs().begin(), std::next(coverage.glyphs().begin(), long(n)));
    GlyphIdList targetIds(substitutes.glyphs().begin(),
                          std::next(substitutes.glyphs().begin(), long(n)));
    const std::vector<uint16_t> in = indicesOf(sourceIds, map);
    const std::vector<uint16_t> out = indicesOf(targetIds, map);
    // A source glyph listed twice is covered once, with the pair that
    // applies at run time: its first.
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(in);
    bool sameDelta = format != 2 && n != 0 && coverage.count() == substitutes.count();
    const int32_t delta = n ? int32_t(out[0]) - int32_t(in[0]) : 0;
    for (size_t i : order)
        sameDelta = sameDelta && int32_t(out[i]) - int32_t(in[i]) == delta;
    const uint64_t start = stream.outputPosition();
    stream.writeUInt16(sameDelta ? 1 : 2);
    stream.writeUInt16(0);
    if (sameDelta) {
        stream.writeInt16(int16_t(delta));
    } else {
        stream.writeUInt16(count16(order.size()));
        for (size_t i : order)
            stream.writeUInt16(out[i]);
    }
    stream.patchOffset16(uint32_t(start), uint32_t(start + 2));
    writeCoverageOf(stream, in, order);
}

void LsSingle::nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames)
{
    if (!font)
        return;
    auto target = substitutes.glyphs().begin();
    for (uint32_t sourceId : coverage.glyphs()) {
        if (target == substitutes.glyphs().end())
            break;
        const uint32_t targetId = *target++;
        sx::Glyph* source = fontGlyph(*font, sourceId);
        sx::Glyph* produced = fontGlyph(*font, targetId);
        if (!source || !produced || source->isGeneratedName() || !produced->isGeneratedName())
            continue;
        const std::string& name = source->name;
        const size_t firstDot = name.find('.');
        const std::string base = name.substr(0, firstDot);
        if (base.empty())
            continue;
        std::string chosen = base + "." + featureTag;
        if (!isFreeGlyphName(*font, chosen)) {
            chosen.clear();
            // Each dot in turn ends the kept part; a dot tried becomes "_".
            std::string work = name;
            for (size_t dot = firstDot; dot != std::string::npos; dot = work.find('.', dot + 1)) {
                const std::string candidate = work.substr(0, dot) + "_" + featureTag;
                if (isFreeGlyphName(*font, candidate)) {
                    chosen = candidate;
                    break;
                }
                work[dot] = '_';
            }
            if (chosen.empty()) {
                const std::string last =
                    name + (firstDot != std::string::npos ? "_" : ".") + featureTag;
                if (!isFreeGlyphName(*font, last))
                    continue;
                chosen = last;
            }
        }
        nameGlyph(*font, *produced, chosen, renames);
    }
}

} // namespace otl
