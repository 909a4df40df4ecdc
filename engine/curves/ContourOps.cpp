// Node operations on one contour: closing duplicates, smooth and
// straight-handle flags, reversal and the nearest-node search.

#include "engine/model/outline/Contour.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace sx {

namespace {

constexpr double kSamePoint = 1e-5;

bool nearlyAt(const Point& a, const Point& b)
{
    return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

bool isOnCurve(const Node& n)
{
    return n.type == Node::Move || n.type == Node::On;
}

bool isControl(const Node& n)
{
    return n.type == Node::Off || n.type == Node::Curve;
}

// Neighbours of every node of a contour of 2 or more nodes. The node after
// the end of a run (the last node, or one before a Move) is the run's start
// on a closed contour; when the node repeats that start, the node after the
// start stands in and the start takes the node's result as well.
struct Neighbours {
    std::vector<Node*> nodes;
    bool open = false;

    explicit Neighbours(Contour& c) : open(c.open)
    {
        nodes.reserve(c.nodes.size());
        for (Node& n : c.nodes)
            nodes.push_back(&n);
    }

    Node* previous(size_t i) const
    {
        if (i > 0)
            return nodes[i - 1];
        return open ? nodes[0] : nodes.back();
    }

    // start is the index of the run holding i; twin receives the start node
    // when node i repeats it.
    Node* next(size_t i, size_t start, Node*& twin) const
    {
        twin = nullptr;
        const bool runEnds = i + 1 == nodes.size() || nodes[i + 1]->type == Node::Move;
        if (!runEnds)
            return nodes[i + 1];
        if (open)
            return nodes[i];
        if (start < i && nearlyAt(nodes[i]->point, nodes[start]->point)) {
            twin = nodes[start];
            return nodes[start + 1];
        }
        return nodes[start];
    }
};

// Flags on-curve nodes that lie on one horizontal (Node::InterpolatedX) or
// one vertical (Node::InterpolatedY) with both their neighbours. With
// betweenHandles only On nodes between two control points count, and a node
// gets one bit (vertical first); otherwise every on-curve node with two
// neighbours counts and may get both. Bits are never cleared; true when any
// node was marked.
bool markAlignedNodes(Contour& contour, bool betweenHandles)
{
    if (contour.nodes.size() < 2)
        return false;
    const Neighbours walk(contour);
    bool marked = false;
    size_t start = 0;
    for (size_t i = 0; i < walk.nodes.size(); ++i) {
        Node& node = *walk.nodes[i];
        if (i > 0 && node.type == Node::Move)
            start = i;
        if (betweenHandles ? node.type != Node::On : !isOnCurve(node))
            continue;
        Node* twin = nullptr;
        const Node& prev = *walk.previous(i);
        const Node& next = *walk.next(i, start, twin);
        if (betweenHandles ? !isControl(prev) || !isControl(next) : &prev == &node || &next == &node)
            continue;
        const bool sameX = prev.point.x == node.point.x && next.point.x == node.point.x;
        const bool sameY = prev.point.y == node.point.y && next.point.y == node.point.y;
        uint32_t bits = 0;
        if (betweenHandles)
            bits = sameX ? Node::InterpolatedY : sameY ? Node::InterpolatedX : 0;
        else
            bits = (sameY ? Node::InterpolatedX : 0) | (sameX ? Node::InterpolatedY : 0);
        if (!bits)
            continue;
        node.flags |= bits;
        if (twin)
            twin->flags |= bits;
        marked = true;
    }
    return marked;
}

} // namespace

bool Contour::removeClosingDuplicate(bool remove)
{
    if (open || nodes.size() < 3)
        return false;
    const Node& last = nodes.back();
    if (!isOnCurve(last) || !nearlyAt(last.point, nodes.front().point))
        return false;
    if (!remove)
        return true;
    nodes.pop_back();
    Node& first = nodes.front();
    const Node& second = *std::next(nodes.begin());
    const Node& newLast = nodes.back();
    if (newLast.type == Node::Curve && second.type == Node::Curve)
        first.smooth = Point::isSmoothJoin(first.point - newLast.point, second.point - first.point);
    return true;
}

bool Contour::autoSmooth()
{
    if (nodes.size() < 2) {
        bool changed = false;
        for (Node& n : nodes) {
            changed = changed || n.smooth;
            n.smooth = false;
        }
        return changed;
    }
    std::vector<bool> before;
    before.reserve(nodes.size());
    for (Node& n : nodes) {
        before.push_back(n.smooth);
        n.smooth = false;
    }
    const Neighbours walk(*this);
    size_t start = 0;
    for (size_t i = 0; i < walk.nodes.size(); ++i) {
        Node& node = *walk.nodes[i];
        if (i > 0 && node.type == Node::Move)
            start = i;
        if (!isOnCurve(node))
            continue;
        Node* twin = nullptr;
        const Node& prev = *walk.previous(i);
        const Node& next = *walk.next(i, start, twin);
        if (!isControl(prev) && !isControl(next))
            continue;
        node.smooth = Point::isSmoothJoin(node.point - prev.point, next.point - node.point);
        if (twin)
            twin->smooth = node.smooth;
    }
    size_t i = 0;
    for (const Node& n : nodes)
        if (n.smooth != before[i++])
            return true;
    return false;
}

bool Contour::autoInterpolated()
{
    return markAlignedNodes(*this, true);
}

bool Contour::markStraightNodes()
{
    return markAlignedNodes(*this, false);
}

void Contour::reverse()
{
    if (nodes.size() < 2)
        return;
    // The node that will start the reversed contour: the old end of an open
    // contour or the closing duplicate of a closed one; otherwise a copy of
    // the first node, dropped again at the end, so that a closed contour
    // keeps its start point.
    bool fixUp = true;
    Node& last = nodes.back();
    const bool endsOnStart = nearlyAt(last.point, nodes.front().point);
    if (last.type == Node::On && (open || endsOnStart)) {
        last.type = Node::Move;
        fixUp = !endsOnStart;
    } else {
        Node copy(Node::Move, nodes.front().point);
        copy.name = nodes.front().name;
        nodes.push_back(copy);
    }
    const Node& second = *std::next(nodes.begin());
    if (second.type == Node::Off && nearlyAt(nodes.front().point, nodes.back().point)) {
        if (nodes.back().name.empty())
            nodes.back().name = nodes.front().name;
        nodes.pop_front();
    } else {
        nodes.front().type = Node::On;
    }
    nodes.reverse();
    if (fixUp)
        removeClosingDuplicate(true);
}

Node* Contour::findNearestNode(const Node& reference, double& radius)
{
    const bool referenceOnCurve = isOnCurve(reference);
    Node* found = nullptr;
    for (Node& n : nodes) {
        const bool compatible = referenceOnCurve ? isOnCurve(n) : n.type == reference.type;
        if (!compatible)
            continue;
        const double d = (n.point - reference.point).length();
        if (d < radius) {
            radius = d;
            found = &n;
        }
    }
    return found;
}

} // namespace sx
