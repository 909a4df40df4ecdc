// Self-crossings of closed polygons.

#include "model/geometry/PolygonSelfIntersections.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PolygonSelfIntersections, BowTieCrossesOnce)
{
    // Edges 0 and 2 cross at (50, 50); their left ends share x = 0, which
    // must not hide the crossing.
    QVector<SelfCrossing> out;
    polygonSelfIntersections({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().point, QPointF(50, 50));
    EXPECT_DOUBLE_EQ(std::min(out.first().t1, out.first().t2), 0.5);
    EXPECT_DOUBLE_EQ(std::max(out.first().t1, out.first().t2), 2.5);
}

TEST(PolygonSelfIntersections, SimplePolygonsHaveNone)
{
    const QVector<QVector<QPointF>> polygons{
        {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
        {{0, 0}, {50, 80}, {100, 0}, {100, 100}, {0, 100}},
        {{0, 0}, {1, 0}, {2, 0}},  // too few edges to cross
    };
    for (const auto& polygon : polygons) {
        QVector<SelfCrossing> out;
        polygonSelfIntersections(polygon, out);
        EXPECT_TRUE(out.isEmpty()) << polygon.size();
    }
}

TEST(PolygonSelfIntersections, HorizontalEdgeCrossingAVerticalOne)
{
    QVector<SelfCrossing> out;
    polygonSelfIntersections({{0, 50}, {100, 50}, {50, 100}, {50, 0}}, out);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.first().point, QPointF(50, 50));
}

} // namespace
