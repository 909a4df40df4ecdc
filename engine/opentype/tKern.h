#pragma once

#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/Table.h"

#include <cstdint>
#include <vector>

namespace sx {
class Font;
class Kerning;
struct PlainPair;
}  // namespace sx

namespace otl {

// One glyph-index pair of a format 0 subtable.
struct KernPair {
    uint16_t left = 0;
    uint16_t right = 0;
    int16_t value = 0;
};

// Cuts the pairs (left and right are glyph-name ids) to at most `maximum`,
// keeping the largest absolute values. With a font and useScriptInfo, pairs
// whose two glyphs map to Unicode characters come first (a name without a
// Unicode value is cut at its last "." until a glyph with one is found).
void limitKernPairs(std::vector<sx::PlainPair>& pairs, size_t maximum, const sx::Font* font,
                    bool useScriptInfo);

}  // namespace otl

namespace ot {

// 'kern': the legacy kerning table. Written as OpenType version 0 with
// format 0 subtables of glyph pairs (at most 10920 pairs each, the largest
// count whose subtable length fits 16 bits). Read in the OpenType and the
// Apple (version 1.0) layouts: format 0 pairs into `pairs`, class formats 2
// and 3 straight into the attached font's kerning as groups and group pairs.
class tKern : public Table {
public:
    static constexpr int kMaxPairsPerSubtable = 10920;
    static constexpr uint32_t kAppleVersion = 0x00010000;

    explicit tKern(FontFile* file = nullptr);

    // The font (its kerning is the export source and the import target of
    // class subtables) and the glyph-index map; neither is owned.
    void setSource(sx::Font* font, const otl::GlyphIdMap* map);

    // Sets the decoded pairs as glyph-glyph kerning of `target`; pairs with
    // an index the map does not know are dropped, later pairs win.
    void applyToKerning(const otl::GlyphIdMap& map, sx::Kerning& target) const;

    // Format 0 pairs decoded, in file order.
    std::vector<otl::KernPair> pairs;
    // Of the last write: values outside the 16-bit range that were clamped,
    // and pairs dropped because a glyph is not in the map.
    mutable int clampedValues = 0;
    mutable int droppedPairs = 0;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    void readSubtables(ByteReader& in, uint32_t count, bool appleHeaders, bool filterCoverage);

    sx::Font* font_ = nullptr;
    sx::Kerning* kerning_ = nullptr;
    const otl::GlyphIdMap* map_ = nullptr;
};

}  // namespace ot
