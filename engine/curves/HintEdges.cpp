// Edge arithmetic of stem hints.

#include "engine/model/outline/Hint.h"

#include "engine/model/base/Matrix.h"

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

} // namespace sx
