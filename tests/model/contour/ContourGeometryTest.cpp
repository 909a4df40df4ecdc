#include "model/contour/Contour.h"
#include "model/contour/ContourGeometry.h"

#include <QPainterPath>
#include <QPointF>

#include <gtest/gtest.h>

namespace {

bxNode node(double x, double y, int type)
{
    return bxNode::create(QPointF(x, y), type);
}

// The path as "M x y", "L x y", "C x y" (one per cubic element) lines.
QStringList elements(const QPainterPath& path)
{
    QStringList out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char* kind = e.isMoveTo() ? "M" : e.isLineTo() ? "L" : "C";
        out << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind)).arg(e.x).arg(e.y);
    }
    return out;
}

} // namespace

TEST(ContourGeometry, PathOfClosedMixedContourStartingOnOffNodes)
{
    // Off run (implied midpoint 15 20), a cubic, then a line; the list starts
    // on control nodes, so the path starts at the first On node and the
    // quadratic run from the last On node closes it.
    const bxContour contour = bxContour::create(
        {node(10, 20, bxNode::Off), node(20, 20, bxNode::Off), node(30, 0, bxNode::On),
         node(40, 10, bxNode::Curve), node(40, 30, bxNode::Curve), node(30, 40, bxNode::On),
         node(0, 0, bxNode::On)},
        true);
    const QStringList got = elements(contourPath(contour));
    // Quadratics are stored raised to cubics, so each takes three elements.
    const QStringList want = {"M 30 0", "C 40 10", "C 40 30", "C 30 40", "L 0 0",
                              "C 6.66667 13.3333", "C 11.6667 20", "C 15 20", "C 18.3333 20",
                              "C 23.3333 13.3333", "C 30 0"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(elements(contour.path()), want);  // the handle draws through the same walk
}

TEST(ContourGeometry, PathOfOpenContourSkipsLeadingAndTrailingControls)
{
    const bxContour contour = bxContour::create(
        {node(-5, -5, bxNode::Off), node(0, 0, bxNode::On), node(10, 0, bxNode::On),
         node(10, 10, bxNode::Off), node(0, 10, bxNode::On), node(5, 20, bxNode::Curve)},
        false);
    const QStringList want = {"M 0 0", "L 10 0", "C 10 6.66667", "C 6.66667 10", "C 0 10"};
    EXPECT_EQ(elements(contourPath(contour)), want);
}

TEST(ContourGeometry, PathOfClosedOffOnlyContourRunsThroughMidpoints)
{
    const bxContour contour = bxContour::create(
        {node(0, 0, bxNode::Off), node(10, 0, bxNode::Off), node(10, 10, bxNode::Off), node(0, 10, bxNode::Off)},
        true);
    const QPainterPath path = contourPath(contour);
    ASSERT_GT(path.elementCount(), 0);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 5));
    EXPECT_EQ(path.currentPosition(), QPointF(0, 5));
    // Each quadratic touches the square's sides at their midpoints.
    const QRectF box = path.boundingRect();
    EXPECT_NEAR(box.left(), 0, 1e-9);
    EXPECT_NEAR(box.top(), 0, 1e-9);
    EXPECT_NEAR(box.right(), 10, 1e-9);
    EXPECT_NEAR(box.bottom(), 10, 1e-9);
}
