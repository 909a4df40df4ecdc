#pragma once

#include <cstdint>

#include "engine/model/base/Color.h"
#include "engine/model/base/Point.h"

namespace sx {

// Pen or fill of a shape.
struct Brush {
    static constexpr int32_t Empty = 0;
    static constexpr int32_t Solid = 1;
    static constexpr int32_t Gradient = 2;

    int32_t kind = Empty;
    Point size{1.0, 0.0};
    Color solid;

    Brush() = default;
    Brush(int32_t kind_, const Color& solid_) : kind(kind_), solid(solid_) {}
};

} // namespace sx
