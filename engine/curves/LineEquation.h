#pragma once

#include "engine/model/base/Point.h"

namespace sx {

// a*d - b*c
inline double determinant2(double a, double b, double c, double d)
{
    return a * d - b * c;
}

// The line a*x + b*y + c = 0.
struct LineEquation {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    // False when the lines are parallel (within an absolute 1e-9).
    bool intersect(const LineEquation& l2, Point& out) const;
    bool parallel(const LineEquation& l2) const;
    bool sameLine(const LineEquation& l2) const;
};

} // namespace sx
