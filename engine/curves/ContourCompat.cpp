// Structural and geometric compatibility of two contours: whether they can
// be interpolated node for node.

#include "engine/model/outline/Contour.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/curves/ContourMeasure.h"
#include "engine/curves/CurveMath.h"

namespace sx {

namespace {

// A point of the corner polygon of a contour; w is the index of the node it
// ends, 0 for an implied on-curve point of a quadratic run.
struct PolyPoint {
    Point p;
    double w = 0.0;
};

// The polygon through the on-curve points of the contour: its nodes of type
// Move and On and the implied midpoints between two quadratic control points.
// Curves add their end points only.
std::vector<PolyPoint> cornerPolygon(const Contour& c)
{
    std::vector<PolyPoint> out;
    out.reserve(c.nodes.size() + 1);
    bool quadPending = false;
    Point control;
    int index = 0;
    for (const Node& n : c.nodes) {
        if (index == 0) {
            out.push_back({n.point, 0.0});
        } else if (n.type == Node::On) {
            out.push_back({n.point, static_cast<double>(index)});
            quadPending = false;
        } else if (n.type == Node::Off) {
            if (quadPending)
                out.push_back({(control + n.point) * 0.5, 0.0});
            control = n.point;
            quadPending = true;
        }
        ++index;
    }
    return out;
}

Point lowerLeft(const std::vector<PolyPoint>& poly)
{
    if (poly.empty())
        return Point();
    Point r = poly.front().p;
    for (const PolyPoint& q : poly) {
        r.x = std::min(r.x, q.p.x);
        r.y = std::min(r.y, q.p.y);
    }
    return r;
}

double polygonDistance(const std::vector<PolyPoint>& a, const std::vector<PolyPoint>& b, size_t offset,
                       const Point& refA, const Point& refB)
{
    const size_t n = a.size();
    double sum = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const Point d = (a[k].p - refA) - (b[(k + offset) % n].p - refB);
        sum += d.x * d.x + d.y * d.y;
    }
    return sum;
}

// The cyclic offset of b that brings it closest to a (the earlier offset on
// ties); -1 when the sizes differ.
int bestPolygonOffset(const std::vector<PolyPoint>& a, const std::vector<PolyPoint>& b)
{
    if (a.size() != b.size())
        return -1;
    if (a.empty())
        return 0;
    const Point refA = lowerLeft(a);
    const Point refB = lowerLeft(b);
    int best = 0;
    double bestSum = polygonDistance(a, b, 0, refA, refB);
    for (size_t i = 1; i < b.size(); ++i) {
        if (b[i].w < 0)
            continue;
        const double sum = polygonDistance(a, b, i, refA, refB);
        if (sum < bestSum) {
            bestSum = sum;
            best = static_cast<int>(i);
        }
    }
    return best;
}

struct Corner {
    bool usable = false;
    double cross = 0.0; // out x in of the unit legs
    double dot = 0.0;
    bool sameSide = false; // both legs at least 8 long, or both shorter
};

// The turn at the on-curve node at index i of nodes.
Corner cornerAt(const std::vector<const Node*>& nodes, size_t i, bool open)
{
    Corner c;
    const size_t n = nodes.size();
    if (open && (i == 0 || i + 1 == n))
        return c;
    const Point& at = nodes[i]->point;
    const Point in = at - nodes[i == 0 ? n - 1 : i - 1]->point;
    const Point out = nodes[i + 1 == n ? 0 : i + 1]->point - at;
    const double inSq = curvemath::squaredLength(in);
    const double outSq = curvemath::squaredLength(out);
    if (inSq < 36 || outSq < 36)
        return c;
    const Point u = out.normalized();
    const Point v = in.normalized();
    c.usable = true;
    c.cross = curvemath::cross(u, v);
    c.dot = curvemath::dot(u, v);
    c.sameSide = (inSq >= 64) == (outSq >= 64);
    return c;
}

bool sameSign(double a, double b)
{
    return (a < 0) == (b < 0);
}

// The corner test: 0 when some pair of corners turns the other way.
int compareCorners(const Contour& a, const Contour& b)
{
    std::vector<const Node*> na, nb;
    std::vector<size_t> ia, ib;
    for (const Node& n : a.nodes) {
        if (n.type == Node::Move || n.type == Node::On)
            ia.push_back(na.size());
        na.push_back(&n);
    }
    for (const Node& n : b.nodes) {
        if (n.type == Node::Move || n.type == Node::On)
            ib.push_back(nb.size());
        nb.push_back(&n);
    }
    for (size_t k = 0; k < ia.size() && k < ib.size(); ++k) {
        const Corner ca = cornerAt(na, ia[k], a.open);
        const Corner cb = cornerAt(nb, ib[k], b.open);
        if (!ca.usable || !cb.usable)
            continue;
        if (std::fabs(ca.cross) > 0.2 && std::fabs(cb.cross) > 0.2 && !sameSign(ca.cross, cb.cross)
            && (ca.dot > -0.8 || cb.dot > -0.8))
            return 0;
        if (ca.sameSide && cb.sameSide && std::fabs(ca.cross) > 0.1 && std::fabs(cb.cross) > 0.1
            && !sameSign(ca.dot, cb.dot) && std::fabs(ca.cross) < 0.4 && std::fabs(cb.cross) < 0.4)
            return 0;
    }
    return 2;
}

size_t countSkeleton(const Contour& c)
{
    size_t count = 0;
    for (const Node& n : c.nodes)
        if (n.type != Node::Curve)
            ++count;
    return count;
}

} // namespace

int Contour::isCompatible(const Contour& other, bool checkGeometry) const
{
    if (open != other.open)
        return 0;
    const size_t skeleton = countSkeleton(*this);
    if (skeleton != countSkeleton(other))
        return 0;
    if (skeleton == 0)
        return 2;

    int answer = 1;
    if (nodes.size() == other.nodes.size()) {
        answer = 2;
        auto o = other.nodes.begin();
        for (const Node& n : nodes)
            if (n.type != (o++)->type) {
                answer = 1;
                break;
            }
    }

    // The skeletons (everything but cubic control points) must agree.
    auto a = nodes.begin();
    auto b = other.nodes.begin();
    while (true) {
        while (a != nodes.end() && a->type == Node::Curve)
            ++a;
        while (b != other.nodes.end() && b->type == Node::Curve)
            ++b;
        if (a == nodes.end() || b == other.nodes.end())
            break;
        if (a->type != b->type)
            return 0;
        ++a;
        ++b;
    }

    if (!checkGeometry)
        return answer;
    Contour partner = other;
    if ((contourArea(*this) >= 0) != (contourArea(other) >= 0))
        partner.reverse();
    if (!open && bestPolygonOffset(cornerPolygon(*this), cornerPolygon(partner)) >= 1)
        return 1;
    return compareCorners(*this, partner) == 0 ? 0 : answer;
}

} // namespace sx
