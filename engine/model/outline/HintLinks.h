#pragma once

#include <cstdint>

#include "engine/model/base/Point.h"

namespace sx {

// A sharp corner of an outline with the stem hints around it, reported by
// Layer::hints2links. Hint indices are -1 when no hint is there.
struct CuspPoint {
    Point p;            // the node's position (under the shape and layer matrices)
    int32_t index = -1; // the node's layer-wide index
    int32_t hlink0 = -1; // horizontal hint at or below the corner
    int32_t hlink1 = -1; // horizontal hint at or above it
    int32_t vlink0 = -1; // vertical hint at or left of it
    int32_t vlink1 = -1; // vertical hint at or right of it

    // The corner lies inside one horizontal (vertical) hint.
    bool middleH() const { return hlink0 >= 0 && hlink0 == hlink1; }
    bool middleV() const { return vlink0 >= 0 && vlink0 == vlink1; }
};

} // namespace sx
