// Contour queries, closing, the start point and node-wise arithmetic.

#include "engine/model/outline/Contour.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/curves/ContourMeasure.h"
#include "engine/model/base/Matrix.h"

namespace sx {

namespace {

constexpr double kSamePoint = 1e-5;

bool isOnCurve(const Node& n)
{
    return n.type == Node::Move || n.type == Node::On;
}

template <typename Move>
void moveNodes(NodeList& nodes, const NodeList& by, Move move)
{
    auto other = by.begin();
    for (auto it = nodes.begin(); it != nodes.end() && other != by.end(); ++it, ++other)
        it->point = move(it->point, other->point);
}

} // namespace

void Contour::resetFlags()
{
    open = false;
    contourValue = 0;
}

bool Contour::autoClose(double tolerance)
{
    if (!open || nodes.size() < 2)
        return false;
    const Point d = nodes.back().point - nodes.front().point;
    if (std::fabs(d.x) > tolerance || std::fabs(d.y) > tolerance)
        return false;
    open = false;
    return true;
}

Node* Contour::findStartNode()
{
    if (nodes.size() < 2)
        return nullptr;
    const Rect box = boundingBox(*this, Matrix(), false);
    const Point corner(box.xMin, box.yMin);
    Node* straightEnd = nullptr;
    Node* onCurve = nullptr;
    double straightBest = std::numeric_limits<double>::infinity();
    double onCurveBest = straightBest;
    for (auto it = std::next(nodes.begin()); it != nodes.end(); ++it) {
        if (!isOnCurve(*it))
            continue;
        const Point d = it->point - corner;
        const double distance = d.x * d.x + d.y * d.y;
        if (isOnCurve(*std::prev(it)) && distance < straightBest) {
            straightBest = distance;
            straightEnd = &*it;
        }
        if (distance < onCurveBest) {
            onCurveBest = distance;
            onCurve = &*it;
        }
    }
    if (straightEnd)
        return straightEnd;
    return onCurve ? onCurve : &nodes.front();
}

bool Contour::setStartNode(const Node* node, bool dropDuplicate)
{
    if (open || nodes.size() < 2 || !node || !isOnCurve(*node) || node == &nodes.front())
        return false;
    auto target = std::find_if(nodes.begin(), nodes.end(), [node](const Node& n) { return &n == node; });
    if (target == nodes.end())
        return false;
    if (dropDuplicate) {
        const Node& last = nodes.back();
        const Point d = last.point - nodes.front().point;
        if (isOnCurve(last) && std::fabs(d.x) < kSamePoint && std::fabs(d.y) < kSamePoint) {
            if (node == &last)
                return false;
            nodes.pop_back();
        }
    }
    nodes.front().type = Node::On;
    // node … last, then first … node's predecessor.
    nodes.splice(nodes.end(), nodes, nodes.begin(), target);
    nodes.front().type = Node::Move;
    return true;
}

Node* Contour::onCurveNodeAt(int index)
{
    for (Node& n : nodes)
        if (isOnCurve(n) && index-- == 0)
            return &n;
    return nullptr;
}

Node* Contour::nodeAt(int& counter, int index)
{
    for (Node& n : nodes) {
        if (counter == index)
            return &n;
        ++counter;
    }
    return nullptr;
}

bool Contour::containsOffPoint() const
{
    return std::any_of(nodes.begin(), nodes.end(), [](const Node& n) { return n.type == Node::Off; });
}

bool Contour::containsCurvePoint() const
{
    return std::any_of(nodes.begin(), nodes.end(), [](const Node& n) { return n.type == Node::Curve; });
}

int Contour::countExceptCurvePoints() const
{
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](const Node& n) { return n.type != Node::Curve; }));
}

Point Contour::midPoint() const
{
    if (nodes.empty())
        return Point();
    Point sum;
    for (const Node& n : nodes)
        sum += n.point;
    return sum * (1.0 / static_cast<double>(nodes.size()));
}

bool Contour::isEqual(const Contour& other) const
{
    if (open != other.open || nodes.size() != other.nodes.size())
        return false;
    auto b = other.nodes.begin();
    for (const Node& a : nodes) {
        const Point d = a.point - b->point;
        if (a.type != b->type || std::fabs(d.x) + std::fabs(d.y) >= kSamePoint)
            return false;
        ++b;
    }
    return true;
}

Contour Contour::operator+(const Contour& other) const
{
    Contour sum(open);
    auto b = other.nodes.begin();
    for (auto a = nodes.begin(); a != nodes.end() && b != other.nodes.end(); ++a, ++b)
        sum.nodes.push_back(*a + *b);
    return sum;
}

Contour Contour::operator-(const Contour& other) const
{
    Contour difference(open);
    auto b = other.nodes.begin();
    for (auto a = nodes.begin(); a != nodes.end() && b != other.nodes.end(); ++a, ++b)
        difference.nodes.push_back(*a - *b);
    return difference;
}

Contour& Contour::operator+=(const Contour& other)
{
    moveNodes(nodes, other.nodes, [](const Point& a, const Point& b) { return a + b; });
    return *this;
}

Contour& Contour::operator-=(const Contour& other)
{
    moveNodes(nodes, other.nodes, [](const Point& a, const Point& b) { return a - b; });
    return *this;
}

} // namespace sx
