#include "engine/curves/Vector.h"

#include <algorithm>
#include <cmath>

namespace sx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLineEps = 1e-9;

struct Implicit {
    double A, B, C;
};

Implicit implicitOf(const Vector& s)
{
    return {s.q0.y - s.q1.y, s.q1.x - s.q0.x, s.q0.x * s.q1.y - s.q0.y * s.q1.x};
}

} // namespace

double directionAngle(double x1, double y1, double x0, double y0)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    double a = std::atan2(dy, dx);
    if (a < 0.0)
        a += 2.0 * kPi;
    return a;
}

Vector::Vector(const Point& centre, double l, double angle)
{
    const Point half = Point(std::cos(angle), std::sin(angle)) * (l * 0.5);
    q0 = centre - half;
    q1 = centre + half;
}

double Vector::length() const
{
    return (q1 - q0).length();
}

Point Vector::center() const
{
    return Point((q0.x + q1.x) * 0.5, (q0.y + q1.y) * 0.5);
}

Point Vector::direction() const
{
    return (q1 - q0).normalized();
}

double Vector::angle() const
{
    return directionAngle(q1.x, q1.y, q0.x, q0.y);
}

double Vector::angleTo(const Vector& o) const
{
    double a = o.angle() - angle();
    if (a < 0.0)
        a += 2.0 * kPi;
    return a;
}

bool Vector::parallel(const Vector& o) const
{
    const Implicit l1 = implicitOf(*this);
    const Implicit l2 = implicitOf(o);
    return std::fabs(l1.A * l2.B - l1.B * l2.A) < kLineEps;
}

bool Vector::equivalent(const Vector& o) const
{
    const Implicit l1 = implicitOf(*this);
    const Implicit l2 = implicitOf(o);
    return parallel(o) && std::fabs(l1.A * l2.C - l1.C * l2.A) < kLineEps
        && std::fabs(l1.B * l2.C - l1.C * l2.B) < kLineEps;
}

bool Vector::intersect(const Vector& o, Point& out) const
{
    const Implicit l1 = implicitOf(*this);
    const Implicit l2 = implicitOf(o);
    const double g = l2.B * l1.A - l2.A * l1.B;
    if (std::fabs(g) < kLineEps)
        return false;
    out = Point((l2.C * l1.B - l2.B * l1.C) / g, (l2.A * l1.C - l2.C * l1.A) / g);
    return true;
}

bool Vector::intersectSegment(const Vector& o, Point& out, double* outT) const
{
    auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
    };
    if (!overlap(q0.x, q1.x, o.q0.x, o.q1.x) || !overlap(q0.y, q1.y, o.q0.y, o.q1.y))
        return false;
    const Point d1 = q1 - q0;
    const Point d2 = o.q1 - o.q0;
    const Point w = o.q0 - q0;
    const double D = d1.x * d2.y - d1.y * d2.x;
    if (D == 0.0)
        return false;
    const double t = (w.x * d1.y - w.y * d1.x) / D;
    if (!(t >= 0.0 && t <= 1.0))
        return false;
    const double u = (w.x * d2.y - w.y * d2.x) / D;
    if (!(u >= 0.0 && u <= 1.0))
        return false;
    out = q0 + d1 * u;
    if (outT)
        *outT = u;
    return true;
}

bool Vector::intersectY(double y, double& outX) const
{
    if (y == q0.y) {
        outX = q0.x;
        return true;
    }
    if (y == q1.y) {
        outX = q1.x;
        return true;
    }
    if (q0.y == q1.y)
        return false;
    const Point& lo = q0.y < q1.y ? q0 : q1;
    const Point& hi = q0.y < q1.y ? q1 : q0;
    if (!(y >= lo.y && y <= hi.y))
        return false;
    outX = lo.x + (hi.x - lo.x) * (y - lo.y) / (hi.y - lo.y);
    return true;
}

double Vector::blendAngle(const Vector& o, double ls, double lo, double t) const
{
    if (ls == 0.0 && lo == 0.0)
        return 0.0;
    double a0 = angle();
    if (lo == 0.0)
        return a0;
    double a1 = o.angle();
    if (ls == 0.0)
        return a1;
    if (std::fabs(a0 - a1) > kPi) {
        if (a0 > kPi)
            a0 -= 2.0 * kPi;
        else
            a1 -= 2.0 * kPi;
    }
    return a0 + (a1 - a0) * t;
}

} // namespace sx
