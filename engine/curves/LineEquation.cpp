#include "engine/curves/LineEquation.h"

#include <cmath>

namespace sx {

namespace {
constexpr double kLineEps = 1e-9;
}

bool LineEquation::intersect(const LineEquation& l2, Point& out) const
{
    const double d = a * l2.b - l2.a * b;
    if (std::fabs(d) < kLineEps)
        return false;
    out = Point((l2.c * b - c * l2.b) / d, (c * l2.a - l2.c * a) / d);
    return true;
}

bool LineEquation::parallel(const LineEquation& l2) const
{
    return std::fabs(l2.b * a - b * l2.a) < kLineEps;
}

bool LineEquation::sameLine(const LineEquation& l2) const
{
    return parallel(l2) && std::fabs(l2.c * a - c * l2.a) < kLineEps && std::fabs(l2.c * b - c * l2.b) < kLineEps;
}

} // namespace sx
