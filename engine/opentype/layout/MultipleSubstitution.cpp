// The file form of multiple and alternate substitution subtables (one
// layout) and the naming of the glyphs they produce.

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

namespace {

// The head of a format 1 subtable whose coverage glyphs each own a table:
// the coverage (offset at +2) into `covered`, then the tables' offsets
// (count at +4). More tables than covered glyphs is ot::Exception 27: a
// table needs its glyph.
std::vector<uint16_t> readCoveredOffsets(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                                         const GlyphIndexMap& map, GlyphIdList& covered)
{
    stream.seekInput(offset);
    if (stream.readUInt16() != 1)
        throw ot::Exception(layout_error::kUnknownFormat);
    const uint16_t coverageOffset = stream.readUInt16();
    readCoverage(covered, stream, offset + coverageOffset, map, context);
    stream.seekInput(offset + 4);
    const uint16_t count = stream.readUInt16();
    requireCount(count <= covered.size());
    std::vector<uint16_t> offsets;
    for (uint16_t i = 0; i < count; ++i)
        offsets.push_back(stream.readUInt16());
    return offsets;
}

} // namespace

void LsMultiple::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                      const GlyphIndexMap& map)
{
    GlyphIdList sources;
    const std::vector<uint16_t> offsets = readCoveredOffsets(stream, offset, context, map, sources);
    coverage.setGlyphs(sources);
    for (uint16_t at : offsets) {
        stream.seekInput(offset + at);
        GlyphIdList glyphs;
        readGlyphs(glyphs, stream, stream.readUInt16(), map, context);
        sequences.add(glyphs);
    }
}

void LsMultiple::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                       uint16_t) const
{
    const size_t n = std::min(size_t(coverage.count()), sequences.size());
    const GlyphIdList sourceIds(coverage.glyphs().begin(),
                                std::next(coverage.glyphs().begin(), long(n)));
    const std::vector<uint16_t> in = indicesOf(sourceIds, map);
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(in);
    const std::vector<const Coverage*> outputs(sequences.sets().begin(), sequences.sets().end());
    const uint64_t start = stream.outputPosition();
    stream.writeUInt16(1);
    stream.writeUInt16(0);
    stream.writeUInt16(count16(order.size()));
    for (size_t k = 0; k < order.size(); ++k)
        stream.writeUInt16(0);
    for (size_t k = 0; k < order.size(); ++k) {
        stream.patchOffset16(uint32_t(start), uint32_t(start + 6 + 2 * k));
        const std::vector<uint16_t> glyphs = indicesOf(outputs[order[k]]->glyphs(), map);
        stream.writeUInt16(count16(glyphs.size()));
        for (uint16_t g : glyphs)
            stream.writeUInt16(g);
    }
    stream.patchOffset16(uint32_t(start), uint32_t(start + 2));
    writeCoverageOf(stream, in, order);
}

void LsMultiple::nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames)
{
    if (!font)
        return;
    auto sequence = sequences.sets().begin();
    for (uint32_t sourceId : coverage.glyphs()) {
        if (sequence == sequences.sets().end())
            break;
        const Coverage& outputs = **sequence++;
        sx::Glyph* source = fontGlyph(*font, sourceId);
        if (!source || source->isGeneratedName())
            continue;
        const std::string& name = source->name;
        const size_t dot = name.find('.');
        const std::string base = name.substr(0, dot);
        const std::string suffix = dot == std::string::npos ? "" : name.substr(dot + 1);
        int position = 0;
        for (uint32_t outputId : outputs.glyphs()) {
            ++position;
            sx::Glyph* produced = fontGlyph(*font, outputId);
            if (!produced || !produced->isGeneratedName())
                continue;
            const std::string candidate = base + std::to_string(position) + suffix + "." + featureTag;
            if (isFreeGlyphName(*font, candidate))
                nameGlyph(*font, *produced, candidate, renames);
        }
    }
}

void LsLigature::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                      const GlyphIndexMap& map)
{
    GlyphIdList firsts;
    const std::vector<uint16_t> setOffsets = readCoveredOffsets(stream, offset, context, map, firsts);
    GlyphIdList ligatureGlyphs;
    auto first = firsts.begin();
    for (uint16_t setOffset : setOffsets) {
        const uint32_t set = offset + setOffset;
        stream.seekInput(set);
        const uint16_t count = stream.readUInt16();
        std::vector<uint16_t> ligatureOffsets;
        for (uint16_t i = 0; i < count; ++i)
            ligatureOffsets.push_back(stream.readUInt16());
        for (uint16_t at : ligatureOffsets) {
            stream.seekInput(set + at);
            ligatureGlyphs.push_back(map.idOfIndex(stream.readUInt16()));
            const uint16_t componentCount = stream.readUInt16();
            requireCount(componentCount >= 1);
            GlyphIdList glyphs{*first};
            readGlyphs(glyphs, stream, componentCount - 1u, map, context);
            components.add(glyphs);
        }
        ++first;
    }
    ligatures.setGlyphs(ligatureGlyphs);
}

