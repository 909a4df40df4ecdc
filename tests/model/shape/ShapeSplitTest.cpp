// Cutting a contour where it crosses a shape's outline.

#include "model/shape/Shape.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/contour/ContourSegments.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

namespace {

struct ShapeHolder {
    bxShape shape = bxShape::create();
    ~ShapeHolder() { shape.release(); }
    ShapeImpl* impl() const { return shape.shapeImpl(); }
};

QList<QPointF> ends(const bxContour& c)
{
    return {c.first().position(), c.last().position()};
}

// A circle of radius 100 about the origin from four cubics.
bxContour circle()
{
    const double k = 55.22847;
    QList<bxNode> nodes;
    auto on = [&](double x, double y) { nodes.append(bxNode::create(x, y, bxNode::On)); };
    auto off = [&](double x, double y) { nodes.append(bxNode::create(x, y, bxNode::Curve)); };
    on(100, 0), off(100, k), off(k, 100);
    on(0, 100), off(-k, 100), off(-100, k);
    on(-100, 0), off(-100, -k), off(-k, -100);
    on(0, -100), off(k, -100), off(100, -k);
    return bxContour::create(nodes, true);
}

TEST(ShapeSplit, LineAcrossSquare)
{
    ShapeHolder h;
    h.shape.addContour(square(0, 0, 10));
    const bxContour line = polygon({{-10, 5}, {20, 5}}, false);

    QList<bxContour> inside, outside;
    EXPECT_TRUE(h.impl()->splitContour(line, QTransform(), inside, &outside));
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(ends(inside[0]), (QList<QPointF>{{0, 5}, {10, 5}}));
    ASSERT_EQ(outside.size(), 2);
    EXPECT_EQ(ends(outside[0]), (QList<QPointF>{{-10, 5}, {0, 5}}));
    EXPECT_EQ(ends(outside[1]), (QList<QPointF>{{10, 5}, {20, 5}}));
    EXPECT_EQ(line.nodesCount(), 2);  // the cut contour is left alone

    // The handle forwards; a null shape answers false and adds nothing.
    QList<bxContour> inner, outer;
    EXPECT_TRUE(h.shape.cutContour(line, QTransform(), inner, outer));
    EXPECT_EQ(inner.size(), 1);
    EXPECT_EQ(outer.size(), 2);
    inner.clear();
    outer.clear();
    EXPECT_FALSE(bxShape().cutContour(line, QTransform(), inner, outer));
    EXPECT_TRUE(inner.isEmpty() && outer.isEmpty());

    // Without an outside list only the inside piece is made.
    QList<bxContour> onlyInside;
    EXPECT_TRUE(h.impl()->splitContour(line, QTransform(), onlyInside));
    ASSERT_EQ(onlyInside.size(), 1);
    EXPECT_EQ(ends(onlyInside[0]), (QList<QPointF>{{0, 5}, {10, 5}}));

    // The contour's transform places it and its pieces.
    QList<bxContour> moved, movedOut;
    h.impl()->splitContour(line, QTransform::fromTranslate(5, 0), moved, &movedOut);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(ends(moved[0]), (QList<QPointF>{{0, 5}, {10, 5}}));
    EXPECT_EQ(movedOut.size(), 2);
    EXPECT_EQ(ends(movedOut[0]), (QList<QPointF>{{-5, 5}, {0, 5}}));
}

TEST(ShapeSplit, ShapeMatrixPlacesTheOutline)
{
    // The shape's square sits at (100, 0)..(110, 10) through its matrix; the
    // inside test follows the placed outline, not the data's own place.
    ShapeHolder h;
    h.shape.addContour(square(0, 0, 10));
    h.impl()->setMatrix(QTransform::fromTranslate(100, 0));
    const bxContour line = polygon({{95, 5}, {120, 5}}, false);
    QList<bxContour> inside, outside;
    h.impl()->splitContour(line, QTransform(), inside, &outside);
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(ends(inside[0]), (QList<QPointF>{{100, 5}, {110, 5}}));
    EXPECT_EQ(outside.size(), 2);
}

TEST(ShapeSplit, WhollyInsideOrOutside)
{
    ShapeHolder h;
    h.shape.addContour(square(0, 0, 10));
    struct Case {
        QList<QPointF> points;
        bool closed;
        int inside;
        int outside;
    };
    const Case cases[] = {
        {{{2, 2}, {8, 8}}, false, 1, 0},                  // a line inside
        {{{20, 2}, {30, 8}}, false, 0, 1},                // a line outside
        {{{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, 1, 0},   // a closed square inside
        {{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}}, true, 0, 1},  // around the shape
    };
    for (const Case& c : cases) {
        const bxContour contour = polygon(c.points, c.closed);
        QList<bxContour> inside, outside;
        EXPECT_TRUE(h.impl()->splitContour(contour, QTransform(), inside, &outside));
        EXPECT_EQ(inside.size(), c.inside) << c.points.first().x();
        EXPECT_EQ(outside.size(), c.outside) << c.points.first().x();
        const QList<bxContour>& got = c.inside ? inside : outside;
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].first().position(), c.points.first());
        EXPECT_FALSE(got[0].closed());  // a piece is open
    }

