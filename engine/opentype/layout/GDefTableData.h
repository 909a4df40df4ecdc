#pragma once
// The layout model's copy of the glyph definition table GDEF: glyph
// classes, attachment points, ligature carets and mark attachment classes.
// The font keeps glyph classes, carets and mark classes in its glyphs;
// this object moves them between the table and the glyphs, and alone keeps
// the attachment points.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/Coverage.h"
#include "engine/opentype/DeviceTable.h"
#include "engine/opentype/ItemVariationStore.h"

struct sxOpt_OTExportFeaFile;

namespace ot {
class Stream;
}
namespace sx {
class Font;
}

namespace otl {

class GlyphIndexMap;

// One ligature caret: a coordinate, or a contour point (-1 for none), with
// optional device deltas.
struct CaretValue {
    int16_t coordinate = 0;
    int16_t pointIndex = -1;
    DeviceTable device;
};

class GDefTableData {
public:
    GDefTableData() = default;
    GDefTableData(const GDefTableData&) = delete;
    GDefTableData& operator=(const GDefTableData&) = delete;
    virtual ~GDefTableData() = default;

    // Versions, both class definitions, both lists and a copy of the store.
    GDefTableData& assign(const GDefTableData& other);

    // Reads the table at input position 0 into an emptied object (any
    // version; mark glyph sets are not kept, an item variation store is).
    // Stream failures and damage raise ot::Exception.
    bool readBinary(ot::Stream& stream, const GlyphIndexMap& map);
    // Writes version 1.0 with the parts that are not empty. Glyphs the map
    // does not know are left out; an oversize part raises
    // ot_bin_layout::SubtableOffsetException.
    bool writeBinary(ot::Stream& stream, const GlyphIndexMap& map) const;
    // The "table GDEF" block with its class definitions; nothing when empty.
    void writeFea(const sxOpt_OTExportFeaFile* options, std::ostream& out) const;

    bool isEmpty() const;
    void clear();

    // Glyph classes, carets (coordinates rounded) and mark classes from the
    // font's glyphs; the attachment points stay.
    void fillFromFont(const sx::Font& font);
    // Resets every glyph's classes and carets, then sets those of the table.
    void applyToFont(sx::Font& font) const;

    void removeGlyphs(const GlyphIdSet& glyphs);
    bool replaceGlyph(uint32_t from, uint32_t to);
    bool remapGlyphs(const GlyphIdRemap& map);
    void collectGlyphs(GlyphIdSet& out) const;
    // Removes the glyphs that the map does not know.
    void dropUnknownGlyphs(const GlyphIndexMap& map);

    int32_t majorVersion = 1;
    int32_t minorVersion = 0;
    ClassDefinitionTable glyphClasses;  // 1 base, 2 ligature, 3 mark, 4 component
    GlyphIdList attachGlyphs;
    std::vector<std::vector<uint16_t>> attachPoints;  // parallel to attachGlyphs
    GlyphIdList caretGlyphs;
    std::vector<std::vector<CaretValue>> carets;  // parallel to caretGlyphs
    ClassDefinitionTable markClasses;
    std::unique_ptr<ot::ItemVariationStore> variationStore;  // read, never written
};

} // namespace otl
