// Quadratic runs turned into cubics, and cubics split at their extremes.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"
#include "model/geometry/CurveView.h"

#include <QtMath>

#include <gtest/gtest.h>

namespace {

QList<QPointF> onPoints(const bxContour& c)
{
    QList<QPointF> out;
    for (const bxNode& n : c.nodes())
        if (n.type() == kOn)
            out << QPointF(qRound(n.x() * 100) / 100.0, qRound(n.y() * 100) / 100.0);
    return out;
}

QPointF polar(double degrees, double r = 100)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(r * std::cos(a), r * std::sin(a));
}

// A circle of four cubics whose On nodes sit at the given angles.
QList<bxNode> circleNodes(double startDegrees)
{
    const double k = 4.0 / 3.0 * std::tan(M_PI / 8) * 100;  // quarter-arc handle length
    QList<bxNode> nodes;
    for (int q = 0; q < 4; ++q) {
        const double a0 = startDegrees + 90 * q;
        const double a1 = a0 + 90;
        const QPointF t0(-std::sin(qDegreesToRadians(a0)), std::cos(qDegreesToRadians(a0)));
        const QPointF t1(-std::sin(qDegreesToRadians(a1)), std::cos(qDegreesToRadians(a1)));
        nodes << bxNode::create(polar(a0), kOn, bxNode::Smooth) << bxNode::create(polar(a0) + k * t0, kCurve)
              << bxNode::create(polar(a1) - k * t1, kCurve);
    }
    return nodes;
}

} // namespace

TEST(ContourConversions, ConvertTTtoCurveRaisesQuadratics)
{
    bxContour c = contourOf({{0, 0, kOn}, {50, 100, kOff}, {100, 0, kOn}, {100, -50, kOn}}, true);
    bxNode(c.at(2)).setName(QStringLiteral("right"));
    c.convertTTtoCurve();
    EXPECT_EQ(nodeTypes(c), (QList<int>{kOn, kCurve, kCurve, kOn, kOn}));
    EXPECT_TRUE(c.closed());
    EXPECT_NEAR(c.at(1).x(), 100.0 / 3, 1e-9);
    EXPECT_NEAR(c.at(1).y(), 200.0 / 3, 1e-9);
    EXPECT_EQ(c.at(3).name(), QStringLiteral("right"));
    EXPECT_FALSE(c.isTT());
}

TEST(ContourConversions, ConvertRunToCurve)
{
    bxContour c = contourOf({{0, 0, kOn}, {0, 100, kOff}, {100, 100, kOff}, {100, 0, kOn}, {50, -50, kOn}}, false);
    EXPECT_TRUE(c.convertRunToCurve(2));
    const QList<int> t = nodeTypes(c);
    EXPECT_EQ(t.first(), kOn);
    EXPECT_FALSE(t.contains(kOff));
    EXPECT_EQ(c.at(c.nodesCount() - 2).position(), QPointF(100, 0));
    EXPECT_EQ(c.last().position(), QPointF(50, -50));
    for (int i = 0; i < c.nodesCount(); ++i)
        EXPECT_EQ(c.at(i).index(), i);
    // A straight run fits nothing; a node with no On node after it has no run.
    EXPECT_FALSE(c.convertRunToCurve(c.nodesCount() - 1));
    bxContour open = contourOf({{0, 0, kOn}, {10, 10, kOff}}, false);
    EXPECT_FALSE(open.convertRunToCurve(1));
    EXPECT_EQ(open.nodesCount(), 2);
    EXPECT_FALSE(open.convertRunToCurve(7));
}

