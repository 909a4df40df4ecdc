#pragma once
// Vector helpers private to the curve code.

#include "engine/model/base/Point.h"

namespace sx::curvemath {

inline double cross(const Point& u, const Point& v) { return u.x * v.y - u.y * v.x; }
inline double dot(const Point& u, const Point& v) { return u.x * v.x + u.y * v.y; }
inline double squaredLength(const Point& u) { return u.x * u.x + u.y * u.y; }
inline double squaredDistance(const Point& a, const Point& b) { return squaredLength(a - b); }

}  // namespace sx::curvemath