    // A shape without contours: everything lies outside; a null contour
    // gives nothing.
    ShapeHolder empty;
    QList<bxContour> inside, outside;
    EXPECT_TRUE(empty.impl()->splitContour(polygon({{0, 0}, {5, 5}}, false), QTransform(), inside, &outside));
    EXPECT_TRUE(inside.isEmpty());
    EXPECT_EQ(outside.size(), 1);
    outside.clear();
    EXPECT_TRUE(h.impl()->splitContour(bxContour(), QTransform(), inside, &outside));
    EXPECT_TRUE(inside.isEmpty() && outside.isEmpty());
}

TEST(ShapeSplit, CurveAcrossCircle)
{
    ShapeHolder h;
    h.shape.addContour(circle());
    // A cubic bulging upwards from (-200, 0) to (200, 0): crosses the circle
    // twice, the middle inside.
    const bxContour curve =
        bxContour::create({bxNode::create(-200, 0, bxNode::On), bxNode::create(-100, 60, bxNode::Curve),
                           bxNode::create(100, 60, bxNode::Curve), bxNode::create(200, 0, bxNode::On)},
                          false);
    QList<bxContour> inside, outside;
    h.impl()->splitContour(curve, QTransform(), inside, &outside);
    ASSERT_EQ(inside.size(), 1);
    ASSERT_EQ(outside.size(), 2);
    // The cut ends lie on the circle, and the pieces join where they were cut.
    for (const QPointF& p : ends(inside[0]))
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 100, 0.5);
    EXPECT_LT(QLineF(outside[0].last().position(), inside[0].first().position()).length(), 1e-9);
    EXPECT_LT(QLineF(inside[0].last().position(), outside[1].first().position()).length(), 1e-9);
    EXPECT_EQ(outside[0].first().position(), QPointF(-200, 0));
    EXPECT_EQ(outside[1].last().position(), QPointF(200, 0));
    // Each piece is still a cubic that follows the original curve.
    ASSERT_EQ(inside[0].nodesCount(), 4);
    const QPointF middle = calculate(inside[0], 0.5);
    EXPECT_NEAR(middle.x(), 0, 1e-6);
    EXPECT_NEAR(middle.y(), calculate(curve, 0.5).y(), 1e-6);
}

TEST(ShapeSplit, ThroughCornersAndQuadraticArcs)
{
    ShapeHolder h;
    h.shape.addContour(square(0, 0, 10));
    // The diagonal meets each corner on two sides at once: one cut each.
    QList<bxContour> inside, outside;
    h.impl()->splitContour(polygon({{-5, -5}, {15, 15}}, false), QTransform(), inside, &outside);
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(ends(inside[0]), (QList<QPointF>{{0, 0}, {10, 10}}));
    EXPECT_EQ(outside.size(), 2);

    // A quadratic arch P(t) = (-10 + 30t, 32t(1 - t)) enters at t = 1/3 and
    // leaves at t = 2/3; the inside piece is a quadratic arc on the curve.
    const bxContour arch =
        bxContour::create({bxNode::create(-10, 0, bxNode::On), bxNode::create(5, 16, bxNode::Off),
                           bxNode::create(20, 0, bxNode::On)},
                          false);
    inside.clear();
    outside.clear();
    h.impl()->splitContour(arch, QTransform(), inside, &outside);
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(outside.size(), 2);
    const bxContour piece = inside[0];
    ASSERT_EQ(piece.nodesCount(), 3);
    EXPECT_EQ(piece.nodes().at(1).type(), int(bxNode::Off));
    const double y = 32.0 / 9 * 2;
    EXPECT_NEAR(piece.first().position().x(), 0, 1e-3);
    EXPECT_NEAR(piece.first().position().y(), y, 1e-3);
    EXPECT_NEAR(piece.last().position().x(), 10, 1e-3);
    EXPECT_NEAR(calculate(piece, 0.5).y(), 8, 1e-3);
}

} // namespace
