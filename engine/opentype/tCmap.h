#pragma once

#include "engine/opentype/Table.h"

#include <map>
#include <vector>

namespace ot {

// Codes start..end mapped to the glyphs glyph, glyph + 1, ... in order.
struct CmapRange {
    uint32_t start = 0;
    uint32_t end = 0;
    uint16_t glyph = 0;
    bool operator==(const CmapRange& o) const { return start == o.start && end == o.end && glyph == o.glyph; }
};

// One character map of 'cmap': its encoding record and its mapping from
// character code to glyph id (codes mapped to glyph 0 are left out). The
// mapping is kept as ranges, so its size follows the size of the subtable:
// one format-12 group over the whole code space is one range.
struct CmapSubtable {
    uint16_t platformId = 3;
    uint16_t encodingId = 1;
    uint16_t format = 4;
    uint32_t language = 0;
    // Ascending, disjoint, none reaching past glyph 0xFFFF.
    std::vector<CmapRange> ranges;
    // A subtable of a format this reader does not decode (2, 8, 10, 13, 14),
    // kept as its bytes and written back unchanged; empty for the others.
    std::vector<uint8_t> raw;

    // The glyph of a code; 0 when the code is not mapped.
    uint16_t glyphFor(uint32_t code) const;
    // How many codes are mapped.
    uint64_t codeCount() const;
    // Every mapped code (one entry per code: for small maps and tests).
    std::map<uint32_t, uint16_t> map() const;
    // Replaces the mapping; entries of glyph 0 are left out.
    void setMap(const std::map<uint32_t, uint16_t>& map);
    // Appends code -> glyph after every code mapped so far, joining the last
    // range when it continues it; glyph 0 is no mapping.
    void append(uint32_t code, uint16_t glyph);
};

// 'cmap': reads formats 0, 4, 6 and 12 and writes formats 0, 4, 6 and 12;
// subtables of the other known formats are kept as bytes, so a font's
// variation sequences survive a rewrite (subtables of unknown formats, whose
// length cannot be told, are left out). Subtables that encode to the same
// bytes are written once and shared by their records.
class tCmap : public Table {
public:
    explicit tCmap(FontFile* file = nullptr);

    std::vector<CmapSubtable> subtables;

    // The best decoded Unicode subtable: full repertoire (3,10) or (0,4/6)
    // first, then BMP (3,1) or (0,0..3); null when there is none.
    const CmapSubtable* unicodeSubtable() const;
    // Its mapping, one entry per code; empty when there is none.
    std::map<uint32_t, uint16_t> unicodeMap() const;
    // Replaces the subtables by Unicode maps of this mapping: format 4 for
    // the BMP under (0,3) and (3,1), plus format 12 under (0,4) and (3,10)
    // when a code lies beyond the BMP.
    void setUnicodeMap(const std::map<uint32_t, uint16_t>& map);

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;
};

}  // namespace ot
