#pragma once
// Arithmetic on lists of points (used by the variations and multi-master
// conversions), the signed area of a point polygon, and the coefficients of
// a cubic's inflection equation.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/model/base/Point.h"

namespace sx {

using PointList = std::vector<Point>;

// True when the lists agree within 1e-5 per coordinate over their common
// length (the longer list's extra points are not compared).
bool pointsNearlyEqual(const PointList& a, const PointList& b);

// Element-wise sum over the common length; the longer list's extra points
// follow unchanged.
PointList addPoints(const PointList& a, const PointList& b);

// Element-wise a - b over the common length; extra points of a follow
// unchanged, extra points of b follow negated.
PointList subtractPoints(const PointList& a, const PointList& b);

PointList scalePoints(const PointList& points, double factor);
// Scaled by factors.x along x and factors.y along y.
PointList scalePoints(const PointList& points, const Point& factors);

// Signed area of the polygon points[0..last] whose last point repeats the
// first; positive for counter-clockwise order with y up. 0 when last < 3.
double polygonArea(const Point* points, std::size_t last);
double polygonArea(const PointList& points);

// (A, -B, C) of a cubic's inflection equation A*t^2 + B*t + C = 0, with
// a1 = q1 - q0, a2 = q2 - 2*q1 + q0, a3 = q3 - 3*q2 + 3*q1 - q0 and
// A = a2 x a3, B = a1 x a3, C = a1 x a2.
std::array<double, 3> cubicInflectionCoefficients(const Point& q0, const Point& q1, const Point& q2,
                                                  const Point& q3);

}  // namespace sx
