#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/model/base/Point.h"

namespace sx {

// One point of a contour.
struct Node {
    // Node types.
    static constexpr int32_t Move = 0;  // first point of a contour
    static constexpr int32_t On = 1;    // on-curve point
    static constexpr int32_t Off = 2;   // quadratic off-curve point
    static constexpr int32_t Curve = 3; // cubic off-curve point

    // Flag bits.
    static constexpr uint32_t InterpolatedX = 0x1;
    static constexpr uint32_t InterpolatedY = 0x2;
    static constexpr uint32_t G2 = 0x4;
    static constexpr uint32_t Selected = 0x8;

    int32_t type = Move;
    Point point;
    bool smooth = false;
    std::string name;
    uint32_t flags = 0;

    Node() = default;
    Node(int32_t type_, const Point& point_, bool smooth_ = false)
        : type(type_), point(point_), smooth(smooth_) {}

    // "<node" with name, x, y, kind ("move", "off", "curve"; none for an
    // on-curve point) and smooth, then " />" and a line end.
    std::ostream& writeXml(std::ostream& out) const;

    // A copy (type, smooth flag, name, flags kept) moved by plus or minus
    // the other node's position.
    Node operator+(const Node& other) const
    {
        Node moved(*this);
        moved.point = point + other.point;
        return moved;
    }
    Node operator-(const Node& other) const
    {
        Node moved(*this);
        moved.point = point - other.point;
        return moved;
    }
};

// "Move", "On", "Off" or "Curve"; an empty text for any other value.
const char* nodeTypeName(int32_t type);

} // namespace sx
