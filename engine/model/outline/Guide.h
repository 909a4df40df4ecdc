#pragma once

#include <cstdint>
#include <string>

#include "engine/model/base/Color.h"
#include "engine/model/base/Point.h"

namespace sx {

// A guide line through p0 and p1.
struct Guide {
    Point p0;
    Point p1;
    std::string name;
    Color color;
    uint64_t guideValue = 0; // carried with the guide, not interpreted here

    bool isHorizontal() const { return p0.y == p1.y; }
    bool isVertical() const { return p0.x == p1.x; }
};

} // namespace sx
