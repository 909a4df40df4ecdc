#include "model/geometry/PointGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PointGeometry, AnglesOfVectors)
{
    const struct {
        QPointF p, q;
        double angle;
    } cases[] = {
        {{0, 0}, {0, 0}, -M_PI_2}, {{-1, 0}, {0, 0}, M_PI},  {{0, 1}, {0, 0}, M_PI_2},
        {{1, 1}, {0, 0}, M_PI_4},  {{-1, -1}, {0, 0}, M_PI + M_PI_4}, {{3, 5}, {3, 7}, -M_PI_2},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lineAngle(c.p, c.q), c.angle) << c.p.x() << "," << c.p.y();
        EXPECT_DOUBLE_EQ(vectorAngle(c.p - c.q), c.angle);
    }
}

TEST(PointGeometry, RoundingAndSnapping)
{
    const struct {
        double v, rounded;
    } rounding[] = {{2.5, 3}, {-2.5, -3}, {0, 0}, {-0.4, 0}, {1.49, 1}, {-1.5, -2}};
    for (const auto& c : rounding)
        EXPECT_EQ(roundHalfAway(c.v), c.rounded) << c.v;
    EXPECT_EQ(roundedPoint(QPointF(-2.5, 2.5)), QPointF(-3, 3));
    EXPECT_EQ(snapToInteger(2.000009), 2);
    EXPECT_EQ(snapToInteger(2.00002), 2.00002);
    EXPECT_EQ(snapToInteger(-2.999995), -3);
    EXPECT_FALSE(std::signbit(snapToInteger(-0.000001)));
    EXPECT_EQ(snappedPoint(QPointF(3.000004, 2.4)), QPointF(3, 2.4));
}

TEST(PointGeometry, LinesAndCollinearity)
{
    EXPECT_TRUE(isCollinear({0, 0}, {1, 1}, {5, 5}));
    EXPECT_FALSE(isCollinear({0, 0}, {1, 1}, {5, 5.001}));
    EXPECT_DOUBLE_EQ(distanceToLine({0, 0}, {10, 0}, {3, 4}), 4);
    EXPECT_DOUBLE_EQ(distanceToLine({1, 1}, {1, 1}, {4, 5}), 5);
    EXPECT_TRUE(samePoint({1, 1}, {1 + 1e-13, 1}));
    EXPECT_FALSE(samePoint({1, 1}, {1 + 1e-11, 1}));
}

TEST(PointGeometry, VectorsAndRoundingInTransform)
{
    EXPECT_DOUBLE_EQ(angleOfVector(1, 2, 0, 1), M_PI_4);
    EXPECT_DOUBLE_EQ(angleBetween(1, 0, 0, 3), M_PI_2);
    EXPECT_DOUBLE_EQ(angleBetween(1, 1, -2, -2), M_PI);
    EXPECT_EQ(angleBetween(0, 0, 1, 0), 0);
    EXPECT_EQ(unitVector(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(unitVector(QPointF(3, 4)), QPointF(0.6, 0.8));
    double x = 2, y = 1;
    rotateAround(x, y, 1, 1, M_PI_2);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    QPointF h0, h1;
    curvedLinkHandles({0, 0}, {30, 0}, h0, h1);
    EXPECT_NEAR(vectorLength(h0), 10, 1e-9);
    EXPECT_NEAR(vectorAngle(h0), -20 * M_PI / 180, 1e-9); // Qt's angles turn the other way
    // The second handle: a third of the chord back from b, turned 185 degrees.
    const double s5 = std::sin(5 * M_PI / 180), c5 = std::cos(5 * M_PI / 180);
    const double s20 = std::sin(20 * M_PI / 180), c20 = std::cos(20 * M_PI / 180);
    EXPECT_NEAR(h1.x(), 30 - 10 * c5, 1e-9);
    EXPECT_NEAR(h1.y(), 10 * s5, 1e-9);
    // A chord running down the y axis (Qt angle 270).
    curvedLinkHandles({10, 20}, {10, 50}, h0, h1);
    EXPECT_NEAR(h0.x(), 10 + 10 * s20, 1e-9);
    EXPECT_NEAR(h0.y(), 20 + 10 * c20, 1e-9);
    EXPECT_NEAR(h1.x(), 10 - 10 * s5, 1e-9);
    EXPECT_NEAR(h1.y(), 50 - 10 * c5, 1e-9);

    // Half a unit of a view scaled by 2 is a whole view unit.
    const QTransform scale = QTransform::fromScale(2, 2);
    EXPECT_EQ(roundPointInTransform({1.2, -1.3}, scale), QPointF(1, -1.5));
    QPainterPath path;
    path.moveTo(0.2, 0.3);
    path.cubicTo(1.26, 1.24, 2.1, 2.2, 3.3, 3.3);
    roundPathInTransform(path, scale);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(1.5, 1));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(3.5, 3.5));
}

} // namespace
