#pragma once

#include <cstdint>

namespace sx {

// One gasp range: the rasterizer behaviour up to a size. Held sorted by
// rangeMaxPPEM in the font's hinting record.
struct GaspRecord {
    int32_t rangeMaxPPEM = 0;      // largest size of the range, pixels per em
    int32_t rangeGaspBehavior = 0; // rasterizer behaviour flags of the range
};

} // namespace sx
