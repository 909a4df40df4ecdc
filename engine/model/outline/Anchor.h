#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/base/Point.h"

namespace sx {

// A coordinate with its OpenType extras (contour point, device table).
struct OtValue {
    double coordinate = 0.0;
    int32_t point_index = -1; // -1: no contour point
    std::vector<int32_t> deviceTable;

    OtValue() = default;
    explicit OtValue(double c) : coordinate(c) {}

    // The number moved; the result has no contour point and no device data.
    OtValue operator+(double number) const { return OtValue(coordinate + number); }
    OtValue operator-(double number) const { return OtValue(coordinate - number); }
};

// A ligature caret.
struct Caret {
    OtValue value;
    std::string name;
};

// An attachment point of a layer.
struct Anchor {
    OtValue x;
    OtValue y;
    std::string name;
    int32_t data = 0;
    int32_t mark = 0; // mark colour as a hue; 0 = none

    Anchor() = default;
    Anchor(const std::string& name_, double x_, double y_) : x(x_), y(y_), name(name_) {}

    Point position() const { return Point(x.coordinate, y.coordinate); }
};

} // namespace sx
