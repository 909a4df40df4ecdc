#include "engine/curves/PointLists.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/CurveMath.h"

namespace sx {

bool pointsNearlyEqual(const PointList& a, const PointList& b)
{
    constexpr double kTolerance = 1e-5;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Written so that a NaN coordinate makes the lists unequal.
        if (!(std::fabs(a[i].x - b[i].x) <= kTolerance) || !(std::fabs(a[i].y - b[i].y) <= kTolerance))
            return false;
    }
    return true;
}

PointList addPoints(const PointList& a, const PointList& b)
{
    const PointList& longer = a.size() >= b.size() ? a : b;
    const std::size_t common = std::min(a.size(), b.size());
    PointList out(longer);
    for (std::size_t i = 0; i < common; ++i)
        out[i] = a[i] + b[i];
    return out;
}

PointList subtractPoints(const PointList& a, const PointList& b)
{
    PointList out;
    out.reserve(std::max(a.size(), b.size()));
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        out.push_back(a[i] - b[i]);
    for (std::size_t i = common; i < a.size(); ++i)
        out.push_back(a[i]);
    for (std::size_t i = common; i < b.size(); ++i)
        out.push_back(Point(-b[i].x, -b[i].y));
    return out;
}

PointList scalePoints(const PointList& points, double factor)
{
    return scalePoints(points, Point(factor, factor));
}

PointList scalePoints(const PointList& points, const Point& factors)
{
    PointList out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back(p.scaled(factors.x, factors.y));
    return out;
}

double polygonArea(const Point* points, std::size_t last)
{
    if (!points || last < 3)
        return 0;
    double sum = 0;
    for (std::size_t i = 1; i < last; ++i)
        sum += points[i].x * (points[i + 1].y - points[i - 1].y);
    sum += points[last].x * (points[1].y - points[last - 1].y);
    return sum * 0.5;
}

double polygonArea(const PointList& points)
{
    return points.empty() ? 0.0 : polygonArea(points.data(), points.size() - 1);
}

std::array<double, 3> cubicInflectionCoefficients(const Point& q0, const Point& q1, const Point& q2,
                                                  const Point& q3)
{
    using curvemath::cross;
    const Point a1 = q1 - q0;
    const Point a2 = q2 - q1 * 2 + q0;
    const Point a3 = q3 - q2 * 3 + q1 * 3 - q0;
    return {cross(a2, a3), -cross(a1, a3), cross(a1, a2)};
}

}  // namespace sx