TEST(ContourConversions, ExtremesSplitACubic)
{
    bxContour c = contourOf({{0, 0, kOn}, {0, 100, kCurve}, {100, 100, kCurve}, {100, 0, kOn}}, false);
    c.addNodesAtExtremes(false, true, false);
    ASSERT_EQ(c.nodesCount(), 7);
    EXPECT_EQ(nodeTypes(c), (QList<int>{kOn, kCurve, kCurve, kOn, kCurve, kCurve, kOn}));
    EXPECT_EQ(c.at(3).position(), QPointF(50, 75));
    EXPECT_TRUE(c.at(3).smooth());
    EXPECT_EQ(c.at(1).position(), QPointF(0, 50));
    EXPECT_EQ(c.at(2).position(), QPointF(25, 75));
    EXPECT_EQ(c.at(4).position(), QPointF(75, 75));
    EXPECT_EQ(c.at(5).position(), QPointF(100, 50));

    // Horizontal only: x runs monotone, nothing to split.
    bxContour h = contourOf({{0, 0, kOn}, {0, 100, kCurve}, {100, 100, kCurve}, {100, 0, kOn}}, false);
    h.addNodesAtExtremes(true, false, false);
    EXPECT_EQ(h.nodesCount(), 4);
    // Shorter than 7 units: never split.
    bxContour tiny = contourOf({{0, 0, kOn}, {0, 3, kCurve}, {3, 3, kCurve}, {3, 0, kOn}}, false);
    tiny.addNodesAtExtremes(true, true, false);
    EXPECT_EQ(tiny.nodesCount(), 4);
}

TEST(ContourConversions, ExtremesOfACircleAlreadyAtExtremesAddNothing)
{
    bxContour c = bxContour::create(circleNodes(0), true);
    c.addNodesAtExtremes(true, true, true);
    EXPECT_EQ(c.nodesCount(), 12);
    EXPECT_EQ(onPoints(c), (QList<QPointF>{{100, 0}, {0, 100}, {-100, 0}, {0, -100}}));
}

// The arc (0,0), (0,100), (100,100), (100,0) was cut at s = 0.3 into A and
// B. B holds the arc's y extreme, which the split adds; the clean-up then
// merges A with the first part of B, and the old node between them goes.
// The list starts on B's handles, so the old node is the last of the new
// list and the nodes removed with it wrap round to the front.
TEST(ContourConversions, ExtremesCleanUpAcrossTheListEnd)
{
    const QPointF arc[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    QPointF a1, a2, b1, b2;
    const QPointF mid = splitCubicAt(arc[0], arc[1], arc[2], arc[3], 0.3, a1, a2, b1, b2);
    bxNode old = bxNode::create(mid, kOn, bxNode::Smooth);
    old.setName(QStringLiteral("mid"));
    const QList<bxNode> nodes = {bxNode::create(b1, kCurve), bxNode::create(b2, kCurve), bxNode::create(arc[3], kOn),
                                 bxNode::create(arc[0], kOn),  bxNode::create(a1, kCurve), bxNode::create(a2, kCurve),
                                 old};
    bxContour plain(bxContour::create(nodes, true).clone());
    plain.addNodesAtExtremes(false, true, false);
    EXPECT_EQ(nodeTypes(plain), (QList<int>{kCurve, kCurve, kOn, kCurve, kCurve, kOn, kOn, kCurve, kCurve, kOn}));

    bxContour c = bxContour::create(nodes, true);
    c.addNodesAtExtremes(false, true, true);
    ASSERT_EQ(nodeTypes(c), (QList<int>{kOn, kCurve, kCurve, kOn, kOn, kCurve, kCurve}));
    EXPECT_EQ(onPoints(c), (QList<QPointF>{{50, 75}, {100, 0}, {0, 0}}));
    EXPECT_FALSE(c.containsNode(old));
    // The merged cubic from (0,0) to the extreme is the arc's first half.
    EXPECT_NEAR(c.at(5).x(), 0, 0.5);
    EXPECT_NEAR(c.at(6).y(), 75, 0.5);
    for (int i = 0; i < c.nodesCount(); ++i)
        EXPECT_EQ(c.at(i).index(), i);
    // The old node's name went to the nearest On node within 40 units.
    EXPECT_EQ(c.at(0).name(), QStringLiteral("mid"));
}

TEST(ContourConversions, ExtremesKeepNames)
{
    bxContour c = contourOf({{0, 0, kOn}, {0, 100, kCurve}, {100, 100, kCurve}, {100, 0, kOn}}, false);
    bxNode(c.at(3)).setName(QStringLiteral("end"));
    c.addNodesAtExtremes(true, true, false);
    EXPECT_EQ(c.last().name(), QStringLiteral("end"));
}

