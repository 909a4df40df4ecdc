#pragma once
// The compiled layout of a font: GSUB and GPOS in model form and the GDEF
// data, read from and written to binary tables.

#include <cstdint>

#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/layout/GDefTableData.h"

namespace ot {
class Stream;
}
namespace sx {
class Font;
}

namespace otl {

class GlyphIndexMap;

class FeaBinData {
public:
    explicit FeaBinData(sx::Font* font = nullptr)
        : gsub(&namedCoverages), gpos(&namedCoverages), font_(font)
    {
    }
    FeaBinData(const FeaBinData&) = delete;
    FeaBinData& operator=(const FeaBinData&) = delete;

    sx::Font* font() const { return font_; }
    // Copies of the other's tables; the font stays.
    FeaBinData& assign(const FeaBinData& other);
    // Kind 1 GSUB, 2 GPOS, 3 GDEF.
    LayoutTableData* tableData(int32_t kind);
    // GSUB, GPOS and GDEF are all empty.
    bool isEmpty() const;
    void clear();

    // Reads one binary table (at input position 0) into the model. A GSUB
    // or GPOS replaces the table's model; false for another kind, when the
    // table cannot be read (what was read is kept), or for a damaged GDEF.
    bool readTable(ot::Stream& stream, int32_t kind, const GlyphIndexMap& map);
    // Writes one binary table. GSUB and GPOS leave out glyphs the map does
    // not know and lookups no feature reaches (on a copy); GDEF is filled
    // from the font's glyphs (on a copy). An empty table is not written.
    // False when nothing was written; failures are reported on the engine log.
    bool writeTable(ot::Stream& stream, int32_t kind, const GlyphIndexMap& map) const;

    NamedCoverages namedCoverages;
    GDefTableData gdef;
    LayoutTableData gsub;
    LayoutTableData gpos;

private:
    sx::Font* font_;
};

} // namespace otl
