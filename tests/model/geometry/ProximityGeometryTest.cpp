#include "model/geometry/ProximityGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(ProximityGeometry, PerpendicularOffset)
{
    const struct {
        QPointF p, a, b, offset;
    } cases[] = {
        {{3, 4}, {0, 0}, {10, 0}, {0, -4}},      // onto a horizontal line
        {{3, 4}, {0, 0}, {0, -5}, {-3, 0}},      // onto a vertical line, beyond its ends
        {{2, 0}, {0, 0}, {2, 2}, {-1, 1}},       // onto a diagonal
        {{5, 5}, {1, 1}, {1, 1.000001}, {4, 4}}, // a and b closer than 1e-5: p - a
    };
    for (const auto& c : cases) {
        const QPointF got = perpendicularOffset(c.p, c.a, c.b);
        EXPECT_NEAR(got.x(), c.offset.x(), 1e-9) << c.p.x() << "," << c.p.y();
        EXPECT_NEAR(got.y(), c.offset.y(), 1e-9) << c.p.x() << "," << c.p.y();
    }
}

} // namespace
