// When master values differ enough to need a model.

#include "engine/variation/VariationModel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace sx {

namespace {

// The double's place on a line where neighbouring doubles are one apart.
int64_t orderedBits(double v)
{
    int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? INT64_MIN - bits : bits;
}

bool nearlyEqual(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return false;
    const int64_t ia = orderedBits(a);
    const int64_t ib = orderedBits(b);
    const uint64_t distance = ia > ib ? uint64_t(ia) - uint64_t(ib) : uint64_t(ib) - uint64_t(ia);
    return distance <= 4;
}

} // namespace

bool matricesDiffer(const Matrix& a, const Matrix& b)
{
    return !nearlyEqual(a.xScale, b.xScale) || !nearlyEqual(a.xyScale, b.xyScale)
        || !nearlyEqual(a.yxScale, b.yxScale) || !nearlyEqual(a.yScale, b.yScale)
        || !nearlyEqual(a.xOffset, b.xOffset) || !nearlyEqual(a.yOffset, b.yOffset);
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
