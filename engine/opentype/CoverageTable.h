#pragma once
// OpenType Coverage tables (formats 1 and 2) and the ordering of covered
// glyphs by glyph index that the table writers share.

#include <cstdint>
#include <vector>

#include "engine/opentype/Coverage.h"

namespace ot {
class Stream;
}

namespace otl {

class GlyphIndexMap;

// Fills the list (emptied first) from the Coverage table at the absolute
// offset: format 1 lists glyphs, format 2 ranges (a range ending before it
// starts adds nothing); indices without an id give 0; other formats read
// empty. Ranges that together cover more than 65536 glyphs are malformed
// (ot::Exception code 26).
void readCoverageTable(GlyphIdList& out, ot::Stream& stream, uint32_t offset,
                       const GlyphIndexMap& map);

// Writes a Coverage table of indices sorted ascending: format 2 when the
// number of runs is below a third of the count, else format 1; an empty
// vector as format 2 without ranges. A repeated index is written once.
void writeCoverageTable(ot::Stream& stream, const std::vector<uint16_t>& indices);

// The positions of the indices, ordered by ascending index (positions of
// equal indices in their original order).
std::vector<size_t> sortOrderByGlyphIndex(const std::vector<uint16_t>& indices);

// As sortOrderByGlyphIndex, keeping only the first position of each index:
// a glyph is covered once, with the record of its first occurrence (the one
// applied at run time). `dropped` receives how many later ones went.
std::vector<size_t> uniqueOrderByGlyphIndex(const std::vector<uint16_t>& indices,
                                            size_t* dropped = nullptr);

} // namespace otl
