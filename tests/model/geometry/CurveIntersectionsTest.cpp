#include "model/geometry/CurveIntersections.h"

#include "model/geometry/CurveView.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

CurveEx quad(const QPointF& a, const QPointF& b, const QPointF& c)
{
    CurveEx q;
    q.countPoints = 3;
    q.points[0] = a, q.points[1] = b, q.points[2] = c;
    q.updateBRect();
    return q;
}

struct Found {
    QList<QPointF> points;
    QList<double> mine;
    QList<double> theirs;
    bool any = false;
};

Found cross(const CurveEx& a, const CurveEx& b)
{
    Found f;
    f.any = a.intersections(b, &f.points, &f.mine, &f.theirs);
    return f;
}

TEST(CurveIntersections, LineLineAgainstClosedForm)
{
    // Lines from (0,0) to (100, 100 k) and from (a, 0) to (a, 100): they meet
    // at x = a, t = a / 100 on both (leftIdx added).
    for (double k : {0.5, 1.0, 2.0}) {
        for (double a : {10.0, 37.5, 90.0}) {
            const CurveEx first(QPointF(0, 0), QPointF(100, 100 * k), 3);
            const CurveEx second(QPointF(a, -1), QPointF(a, 201), 7);
            const Found f = cross(first, second);
            ASSERT_TRUE(f.any) << k << " " << a;
            ASSERT_EQ(f.points.size(), 1);
            EXPECT_NEAR(f.points[0].x(), a, 1e-9);
            EXPECT_NEAR(f.points[0].y(), a * k, 1e-9);
            EXPECT_NEAR(f.mine[0], 3 + a / 100, 1e-12);
            EXPECT_NEAR(f.theirs[0], 7 + (a * k + 1) / 202, 1e-12);
        }
    }
}

TEST(CurveIntersections, LineLineCornerCases)
{
    // An X crossing at both middles.
    Found f = cross(CurveEx(QPointF(0, 0), QPointF(10, 10)), CurveEx(QPointF(0, 10), QPointF(10, 0)));
    ASSERT_EQ(f.points.size(), 1);
    EXPECT_DOUBLE_EQ(f.mine[0], 0.5);
    EXPECT_DOUBLE_EQ(f.theirs[0], 0.5);
    // A shared end point is no crossing; parallel lines give none.
    EXPECT_FALSE(cross(CurveEx(QPointF(0, 0), QPointF(10, 0)), CurveEx(QPointF(10, 0), QPointF(10, 10))).any);
    EXPECT_FALSE(cross(CurveEx(QPointF(0, 0), QPointF(10, 0)), CurveEx(QPointF(0, 1), QPointF(10, 1))).any);
    // A T junction (one line ends inside the other) is a crossing.
    f = cross(CurveEx(QPointF(0, 0), QPointF(10, 0)), CurveEx(QPointF(5, 0), QPointF(5, 10)));
    ASSERT_EQ(f.points.size(), 1);
    EXPECT_DOUBLE_EQ(f.mine[0], 0.5);
    EXPECT_DOUBLE_EQ(f.theirs[0], 0.0);
}

TEST(CurveIntersections, QuadraticLineAgainstClosedForm)
{
    // y(t) = 200 t (1 - t) meets y = 25 at t = (1 -+ sqrt(1/2)) / 2.
    const CurveEx q = quad({0, 0}, {50, 100}, {100, 0});
    const CurveEx line(QPointF(-10, 25), QPointF(110, 25));
    const Found f = cross(q, line);
    ASSERT_EQ(f.points.size(), 2);
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(f.mine[0], (1 - r) / 2, 1e-12);
    EXPECT_NEAR(f.mine[1], (1 + r) / 2, 1e-12);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(f.points[i].y(), 25, 1e-9);
        EXPECT_NEAR(f.theirs[i], (f.points[i].x() + 10) / 120, 1e-12);
    }
    // Swapped operands: each list still belongs to its own segment.
    const Found g = cross(line, q);
    EXPECT_EQ(g.mine, f.theirs);
    EXPECT_EQ(g.theirs, f.mine);
    // x(t) = 100 t is linear (no t^2 term across a vertical line): the
    // crossing at x = 30 is still found, at t = 0.3.
    const Found vertical = cross(q, CurveEx(QPointF(30, -10), QPointF(30, 90)));
    ASSERT_EQ(vertical.points.size(), 1);
    EXPECT_NEAR(vertical.mine[0], 0.3, 1e-12);
    EXPECT_NEAR(vertical.points[0].y(), 200 * 0.3 * 0.7, 1e-9);
    // A tangent touch (the apex at y = 50) is a double root, reported twice.
    const Found touch = cross(q, CurveEx(QPointF(0, 50), QPointF(100, 50)));
    ASSERT_EQ(touch.points.size(), 2);
    EXPECT_NEAR(touch.mine[0], 0.5, 1e-12);
    EXPECT_NEAR(touch.mine[1], 0.5, 1e-12);
}

