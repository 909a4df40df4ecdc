// The file form of pair positioning subtables: glyph pairs as PairPos
// format 1 (pair sets by first glyph, equal pair sets shared) and class
// pairs as format 2 (the full class matrix).

#include <algorithm>
#include <map>
#include <vector>

#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

namespace {

struct PairEntry {
    uint16_t second = 0;
    const GPosSpecificPair* pair = nullptr;
};

bool sameEntries(const std::vector<PairEntry>& a, const std::vector<PairEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second || a[i].pair->first != b[i].pair->first
            || a[i].pair->second != b[i].pair->second)
            return false;
    return true;
}

void readFormat1(LpPairFormat1Impl& data, ot::Stream& stream, uint32_t offset,
                 ReaderContext& context, const GlyphIndexMap& map)
{
    stream.seekInput(offset + 2);
    const uint16_t coverageOffset = stream.readUInt16();
    const uint16_t format1 = stream.readUInt16();
    const uint16_t format2 = stream.readUInt16();
    const uint16_t setCount = stream.readUInt16();
    std::vector<uint16_t> setOffsets(setCount);
    for (uint16_t& o : setOffsets)
        o = stream.readUInt16();
    GlyphIdList firsts;
    readCoverage(firsts, stream, offset + coverageOffset, map, context);
    auto first = firsts.begin();
    GPosSpecificPair pair;
    for (uint16_t setOffset : setOffsets) {
        // Pair sets beyond the coverage have no first glyph and apply to
        // nothing.
        if (first == firsts.end())
            break;
        pair.glyph1 = *first++;
        const uint32_t set = offset + setOffset;
        stream.seekInput(set);
        const uint16_t count = stream.readUInt16();
        context.charge(count);
        for (uint16_t i = 0; i < count; ++i) {
            pair.glyph2 = map.idOfIndex(stream.readUInt16());
            pair.first.read(stream, uint32_t(stream.inputPosition()), set, format1);
            pair.second.read(stream, uint32_t(stream.inputPosition()), set, format2);
            data.pairs.push_back(pair);
        }
    }
}

// Glyphs of `candidates` that the class definition leaves in class 0 become
// a class of their own (the next free number), returned; 0 when none is left.
uint16_t classOfTheUnclassed(ClassDefinitionTable& table, const GlyphIdList& candidates,
                             ReaderContext& context)
{
    GlyphIdSet classed;
    table.collectGlyphs(classed);
    const uint16_t fresh = uint16_t(table.maxClass() + 1);
    bool any = false;
    for (uint32_t id : candidates)
        if (id && !classed.count(id)) {
            table.addGlyph(id, fresh);
            any = true;
        }
    context.charge(candidates.size());
    return any ? fresh : 0;
}

void readFormat2(LpPairFormat2Impl& data, ot::Stream& stream, uint32_t offset,
                 ReaderContext& context, const GlyphIndexMap& map)
{
    stream.seekInput(offset + 2);
    const uint16_t coverageOffset = stream.readUInt16();
    const uint16_t format1 = stream.readUInt16();
    const uint16_t format2 = stream.readUInt16();
    const uint16_t classDef1 = stream.readUInt16();
    const uint16_t classDef2 = stream.readUInt16();
    const uint16_t count1 = stream.readUInt16();
    const uint16_t count2 = stream.readUInt16();
    context.charge(uint64_t(count1) * count2);
    uint32_t position = offset + 16;
    GPosClassPair pair;
    bool firstZero = false, secondZero = false;
    for (uint16_t c1 = 0; c1 < count1; ++c1)
        for (uint16_t c2 = 0; c2 < count2; ++c2) {
            pair.first.read(stream, position, offset, format1);
            pair.second.read(stream, uint32_t(stream.inputPosition()), offset, format2);
            position = uint32_t(stream.inputPosition());
            if (pair.first.isEmpty() && pair.second.isEmpty())
                continue;
            pair.class1 = c1;
            pair.class2 = c2;
            firstZero = firstZero || c1 == 0;
            secondZero = secondZero || c2 == 0;
            data.pairs.push_back(pair);
        }
    if (classDef1)
        data.classDef1.read(stream, offset + classDef1, map);
    if (classDef2)
        data.classDef2.read(stream, offset + classDef2, map);
    // Class 0 holds the glyphs no class lists: the covered first glyphs, and
    // every glyph as second glyph. The model has no class 0, so adjustments
    // made for it move to a class of those glyphs rather than being lost.
    uint16_t zero1 = 0, zero2 = 0;
    if (firstZero) {
        GlyphIdList covered;
        readCoverage(covered, stream, offset + coverageOffset, map, context);
        zero1 = classOfTheUnclassed(data.classDef1, covered, context);
    }
    if (secondZero) {
        GlyphIdList all;
        map.allIds(all);
        zero2 = classOfTheUnclassed(data.classDef2, all, context);
    }
    for (auto it = data.pairs.begin(); it != data.pairs.end();) {
        if (it->class1 == 0)
            it->class1 = zero1;
        if (it->class2 == 0)
            it->class2 = zero2;
        if (it->class1 == 0 || it->class2 == 0)
            it = data.pairs.erase(it);
        else
            ++it;
    }
}

