#include "engine/curves/PointLists.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/CurveSegment.h"

namespace {

using sx::Point;
using sx::PointList;

void expectPoints(const PointList& got, const PointList& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "point " << i;
    }
}

TEST(PointLists, Arithmetic)
{
    expectPoints(sx::addPoints({{1, 1}, {2, 2}}, {{10, 10}}), {{11, 11}, {2, 2}});
    expectPoints(sx::addPoints({{10, 10}}, {{1, 1}, {2, 2}}), {{11, 11}, {2, 2}});
    expectPoints(sx::subtractPoints({{1, 1}}, {{1, 1}, {3, 4}}), {{0, 0}, {-3, -4}});
    expectPoints(sx::subtractPoints({{5, 5}, {3, 4}}, {{1, 2}}), {{4, 3}, {3, 4}});
    expectPoints(sx::scalePoints({{1, -2}, {3, 4}}, 2), {{2, -4}, {6, 8}});
    expectPoints(sx::scalePoints({{1, -2}, {3, 4}}, Point(2, -1)), {{2, 2}, {6, -4}});
    expectPoints(sx::addPoints({}, {}), {});
}

TEST(PointLists, NearlyEqualOverTheCommonLength)
{
    EXPECT_TRUE(sx::pointsNearlyEqual({{1, 1}}, {{1 + 5e-6, 1 - 5e-6}, {9, 9}}));
    EXPECT_FALSE(sx::pointsNearlyEqual({{1, 1}}, {{1 + 2e-5, 1}}));
    EXPECT_FALSE(sx::pointsNearlyEqual({{1, std::nan("")}}, {{1, std::nan("")}}));
    EXPECT_TRUE(sx::pointsNearlyEqual({}, {{1, 1}}));
}

TEST(PointLists, PolygonArea)
{
    const PointList square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_DOUBLE_EQ(sx::polygonArea(square), 1.0);
    const PointList clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(sx::polygonArea(clockwise), -1.0);
    const PointList triangle = {{0, 0}, {4, 0}, {0, 3}, {0, 0}};
    EXPECT_DOUBLE_EQ(sx::polygonArea(triangle), 6.0);
    // Too few points (last index below 3), and no points at all.
    EXPECT_EQ(sx::polygonArea(PointList{{0, 0}, {1, 0}, {0, 0}}), 0.0);
    EXPECT_EQ(sx::polygonArea(PointList{}), 0.0);
    EXPECT_EQ(sx::polygonArea(nullptr, 5), 0.0);
}

TEST(PointLists, InflectionCoefficientsGiveTheInflections)
{
    const Point q[4] = {{0, 0}, {-20, -20}, {-20, -10}, {30, 0}};
    const auto k = sx::cubicInflectionCoefficients(q[0], q[1], q[2], q[3]);
    EXPECT_DOUBLE_EQ(k[0], -1500);
    EXPECT_DOUBLE_EQ(k[1], -1200);  // -B
    EXPECT_DOUBLE_EQ(k[2], -200);
    // At a root of A t^2 + B t + C the tangent and the second derivative are
    // parallel.
    const sx::CurveSegment c(q[0], q[1], q[2], q[3]);
    double t[2];
    ASSERT_EQ(c.getInflection(t), 2);
    for (double r : t) {
        EXPECT_NEAR(k[0] * r * r - k[1] * r + k[2], 0, 1e-9);
        const Point d1 = c.d1(r), d2 = c.d2(r);
        EXPECT_NEAR(d1.x * d2.y - d1.y * d2.x, 0, 1e-6);
    }
}

}  // namespace
