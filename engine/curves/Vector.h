#pragma once

#include "engine/model/base/Point.h"

namespace sx {

// A straight segment from q0 to q1.
struct Vector {
    Point q0;
    Point q1;

    Vector() = default;
    Vector(const Point& start, const Point& end) : q0(start), q1(end) {}
    // The segment of length l through centre at the given angle (radians).
    Vector(const Point& centre, double l, double angle);

    double length() const;
    Point center() const;
    // Unit direction; (0, 0) for a null segment.
    Point direction() const;
    // Direction angle in [0, 2*pi); 0 for a null segment.
    double angle() const;
    // Angle of o minus angle of this, in [0, 2*pi).
    double angleTo(const Vector& o) const;

    // Tests on the implicit line coefficients, with an absolute 1e-9.
    bool parallel(const Vector& o) const;
    // Both segments lie on one infinite line.
    bool equivalent(const Vector& o) const;
    // Crossing of the two infinite lines; false when parallel.
    bool intersect(const Vector& o, Point& out) const;
    // Crossing of the two bounded segments (end points included); outT, when
    // given, receives the parameter along this segment. Collinear segments
    // do not intersect.
    bool intersectSegment(const Vector& o, Point& out, double* outT = nullptr) const;
    // x where the segment meets the horizontal line at y.
    bool intersectY(double y, double& outX) const;
    // Angle blended from this to o by t, weighted by the lengths ls and lo.
    double blendAngle(const Vector& o, double ls, double lo, double t) const;
};

// Direction angle from (x0, y0) to (x1, y1) in [0, 2*pi); 0 for equal points.
double directionAngle(double x1, double y1, double x0, double y0);

} // namespace sx
