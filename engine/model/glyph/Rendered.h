#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/model/glyph/Bitmap.h"
#include "engine/model/base/Point.h"

namespace sx {

// One rendered bitmap strike.
struct Rendered {
    Bitmap bitmap;
    int32_t rendered = 0;
    Point position;
    Point metrics;

    // "Rendered: ", "Metrics: ", "Position: " lines, then the bitmap's dump.
    std::ostream& dump(std::ostream& out) const;
};

} // namespace sx
