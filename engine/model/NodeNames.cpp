// Node names kept across an outline change, and structure comparison of
// shapes and layers.

#include "engine/model/Layer.h"

#include <algorithm>
#include <cmath>

namespace sx {

int Shape::compareContours(const Shape& other, bool mode) const
{
    if (contours.size() != other.contours.size())
        return 0;
    if (contours.empty())
        return 2;
    int result = 2;
    auto o = other.contours.begin();
    for (const Contour& c : contours) {
        const int r = c.isCompatible(*o++, mode);
        if (r == 0)
            return 0;
        result = std::min(result, r);
    }
    return result;
}

int Layer::compareShapes(const Layer& other, bool mode) const
{
    if (shapes.size() != other.shapes.size())
        return 0;
    if (shapes.empty())
        return 2;
    int result = 2;
    auto o = other.shapes.begin();
    for (const Shape& s : shapes) {
        const int r = s.compareContours(*o++, mode);
        if (r == 0)
            return 0;
        result = std::min(result, r);
    }
    return result;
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
