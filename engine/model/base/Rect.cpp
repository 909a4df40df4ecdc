#include "engine/model/base/Rect.h"

#include <algorithm>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"

namespace sx {

void Rect::unite(const Rect& other)
{
    if (isValid()) {
        // Extended by other's values whatever other's flag, so a fresh
        // (all-zero) empty rectangle pulls the box to the origin.
        xMin = std::min(xMin, other.xMin);
        yMin = std::min(yMin, other.yMin);
        xMax = std::max(xMax, other.xMax);
        yMax = std::max(yMax, other.yMax);
    } else if (other.isValid()) {
        *this = other;
    }
}

Rect& Rect::add(const Point& p)
{
    if (isValid()) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    } else {
        *this = Rect(p.x, p.y, p.x, p.y);
    }
    return *this;
}

Rect Rect::transformed(const Matrix& m) const
{
    if (m.isIdentity() || !isValid())
        return *this;
    const Point corners[] = {
        Point(xMin, yMin).transformed(m), Point(xMax, yMin).transformed(m),
        Point(xMin, yMax).transformed(m), Point(xMax, yMax).transformed(m),
    };
    Rect r;
    for (const Point& c : corners)
        r.add(c);
    return r;
}

namespace {

int zoneOf(double v, double lo, double hi, bool valid)
{
    const double w = valid ? hi - lo : 0.0;
    const double left = valid ? lo : 0.0;
    const double right = valid ? hi : 0.0;
    if (v < left + w / 3.0)
        return 0;
    if (v > right - w / 3.0)
        return 2;
    return 1;
}

} // namespace

int Rect::zoneX(double x) const
{
    return zoneOf(x, xMin, xMax, isValid());
}

int Rect::zoneY(double y) const
{
    return zoneOf(y, yMin, yMax, isValid());
}

} // namespace sx
