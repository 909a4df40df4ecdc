#pragma once
// What the subtable readers and writers share: coverage reads charged to
// the table's glyph budget, glyph lists turned into indices, counts that
// must fit 16 bits.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/opentype/Coverage.h"
#include "engine/opentype/LookupSubtable.h"

namespace ot {
class Stream;
}

namespace otl {

class GlyphIndexMap;

namespace ot_bin_layout {

// Reads a Coverage table at the absolute position (readCoverageTable) and
// charges its glyphs to the context's budget.
void readCoverage(GlyphIdList& out, ot::Stream& stream, uint32_t position, const GlyphIndexMap& map,
                  ReaderContext& context);
// Reads `count` glyph indices at the input position as ids, charged.
void readGlyphs(GlyphIdList& out, ot::Stream& stream, uint32_t count, const GlyphIndexMap& map,
                ReaderContext& context);
// The indices of the ids (an id the map does not know gives 0).
std::vector<uint16_t> indicesOf(const GlyphIdList& ids, const GlyphIndexMap& map);
// A count of a written table: more than 65535 entries cannot be written,
// which the layout writer treats as an oversize subtable.
uint16_t count16(size_t n);
// Writes the coverage of the indices taken in the order's positions.
void writeCoverageOf(ot::Stream& stream, const std::vector<uint16_t>& indices,
                     const std::vector<size_t>& order);
// ot::Exception code 27 when a table's count disagrees with its coverage.
void requireCount(bool agrees);

} // namespace ot_bin_layout
} // namespace otl
