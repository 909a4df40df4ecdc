#include "model/geometry/CurveEx.h"
#include "model/geometry/CurveView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CurveEx quadratic(const QPointF& p0, const QPointF& p1, const QPointF& p2)
{
    CurveEx c;
    c.setCountPoints(3);
    c.points[0] = p0, c.points[1] = p1, c.points[2] = p2;
    c.updateBRect();
    return c;
}

TEST(CurveEx, DefaultValueIsEmpty)
{
    CurveEx c;
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.countPoints, 0);
    EXPECT_EQ(c.contourIx, -1);
    EXPECT_EQ(c.leftIdx, 0);
    EXPECT_EQ(c.rightIdx, 0);
    EXPECT_TRUE(c.brect.isNull());
    EXPECT_EQ(c.fastLength(), 0);
    CurveEx a, b;
    EXPECT_FALSE(c.split(a, b));
    c.updateBRect();
    EXPECT_TRUE(c.brect.isNull());
}

// Counts outside 0, 2, 3, 4 never make a view read before the points.
TEST(CurveEx, CountIsClampedAndViewsGuarded)
{
    CurveEx c;
    const struct {
        int in, stored;
    } counts[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {9, 4}};
    for (const auto& k : counts) {
        c.setCountPoints(k.in);
        EXPECT_EQ(c.countPoints, k.stored) << k.in;
    }
    CurveEx raw;
    raw.points[0] = QPointF(4, 5);
    raw.countPoints = 1; // written directly, as old code may still do
    EXPECT_EQ(raw.p1(), QPointF(4, 5));
    EXPECT_EQ(raw.bcv1(), QPointF(0, 0));
    EXPECT_EQ(raw.fastLength(), 0);
    EXPECT_EQ(raw.sampledLength(10), 0);
    const CurveEx line(QPointF(4, 5), QPointF(8, 5));
    EXPECT_FALSE(line.smooth(raw));
    EXPECT_FALSE(raw.smooth(line));
    CurveView view(raw);
    EXPECT_EQ(view.count(), 0);
    EXPECT_EQ(view.splitMonotone(), 0);
    raw.countPoints = 7;
    raw.applyTransform(QTransform::fromTranslate(1, 0));
    EXPECT_EQ(raw.p1(), raw.points[3]);
}

TEST(CurveEx, LengthsAndSplit)
{
    const CurveEx cubic(QPointF(0, 0), QPointF(0, 10), QPointF(10, 10), QPointF(10, 0));
    EXPECT_DOUBLE_EQ(cubic.fastLength(), 20);
    const CurveEx line(QPointF(0, 0), QPointF(3, 4));
    EXPECT_DOUBLE_EQ(line.fastLength(), 5);
    EXPECT_DOUBLE_EQ(line.sampledLength(4), 5);
    // A quarter-circle-like cubic: the sampled length converges on the arc
    // (a step of 1/256 adds up to 1 exactly, so the last sample is taken).
    const CurveEx arc(QPointF(100, 0), QPointF(100, 55.228), QPointF(55.228, 100), QPointF(0, 100));
    EXPECT_NEAR(arc.sampledLength(256), M_PI * 50, 0.1);
    EXPECT_EQ(arc.sampledLength(-5), arc.sampledLength(1));

    CurveEx lineWithIdx(QPointF(0, 0), QPointF(10, 0), 3, 4);
    CurveEx a, b;
    ASSERT_TRUE(lineWithIdx.split(a, b));
    EXPECT_EQ(a.p0(), QPointF(0, 0));
    EXPECT_EQ(a.p1(), QPointF(5, 0));
    EXPECT_EQ(b.p0(), QPointF(5, 0));
    EXPECT_EQ(b.p1(), QPointF(10, 0));
    EXPECT_EQ(a.leftIdx, 3);
    EXPECT_EQ(b.rightIdx, 4);

    ASSERT_TRUE(cubic.split(a, b));
    EXPECT_EQ(a.p1(), CurveView(cubic).pointAt(0.5));
    EXPECT_EQ(a.p1(), b.p0());
    EXPECT_EQ(a.points[1], QPointF(0, 5));
    EXPECT_EQ(b.points[2], QPointF(10, 5));
    EXPECT_EQ(a.brect, QRectF(0, 0, 5, 7.5));

    CurveEx one;
    one.countPoints = 1;
    one.leftIdx = 7, one.rightIdx = 8;
    CurveEx x, y;
    EXPECT_FALSE(one.split(x, y));
    EXPECT_EQ(x.leftIdx, 7);
    EXPECT_EQ(y.rightIdx, 8);
}

TEST(CurveEx, SmoothAndExtremumJoints)
{
    const CurveEx prev(QPointF(0, 0), QPointF(0, 0), QPointF(5, 5), QPointF(10, 10));
    const CurveEx next(QPointF(10, 10), QPointF(15, 15), QPointF(20, 0), QPointF(30, 0));
    const CurveEx back(QPointF(10, 10), QPointF(5, 5), QPointF(20, 0), QPointF(30, 0));
    const CurveEx off(QPointF(10, 10 + 1e-11), QPointF(15, 15), QPointF(20, 0), QPointF(30, 0));
    const CurveEx bent(QPointF(10, 10), QPointF(15, 16), QPointF(20, 0), QPointF(30, 0));
    EXPECT_TRUE(next.smooth(prev));
    EXPECT_TRUE(back.smooth(prev));
    EXPECT_FALSE(off.smooth(prev));
    EXPECT_FALSE(bent.smooth(prev));

    // Vertical tangents at the joint, both curves moving right: an extremum.
    const CurveEx left(QPointF(0, 0), QPointF(5, 10), QPointF(10, 10), QPointF(10, 20));
    const CurveEx right(QPointF(10, 20), QPointF(10, 30), QPointF(15, 40), QPointF(20, 40));
    EXPECT_TRUE(right.extremum(left));
    const CurveEx turnsBack(QPointF(10, 20), QPointF(10, 30), QPointF(5, 40), QPointF(0, 40));
    EXPECT_FALSE(turnsBack.extremum(left));
    EXPECT_FALSE(CurveEx(QPointF(10, 20), QPointF(20, 20)).extremum(left));
}

