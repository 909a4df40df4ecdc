#include "model/geometry/Equations.h"
#include "model/geometry/LineGeometry.h"
#include "model/geometry/ProximityGeometry.h"
#include "model/geometry/RectGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LineGeometry, SegmentIntersectionReportsStartNotEnd)
{
    double s = -1;
    EXPECT_TRUE(segmentIntersection({0, 0}, {2, 0}, {1, -1}, {1, 1}, s));
    EXPECT_DOUBLE_EQ(s, 0.5);
    // The crossing falls on p4: not reported.
    EXPECT_FALSE(segmentIntersection({0, 0}, {2, 0}, {1, -1}, {1, 0}, s));
    // The crossing falls on p3: reported with s = 0.
    EXPECT_TRUE(segmentIntersection({0, 0}, {2, 0}, {1, 0}, {1, 1}, s));
    EXPECT_DOUBLE_EQ(s, 0);
    // Shared ends never cross, not even for a touching T.
    EXPECT_FALSE(segmentIntersection({0, 0}, {2, 0}, {2, 0}, {3, 5}, s));
    // Crossing of the lines outside the first segment.
    EXPECT_FALSE(segmentIntersection({0, 0}, {2, 0}, {3, -1}, {3, 1}, s));
}

TEST(LineGeometry, LineCrossingsAndCoincidence)
{
    QPointF x;
    ASSERT_TRUE(lineIntersection({0, 0}, {2, 0}, {1, -1}, {1, 1}, x));
    EXPECT_EQ(x, QPointF(1, 0));
    ASSERT_TRUE(lineIntersection({0, 0}, {1, 1}, {0, 4}, {1, 3}, x));
    EXPECT_DOUBLE_EQ(x.x(), 2);
    EXPECT_DOUBLE_EQ(x.y(), 2);
    EXPECT_FALSE(lineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}, x));

    double t = 0, s = 0;
    ASSERT_TRUE(lineIntersectionParams({0, 0}, {4, 0}, {1, -2}, {1, 2}, t, s));
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_DOUBLE_EQ(s, 0.5);
    EXPECT_TRUE(linesMeetAtEnds({0, 0}, {4, 0}, {4, -2}, {4, 2}));
    EXPECT_FALSE(linesMeetAtEnds({0, 0}, {4, 0}, {1, -2}, {1, 2}));

    EXPECT_TRUE(linesCoincide({0, 0}, {1, 1}, {5, 5}, {-2, -2}));
    EXPECT_FALSE(linesCoincide({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    sx::LineEquation u{0, 1, 0}, v{1, 0, -1};
    ASSERT_TRUE(intersectLineEquations(u, v, x));
    EXPECT_EQ(x, QPointF(1, 0));
    EXPECT_TRUE(lineEquationsCoincide(u, sx::LineEquation{0, 2, 0}));
    EXPECT_EQ(sideOfLine({0, 1}, {0, 0}, {1, 0}, 0.5), 1);
    EXPECT_EQ(sideOfLine({0, -1}, {0, 0}, {1, 0}, 0.5), -1);
    EXPECT_EQ(sideOfLine({0, 0.1}, {0, 0}, {1, 0}, 0.5), 0);
}

TEST(LineGeometry, ExtendLine)
{
    const struct {
        double a, b;
        QLineF expected;
    } cases[] = {
        {5, 5, QLineF(5, 0, 5, 0)},
        {6, 6, QLineF(10, 0, 10, 0)},
        {-2, -3, QLineF(-2, 0, 13, 0)},
        {11, 0, QLineF(10, 0, 10, 0)},
        {0, 0, QLineF(0, 0, 10, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extendedLine(QLineF(0, 0, 10, 0), c.a, c.b), c.expected) << c.a << " " << c.b;
    QLineF point(3, 3, 3, 3);
    extendLine(point, 1, 1);
    EXPECT_EQ(point, QLineF(3, 3, 3, 3));
}

TEST(LineGeometry, ClipLineToRect)
{
    const QRectF r(0, 0, 10, 10);
    QLineF left(-5, 1, -1, 8);
    EXPECT_FALSE(clipLineToRect(left, r));
    EXPECT_EQ(left, QLineF(-5, 1, -1, 8));
    QLineF vertical(5, -20, 5, 30);
    EXPECT_TRUE(clipLineToRect(vertical, r));
    EXPECT_EQ(vertical, QLineF(5, 0, 5, 10));
    QLineF diagonal(-5, -5, 15, 15);
    EXPECT_TRUE(clipLineToRect(diagonal, r));
    EXPECT_EQ(diagonal, QLineF(0, 0, 10, 10));
    // Misses the corner: the codes come to share a bit after a cut.
    QLineF miss(-5, 4, 4, -5);
    EXPECT_FALSE(clipLineToRect(miss, r));
    EXPECT_EQ(miss, QLineF(-5, 4, 4, -5));
}

TEST(LineGeometry, CornersArcsAndRects)
{
    QPointF a(-10, 1), b(10, 1);
    const double deviation = straightenCorner({0, 0}, a, b, 0.5);
    EXPECT_NEAR(deviation, 2 * std::atan(0.1), 1e-12);
    EXPECT_NEAR(a.y(), 0, 1e-9);
    EXPECT_NEAR(b.y(), 0, 1e-9);
    QPointF c(-10, 5), d(10, 5);
    straightenCorner({0, 0}, c, d, 0.1);
    EXPECT_EQ(c, QPointF(-10, 5));

    QPointF h0, h1;
    EXPECT_FALSE(arcHandles({0, 0}, {100, 0}, 0, h0, h1));
    EXPECT_FALSE(arcHandles({0, 0}, {0.05, 0}, 1, h0, h1));
    ASSERT_TRUE(arcHandles({0, 0}, {100, 0}, 1, h0, h1));
    // A quarter turn: both handles stand square on the chord, 39 units long.
    EXPECT_NEAR(h0.x(), 0, 1e-9);
    EXPECT_NEAR(std::fabs(h0.y()), 39, 1e-9);
    EXPECT_NEAR(h1.x(), 100, 1e-9);
    EXPECT_NEAR(h1.y(), h0.y(), 1e-9);

    EXPECT_TRUE(segmentIntersectsRect({-5, 5}, {15, 5}, QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(segmentIntersectsRect({-5, 5}, {-1, 5}, QRectF(0, 0, 10, 10)));

    QRectF r;
    addPointToRect({3, 4}, r);
    EXPECT_EQ(r, QRectF(3, 4, 0, 0));
    QRectF at5(5, 5, 0, 0);
    addPointToRect({7, 8}, at5);
    EXPECT_EQ(at5, QRectF(5, 5, 2, 3));
    EXPECT_TRUE(rectsEqual(QRectF(0, 0, 10, 10), QRectF(10, 10, -10, -10)));
    QPointF lo, hi;
    EXPECT_TRUE(boxesOverlap({0, 0}, {4, 4}, {2, 2}, {6, 6}, lo, hi));
    EXPECT_EQ(lo, QPointF(2, 2));
    EXPECT_FALSE(boxesOverlap({0, 0}, {1, 1}, {2, 2}, {3, 3}, lo, hi));
}

TEST(LineGeometry, LinesThroughAndMappingsBetweenRects)
{
    double x0, y0, x1, y1;
    lineThroughRect({5, 5}, M_PI_2, x0, y0, x1, y1, QRectF(0, 0, 10, 20));
    EXPECT_EQ(QLineF(x0, y0, x1, y1), QLineF(5, 0, 5, 20));
    lineThroughRect({5, 5}, 0, x0, y0, x1, y1, QRectF(0, 0, 10, 20));
    EXPECT_DOUBLE_EQ(x0, 35); // twice the largest reach (15)
    EXPECT_DOUBLE_EQ(x1, -25);
    EXPECT_NEAR(y1, 5, 1e-12);

    QTransform tx;
    ASSERT_TRUE(rectToRectTransform(QRectF(0, 0, 10, 10), QRectF(100, 100, 20, 40), tx, false));
    EXPECT_EQ(tx.map(QPointF(10, 10)), QPointF(120, 140));
    // Keeping the aspect: the square is first narrowed to the target's
    // aspect about its centre, so both axes scale alike.
    ASSERT_TRUE(rectToRectTransform(QRectF(0, 0, 10, 10), QRectF(100, 100, 20, 40), tx, true));
    EXPECT_EQ(tx.map(QPointF(5, 5)), QPointF(110, 120));
    EXPECT_EQ(tx.map(QPointF(10, 5)), QPointF(130, 120));
    EXPECT_EQ(tx.map(QPointF(5, 15)), QPointF(110, 160));
    // A non-square source is reshaped along its shorter side about its
    // centre: both axes keep one scale and the centres meet.
    const struct {
        QRectF from, to;
        QPointF corner, mapped;  // the source's far corner and where it goes
    } aspects[] = {
        {QRectF(0, 0, 20, 10), QRectF(100, 100, 20, 40), {20, 10}, {120, 125}},  // wide: height grows to 40
        {QRectF(0, 0, 10, 20), QRectF(100, 100, 40, 20), {10, 20}, {125, 120}},  // tall: width grows to 40
        {QRectF(0, 0, 40, 10), QRectF(0, 0, 10, 10), {40, 10}, {10, 6.25}},      // wide: height grows to 40
    };
    for (const auto& a : aspects) {
        ASSERT_TRUE(rectToRectTransform(a.from, a.to, tx, true));
        EXPECT_EQ(tx.map(a.from.center()), a.to.center());
        EXPECT_EQ(tx.map(a.corner), a.mapped) << a.from.width() << "x" << a.from.height();
    }

    EXPECT_DOUBLE_EQ(paramOnSegment({0, 0}, {10, 2}, {5, 100}), 0.5);
    EXPECT_DOUBLE_EQ(paramOnSegment({0, 0}, {1, 10}, {100, 5}), 0.5);
    EXPECT_EQ(paramOnSegment({1, 1}, {1, 1}, {5, 5}), 0);
    EXPECT_EQ(compareTolerant(5, 4, 0.5), 1);
    EXPECT_EQ(compareTolerant(5, 6, 0.5), -1);
    EXPECT_EQ(compareTolerant(5, 5.4, 0.5), 0);
}

TEST(LineGeometry, DistancesAndProximity)
{
    bool inside = false;
    EXPECT_DOUBLE_EQ(segmentDistance({0, 0}, {10, 0}, {5, 3}, inside), 3);
    EXPECT_TRUE(inside);
    EXPECT_DOUBLE_EQ(segmentDistance({0, 0}, {10, 0}, {13, 4}, inside), 5);
    EXPECT_FALSE(inside);
    EXPECT_DOUBLE_EQ(distanceToRect(QRectF(0, 0, 10, 10), {5, 5}), 0);
    EXPECT_DOUBLE_EQ(distanceToRect(QRectF(0, 0, 10, 10), {5, 13}), 3);
    EXPECT_TRUE(isNearSegment({0, 0}, {10, 0}, {5, 0.9}, 1));
    EXPECT_FALSE(isNearSegment({0, 0}, {10, 0}, {5, 1}, 1));
    EXPECT_FALSE(isNearSegment({0, 0}, {10, 0}, {10.5, 0}, 1));

    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(0, 100, 100, 100, 100, 0);
    // The curve's top is at y = 75 for x = 50.
    EXPECT_TRUE(pathNearPoint({50, 76}, 2, path, false));
    EXPECT_FALSE(pathNearPoint({50, 90}, 2, path, false));
    EXPECT_TRUE(pathNearPoint({50, 76}, 2, path, true));
    EXPECT_FALSE(pathNearPoint({500, 500}, 2, path, false));
}

TEST(LineGeometry, SolveQuadratic)
{
    double r1 = 7, r2 = 7;
    EXPECT_EQ(solveQuadratic(1, 2, 1, r1, r2), 2);
    EXPECT_EQ(r1, -1);
    EXPECT_EQ(r2, -1);
    EXPECT_EQ(solveQuadratic(4, 2, 0, r1, r2), 1);
    EXPECT_EQ(r1, -2);
    EXPECT_EQ(solveQuadratic(1, 0, 0, r1, r2), 0);
    EXPECT_EQ(solveQuadratic(1, 0, 1, r1, r2), 0);
    // Unsorted: r1 takes +sqrt(D).
    EXPECT_EQ(solveQuadratic(-6, 1, 1, r1, r2), 2);
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(r2, -3);
}

} // namespace
