#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "engine/model/base/LeanString.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/PoolAllocator.h"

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

    // Laid out densely: big fonts hold millions of nodes, almost none named.
    Point point;
    LeanString name;
    int32_t type = Move;
    uint16_t flags = 0; // the bits above
    bool smooth = false;

    Node() = default;
    Node(int32_t type_, const Point& point_, bool smooth_ = false)
        : point(point_), type(type_), smooth(smooth_) {}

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

// A contour's nodes: a list, so nodes keep their place while others come
// and go, whose elements come from the block pool.
using NodeList = std::list<Node, PoolAllocator<Node>>;

// "Move", "On", "Off" or "Curve"; an empty text for any other value.
const char* nodeTypeName(int32_t type);

} // namespace sx
