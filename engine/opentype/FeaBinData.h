#pragma once
// The compiled layout of a font: GSUB and GPOS in model form and the GDEF
// data, read from and written to binary tables.

#include <cstdint>
#include <iosfwd>

#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/layout/GDefTableData.h"

namespace ot {
class Stream;
}
namespace sx {
class Font;
class Style;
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
    // The style the layout belongs to (the feature-file header names it).
    sx::Style* style() const { return style_; }
    void setStyle(sx::Style* style) { style_ = style; }
    // Copies of the other's tables; the font stays.
    FeaBinData& assign(const FeaBinData& other);
    // Kind 1 GSUB, 2 GPOS, 3 GDEF.
    LayoutTableData* tableData(int32_t kind);
    // GSUB, GPOS and GDEF are all empty.
    bool isEmpty() const;
    // Kind 1 GSUB or 2 GPOS: the table has a lookup and a script; 3: the
    // GDEF data is not empty; false for another kind.
    bool hasTable(int32_t kind) const;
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

    // The layout XML document: the style's name records, GPOS, then GSUB
    // (a table without lookups or scripts is left out), in the root element
    // "OTLayout" when `frame` is set. Nothing at all, and true, when the
    // layout is empty; false without a font, for a failed stream, and after
    // a reported failure.
    bool writeXml(std::ostream& out, bool frame) const;

    // The glyphs of the font get the anchors of every GPOS mark subtable,
    // varied by the GDEF variation store when there is one.
    void makeGlyphAnchors(sx::Font* font);
    // Registers the glyph sets that the feature-file writer may print as
    // named classes and names them after the features that use them (names
    // already given stay). Failures are reported on the engine log.
    void namingCoverages();

    NamedCoverages namedCoverages;
    GDefTableData gdef;
    LayoutTableData gsub;
    LayoutTableData gpos;

private:
    sx::Font* font_;
    sx::Style* style_ = nullptr;
};

} // namespace otl
