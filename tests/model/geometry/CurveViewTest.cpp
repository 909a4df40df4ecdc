#include "model/geometry/CurveEx.h"
#include "model/geometry/CurveView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CurveView cubicView(QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    CurveView v;
    v.setCubic(p0, p1, p2, p3);
    return v;
}

void expectNear(const QPointF& a, const QPointF& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
}

TEST(CurveView, PointsAndTangents)
{
    const CurveView c = cubicView({0, 0}, {0, 30}, {70, 100}, {100, 100});
    EXPECT_EQ(c.tangentAt(0), QPointF(0, 30));
    EXPECT_EQ(c.pointAt(0), QPointF(0, 0));
    EXPECT_EQ(c.pointAt(1), QPointF(100, 100));
    // A retracted first handle: the quadratic derivative over the rest.
    const CurveView r = cubicView({0, 0}, {0, 0}, {50, 100}, {100, 100});
    EXPECT_EQ(r.tangentAt(0), QPointF(100, 200));
    const CurveView both = cubicView({0, 0}, {0, 0}, {100, 100}, {100, 100});
    EXPECT_EQ(both.tangentAt(1), QPointF(0, 0));

    CurveEx line(QPointF(0, 0), QPointF(10, 20));
    const CurveView l(line);
    EXPECT_EQ(l.pointAt(0.5), QPointF(5, 10));
    EXPECT_EQ(l.tangentAt(0.3), QPointF(10, 20));
    EXPECT_EQ(l.pointAt(-0.5), QPointF(-5, -10));

    const CurveView empty;
    EXPECT_EQ(empty.tangentAt(0.5), QPointF(0, 0));
    EXPECT_EQ(empty.controlBounds(), QRectF(1e10, 1e10, -2e10, -2e10));
}

// Second derivative and curvature are the Bezier ones for every count.
TEST(CurveView, SecondDerivativeAndCurvatureFollowTheCount)
{
    const CurveView c = cubicView({0, 0}, {0, 0}, {100, 0}, {100, 0});
    EXPECT_EQ(c.secondDerivativeAt(0), QPointF(600, 0));
    EXPECT_EQ(c.secondDerivativeAt(1), QPointF(-600, 0));

    CurveEx line(QPointF(0, 0), QPointF(10, 0));
    line.points[2] = QPointF(50, 90); // stale points beyond the count
    line.points[3] = QPointF(0, 70);
    const CurveView l(line);
    EXPECT_EQ(l.secondDerivativeAt(0.5), QPointF(0, 0));
    EXPECT_EQ(l.curvatureAt(0.5), 0);

    // The parabola y = x^2 / 100 at its vertex has curvature 1/50.
    CurveEx q;
    q.setCountPoints(3);
    q.points[0] = QPointF(-50, 25), q.points[1] = QPointF(0, -25), q.points[2] = QPointF(50, 25);
    q.points[3] = QPointF(1000, -1000);
    const CurveView qv(q);
    EXPECT_EQ(qv.secondDerivativeAt(0.5), QPointF(0, 200));
    EXPECT_NEAR(qv.curvatureAt(0.5), 1.0 / 50, 1e-12);

    // Circle-like arc of radius 100 (counter-clockwise: positive curvature).
    const CurveView arc = cubicView({100, 0}, {100, 55.2285}, {55.2285, 100}, {0, 100});
    EXPECT_NEAR(arc.curvatureAt(0.5), 0.01, 1e-4);
}

TEST(CurveView, PiecesAndSplits)
{
    const QPointF p0(0, 0), p1(0, 100), p2(100, 100), p3(100, 0);
    const CurveView c = cubicView(p0, p1, p2, p3);
    QPointF q[4];
    c.cubicPiece(0, 1, q[0], q[1], q[2], q[3]);
    EXPECT_EQ(q[1], p1);
    c.cubicPiece(0.0000005, 1, q[0], q[1], q[2], q[3]);
    EXPECT_EQ(q[0], p0);
    EXPECT_EQ(q[2], p2);
    c.cubicPiece(0.25, 0.75, q[0], q[1], q[2], q[3]);
    EXPECT_EQ(q[0], c.pointAt(0.25));
    EXPECT_EQ(q[3], c.pointAt(0.75));
    const CurveView part = cubicView(q[0], q[1], q[2], q[3]);
    expectNear(part.pointAt(0.5), c.pointAt(0.5));

    QPointF out[5] = {QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1)};
    int kind = -7;
    c.splitAt(0.5, out, kind);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(out[2], c.pointAt(0.5));
    EXPECT_EQ(out[0], QPointF(0, 50));

    CurveEx quad;
    quad.setCountPoints(3);
    quad.points[0] = QPointF(0, 0), quad.points[1] = QPointF(50, 100), quad.points[2] = QPointF(100, 0);
    const CurveView qv(quad);
    QPointF untouched[5] = {QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1)};
    kind = -7;
    qv.splitAt(0.5, untouched, kind);
    EXPECT_EQ(kind, -7);
    EXPECT_EQ(untouched[0], QPointF(-1, -1));
    qv.cubicPiece(0, 0.5, untouched[0], untouched[1], untouched[2], untouched[3]);
    EXPECT_EQ(untouched[0], QPointF(-1, -1));

    int count = 0;
    QPointF pq[4];
    qv.piece(0, 0.5, pq, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(pq[0], QPointF(0, 0));
    expectNear(pq[1], QPointF(25, 50), 0.01);
    expectNear(pq[2], QPointF(50, 50), 1e-9);
}

TEST(CurveView, MonotoneSplit)
{
    CurveView line;
    CurveEx l(QPointF(0, 0), QPointF(10, 10));
    line.attach(l);
    EXPECT_EQ(line.splitMonotone(), 2);

    // Two x extrema and two y extrema: six entries ascending.
    CurveView s = cubicView({0, 0}, {300, -300}, {-200, 400}, {100, 100});
    ASSERT_EQ(s.splitMonotone(), 6);
    EXPECT_EQ(s.monoParams()[0], 0);
    EXPECT_EQ(s.monoParams()[5], 1);
    for (int i = 1; i < 6; ++i)
        EXPECT_LT(s.monoParams()[i - 1], s.monoParams()[i]);
    EXPECT_EQ(s.monoPoints()[5], QPointF(100, 100));

    // x and y extrema at the same parameter count once.
    CurveView arch = cubicView({0, 0}, {100, 100}, {100, 100}, {0, 0});
    EXPECT_EQ(arch.splitMonotone(), 3);
    EXPECT_DOUBLE_EQ(arch.monoParams()[1], 0.5);

    CurveEx q;
    q.setCountPoints(3);
    q.points[0] = QPointF(0, 0), q.points[1] = QPointF(50, 100), q.points[2] = QPointF(100, 0);
    CurveView qv(q);
    ASSERT_EQ(qv.splitMonotone(), 3);
    EXPECT_EQ(qv.monoPoints()[1], QPointF(50, 50));

    // A copy of a view holding its own points reads its own copy.
    CurveView copy = s;
    s.setCubic({0, 0}, {0, 0}, {0, 0}, {0, 0});
    EXPECT_EQ(copy.pointAt(1), QPointF(100, 100));
}

} // namespace
