#pragma once

#include <cstdint>
#include <vector>

namespace sx {

// OpenType information of a glyph (the glyph keeps it as Glyph::OtInfo).
struct GlyphOtInfo {
    int32_t glyphClass = 0;
    std::vector<uint16_t> otClasses;
    int32_t markClass = 0;
};

} // namespace sx