TEST(CurveIntersections, CubicLineAgainstClosedForm)
{
    // x(t) = 100 t^2 (3 - 2t), y(t) = 300 t (1 - t).
    const CurveEx cubic(QPointF(0, 0), QPointF(0, 100), QPointF(100, 100), QPointF(100, 0));
    // The vertical x = 50 meets it at t = 0.5, the point (50, 75).
    Found f = cross(cubic, CurveEx(QPointF(50, -10), QPointF(50, 110), 4));
    ASSERT_EQ(f.points.size(), 1);
    EXPECT_NEAR(f.mine[0], 0.5, 1.0 / 128);
    EXPECT_NEAR(f.points[0].x(), 50, 1e-9);
    EXPECT_NEAR(f.points[0].y(), 75, 0.05);
    EXPECT_NEAR(f.theirs[0], 4 + 85.0 / 120, 1e-3);
    // The horizontal y = 50 meets it at t = (1 -+ sqrt(1/3)) / 2.
    const CurveEx horizontal(QPointF(-10, 50), QPointF(110, 50));
    f = cross(cubic, horizontal);
    ASSERT_EQ(f.points.size(), 2);
    const double r = std::sqrt(1.0 / 3);
    EXPECT_NEAR(f.mine[0], (1 - r) / 2, 1.0 / 128);
    EXPECT_NEAR(f.mine[1], (1 + r) / 2, 1.0 / 128);
    for (const QPointF& p : f.points)
        EXPECT_NEAR(p.y(), 50, 1e-9);
    // Swapped operands.
    const Found g = cross(horizontal, cubic);
    EXPECT_EQ(g.mine, f.theirs);
    EXPECT_EQ(g.theirs, f.mine);
    // A line beside the curve's box finds nothing.
    EXPECT_FALSE(cross(cubic, CurveEx(QPointF(200, 0), QPointF(200, 100))).any);
}

// Each reported point lies on both segments at the reported parameters.
void expectOnBoth(const CurveEx& a, const CurveEx& b, const Found& f, double tolerance)
{
    for (int i = 0; i < f.points.size(); ++i) {
        const QPointF pa = CurveView(a).pointAt(f.mine[i] - a.leftIdx);
        const QPointF pb = CurveView(b).pointAt(f.theirs[i] - b.leftIdx);
        EXPECT_LT(QLineF(pa, f.points[i]).length(), tolerance) << i;
        EXPECT_LT(QLineF(pb, f.points[i]).length(), tolerance) << i;
    }
}

TEST(CurveIntersections, CurvesAgainstCurves)
{
    // An arch and an S-shaped curve rising through its top.
    const CurveEx up(QPointF(0, 0), QPointF(0, 100), QPointF(100, 100), QPointF(100, 0));
    const CurveEx across(QPointF(50, -10), QPointF(40, 40), QPointF(60, 80), QPointF(50, 130));
    Found f = cross(up, across);
    ASSERT_EQ(f.points.size(), 1);
    expectOnBoth(up, across, f, 0.1);
    const Found back = cross(across, up);
    EXPECT_EQ(back.points.size(), 1);
    expectOnBoth(across, up, back, 0.1);
    // A quadratic against a cubic (either order) and against a quadratic.
    const CurveEx q = quad({0, 0}, {50, 100}, {100, 0});
    f = cross(q, across);
    ASSERT_EQ(f.points.size(), 1);
    expectOnBoth(q, across, f, 0.1);
    const Found g = cross(across, q);
    EXPECT_EQ(g.mine, f.theirs);
    EXPECT_EQ(g.theirs, f.mine);
    const CurveEx flat = quad({-10, 20}, {50, 20.5}, {110, 20});
    f = cross(q, flat);
    ASSERT_EQ(f.points.size(), 2);
    expectOnBoth(q, flat, f, 0.1);
}

TEST(CurveIntersections, UnsupportedCountsLeaveListsAlone)
{
    CurveEx empty;
    CurveEx bad(QPointF(0, 0), QPointF(10, 10));
    bad.countPoints = 7;  // written directly, as a script may
    const CurveEx line(QPointF(0, 10), QPointF(10, 0));
    QList<QPointF> points{QPointF(1, 1)};
    QList<double> mine{9}, theirs{9};
    EXPECT_FALSE(empty.intersections(line, &points, &mine, &theirs));
    EXPECT_FALSE(line.intersections(bad, &points, &mine, &theirs));
    EXPECT_EQ(points.size(), 1);
    EXPECT_EQ(mine, QList<double>{9});
    // Null lists are allowed.
    EXPECT_TRUE(line.intersections(CurveEx(QPointF(0, 0), QPointF(10, 10)), nullptr, nullptr, nullptr));
}

} // namespace
