// Nearest outline parameters, nodes under the pointer, comparisons and
// containment of contours.

#include "model/contour/Contour.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxContour square(double x, double y, double size)
{
    return bxContour::create(QRectF(x, y, size, size));
}

} // namespace

TEST(ContourQueries, FindNearestByOrientation)
{
    const bxContour c = square(0, 0, 100);  // (0,0) (100,0) (100,100) (0,100)
    double t = -1, d = -1;
    ASSERT_TRUE(c.findNearest(QPointF(30, -5), t, d));
    EXPECT_NEAR(t, 0.3, 0.001);
    EXPECT_NEAR(d, 5, 0.001);
    ASSERT_TRUE(c.findNearest(QPointF(95, 40), t, d, 1));  // horizontal probe meets x = 100
    EXPECT_NEAR(t, 1.4, 1e-9);
    EXPECT_NEAR(d, 5, 1e-9);
    ASSERT_TRUE(c.findNearest(QPointF(40, 93), t, d, 2));  // vertical probe meets y = 100
    EXPECT_NEAR(t, 2.6, 1e-9);
    EXPECT_FALSE(c.findNearest(QPointF(50, 50), t, d, 1));  // 50 units from every side
    EXPECT_FALSE(c.findNearest(QPointF(30, -5), t, d, 3));
    EXPECT_FALSE(bxContour::create().findNearest(QPointF(), t, d));

    // Open: the end is as near as the last segment's end point, and the
    // segment, coming later, wins the tie.
    const bxContour open = contourOf({{0, 0, kOn}, {100, 0, kOn}, {200, 0, kOn}}, false);
    ASSERT_TRUE(open.findNearest(QPointF(210, 0), t, d));
    EXPECT_NEAR(t, 1 + 0.9999999999, 1e-6);
    EXPECT_NEAR(d, 10, 1e-6);
    ASSERT_TRUE(open.findNearest(QPointF(150, 3), t, d));
    EXPECT_NEAR(t, 1.5, 0.001);

    // Control nodes outside the outline's ends are no ends of it.
    const bxContour trimmed = contourOf({{-50, 0, kOff}, {0, 0, kOn}, {100, 0, kOn}, {150, 0, kOff}}, false);
    ASSERT_TRUE(trimmed.findNearest(QPointF(-45, 0), t, d));
    EXPECT_NEAR(t, 0, 0.001);
    EXPECT_NEAR(d, 45, 0.001);
    ASSERT_TRUE(trimmed.findNearest(QPointF(145, 0), t, d));
    EXPECT_NEAR(t, 1, 0.001);
    EXPECT_NEAR(d, 45, 0.001);

    // Nearest in parameter to the base, not in distance.
    ASSERT_TRUE(c.findNearestOn(QPointF(50, 50), 2.2, t));
    EXPECT_NEAR(t, 2.5, 0.001);
}

TEST(ContourQueries, FindNodeAndSmallQueries)
{
    bxContour c = contourOf({{0, 0, kOn}, {0, 50, kCurve}, {50, 100, kCurve}, {100, 100, kOn}}, false);
    EXPECT_EQ(c.find(QPointF(1, 49), 2), c.at(1));
    EXPECT_TRUE(c.find(QPointF(1, 49), 2, kOn).isNull());
    EXPECT_EQ(c.find(QPointF(3, 4), 5, kOn), c.at(0));  // on the edge of the distance
    EXPECT_TRUE(c.hasCurveNodes());
    EXPECT_FALSE(square(0, 0, 1).hasCurveNodes());

    EXPECT_FALSE(c.hasSelected(0));
    EXPECT_TRUE(bxContour::create().hasSelected(1));
    bxNode(c.at(2)).setSelected(true);
    EXPECT_TRUE(c.hasSelected(0));
    EXPECT_FALSE(c.hasSelected(1));
    EXPECT_FALSE(c.hasSelected(2));
    QList<bxNode> selected;
    EXPECT_TRUE(c.getSelectedNodes(selected));
    EXPECT_EQ(selected, QList<bxNode>{c.at(2)});

    EXPECT_TRUE(square(0, 0, 10).hasCorners());
}

