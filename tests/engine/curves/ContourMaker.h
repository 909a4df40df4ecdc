#pragma once
// Contours written as lists of (type, x, y) for the contour tests.

#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/model/outline/Contour.h"

namespace sxtest {

struct N {
    int32_t type;
    double x, y;
};

inline sx::Contour make(std::initializer_list<N> nodes, bool open = false)
{
    sx::Contour c(open);
    for (const N& n : nodes)
        c.addNode(n.type, sx::Point(n.x, n.y));
    return c;
}

// One letter per node: M move, L on-curve, O quadratic, C cubic control.
inline std::string kinds(const sx::Contour& c)
{
    std::string s;
    for (const sx::Node& n : c.nodes)
        s += "MLOC"[n.type];
    return s;
}

constexpr int32_t M = sx::Node::Move, L = sx::Node::On, O = sx::Node::Off, C = sx::Node::Curve;

} // namespace sxtest