TEST(CurveEx, ImproveRebalancesHandles)
{
    CurveEx arc(QPointF(0, 0), QPointF(0, 50), QPointF(50, 100), QPointF(100, 100));
    ASSERT_TRUE(arc.improve());
    EXPECT_NEAR(arc.points[1].y(), 50, 1e-9);
    EXPECT_NEAR(arc.points[2].x(), 50, 1e-9);
    CurveEx full(QPointF(0, 0), QPointF(0, 100), QPointF(0, 100), QPointF(100, 100));
    ASSERT_TRUE(full.improve(0.5));
    EXPECT_NEAR(full.points[1].y(), 50, 1e-9);
    EXPECT_NEAR(full.points[2].x(), 50, 1e-9);

    CurveEx sShape(QPointF(0, 0), QPointF(30, 30), QPointF(70, -30), QPointF(100, 0));
    const CurveEx sBefore = sShape;
    EXPECT_FALSE(sShape.improve());
    EXPECT_EQ(sShape.points[1], sBefore.points[1]);
    CurveEx steep(QPointF(0, 0), QPointF(1, 10), QPointF(90, 10), QPointF(100, 0));
    EXPECT_FALSE(steep.improve());
    CurveEx line(QPointF(0, 0), QPointF(10, 0));
    EXPECT_FALSE(line.improve());
}

TEST(CurveEx, SmoothCurvatureKeepsTheJointTangentSmooth)
{
    CurveEx a(QPointF(0, 0), QPointF(0, 40), QPointF(40, 100), QPointF(100, 100));
    CurveEx b(QPointF(100, 100), QPointF(140, 100), QPointF(200, 60), QPointF(200, 0));
    a.smoothCurvature(b, false);
    EXPECT_EQ(a.points[0], QPointF(0, 0));
    EXPECT_EQ(a.points[1], QPointF(0, 40));
    EXPECT_EQ(b.points[2], QPointF(200, 60));
    EXPECT_TRUE(b.smooth(a));
    EXPECT_EQ(a.p1(), QPointF(100, 100));
}

TEST(CurveEx, BoundsExtremaAndStraightness)
{
    const CurveEx bulge(QPointF(0, 0), QPointF(0, 100), QPointF(100, 100), QPointF(100, 0));
    sx::Rect box;
    bulge.addToRect(box, QTransform());
    EXPECT_DOUBLE_EQ(box.yMax, 75);
    EXPECT_DOUBLE_EQ(box.xMax, 100);
    sx::Rect moved;
    bulge.addToRect(moved, QTransform::fromTranslate(10, 0));
    EXPECT_DOUBLE_EQ(moved.xMin, 10);
    const CurveEx q = quadratic({0, 0}, {50, 100}, {100, 0});
    sx::Rect qbox;
    q.addToRect(qbox, QTransform());
    EXPECT_DOUBLE_EQ(qbox.yMax, 50);
    EXPECT_EQ(q.brect, QRectF(0, 0, 100, 50));

    EXPECT_DOUBLE_EQ(bulge.nearestExtremumT(0.1), 0.5);
    EXPECT_EQ(CurveEx(QPointF(0, 0), QPointF(10, 0)).nearestExtremumT(0.5), -1);

    const CurveEx nearlyFlat(QPointF(0, 0), QPointF(0.3, 0.004), QPointF(0.6, 0.004), QPointF(1, 0));
    EXPECT_TRUE(nearlyFlat.isStraight());
    const CurveEx longer(QPointF(0, 0), QPointF(30, 0.004), QPointF(60, 0.004), QPointF(100, 0));
    EXPECT_FALSE(longer.isStraight());

    const CurveEx base(QPointF(0, 0), QPointF(10, 0));
    EXPECT_TRUE(base.containsSegment(CurveEx(QPointF(2, 0), QPointF(5, 0))));
    EXPECT_FALSE(base.containsSegment(CurveEx(QPointF(2, 0), QPointF(12, 0))));
    EXPECT_FALSE(base.containsSegment(CurveEx(QPointF(2, 1), QPointF(5, 1))));

    double k1[2], k2[2];
    CurveEx(QPointF(0, 5), QPointF(10, 5)).chordKey(k1);
    CurveEx(QPointF(30, 5), QPointF(20, 5)).chordKey(k2);
    EXPECT_EQ(k1[0], 5);
    EXPECT_EQ(k1[0], k2[0]);
    EXPECT_EQ(k1[1], k2[1]);

    CurveEx rounded(QPointF(0.4, 0.6), QPointF(2.5, -2.5));
    rounded.roundInTransform(true, QTransform());
    EXPECT_EQ(rounded.p0(), QPointF(0, 1));
    EXPECT_EQ(rounded.p1(), QPointF(3, -3));
}

} // namespace