TEST(ContourQueries, CompareFindsTheOffset)
{
    const bxContour c = contourOf({{0, 0, kOn}, {0, 50, kCurve}, {50, 100, kCurve}, {100, 100, kOn}, {100, 0, kOn}}, true);
    bxContour moved(c.clone());
    moved.move(QPointF(10, 5));
    for (double error : {0.0, 0.5}) {
        QPointF offset;
        EXPECT_TRUE(c.compare(moved, error, offset));
        EXPECT_EQ(offset, QPointF(10, 5));
    }
    QPointF offset(-1, -1);
    bxNode(moved.at(1)).setType(kOn);
    EXPECT_FALSE(c.compare(moved, 0.5, offset));
    EXPECT_EQ(offset, QPointF(-1, -1));
    EXPECT_FALSE(c.compare(square(0, 0, 100), 0.5, offset));  // four nodes against five
    EXPECT_FALSE(c.compare(bxContour::create(), 0.5, offset));
}

TEST(ContourQueries, ContainsAndCrossings)
{
    const bxContour outer = square(0, 0, 100);
    EXPECT_TRUE(outer.contains(square(10, 10, 20)));
    // A knife along the outline itself still counts as inside.
    EXPECT_TRUE(outer.contains(square(0, 0, 50)));
    EXPECT_FALSE(outer.contains(square(90, 90, 20)));
    EXPECT_FALSE(outer.contains(bxContour::create()));

    EXPECT_TRUE(outer.hasIntersPoints(square(90, 90, 20)));
    EXPECT_FALSE(outer.hasIntersPoints(square(10, 10, 20)));
    EXPECT_FALSE(outer.hasIntersPoints(square(200, 0, 20)));
}

TEST(ContourQueries, CompatibilityAndCompleteness)
{
    const bxContour cubic = contourOf({{0, 0, kOn}, {0, 50, kCurve}, {50, 100, kCurve}, {100, 100, kOn}}, false);
    const bxContour line = contourOf({{0, 0, kOn}, {100, 100, kOn}}, false);
    EXPECT_TRUE(cubic.isCompatible(line, false));  // two non-control nodes each, both On
    EXPECT_FALSE(cubic.isCompatible(line, true));
    EXPECT_TRUE(cubic.isCompatible(cubic, true));
    const bxContour closedLine = contourOf({{0, 0, kOn}, {100, 100, kOn}}, true);
    EXPECT_FALSE(line.isCompatible(closedLine, false));
    const bxContour quad = contourOf({{0, 0, kOn}, {50, 100, kOff}, {100, 100, kOn}}, false);
    EXPECT_FALSE(quad.isCompatible(line, false));  // three against two

    EXPECT_TRUE(quad.isComplete());
    EXPECT_FALSE(contourOf({{0, 0, kOff}, {50, 100, kOn}, {100, 100, kOff}}, false).isComplete());
    EXPECT_TRUE(cubic.isComplete());
    EXPECT_FALSE(contourOf({{0, 0, kOn}}, false).isComplete());
}

// The object model's same-type slot: contours of as many nodes, node by node
// alike (the node's own slot: type, flags and position).
TEST(ContourQueries, SameTypeComparesNodeByNode)
{
    const bxContour a = square(0, 0, 10);
    EXPECT_TRUE(a.isEqual(square(0, 0, 10)));
    EXPECT_TRUE(a.isEqual(a));
    EXPECT_FALSE(a.isEqual(square(0, 0, 20)));                   // a node elsewhere
    EXPECT_FALSE(a.isEqual(bxContour::create()));                // another count
    EXPECT_FALSE(a.isEqual(bxObject(a.nodes().first())));        // not a contour
    EXPECT_FALSE(a.isEqual(bxObject()));
    bxContour b = square(0, 0, 10);
    bxNode(b.nodes().at(1)).setType(bxNode::Curve);
    EXPECT_FALSE(a.isEqual(b));
    EXPECT_TRUE(bxContour::create().isEqual(bxContour::create()));
}
