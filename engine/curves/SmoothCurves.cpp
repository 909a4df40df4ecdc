#include "engine/curves/SmoothCurves.h"

#include <cmath>
#include <limits>

namespace sx {

namespace {

constexpr double kTension = 1.0;

bool nearZero(const Point& v)
{
    return std::fabs(v.x) < 1e-5 && std::fabs(v.y) < 1e-5;
}

} // namespace

std::pair<double, double> hobbyVelocities(double theta, double phi)
{
    const double st = std::sin(theta), sp = std::sin(phi);
    const double ct = std::cos(theta), cp = std::cos(phi);
    const double alpha = 1.597 * (st - 0.07 * sp) * (sp - 0.07 * st) * (ct - cp);
    const double rho = (2 + alpha) / (1 + 0.63 * ct + 0.37 * cp);
    const double sigma = (2 - alpha) / (1 + 0.63 * cp + 0.37 * ct);
    return {rho, sigma};
}

double vectorAngle(const Point& v)
{
    if (v.x == 0 && v.y == 0)
        return 0;
    return std::atan2(v.y, v.x);
}

bool isUnsetPair(double a, double b)
{
    return std::isnan(a) && std::isnan(b);
}

int curvesThroughPoints(const std::vector<Point>& points, const std::vector<Point>& directions,
                        std::vector<CurveSegment>& out)
{
    if (points.size() != directions.size())
        return int(directions.size());
    out.clear();
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        const Point& p = points[j];
        const Point& q = points[j + 1];
        const Point& d = directions[j];
        const Point& e = directions[j + 1];
        const double c = vectorAngle(q - p);
        const double theta = vectorAngle(d) - c;
        const double phi = c - vectorAngle(e);
        const auto [rho, sigma] = hobbyVelocities(theta, phi);
        const double l = (q - p).length();
        out.emplace_back(p, p + d * (l * rho / (3 * kTension)), q - e * (l * sigma / (3 * kTension)), q);
    }
    return int(out.size());
}

int smoothCurvesThroughPoints(const std::vector<Point>& points, std::vector<CurveSegment>& out,
                              bool closed, const Point& startTangent, const Point& endTangent)
{
    const std::size_t n = points.size();
    if (n < 2) {
        out.clear();
        return 0;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Point> directions(n, Point(nan, nan));
    if (!nearZero(startTangent))
        directions[0] = startTangent.normalized();
    if (!nearZero(endTangent))
        directions[n - 1] = endTangent.normalized();
    // A closed chain of two points has no point before its repeated start.
    const Point closedChord = n >= 2 ? points[1] - points[n >= 2 ? n - 2 : 0] : Point();
    if (isUnsetPair(directions[0].x, directions[0].y))
        directions[0] = (closed ? closedChord : points[1] - points[0]).normalized();
    if (isUnsetPair(directions[n - 1].x, directions[n - 1].y))
        directions[n - 1] = (closed ? closedChord : points[n - 1] - points[n - 2]).normalized();
    for (std::size_t i = 1; i + 1 < n; ++i)
        directions[i] = (points[i + 1] - points[i - 1]).normalized();
    return curvesThroughPoints(points, directions, out);
}

} // namespace sx
