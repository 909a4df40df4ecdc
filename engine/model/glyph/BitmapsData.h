#pragma once

#include <list>

#include "engine/model/glyph/GlyphData.h"
#include "engine/model/glyph/Rendered.h"

namespace sx {

// Rendered bitmap strikes of a glyph. They are not outline data: changing
// another kind keeps them (modified() answers false).
class BitmapsData : public GlyphData {
public:
    std::list<Rendered> bitmaps;

    BitmapsData() = default;
    BitmapsData(const BitmapsData& other) : GlyphData(), bitmaps(other.bitmaps) { status = other.status; }

    // A copy, so copies of a glyph keep its bitmaps.
    Object* clone() const override { return new BitmapsData(*this); }
    int32_t kind() const override { return dtBitmaps; }
    bool modified() const override { return false; }
};

} // namespace sx
