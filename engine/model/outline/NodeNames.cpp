// Node names kept across an outline change, and structure comparison of
// shapes and layers.

#include "engine/model/outline/Layer.h"

#include <algorithm>
#include <cmath>

namespace sx {

namespace {

// 0 when the lists differ in length or some pair in order is incompatible;
// otherwise the lowest pair result (2 for two empty lists).
template <class List, class Compare>
int compareInOrder(const List& a, const List& b, Compare compare)
{
    if (a.size() != b.size())
        return 0;
    int result = 2;
    auto o = b.begin();
    for (const auto& item : a) {
        const int r = compare(item, *o++);
        if (r == 0)
            return 0;
        result = std::min(result, r);
    }
    return result;
}

} // namespace

int Shape::compareContours(const Shape& other, bool mode) const
{
    return compareInOrder(contours, other.contours,
                          [mode](const Contour& a, const Contour& b) { return a.isCompatible(b, mode); });
}

int Layer::compareShapes(const Layer& other, bool mode) const
{
    return compareInOrder(shapes, other.shapes,
                          [mode](const Shape& a, const Shape& b) { return a.compareContours(b, mode); });
}

Node* Shape::findNearestNode(const Node& reference, double& radius)
{
    Node* found = nullptr;
    for (Contour& c : contours)
        if (Node* n = c.findNearestNode(reference, radius))
            found = n;
    return found;
}

void Shape::restoreNodeNames(const std::list<Node>& saved, double tolerance)
{
    for (Contour& c : contours)
        for (Node& n : c.nodes)
            n.name.clear();
    for (const Node& s : saved) {
        if (s.name.empty())
            continue;
        double radius = std::fabs(tolerance);
        if (Node* n = findNearestNode(s, radius))
            n->name = s.name;
    }
}

void Layer::namedNodes(std::list<Node>& out) const
{
    out.clear();
    for (const Shape& s : shapes)
        for (const Contour& c : s.contours)
            for (const Node& n : c.nodes)
                if (!n.name.empty())
                    out.push_back(n);
}

void Layer::restoreNodeNames(const std::list<Node>& saved, double tolerance)
{
    for (Shape& s : shapes)
        s.restoreNodeNames(saved, tolerance);
}

} // namespace sx