template <class Pairs>
void valueFormats(const Pairs& pairs, uint16_t& format1, uint16_t& format2)
{
    format1 = format2 = 0;
    for (const auto& p : pairs) {
        format1 |= p.first.valueFormat();
        format2 |= p.second.valueFormat();
    }
}

void writeFormat1(const LpPairFormat1Impl& data, ot::Stream& stream, const GlyphIndexMap& map)
{
    // Groups by first glyph index; within a group, by second glyph index.
    std::map<uint16_t, std::vector<PairEntry>> groups;
    for (const GPosSpecificPair& p : data.pairs)
        groups[map.indexOfId(p.glyph1)].push_back({map.indexOfId(p.glyph2), &p});
    for (auto& group : groups) {
        std::vector<PairEntry>& entries = group.second;
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PairEntry& a, const PairEntry& b) { return a.second < b.second; });
        // A pair listed twice keeps the record that applies at run time:
        // its first.
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const PairEntry& a, const PairEntry& b) {
                                      return a.second == b.second;
                                  }),
                      entries.end());
    }
    uint16_t format1 = 0, format2 = 0;
    valueFormats(data.pairs, format1, format2);

    std::vector<const std::vector<PairEntry>*> sets;
    std::vector<uint16_t> firsts;
    for (const auto& group : groups) {
        firsts.push_back(group.first);
        sets.push_back(&group.second);
    }
    // Each group written, or the earlier group whose pair set it shares;
    // candidates are looked up by their second glyphs.
    std::vector<size_t> sharedWith(sets.size());
    std::map<std::vector<uint16_t>, std::vector<size_t>> bySeconds;
    for (size_t g = 0; g < sets.size(); ++g) {
        std::vector<uint16_t> seconds;
        for (const PairEntry& e : *sets[g])
            seconds.push_back(e.second);
        std::vector<size_t>& candidates = bySeconds[seconds];
        sharedWith[g] = g;
        for (size_t c : candidates)
            if (sameEntries(*sets[c], *sets[g])) {
                sharedWith[g] = c;
                break;
            }
        if (sharedWith[g] == g)
            candidates.push_back(g);
    }

    const uint32_t start = uint32_t(stream.outputPosition());
    stream.writeUInt16(1);
    stream.writeUInt16(0);
    stream.writeUInt16(format1);
    stream.writeUInt16(format2);
    stream.writeUInt16(count16(sets.size()));
    for (size_t g = 0; g < sets.size(); ++g)
        stream.writeUInt16(0);
    std::vector<std::vector<size_t>> sharers(sets.size());
    for (size_t g = 0; g < sets.size(); ++g)
        sharers[sharedWith[g]].push_back(g);
    struct Written {
        uint32_t start;
        std::vector<DeviceOffsetSlots> slots;
    };
    std::vector<Written> written(sets.size());
    for (size_t g = 0; g < sets.size(); ++g) {
        if (sharedWith[g] != g)
            continue;
        for (size_t s : sharers[g])
            stream.patchOffset16(start, uint32_t(start + 10 + 2 * s));
        Written& w = written[g];
        w.start = uint32_t(stream.outputPosition());
        stream.writeUInt16(count16(sets[g]->size()));
        for (const PairEntry& e : *sets[g]) {
            stream.writeUInt16(e.second);
            w.slots.emplace_back();
            e.pair->first.write(stream, format1, w.slots.back());
            w.slots.emplace_back();
            e.pair->second.write(stream, format2, w.slots.back());
        }
    }
    for (size_t g = 0; g < sets.size(); ++g) {
        if (sharedWith[g] != g)
            continue;
        auto slot = written[g].slots.begin();
        for (const PairEntry& e : *sets[g]) {
            e.pair->first.writeDevices(stream, written[g].start, *slot++);
            e.pair->second.writeDevices(stream, written[g].start, *slot++);
        }
    }
    stream.patchOffset16(start, start + 2);
    std::vector<size_t> order(firsts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    writeCoverageOf(stream, firsts, order);
}

