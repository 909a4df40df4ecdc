// The file form and feature text of cursive attachment subtables.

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

namespace {

std::unique_ptr<AnchorTable> anchorAt(ot::Stream& stream, uint32_t base, uint16_t offset)
{
    if (!offset)
        return nullptr;
    auto anchor = std::make_unique<AnchorTable>();
    anchor->read(stream, base + offset);
    return anchor;
}

void writeCursiveAnchor(std::ostream& out, const AnchorTable* anchor)
{
    if (anchor)
        anchor->writeFea(out);
    else
        out << "<anchor NULL >";
}

void writeCursiveRule(std::ostream& out, int indent, uint32_t glyph, const EntryExitRecord& record)
{
    out << std::string(size_t(std::max(indent, 0)), ' ') << "pos cursive ";
    writeFeaGlyphName(out, glyph);
    out << ' ';
    writeCursiveAnchor(out, record.entry.get());
    writeCursiveAnchor(out, record.exit.get());
    out << ";\n";
}

} // namespace

void LpCursive::read(ot::Stream& stream, uint32_t offset, ReaderContext& context, const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    if (stream.readUInt16() != 1)
        throw ot::Exception(layout_error::kUnknownFormat);
    const uint16_t coverageOffset = stream.readUInt16();
    const uint16_t count = stream.readUInt16();
    std::vector<uint16_t> offsets(size_t(count) * 2);
    for (uint16_t& o : offsets)
        o = stream.readUInt16();
    GlyphIdList glyphs;
    readCoverage(glyphs, stream, offset + coverageOffset, map, context);
    requireCount(glyphs.size() == count);
    context.charge(count);
    coverage.setGlyphs(glyphs);
    records.clear();
    for (uint16_t i = 0; i < count; ++i) {
        EntryExitRecord record;
        record.entry = anchorAt(stream, offset, offsets[2 * i]);
        record.exit = anchorAt(stream, offset, offsets[2 * i + 1]);
        records.push_back(std::move(record));
    }
}

void LpCursive::write(ot::Stream& stream, const WriterContext&, const GlyphIndexMap& map, uint16_t) const
{
    const size_t n = std::min(coverage.glyphs().size(), records.size());
    const GlyphIdList glyphs(coverage.glyphs().begin(), std::next(coverage.glyphs().begin(), long(n)));
    const std::vector<uint16_t> indices = indicesOf(glyphs, map);
    // A glyph listed twice is covered once, with its first record.
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(indices);
    std::vector<const EntryExitRecord*> byRule;
    for (const EntryExitRecord& r : records)
        byRule.push_back(&r);

    const uint32_t start = uint32_t(stream.outputPosition());
    stream.writeUInt16(1);
    stream.writeUInt16(0);
    stream.writeUInt16(count16(order.size()));
    const uint32_t slots = uint32_t(stream.outputPosition());
    for (size_t k = 0; k < order.size(); ++k) {
        stream.writeUInt16(0);
        stream.writeUInt16(0);
    }
    for (size_t k = 0; k < order.size(); ++k) {
        const EntryExitRecord& r = *byRule[order[k]];
        if (r.entry) {
            stream.patchOffset16(start, uint32_t(slots + 4 * k));
            r.entry->write(stream);
        }
        if (r.exit) {
            stream.patchOffset16(start, uint32_t(slots + 4 * k + 2));
            r.exit->write(stream);
        }
    }
    stream.patchOffset16(start, start + 2);
    writeCoverageOf(stream, indices, order);
}

void LpCursive::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    const size_t n = std::min(coverage.glyphs().size(), records.size());
    auto glyph = coverage.glyphs().begin();
    auto record = records.begin();
    for (size_t i = 0; i < n; ++i)
        writeCursiveRule(out, indent, *glyph++, *record++);
}

void LpCursive::writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const
{
    if (rule < 0 || size_t(rule) >= records.size() || rule >= coverage.count())
        return;
    if (flag)
        out << "# ";
    writeCursiveRule(out, indent, coverage.glyphAt(rule), *std::next(records.begin(), rule));
}

} // namespace otl
