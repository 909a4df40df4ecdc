#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/model/base/Point.h"
#include "engine/model/base/Rect.h"

using sx::Point;
using sx::Rect;

TEST(PointOpsTest, RoundHalfAwayFromZero)
{
    struct Case {
        double v;
        int expect;
    };
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -3}, Case{0.0, 0}, Case{1.49, 1}, Case{-1.49, -1},
                          Case{-0.5, -1}}) {
        EXPECT_EQ(Point(c.v, 0).roundX(), c.expect) << c.v;
        EXPECT_EQ(Point(0, c.v).roundY(), c.expect) << c.v;
    }
}

TEST(PointOpsTest, NormalizeAndLength)
{
    const Point n = Point(3, 4).normalized();
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_DOUBLE_EQ(n.y, 0.8);
    EXPECT_EQ(Point(3, 4).length(), 5);
    const Point z = Point(0, 0).normalized();
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
}

TEST(PointOpsTest, SameDirection)
{
    struct Case {
        Point u, v;
        bool expect;
    };
    const Case cases[] = {
        {Point(1, 0), Point(5, 0), true},
        {Point(1, 0), Point(1, 0.001), false}, // horizontal only matches horizontal
        {Point(1, 0), Point(-1, 0), false},
        {Point(0, 0), Point(1, 0), false},
        {Point(1, 0), Point(0, 0), false},
        {Point(1, 1), Point(2, 2.001), true},
        {Point(10, 1), Point(1, 10), false}, // cross product too large
        // The cross product is measured against the sum of the coordinates,
        // so perpendicular diagonals still count as one direction.
        {Point(1, 1), Point(1, -1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Point::isSameDirection(c.u, c.v), c.expect) << c.u.x << "," << c.u.y << " / " << c.v.x << "," << c.v.y;
    EXPECT_FALSE(Point::isSmoothJoin(Point(0.5, 0.5), Point(3, 3)));
    EXPECT_TRUE(Point::isSmoothJoin(Point(2, 2), Point(3, 3)));
}

TEST(PointOpsTest, EqualityWithinFourUlps)
{
    const double a = 1.0;
    double b = a;
    for (int i = 0; i < 4; ++i)
        b = std::nextafter(b, 2.0);
    EXPECT_TRUE(Point(a, 0) == Point(b, 0));
    EXPECT_FALSE(Point(a, 0) == Point(std::nextafter(b, 2.0), 0));
    // Across zero: +0 and -0 are equal, the smallest denormals are close.
    EXPECT_TRUE(Point(0.0, 0) == Point(-0.0, 0));
    EXPECT_TRUE(Point(std::numeric_limits<double>::denorm_min(), 0) == Point(-std::numeric_limits<double>::denorm_min(), 0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Point(nan, 0) == Point(nan, 0));
    EXPECT_TRUE(Point(1, 2) != Point(1, 2.0001));
}

TEST(PointOpsTest, XmlLine)
{
    std::ostringstream out;
    Point(12, 3.5).writeXml(out);
    EXPECT_EQ(out.str(), "<point x=\"12\" y=\"3.5\" />\n");
}

TEST(RectTest, UniteAndValidity)
{
    Rect r(10, 20, 30, 40);
    ASSERT_TRUE(r.isValid());
    r.unite(Rect()); // an empty (all-zero) rectangle still extends a valid one
    EXPECT_EQ(r.xMin, 0);
    EXPECT_EQ(r.yMin, 0);
    EXPECT_EQ(r.xMax, 30);
    EXPECT_EQ(r.yMax, 40);

    Rect empty;
    EXPECT_FALSE(empty.isValid());
    empty.unite(Rect(1, 2, 3, 4));
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.xMin, 1);
    EXPECT_EQ(empty.yMax, 4);

    Rect inverted(5, 5, 1, 1);
    inverted.unite(Rect()); // invalid into invalid: unchanged
    EXPECT_EQ(inverted.xMin, 5);
    EXPECT_FALSE(inverted.empty);
}

TEST(RectTest, Zones)
{
    const Rect r(0, 0, 90, 30);
    EXPECT_EQ(r.zoneX(10), 0);
    EXPECT_EQ(r.zoneX(45), 1);
    EXPECT_EQ(r.zoneX(80), 2);
    EXPECT_EQ(r.zoneY(25), 2);
    EXPECT_EQ(Rect().zoneX(-1), 0);
    EXPECT_EQ(Rect().zoneX(1), 2);
}
