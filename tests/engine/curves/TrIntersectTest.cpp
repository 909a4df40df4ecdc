#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/TrIntersect.h"

using sx::Matrix;
using sx::Point;
using sx::TrIntersect;

namespace {

// Walks one polygon as a contour: moveTo, lineTo..., closePath, endContour.
void polygon(TrIntersect& t, std::initializer_list<Point> pts, bool open = false)
{
    ASSERT_TRUE(t.beginContour(open, int(pts.size())));
    bool first = true;
    for (const Point& p : pts) {
        if (first)
            t.moveTo(p, false);
        else
            t.lineTo(p, false);
        first = false;
    }
    t.closePath();
    t.endContour(false);
}

} // namespace

TEST(TrIntersectTest, StartsWithNoCrossing)
{
    TrIntersect t(50);
    EXPECT_EQ(t.minX, 100000);
    EXPECT_EQ(t.maxX, -100000);
    EXPECT_TRUE(t.matrix.isIdentity());
    EXPECT_EQ(t.level, 50);
    EXPECT_FALSE(t.found());

    polygon(t, {Point(0, 100), Point(10, 100), Point(10, 200)}); // wholly above
    EXPECT_FALSE(t.found());
    EXPECT_EQ(t.minX, 100000);
}

TEST(TrIntersectTest, CrossingRules)
{
    struct Case {
        Point a, b;
        double level;
        bool hit;
        double x;
    };
    const Case cases[] = {
        {Point(3, 10), Point(7, 20), 10, true, 3},   // level at y0
        {Point(3, 10), Point(7, 20), 20, true, 7},   // level at y1
        {Point(3, 10), Point(9, 10), 11, false, 0},  // horizontal off the line
        {Point(0, 0), Point(10, 20), 5, true, 2.5},  // interpolated
        {Point(10, 20), Point(0, 0), 5, true, 2.5},  // same, from the high end
        {Point(0, 0), Point(10, 20), 25, false, 0},  // beyond the segment
    };
    for (const Case& c : cases) {
        TrIntersect t(c.level);
        t.beginContour(true, 2);
        t.moveTo(c.a, false);
        t.lineTo(c.b, false);
        EXPECT_EQ(t.found(), c.hit) << c.a.x << "," << c.a.y << " level " << c.level;
        if (c.hit) {
            EXPECT_DOUBLE_EQ(t.minX, c.x);
            EXPECT_DOUBLE_EQ(t.maxX, c.x);
        }
    }

    // A horizontal edge on the line: its start by rule 1, its end by the
    // next edge's rule 1.
    TrIntersect flat(10);
    polygon(flat, {Point(3, 10), Point(9, 10), Point(9, 20), Point(3, 20)});
    EXPECT_EQ(flat.minX, 3);
    EXPECT_EQ(flat.maxX, 9);
    // Through a node: both edges meeting there report its x.
    TrIntersect node(10);
    polygon(node, {Point(0, 0), Point(4, 10), Point(8, 0)});
    EXPECT_EQ(node.minX, 4);
    EXPECT_EQ(node.maxX, 4);
}

TEST(TrIntersectTest, ClosingSegmentOnlyForClosedContours)
{
    // A triangle whose only crossing on the right is its closing edge.
    TrIntersect closed(5);
    polygon(closed, {Point(0, 0), Point(0, 10), Point(10, 10)});
    EXPECT_EQ(closed.minX, 0);
    EXPECT_EQ(closed.maxX, 5);

    TrIntersect open(5);
    polygon(open, {Point(0, 0), Point(0, 10), Point(10, 10)}, true);
    EXPECT_EQ(open.minX, 0);
    EXPECT_EQ(open.maxX, 0);
}

TEST(TrIntersectTest, MatrixAppliesToEveryPointIncludingTheContourStart)
{
    TrIntersect t(5);
    t.setMatrix(Matrix(1, 0, 0, 1, 100, 0));
    polygon(t, {Point(0, 0), Point(0, 10), Point(10, 10)});
    EXPECT_EQ(t.minX, 100);
    EXPECT_EQ(t.maxX, 105);
}

TEST(TrIntersectTest, BeginLayerResetsAndAnswersVisibility)
{
    TrIntersect t(5);
    polygon(t, {Point(0, 0), Point(0, 10), Point(10, 10)});
    ASSERT_TRUE(t.found());
    EXPECT_FALSE(t.beginLayer("Body", false, false, 1));
    EXPECT_FALSE(t.found());
    EXPECT_TRUE(t.beginLayer("Body", true, true, 1));
    EXPECT_TRUE(t.beginShape("", 1, false));
    // Quadratic off-curve points are ignored: a straight edge joins the
    // on-curve points around them.
    t.beginContour(true, 3);
    t.moveTo(Point(0, 0), false);
    t.quadTo(Point(-50, 5), false);
    t.lineTo(Point(20, 10), false);
    EXPECT_EQ(t.minX, 10);
    EXPECT_EQ(t.maxX, 10);
}

TEST(TrIntersectTest, CubicsAreCrossedThroughTheirChordPieces)
{
    // A semicircle-like arch from (0,0) up to about y = 75 and down to (100,0).
    TrIntersect t(50);
    t.beginContour(true, 4);
    t.moveTo(Point(0, 0), false);
    t.curveTo(Point(0, 100), Point(100, 100), Point(100, 0), false);
    ASSERT_TRUE(t.found());
    // Exact crossings of B(t).y = 50: 300 t (1 - t) = 50 -> t = (1 -/+ sqrt(1/3)) / 2,
    // x(t) = 300 t^2 - 200 t^3.
    auto xAt = [](double s) { return 300 * s * s - 200 * s * s * s; };
    const double t0 = (1 - std::sqrt(1.0 / 3)) / 2;
    EXPECT_NEAR(t.minX, xAt(t0), 1.0);
    EXPECT_NEAR(t.maxX, xAt(1 - t0), 1.0);
    EXPECT_NEAR(t.minX + t.maxX, 100, 1e-9); // symmetric curve, symmetric pieces
    EXPECT_EQ(t.current.x, 100);
    EXPECT_EQ(t.current.y, 0);

    // Above the arch's top nothing crosses.
    TrIntersect high(80);
    high.beginContour(true, 4);
    high.moveTo(Point(0, 0), false);
    high.curveTo(Point(0, 100), Point(100, 100), Point(100, 0), false);
    EXPECT_FALSE(high.found());
}
