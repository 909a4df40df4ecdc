#pragma once
// The font-level store of glyph programs for the CFF writer: one builder
// shared by every glyph, the programs kept in compact form in the order
// added, encoded all at once, and the font's bounding box.

#include <cstdint>
#include <vector>

#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/psBuilder.h"

namespace ps {

class psCharStrings {
public:
    psBuilder& builder() { return builder_; }

    // Builds the glyph's program, keeps it and grows the font box by the
    // glyph's box.
    void addGlyph(const sx::Glyph& glyph, const sx::GlyphsR& glyphs);
    // Encodes every kept program (Type 2 numbers when the builder is in
    // Type 2 mode), replacing earlier results.
    void encodeAll();

    const std::vector<CharStringEncoder>& charStrings() const { return encoded_; }
    std::vector<std::vector<uint8_t>>& subroutines() { return subrs_; }
    uint32_t charStringsSize() const;
    uint32_t subrsSize() const;
    const sx::Rect& fontBox() const { return fontBox_; }
    size_t glyphCount() const { return programs_.size(); }

private:
    psBuilder builder_;
    std::vector<CharStringEncoder> encoded_;
    std::vector<std::vector<uint8_t>> subrs_;
    std::vector<std::vector<uint8_t>> programs_;
    sx::Rect fontBox_;
};

} // namespace ps
