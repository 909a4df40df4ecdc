#include "model/contour/Anchor.h"
#include "model/contour/Contour.h"
#include "model/core/GuideLine.h"
#include "model/geometry/LinearInterpolation.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"

#include <gtest/gtest.h>

namespace {

bxContour contourOf(const QList<QPointF>& points)
{
    QList<bxNode> nodes;
    for (const QPointF& p : points)
        nodes.append(bxNode::create(p, bxNode::On));
    return bxContour::create(nodes, true);
}

QList<QPointF> positions(const bxContour& contour)
{
    QList<QPointF> list;
    for (const bxNode& node : contour.nodes())
        list.append(node.position());
    return list;
}

void moveGuide(const bxGuideLine& guide, double dx, double dy)
{
    bxGuideLine(guide).applyTransform(QTransform::fromTranslate(dx, dy));
}

TEST(LinearInterpolation, PointRule)
{
    const QLineF h0(0, 0, 1, 0);
    const QLineF h100(0, 100, 1, 100);
    const QLineF h200(0, 200, 1, 200);
    // Between the lines: in proportion; outside: with the nearer line.
    EXPECT_DOUBLE_EQ(interpolatePointY(h0, h0, h100, h200, QPointF(5, 50)).y(), 100);
    EXPECT_DOUBLE_EQ(interpolatePointY(h0, h0, h100, h200, QPointF(5, 150)).y(), 250);
    EXPECT_DOUBLE_EQ(interpolatePointY(h0, h0, h100, h200, QPointF(5, -20)).y(), -20);
    EXPECT_EQ(interpolatePointY(h0, h0, h100, h200, QPointF(5, 50)).x(), 5);
    // A line without extent falls back to the point's own coordinate.
    EXPECT_EQ(lineYAtX(QLineF(3, 3, 3, 9), QPointF(7, 42)), 42);
    EXPECT_EQ(lineXAtY(QLineF(3, 3, 9, 3), QPointF(7, 42)), 7);
    const QLineF v0(0, 0, 0, 1);
    const QLineF v10(10, 0, 10, 1);
    EXPECT_DOUBLE_EQ(interpolatePointX(v0, v0, v10, QLineF(30, 0, 30, 1), QPointF(5, 3)).x(), 15);
}

TEST(LinearInterpolation, OneAnchorMovesTheWholeContour)
{
    const bxContour contour = contourOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 0));
    const bxNodeToGuidelineCoordsAnchor anchor =
        bxNodeToGuidelineCoordsAnchor::create(contour.nodes().at(0), bxGuideLine(), guide);
    const bxLinearInterpolation interpolation = bxLinearInterpolation::create({anchor});
    EXPECT_EQ(interpolation.count(), 1);

    moveGuide(guide, 0, 10);
    interpolation.apply();
    EXPECT_EQ(positions(contour), QList<QPointF>({{0, 10}, {10, 10}, {10, 20}, {0, 20}}));

    // The contour comes back from its snapshot: a second apply gives the
    // same result; a direct edit is undone.
    bxNode(contour.nodes().at(2)).setPosition(QPointF(50, 50));
    interpolation.apply();
    EXPECT_EQ(positions(contour), QList<QPointF>({{0, 10}, {10, 10}, {10, 20}, {0, 20}}));

    // Disabled: nothing changes.
    interpolation.setEnabled(false);
    moveGuide(guide, 0, 10);
    interpolation.apply();
    EXPECT_EQ(positions(contour).at(0), QPointF(0, 10));
}

TEST(LinearInterpolation, NodesBetweenAndOutsideTwoAnchors)
{
    const bxContour contour = contourOf({{0, 0}, {10, 50}, {0, 100}, {10, 150}});
    const bxGuideLine low = bxGuideLine::createHorizontal(QPointF(0, 0));
    const bxGuideLine high = bxGuideLine::createHorizontal(QPointF(0, 100));
    const bxLinearInterpolation interpolation = bxLinearInterpolation::create(
        {bxNodeToGuidelineCoordsAnchor::create(contour.nodes().at(0), bxGuideLine(), low),
         bxNodeToGuidelineCoordsAnchor::create(contour.nodes().at(2), bxGuideLine(), high), bxObject()});
    moveGuide(high, 0, 100);
    interpolation.apply();
    // x has no anchors: every node keeps its x.
    EXPECT_EQ(positions(contour), QList<QPointF>({{0, 0}, {10, 100}, {0, 200}, {10, 250}}));

    // Release empties it: apply changes nothing afterwards.
    interpolation.impl()->release();
    moveGuide(high, 0, 100);
    interpolation.apply();
    EXPECT_EQ(positions(contour).at(2), QPointF(0, 200));
}

TEST(LinearInterpolation, ShapeDataMakesItWhenPreparingAndDropsItOnReset)
{
    bxShape shape = bxShape::create();
    const bxContour contour = contourOf({{0, 0}, {10, 0}, {10, 10}});
    shape.addContour(contour);
    shape.prepareTransformationData();
    EXPECT_TRUE(shape.interpolation().isNull());  // no anchors

    const bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 0));
    shape.appendAnchor(bxNodeToGuidelineCoordsAnchor::create(contour.nodes().at(0), bxGuideLine(), guide));
    shape.prepareTransformationData();
    const bxLinearInterpolation interpolation = shape.interpolation();
    ASSERT_FALSE(interpolation.isNull());
    EXPECT_EQ(interpolation.count(), 1);
    moveGuide(guide, 0, 5);
    interpolation.apply();
    EXPECT_EQ(positions(contour).at(2), QPointF(10, 15));

    shape.resetTransformationData();
    EXPECT_TRUE(shape.interpolation().isNull());
    EXPECT_EQ(interpolation.count(), 0);
}

} // namespace
