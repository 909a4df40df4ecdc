#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/FontHinting.h"
#include "engine/model/GlyphsR.h"
#include "engine/model/Layer.h"
#include "engine/model/Object.h"
#include "engine/model/Point.h"

namespace sx {

class Glyph;
class Style;
class Transfer;

// The engine's font: its glyphs in font order, the raw tables kept with it,
// its hinting record, a master layer for font-wide guides and hints, a point
// list and a link to the style it is paired with.
class Font : public Object {
public:
    using Hinting = FontHinting;

    std::string name;
    std::vector<Point> points;
    std::map<std::string, std::vector<uint8_t>> tables; // tag -> bytes, in key order
    Hinting hinting;
    Layer masterLayer;

    Font() = default;
    // Deep copy: every glyph is copied, the style link is shared.
    Font(const Font& other);
    Font& operator=(const Font& other);
    ~Font() override;

    Object* clone() const override { return new Font(*this); }

    // Glyphs in font order; entries may be null. The font holds one
    // reference of each.
    const std::vector<Glyph*>& glyphs() const { return glyphs_; }
    int32_t glyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
    // Null for an index out of range.
    Glyph* glyphAt(int32_t index) const;
    // Takes over the caller's reference; the glyph's index becomes its
    // position. A null glyph is kept as a null entry.
    void appendGlyph(Glyph* glyph);
    // Releases every glyph.
    void clearGlyphs();
    // Component names resolve against the font's glyph list.
    GlyphsR glyphSource() const { return GlyphsR(&glyphs_); }

    // The paired style (not owned beyond one reference; null when none).
    Style* style() const { return style_; }
    void setStyle(Style* style);

    // beginFont, then unless copyFont takes the whole font: the point list,
    // the tables, the hinting record, the master layer and every glyph;
    // endFont. Nothing more when beginFont declines.
    void applyTransfer(Transfer& transfer) const;

private:
    void copyFrom(const Font& other);

    std::vector<Glyph*> glyphs_;
    Style* style_ = nullptr;
};

} // namespace sx
