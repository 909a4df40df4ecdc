// The file form and feature text of single positioning subtables.

#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

void LpSingle::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                    const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    const uint16_t coverageOffset = stream.readUInt16();
    const uint16_t valueFormat = stream.readUInt16();
    if (format != 1 && format != 2)
        throw ot::Exception(layout_error::kUnknownFormat);
    GlyphIdList glyphs;
    readCoverage(glyphs, stream, offset + coverageOffset, map, context);
    coverage.setGlyphs(glyphs);
    values.clear();
    GPosValue value;
    if (format == 1) {
        value.read(stream, offset + 6, offset, valueFormat);
        context.charge(glyphs.size());
        values.assign(glyphs.size(), value);
        return;
    }
    stream.seekInput(offset + 6);
    const uint16_t count = stream.readUInt16();
    context.charge(count);
    uint32_t position = offset + 8;
    for (uint16_t i = 0; i < count; ++i) {
        value.read(stream, position, offset, valueFormat);
        position = uint32_t(stream.inputPosition());
        values.push_back(value);
    }
}

void LpSingle::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map,
                     uint16_t format) const
{
    const size_t n = std::min(coverage.glyphs().size(), values.size());
    GlyphIdList glyphIds(coverage.glyphs().begin(), std::next(coverage.glyphs().begin(), long(n)));
    const std::vector<uint16_t> indices = indicesOf(glyphIds, map);
    // A glyph listed twice is covered once, with the value that applies at
    // run time: its first.
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(indices);
    const std::vector<const GPosValue*> byRule = [&] {
        std::vector<const GPosValue*> all;
        for (const GPosValue& v : values)
            all.push_back(&v);
        return all;
    }();
    bool uniform = format != 2 && !order.empty();
    uint16_t valueFormat = 0;
    for (size_t i : order) {
        uniform = uniform && *byRule[i] == *byRule[order.front()];
        valueFormat |= byRule[i]->valueFormat();
    }
    const uint32_t start = uint32_t(stream.outputPosition());
    stream.writeUInt16(uniform ? 1 : 2);
    stream.writeUInt16(0);
    stream.writeUInt16(valueFormat);
    if (uniform) {
        DeviceOffsetSlots slots;
        byRule[order.front()]->write(stream, valueFormat, slots);
        byRule[order.front()]->writeDevices(stream, start, slots);
    } else {
        stream.writeUInt16(count16(order.size()));
        std::vector<DeviceOffsetSlots> slots(order.size());
        for (size_t k = 0; k < order.size(); ++k)
            byRule[order[k]]->write(stream, valueFormat, slots[k]);
        for (size_t k = 0; k < order.size(); ++k)
            byRule[order[k]]->writeDevices(stream, start, slots[k]);
    }
    stream.patchOffset16(start, start + 2);
    writeCoverageOf(stream, indices, order);
}

void LpSingle::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    const int rules = int(std::min(coverage.glyphs().size(), values.size()));
    if (rules == 0)
        return;
    const std::string blanks(size_t(std::max(indent, 0)), ' ');
    if (coverage.isClassReference()) {
        out << blanks << "pos ";
        coverage.writeFea(out, 0);
        out << ' ';
        values.front().writeFea(out) << ";\n";
        return;
    }
    auto value = values.begin();
    auto glyph = coverage.glyphs().begin();
    int first = 0;
    while (first < rules) {
        int count = 1;
        auto next = std::next(value);
        while (first + count < rules && *next == *value) {
            ++count;
            ++next;
        }
        out << blanks << "pos ";
        // One glyph alone is bracketed unless it is the first.
        writeGlyphRun(out, glyph, size_t(count), first != 0 || count != 1);
        std::advance(glyph, count);
        out << ' ';
        value->writeFea(out) << ";\n";
        first += count;
        value = next;
    }
}

void LpSingle::writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const
{
    if (rule < 0 || size_t(rule) >= values.size())
        return;
    if (flag)
        out << "# ";
    out << std::string(size_t(std::max(indent, 0)), ' ') << "pos ";
    if (rule < coverage.count())
        writeFeaGlyphName(out, coverage.glyphAt(rule));
    out << ' ';
    std::next(values.begin(), rule)->writeFea(out) << ";\n";
}

} // namespace otl
