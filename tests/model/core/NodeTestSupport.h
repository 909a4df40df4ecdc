#pragma once

// Contours built from (x, y, type) triples for node tests.

#include "model/contour/Contour.h"
#include "model/core/Node.h"
#include "model/workspace/Preferences.h"

#include <initializer_list>

struct NodeSpec {
    double x, y;
    int type;
    int kind = 0;
};

inline bxContour contourOf(std::initializer_list<NodeSpec> specs, bool closed)
{
    QList<bxNode> nodes;
    for (const NodeSpec& s : specs)
        nodes.append(bxNode::create(QPointF(s.x, s.y), s.type, s.kind));
    return bxContour::create(nodes, closed);
}

// The node types of a contour, in order.
inline QList<int> nodeTypes(const bxContour& c)
{
    QList<int> out;
    for (const bxNode& n : c.nodes())
        out << n.type();
    return out;
}

constexpr int kOn = bxNode::On;
constexpr int kOff = bxNode::Off;
constexpr int kCurve = bxNode::Curve;

// Turns "editor.strong_round" on for the life of the guard.
struct StrongRoundOn {
    StrongRoundOn() { bxPreferences::setStrongRound(true, false); }
    ~StrongRoundOn() { bxPreferences::setStrongRound(false, false); }
};
