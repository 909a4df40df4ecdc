#pragma once

#include <iosfwd>

#include "engine/model/base/Matrix.h"

namespace sx {

// The nearest integer (halves away from zero) when the value lies within
// 1e-5 of it, else the value unchanged; never a negative zero.
double snapToInteger(double value);

// A position or a 2-D vector.
struct Point {
    double x = 0.0;
    double y = 0.0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    // Coordinates rounded half away from zero, truncated to int.
    int roundX() const;
    int roundY() const;

    // Both coordinates lie within 1e-5 of 0.
    bool isNull() const;

    Point scaled(double fx, double fy) const { return Point(x * fx, y * fy); }
    double length() const;
    // Unit vector; (0, 0) when x*x + y*y is exactly 0.
    Point normalized() const;

    // Maps the point through m in place; nothing for the exact identity.
    void transform(const Matrix& m);
    Point transformed(const Matrix& m) const;

    // Rotates backwards / forwards by the direction of the unit vector q.
    Point angleDiff(const Point& q) const { return Point(x * q.x + y * q.y, y * q.x - x * q.y); }
    Point angleSum(const Point& q) const { return Point(x * q.x - y * q.y, x * q.y + y * q.x); }

    // Whether two non-null vectors point the same way (tolerance 1e-5).
    static bool isSameDirection(const Point& u, const Point& v);
    // Both vectors longer than 1 unit and pointing the same way.
    static bool isSmoothJoin(const Point& u, const Point& v);

    // "<point x=".." y=".." />\n"
    std::ostream& writeXml(std::ostream& out) const;

    Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
    Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
    Point operator*(double f) const { return Point(x * f, y * f); }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }

    // Equal when both coordinates lie within four units in the last place;
    // any NaN compares unequal.
    bool operator==(const Point& o) const;
    bool operator!=(const Point& o) const { return !(*this == o); }
};

// Two doubles within four units in the last place of each other (NaN never).
bool almostEqualUlps(double a, double b);

} // namespace sx