void writeFormat2(const LpPairFormat2Impl& data, ot::Stream& stream, const GlyphIndexMap& map)
{
    const uint32_t count1 = data.classDef1.classCount();
    const uint32_t count2 = data.classDef2.classCount();
    // Every cell takes at least a byte unless both value formats are empty;
    // a matrix past the 16-bit offsets is an oversize subtable, not an
    // allocation of billions of cells.
    if (uint64_t(count1) * count2 > 0xFFFF)
        throw SubtableOffsetException(1);
    std::vector<const GPosClassPair*> cells(size_t(count1) * count2, nullptr);
    for (const GPosClassPair& p : data.pairs)
        if (p.class1 < count1 && p.class2 < count2)
            cells[size_t(p.class1) * count2 + p.class2] = &p;
    uint16_t format1 = 0, format2 = 0;
    valueFormats(data.pairs, format1, format2);

    GlyphIdList covered;
    for (uint32_t c1 = 0; c1 < count1; ++c1) {
        bool used = false;
        for (uint32_t c2 = 0; c2 < count2 && !used; ++c2) {
            const GPosClassPair* cell = cells[size_t(c1) * count2 + c2];
            used = cell && !(cell->first.isEmpty() && cell->second.isEmpty());
        }
        if (used) {
            const GlyphIdList& members = data.classDef1.glyphsOf(uint16_t(c1));
            covered.insert(covered.end(), members.begin(), members.end());
        }
    }

    const uint32_t start = uint32_t(stream.outputPosition());
    stream.writeUInt16(2);
    stream.writeUInt16(0);
    stream.writeUInt16(format1);
    stream.writeUInt16(format2);
    stream.writeUInt16(0);
    stream.writeUInt16(0);
    stream.writeUInt16(count16(count1));
    stream.writeUInt16(count16(count2));
    const GPosClassPair empty;
    std::vector<DeviceOffsetSlots> slots(cells.size() * 2);
    for (size_t i = 0; i < cells.size(); ++i) {
        const GPosClassPair& cell = cells[i] ? *cells[i] : empty;
        cell.first.write(stream, format1, slots[2 * i]);
        cell.second.write(stream, format2, slots[2 * i + 1]);
    }
    stream.patchOffset16(start, start + 2);
    const std::vector<uint16_t> indices = indicesOf(covered, map);
    writeCoverageOf(stream, indices, uniqueOrderByGlyphIndex(indices));
    stream.patchOffset16(start, start + 8);
    data.classDef1.write(stream, map);
    stream.patchOffset16(start, start + 10);
    data.classDef2.write(stream, map);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i])
            continue;
        cells[i]->first.writeDevices(stream, start, slots[2 * i]);
        cells[i]->second.writeDevices(stream, start, slots[2 * i + 1]);
    }
}

} // namespace

void LpPair::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                  const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    const uint16_t fileFormat = stream.readUInt16();
    format1.reset();
    format2.reset();
    if (fileFormat == 1) {
        format = 1;
        format1 = std::make_unique<LpPairFormat1Impl>();
        readFormat1(*format1, stream, offset, context, map);
    } else if (fileFormat == 2) {
        format = 2;
        format2 = std::make_unique<LpPairFormat2Impl>(holder);
        readFormat2(*format2, stream, offset, context, map);
    } else {
        throw ot::Exception(layout_error::kUnknownFormat);
    }
}

void LpPair::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                   uint16_t fileFormat) const
{
    const uint16_t chosen = fileFormat ? fileFormat : format;
    if (chosen == 1 && format1)
        writeFormat1(*format1, stream, map);
    else if (chosen == 2 && format2)
        writeFormat2(*format2, stream, map);
    else
        throw ot::Exception(layout_error::kUnknownFormat);
}

} // namespace otl
