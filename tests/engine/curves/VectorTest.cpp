#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/LineEquation.h"
#include "engine/curves/Vector.h"

using sx::Point;
using sx::Vector;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(VectorTest, AnglesStayInTheFullTurn)
{
    EXPECT_DOUBLE_EQ(Vector(Point(0, 0), Point(0, -1)).angle(), 3 * kPi / 2);
    EXPECT_EQ(Vector(Point(2, 2), Point(2, 2)).angle(), 0.0);
    EXPECT_DOUBLE_EQ(Vector(Point(0, 0), Point(1, 0)).angleTo(Vector(Point(0, 0), Point(0, -1))), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(sx::directionAngle(0, 1, 0, 0), kPi / 2);

    const Vector v(Point(1, 1), 2.0, kPi / 2);
    EXPECT_NEAR(v.q0.x, 1, 1e-15);
    EXPECT_NEAR(v.q0.y, 0, 1e-15);
    EXPECT_NEAR(v.q1.y, 2, 1e-15);
    EXPECT_DOUBLE_EQ(v.length(), 2);
    EXPECT_DOUBLE_EQ(v.center().y, 1);
    EXPECT_NEAR(v.direction().y, 1, 1e-15);
}

TEST(VectorTest, BlendAngleTakesTheShortWayRound)
{
    const Vector east(Point(0, 0), Point(1, 0));
    const Vector south(Point(0, 0), Point(0, -1)); // 3*pi/2
    // From 0 to 3*pi/2 the short way is through -pi/4 at the middle.
    EXPECT_NEAR(east.blendAngle(south, 1, 1, 0.5), -kPi / 4, 1e-12);
    EXPECT_EQ(east.blendAngle(south, 0, 0, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(east.blendAngle(south, 1, 0, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(east.blendAngle(south, 0, 1, 0.5), 3 * kPi / 2);
}

TEST(VectorTest, SegmentIntersections)
{
    Point p;
    double t = -1;
    // Touching at an end point counts.
    EXPECT_TRUE(Vector(Point(0, 0), Point(2, 0)).intersectSegment(Vector(Point(2, 0), Point(2, 5)), p, &t));
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(t, 1);
    // Crossing in the middle.
    EXPECT_TRUE(Vector(Point(0, 0), Point(4, 4)).intersectSegment(Vector(Point(0, 4), Point(4, 0)), p));
    EXPECT_DOUBLE_EQ(p.x, 2);
    EXPECT_DOUBLE_EQ(p.y, 2);
    // Collinear overlap: no single crossing.
    EXPECT_FALSE(Vector(Point(0, 0), Point(4, 0)).intersectSegment(Vector(Point(2, 0), Point(6, 0)), p));
    // Lines cross but the segments stop short.
    EXPECT_FALSE(Vector(Point(0, 0), Point(1, 1)).intersectSegment(Vector(Point(0, 4), Point(1.5, 2.5)), p));
    EXPECT_TRUE(Vector(Point(0, 0), Point(1, 1)).intersect(Vector(Point(0, 4), Point(1.5, 2.5)), p));
    EXPECT_DOUBLE_EQ(p.x, 2);

    const Vector a(Point(0, 0), Point(1, 1));
    EXPECT_TRUE(a.parallel(Vector(Point(5, 0), Point(6, 1))));
    EXPECT_FALSE(a.equivalent(Vector(Point(5, 0), Point(6, 1))));
    EXPECT_TRUE(a.equivalent(Vector(Point(5, 5), Point(7, 7))));
    EXPECT_FALSE(a.intersect(Vector(Point(5, 0), Point(6, 1)), p));
}

TEST(VectorTest, CrossingAHorizontalLine)
{
    double x = 0;
    EXPECT_TRUE(Vector(Point(3, 5), Point(9, 5)).intersectY(5, x));
    EXPECT_EQ(x, 3);
    EXPECT_FALSE(Vector(Point(3, 5), Point(9, 5)).intersectY(6, x));
    EXPECT_TRUE(Vector(Point(0, 10), Point(10, 0)).intersectY(2.5, x));
    EXPECT_DOUBLE_EQ(x, 7.5);
    EXPECT_TRUE(Vector(Point(0, 10), Point(10, 0)).intersectY(0, x));
    EXPECT_EQ(x, 10);
    EXPECT_FALSE(Vector(Point(0, 10), Point(10, 0)).intersectY(11, x));
}

TEST(LineEquationTest, IntersectParallelSame)
{
    const sx::LineEquation xAxis{0, 1, 0};   // y = 0
    const sx::LineEquation vertical{1, 0, -3}; // x = 3
    Point p;
    ASSERT_TRUE(xAxis.intersect(vertical, p));
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, 0);
    const sx::LineEquation shifted{0, 2, -4}; // y = 2
    EXPECT_FALSE(xAxis.intersect(shifted, p));
    EXPECT_TRUE(xAxis.parallel(shifted));
    EXPECT_FALSE(xAxis.sameLine(shifted));
    EXPECT_TRUE(xAxis.sameLine(sx::LineEquation{0, 5, 0}));
    EXPECT_EQ(sx::determinant2(1, 2, 3, 4), -2);
}
