// When master values differ enough to need a model.

#include "engine/variation/VariationModel.h"

#include <cmath>

namespace sx {

bool matricesDiffer(const Matrix& a, const Matrix& b)
{
    return !almostEqualUlps(a.xScale, b.xScale) || !almostEqualUlps(a.xyScale, b.xyScale)
        || !almostEqualUlps(a.yxScale, b.yxScale) || !almostEqualUlps(a.yScale, b.yScale)
        || !almostEqualUlps(a.xOffset, b.xOffset) || !almostEqualUlps(a.yOffset, b.yOffset);
}

bool brushesDiffer(const Brush& a, const Brush& b)
{
    if (a.kind != b.kind)
        return true;
    if (!(a.solid.a == 0 && b.solid.a == 0)) {
        const double channels[4][2] = {
            {a.solid.r, b.solid.r}, {a.solid.g, b.solid.g}, {a.solid.b, b.solid.b}, {a.solid.a, b.solid.a}};
        for (const auto& c : channels) {
            if (std::abs(c[0] - c[1]) > 1e-5)
                return true;
        }
    }
    return !(a.size == b.size);
}

} // namespace sx
