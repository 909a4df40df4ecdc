#pragma once

#include <string>

#include "engine/opentype/GlyphIDsSet.h"

namespace sx {

// A class of glyphs that share metrics. Members are glyph-name ids, kept as an
// ordered set with an insertion-order list beside it.
struct MetricsClass {
    otl::GlyphIDsSet glyphs;
    std::string name;
    bool left = false;  // members share their right side (first side of a pair)
    bool right = false; // members share their left side (second side of a pair)
    bool width = false; // members share the advance width
};

} // namespace sx
