// Edge arithmetic of stem hints.

#include "engine/model/outline/Hint.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/Transfer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"

namespace sx {

bool Hint::isGhost() const
{
    if (!point0.empty())
        return point1.empty();
    return horizontal && (dv == -20.0 || dv == -21.0);
}

Hint& Hint::transform(const Matrix& m)
{
    if (m.isIdentity())
        return *this;
    if (horizontal) {
        v = m.yScale * v + m.yOffset;
        if (!isGhost())
            dv = m.yScale * dv;
    } else {
        v = m.xScale * v + m.xOffset;
        dv = m.xScale * dv;
    }
    return *this;
}

Hint Hint::transformed(const Matrix& m) const
{
    Hint copy(*this);
    copy.transform(m);
    return copy;
}

bool Hint::edges(double& first, double& second) const
{
    if (horizontal && dv == -20.0) {
        first = v;
        return true;
    }
    if (horizontal && dv == -21.0) {
        first = v + dv;
        return true;
    }
    first = dv < 0 ? v + dv : v;
    second = dv < 0 ? v : v + dv;
    return false;
}

double Hint::lowEdge() const
{
    if (isGhost())
        return dv == -21.0 ? v + dv : v;
    return dv < 0 ? v + dv : v;
}

double Hint::highEdge() const
{
    if (isGhost())
        return lowEdge();
    return dv < 0 ? v : v + dv;
}

Hint& Hint::flip()
{
    if (isGhost())
        return *this;
    if (!point0.empty() && !point1.empty()) {
        std::swap(point0, point1);
        return *this;
    }
    v += dv;
    dv = -dv;
    return *this;
}

void Hint::send(Transfer& transfer) const
{
    transfer.addHint(v, dv, horizontal);
}

bool Hint::overlaps(const Hint& other) const
{
    return lowEdge() <= other.highEdge() && highEdge() >= other.lowEdge();
}

int Hint::classify(const Point& p, double tolerance) const
{
    const double a = horizontal ? p.y : p.x;
    const double low = lowEdge();
    if (std::fabs(a - low) <= tolerance)
        return 1;
    if (isGhost())
        return 0;
    const double high = highEdge();
    if (std::fabs(a - high) <= tolerance)
        return 2;
    return low < a && a < high ? 3 : 0;
}

bool rangesOverlap(double a, double b, double c, double d)
{
    // Truncated toward zero as whole numbers, without leaving double.
    const double e = std::trunc(std::min(a, b));
    const double f = std::trunc(std::max(a, b));
    const double g = std::trunc(std::min(c, d));
    const double h = std::trunc(std::max(c, d));
    return g < e ? h >= e : f >= g;
}

} // namespace sx
