#include "engine/model/base/Point.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "engine/curves/Numerics.h"
#include "engine/formats/XmlText.h"

namespace sx {

namespace {

// Maps the sign-magnitude bit pattern of a double onto a monotonic
// unsigned scale, so that neighbouring doubles differ by 1.
uint64_t orderedBits(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const uint64_t sign = uint64_t(1) << 63;
    return (bits & sign) ? sign - (bits & ~sign) : sign + bits;
}

} // namespace

bool almostEqualUlps(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return false;
    const uint64_t ia = orderedBits(a);
    const uint64_t ib = orderedBits(b);
    const uint64_t diff = ia > ib ? ia - ib : ib - ia;
    return diff <= 4;
}

int Point::roundX() const
{
    return roundHalfAway(x);
}

int Point::roundY() const
{
    return roundHalfAway(y);
}

double Point::length() const
{
    return std::sqrt(x * x + y * y);
}

Point Point::normalized() const
{
    const double sq = x * x + y * y;
    if (sq == 0.0)
        return Point(0.0, 0.0);
    const double l = std::sqrt(sq);
    return Point(x / l, y / l);
}

void Point::transform(const Matrix& m)
{
    if (m.isIdentity())
        return;
    const double nx = x * m.xScale + y * m.yxScale + m.xOffset;
    const double ny = x * m.xyScale + y * m.yScale + m.yOffset;
    x = nx;
    y = ny;
}

Point Point::transformed(const Matrix& m) const
{
    Point p = *this;
    p.transform(m);
    return p;
}

bool Point::isSameDirection(const Point& u, const Point& v)
{
    constexpr double eps = 1e-5;
    if (std::fabs(u.x) < eps && std::fabs(u.y) < eps)
        return false;
    if (std::fabs(v.x) < eps && std::fabs(v.y) < eps)
        return false;
    if (u.x * v.x + u.y * v.y < 0.0)
        return false;
    if (2.0 * std::fabs(v.y * u.x - v.x * u.y)
        > std::fabs(u.x) + std::fabs(u.y) + std::fabs(v.x) + std::fabs(v.y))
        return false;
    // A horizontal or vertical vector only matches another of the same kind.
    if ((std::fabs(u.x) < eps) != (std::fabs(v.x) < eps))
        return false;
    if ((std::fabs(u.y) < eps) != (std::fabs(v.y) < eps))
        return false;
    return true;
}

bool Point::isSmoothJoin(const Point& u, const Point& v)
{
    return u.x * u.x + u.y * u.y > 1.0 && v.x * v.x + v.y * v.y > 1.0 && isSameDirection(u, v);
}

std::ostream& Point::writeXml(std::ostream& out) const
{
    out << "<point" << xml::writeAttribute("x", x) << xml::writeAttribute("y", y) << " />\n";
    return out;
}

bool Point::isNull() const
{
    return std::fabs(x) < 1e-5 && std::fabs(y) < 1e-5;
}

bool Point::operator==(const Point& o) const
{
    return almostEqualUlps(x, o.x) && almostEqualUlps(y, o.y);
}

double snapToInteger(double value)
{
    const double nearest = std::round(value); // halves away from zero
    // + 0.0 turns a negative zero into a plain one.
    return std::fabs(nearest - value) <= 1e-5 ? nearest + 0.0 : value;
}

} // namespace sx