namespace {

struct LigatureEntry {
    std::vector<uint16_t> further;  // the components after the first
    size_t rule;
};

bool isProperPrefix(const std::vector<uint16_t>& prefix, const std::vector<uint16_t>& of)
{
    return prefix.size() < of.size() && std::equal(prefix.begin(), prefix.end(), of.begin());
}

// A ligature must be tried before every ligature whose components begin
// its own; otherwise the rules keep their order. Each entry goes before the
// first earlier one that it extends, else last: a stable order that needs
// no comparison of unrelated entries.
void insertLigature(std::vector<LigatureEntry>& set, LigatureEntry entry)
{
    for (auto it = set.begin(); it != set.end(); ++it)
        if (isProperPrefix(it->further, entry.further)) {
            set.insert(it, std::move(entry));
            return;
        }
    set.push_back(std::move(entry));
}

} // namespace

void LsLigature::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                       uint16_t) const
{
    const std::vector<uint16_t> ligatureIndices = indicesOf(ligatures.glyphs(), map);
    std::vector<uint16_t> firsts;
    std::vector<std::vector<LigatureEntry>> sets;
    std::map<uint16_t, size_t> setOf;
    size_t rule = 0;
    for (const Coverage* sequence : components.sets()) {
        if (rule >= ligatureIndices.size())
            break;
        if (sequence->isEmpty()) {
            ++rule;
            continue;  // no first glyph to cover
        }
        const std::vector<uint16_t> glyphs = indicesOf(sequence->glyphs(), map);
        auto found = setOf.try_emplace(glyphs[0], sets.size());
        if (found.second) {
            firsts.push_back(glyphs[0]);
            sets.emplace_back();
        }
        insertLigature(sets[found.first->second],
                       LigatureEntry{std::vector<uint16_t>(glyphs.begin() + 1, glyphs.end()), rule});
        ++rule;
    }
    const std::vector<size_t> order = sortOrderByGlyphIndex(firsts);
    const uint64_t start = stream.outputPosition();
    stream.writeUInt16(1);
    stream.writeUInt16(0);
    stream.writeUInt16(count16(order.size()));
    for (size_t k = 0; k < order.size(); ++k)
        stream.writeUInt16(0);
    for (size_t k = 0; k < order.size(); ++k) {
        stream.patchOffset16(uint32_t(start), uint32_t(start + 6 + 2 * k));
        const std::vector<LigatureEntry>& set = sets[order[k]];
        const uint64_t setStart = stream.outputPosition();
        stream.writeUInt16(count16(set.size()));
        for (size_t j = 0; j < set.size(); ++j)
            stream.writeUInt16(0);
        for (size_t j = 0; j < set.size(); ++j) {
            stream.patchOffset16(uint32_t(setStart), uint32_t(setStart + 2 + 2 * j));
            stream.writeUInt16(ligatureIndices[set[j].rule]);
            stream.writeUInt16(count16(set[j].further.size() + 1));
            for (uint16_t g : set[j].further)
                stream.writeUInt16(g);
        }
    }
    stream.patchOffset16(uint32_t(start), uint32_t(start + 2));
    writeCoverageOf(stream, firsts, order);
}

void LsLigature::nameTargets(const std::string&, sx::Font* font, GlyphIdRemap& renames)
{
    if (!font)
        return;
    auto sequence = components.sets().begin();
    for (uint32_t ligatureId : ligatures.glyphs()) {
        if (sequence == components.sets().end())
            break;
        const Coverage& parts = **sequence++;
        sx::Glyph* ligature = fontGlyph(*font, ligatureId);
        if (!ligature || !ligature->isGeneratedName())
            continue;
        std::string name;
        for (uint32_t part : parts.glyphs())
            if (sx::Glyph* g = fontGlyph(*font, part))
                name += (name.empty() ? "" : "_") + g->name;
        if (!name.empty() && isFreeGlyphName(*font, name))
            nameGlyph(*font, *ligature, name, renames);
    }
}

} // namespace otl
