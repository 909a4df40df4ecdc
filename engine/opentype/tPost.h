#pragma once

#include "engine/opentype/Table.h"

#include <string>
#include <vector>

namespace ot {

// 'post': PostScript information and, in version 2.0, the glyph names.
// Versions 1.0 and 3.0 carry no names; any other version keeps its bytes
// after the header as they are.
class tPost : public Table {
public:
    static constexpr uint32_t kVersion1 = 0x00010000;
    static constexpr uint32_t kVersion2 = 0x00020000;
    static constexpr uint32_t kVersion3 = 0x00030000;

    explicit tPost(FontFile* file = nullptr);

    // The glyph count version 2.0 must agree with; read from a font file it
    // is the file's maxp.numGlyphs.
    void setExpectedGlyphCount(uint16_t count) { expectedGlyphs_ = count; }

    uint32_t version = kVersion3;
    int32_t italicAngle = 0;  // Fixed 16.16
    int16_t underlinePosition = 0;
    int16_t underlineThickness = 0;
    uint32_t isFixedPitch = 0;
    uint32_t minMemType42 = 0, maxMemType42 = 0, minMemType1 = 0, maxMemType1 = 0;
    // Version 2.0: one name per glyph.
    std::vector<std::string> glyphNames;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    int32_t expectedGlyphs_ = -1;
    std::vector<uint8_t> otherData_;
};

}  // namespace ot
