#pragma once

#include "engine/opentype/Table.h"

#include <map>
#include <vector>

namespace ot {

// One character map of 'cmap': its encoding record and its mapping from
// character code to glyph id (codes mapped to glyph 0 are left out).
struct CmapSubtable {
    uint16_t platformId = 3;
    uint16_t encodingId = 1;
    uint16_t format = 4;
    uint32_t language = 0;
    std::map<uint32_t, uint16_t> map;
    // A subtable of a format this reader does not decode (2, 8, 10, 13, 14),
    // kept as its bytes and written back unchanged; empty for the others.
    std::vector<uint8_t> raw;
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

    // The mapping of the best decoded Unicode subtable: full repertoire
    // (3,10) or (0,4/6) first, then BMP (3,1) or (0,0..3); empty when there
    // is none.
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
