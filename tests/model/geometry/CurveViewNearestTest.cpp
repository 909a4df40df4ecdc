// Nearest points, hit tests and axis probes on one segment.

#include "model/geometry/CurveEx.h"
#include "model/geometry/CurveView.h"

#include <QLineF>

#include <gtest/gtest.h>

TEST(CurveViewNearest, NearestOnLinesAndCubics)
{
    const CurveEx line(QPointF(0, 0), QPointF(100, 0));
    CurveView view(line);
    double t = -1, d = -1;
    ASSERT_TRUE(view.nearest(QPointF(30, 5), t, d, 0.001));
    EXPECT_NEAR(t, 0.3, 0.001);
    EXPECT_NEAR(d, 5, 0.001);

    // A sweep over the cubic: the point at s, pushed off along the normal.
    CurveView cubic;
    cubic.setCubic({0, 0}, {0, 100}, {100, 100}, {100, 0});
    for (double s : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        SCOPED_TRACE(s);
        const QPointF on = cubic.pointAt(s);
        const QPointF tangent = cubic.tangentAt(s);
        const QPointF normal = QPointF(-tangent.y(), tangent.x()) / QLineF(QPointF(), tangent).length();
        ASSERT_TRUE(cubic.nearest(on + 4 * normal, t, d, 0.001));
        EXPECT_NEAR(t, s, 0.002);
        EXPECT_NEAR(d, 4, 0.01);
    }
    // An unsupported count finds nothing.
    CurveView empty;
    EXPECT_FALSE(empty.nearest(QPointF(1, 1), t, d, 0.001));
    EXPECT_EQ(d, 1e10);
}

TEST(CurveViewNearest, HitTestFallsBackToTheEnds)
{
    CurveView cubic;
    cubic.setCubic({0, 0}, {0, 100}, {100, 100}, {100, 0});
    double t = -1, d = -1;
    // Outside the grown control box: no answer, outputs untouched.
    EXPECT_FALSE(cubic.hitTest(QPointF(50, 120), t, d, 5));
    EXPECT_EQ(t, -1);
    EXPECT_EQ(d, -1);
    // Beyond the start, nearest to the start point.
    EXPECT_TRUE(cubic.hitTest(QPointF(-3, -4), t, d, 6));
    EXPECT_EQ(t, 0);
    EXPECT_DOUBLE_EQ(d, 5);
    // Beyond the far end: not 1, so the parameter still names this segment.
    EXPECT_TRUE(cubic.hitTest(QPointF(103, -4), t, d, 6));
    EXPECT_EQ(t, 0.9999999999);
    EXPECT_DOUBLE_EQ(d, 5);
    // On the curve near its top.
    EXPECT_TRUE(cubic.hitTest(QPointF(50, 76), t, d, 2));
    EXPECT_NEAR(t, 0.5, 0.01);
    EXPECT_NEAR(d, 1, 0.01);
    // Inside the box but farther than the tolerance.
    EXPECT_FALSE(cubic.hitTest(QPointF(50, 40), t, d, 5));
}

TEST(CurveViewNearest, AxisProbesReachTenUnits)
{
    const CurveEx line(QPointF(0, -100), QPointF(100, 100));
    const CurveView view(line);
    double t = -1, d = -1;
    ASSERT_TRUE(view.nearestOnHorizontal(QPointF(50, 0), t, d));
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(d, 0, 1e-9);
    ASSERT_TRUE(view.nearestOnHorizontal(QPointF(45, 0), t, d));
    EXPECT_NEAR(d, 5, 1e-9);
    EXPECT_FALSE(view.nearestOnHorizontal(QPointF(80, 0), t, d));  // crossing 30 units away
    ASSERT_TRUE(view.nearestOnVertical(QPointF(50, 4), t, d));
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(d, 4, 1e-9);

    // Two crossings of a horizontal probe with an arch: the nearer one.
    CurveView arch;
    arch.setCubic({0, 0}, {0, 100}, {10, 100}, {10, 0});
    ASSERT_TRUE(arch.nearestOnHorizontal(QPointF(8, 50), t, d));
    EXPECT_GT(t, 0.5);
}
