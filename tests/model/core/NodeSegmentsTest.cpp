#include "engine/curves/CurveSegment.h"
#include "model/core/NodeTestSupport.h"
#include "model/geometry/CubicPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QList<QPointF> positions(const bxContour& c)
{
    QList<QPointF> out;
    for (const bxNode& n : c.nodes())
        out.append(n.position());
    return out;
}

QList<int> types(const bxContour& c)
{
    QList<int> out;
    for (const bxNode& n : c.nodes())
        out.append(n.type());
    return out;
}

TEST(NodeSegments, LineToCurve)
{
    bxContour line = contourOf({{0, 0, kOn}, {100, 0, kOn}}, false);
    bxNode end = line.at(1);
    ASSERT_TRUE(end.convertToCurve(false));
    EXPECT_EQ(positions(line), (QList<QPointF>{{0, 0}, {39, 0}, {61, 0}, {100, 0}}));
    EXPECT_EQ(types(line), (QList<int>{kOn, kCurve, kCurve, kOn}));
    EXPECT_EQ(end.index(), 3);
    EXPECT_FALSE(end.convertToCurve(false));  // already a curve

    bxContour open = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}}, false);
    EXPECT_FALSE(open.at(0).convertToCurve(false));
    EXPECT_EQ(open.nodesCount(), 3);

    // Node 0 of a closed contour: the closing segment's handles go last.
    bxContour closed = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}}, true);
    ASSERT_TRUE(closed.at(0).convertToCurve(false));
    EXPECT_EQ(types(closed), (QList<int>{kOn, kOn, kOn, kCurve, kCurve}));
    EXPECT_EQ(closed.at(3).position(), QPointF(61, 61));
    EXPECT_EQ(closed.at(4).position(), QPointF(39, 39));
    EXPECT_EQ(closed.at(4).index(), 4);
}

TEST(NodeSegments, SmoothLineToCurveAimsAtTheCrossing)
{
    // PP (0, 0) -> c (100, 0) -> d (200, 100) -> NN (200, 200): the lines
    // PP-c and NN-d meet at (200, 0).
    bxContour c = contourOf({{0, 0, kOn}, {100, 0, kOn}, {200, 100, kOn}, {200, 200, kOn}}, false);
    ASSERT_TRUE(c.at(2).convertToCurve(true, 0.6));
    EXPECT_EQ(c.at(2).position(), QPointF(160, 0));
    EXPECT_EQ(c.at(3).position(), QPointF(200, 40));
}

TEST(NodeSegments, ConvertToCurvesBothSides)
{
    bxContour c = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}}, false);
    ASSERT_TRUE(c.at(1).convertToCurves());
    EXPECT_EQ(types(c), (QList<int>{kOn, kCurve, kCurve, kOn, kCurve, kCurve, kOn}));
    for (int i = 0; i < c.nodesCount(); ++i)
        EXPECT_EQ(c.nodes()[i].index(), i);
}

TEST(NodeSegments, CurveToLineRetestsSmoothness)
{
    bxContour c = contourOf({{0, 0, kOn, bxNode::Smooth}, {30, 20, kCurve}, {70, 20, kCurve}, {100, 0, kOn, bxNode::Smooth},
                             {100, 100, kOn}},
                            true);
    bxNode end = c.at(3);
    ASSERT_TRUE(end.convertToLine());
    EXPECT_EQ(positions(c), (QList<QPointF>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_FALSE(end.smooth());
    EXPECT_FALSE(c.at(0).smooth());
    EXPECT_FALSE(end.convertToLine());  // a line already

    // Across the end of a closed list: node 0 ends a cubic whose handles are last.
    bxContour wrap = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}, {60, 60, kCurve}, {30, 30, kCurve}}, true);
    ASSERT_TRUE(wrap.at(0).convertToLine());
    EXPECT_EQ(types(wrap), (QList<int>{kOn, kOn, kOn}));
}

TEST(NodeSegments, AnglesAndCorners)
{
    bxContour square = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}, {0, 100, kOn}}, true);
    bxNode corner = square.at(1);
    EXPECT_DOUBLE_EQ(std::fabs(corner.angle()), 90);
    EXPECT_TRUE(corner.isCorner());
    EXPECT_NE(corner.isInternal(true), corner.isInternal(false));
    corner.setNodeState(kOn, bxNode::Smooth);
    EXPECT_FALSE(corner.isCorner());

    // Open ends have no angle.
    bxContour open = contourOf({{0, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}}, false);
    QLineF a, b;
    EXPECT_FALSE(open.at(0).getLines(a, b));
    EXPECT_EQ(open.at(0).angle(), 0);

    // A handle on the node: the tangent of the curve beside it.
    bxContour retracted = contourOf({{0, 0, kOn}, {0, 0, kCurve}, {100, 50, kCurve}, {100, 100, kOn}, {-100, 100, kOn}}, true);
    ASSERT_TRUE(retracted.at(0).getLines(a, b));
    EXPECT_GT(b.length(), 0);
    EXPECT_NEAR(b.angleTo(QLineF(0, 0, 100, 50)), 0, 1);
}

TEST(NodeSegments, Extremes)
{
    // The top node of an O: its handles at the same height.
    bxContour o = contourOf({{0, 100, kOn}, {50, 100, kCurve}, {100, 50, kCurve}, {100, 0, kOn},
                             {100, -50, kCurve}, {-100, -50, kCurve}, {-100, 0, kOn},
                             {-100, 50, kCurve}, {-50, 100, kCurve}},
                            true);
    bxNode top = o.at(0);
    EXPECT_TRUE(top.isExtreme(false));
    EXPECT_FALSE(top.isExtreme(true));  // x lies between its neighbours
    EXPECT_FALSE(top.isExtreme(false, true, 150));  // 150 is not below 50 + 50
    EXPECT_TRUE(top.isExtreme(false, true, 50));
    EXPECT_FALSE(o.at(1).isExtreme(false));
}

TEST(NodeSegments, Removable)
{
    CubicPoints merged;
    bxContour straight = contourOf({{0, 0, kOn}, {50, 0, kOn}, {100, 0, kOn}, {50, 50, kOn}}, true);
    EXPECT_EQ(straight.at(1).checkRemovable(merged, 0.5), 1);
    bxContour close = contourOf({{0, 0, kOn}, {50, 0, kOn}, {50.3, 0.1, kOn}, {50, 50, kOn}}, true);
    EXPECT_EQ(close.at(1).checkRemovable(merged, 0.5), 1);
    EXPECT_EQ(straight.at(3).checkRemovable(merged, 0.5), 0);
    EXPECT_EQ(straight.nodes().size(), 4);

    // Two halves of one cubic merge back into it.
    const sx::CurveSegment whole(sx::Point(0, 0), sx::Point(0, 55), sx::Point(45, 100), sx::Point(100, 100));
    const sx::CurveSegment a = whole.segment(0, 0.5), b = whole.segment(0.5, 1);
    bxContour split = contourOf({{a.q0.x, a.q0.y, kOn}, {a.q1.x, a.q1.y, kCurve}, {a.q2.x, a.q2.y, kCurve},
                                 {a.q3.x, a.q3.y, kOn}, {b.q1.x, b.q1.y, kCurve}, {b.q2.x, b.q2.y, kCurve},
                                 {b.q3.x, b.q3.y, kOn}},
                                false);
    ASSERT_EQ(split.at(3).checkRemovable(merged, 0.5), 4);
    EXPECT_NEAR(merged[1].y(), 55, 1e-6);
    EXPECT_NEAR(merged[2].x(), 45, 1e-6);
    EXPECT_EQ(split.at(3).checkRemovable(merged, -1), 0);  // the merge test skipped
    EXPECT_EQ(split.at(1).checkRemovable(merged, 0.5), 0);
}

TEST(NodeSegments, CheckVectorsRemovesHandlesOnTheChord)
{
    bxContour c = contourOf({{0, 0, kOn}, {33, 0, kCurve}, {66, 0, kCurve}, {100, 0, kOn}, {50, 80, kOn}}, true);
    ASSERT_TRUE(c.at(0).checkVectors());
    EXPECT_EQ(positions(c), (QList<QPointF>{{0, 0}, {100, 0}, {50, 80}}));

    // Node 1 of a closed list whose previous cubic wraps across the list end.
    bxContour wrap = contourOf({{66, 0, kCurve}, {100, 0, kOn}, {100, 100, kOn}, {0, 0, kOn}, {33, 0, kCurve}}, true);
    ASSERT_TRUE(wrap.at(1).checkVectors());
    EXPECT_EQ(positions(wrap), (QList<QPointF>{{100, 0}, {100, 100}, {0, 0}}));
    EXPECT_EQ(wrap.at(0).index(), 0);

    bxContour bent = contourOf({{0, 0, kOn}, {33, 30, kCurve}, {66, 30, kCurve}, {100, 0, kOn}, {50, -80, kOn}}, true);
    EXPECT_FALSE(bent.at(0).checkVectors());
}

TEST(NodeSegments, CollapseHandles)
{
    bxContour c = contourOf({{0, 0, kOn}, {33, 30, kCurve}, {66, 30, kCurve}, {100, 0, kOn, bxNode::Smooth | bxNode::G2},
                             {130, -30, kCurve}, {160, -30, kCurve}, {200, 0, kOn}},
                            false);
    bxNode s = c.at(3);
    EXPECT_TRUE(s.canCollapse());
    ASSERT_TRUE(s.collapseHandles());
    EXPECT_FALSE(s.smooth());
    EXPECT_FALSE(s.g2());
    EXPECT_EQ(c.at(2).position(), QPointF(100, 0));
    EXPECT_EQ(c.at(4).position(), QPointF(100, 0));
    EXPECT_FALSE(s.canCollapse());
}

TEST(NodeSegments, ImproveRebalancesHandles)
{
    bxContour c = contourOf({{0, 0, kOn}, {0, 20, kCurve}, {60, 100, kCurve}, {100, 100, kOn}}, false);
    bxNode h1 = c.at(1);
    ASSERT_TRUE(h1.canImprove());
    ASSERT_TRUE(h1.improve());
    // Both handles now reach the same fraction of the way to the corner (0, 100).
    const double k1 = c.at(1).position().y() / 100;
    const double k2 = (100 - c.at(2).position().x()) / 100;
    EXPECT_NEAR(k1, k2, 0.01);
    EXPECT_FALSE(c.at(0).canImprove());  // not a handle
}

TEST(NodeSegments, MakeStart)
{
    bxContour c = contourOf({{0, 0, kOn}, {1, 0, kOn}, {2, 0, kOn}, {3, 0, kOn}, {4, 0, kOn}, {5, 0, kOn}}, true);
    ASSERT_TRUE(c.at(3).makeStart());
    EXPECT_EQ(positions(c), (QList<QPointF>{{3, 0}, {4, 0}, {5, 0}, {0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(c.at(5).index(), 5);
    EXPECT_FALSE(c.at(0).makeStart());
    bxContour open = contourOf({{0, 0, kOn}, {1, 0, kOn}, {2, 0, kOn}}, false);
    EXPECT_FALSE(open.at(1).makeStart());
}

TEST(NodeSegments, StoredCoordinates)
{
    const auto build = [] {
        return contourOf({{0, 0, kOn}, {30, 0, kCurve}, {70, 40, kCurve}, {100, 40, kOn}, {50, 80, kOn}}, true);
    };
    bxContour c = build();
    bxNode s = c.at(3);
    s.storeCoordinates();
    s.storeTestParameters();
    s.setPosition(QPointF(100.5, 40));
    s.restoreCoordinates();
    EXPECT_EQ(c.at(2).position(), QPointF(70.5, 40));  // the handle follows
    EXPECT_FALSE(s.hasProperty("stored_node"));

    bxContour far = build();
    bxNode t = far.at(3);
    t.storeCoordinates();
    t.storeTestParameters();
    t.setPosition(QPointF(102, 40));
    t.restoreCoordinates();
    EXPECT_EQ(far.at(2).position(), QPointF(70, 40));
    EXPECT_FALSE(t.hasProperty("stored_node"));
    EXPECT_FALSE(t.hasProperty("stored_prev"));

    // A turned neighbourhood drops the stored values too.
    bxContour turned = build();
    bxNode u = turned.at(3);
    u.storeCoordinates();
    u.storeTestParameters();
    turned.at(4).setPosition(QPointF(100, 80));
    u.restoreCoordinates();
    EXPECT_FALSE(u.hasProperty("stored_node"));
    EXPECT_EQ(turned.at(2).position(), QPointF(70, 40));
}

TEST(NodeSegments, SmartMoveMovesEachHandleOnce)
{
    bxContour c = contourOf({{0, 0, kOn}, {30, 30, kCurve}, {70, 30, kCurve}, {100, 0, kOn}}, false);
    QSet<NodeImpl*> moved;
    c.at(0).smartMove(QPointF(10, 5), moved);
    c.at(3).smartMove(QPointF(10, 5), moved);
    EXPECT_EQ(positions(c), (QList<QPointF>{{10, 5}, {40, 35}, {80, 35}, {110, 5}}));
    EXPECT_EQ(moved.size(), 4);

    c.at(3).smartSetXY(QPointF(0, 0));
    EXPECT_EQ(c.at(3).position(), QPointF(0, 0));
    EXPECT_EQ(c.at(2).position(), QPointF(-30, 30));
    EXPECT_EQ(c.at(1).position(), QPointF(40, 35));
}

TEST(NodeSegments, Selection)
{
    bxContour c = contourOf({{0, 0, kOn}, {1, 0, kOn}, {2, 0, kOn}, {3, 0, kOn}}, true);
    bxNode n = c.at(1);
    n.setPropertyFlag("__smart_selected", true);
    EXPECT_FALSE(n.setSelected(false));
    EXPECT_FALSE(n.hasProperty("__smart_selected"));
    EXPECT_TRUE(n.setSelected(true));
    EXPECT_FALSE(n.setSelected(true));
    EXPECT_TRUE(n.selected());
    EXPECT_TRUE(n.isSelectedAlone());
    c.at(2).setSelected(true);
    EXPECT_FALSE(n.isSelectedAlone());
    EXPECT_TRUE(n.setSelected(false));
    EXPECT_FALSE(n.selected());
}

} // namespace

TEST(NodeSegments, SegmentPointsOnEitherSideOfAnOnNode)
{
    // (0,0) curve to (30,0), line to (40,0), curve back round to (0,0).
    bxContour c = contourOf({{0, 0, kOn}, {10, 10, kCurve}, {20, 10, kCurve}, {30, 0, kOn}, {40, 0, kOn},
                             {40, -10, kCurve}, {0, -10, kCurve}},
                            true);
    using Points = std::vector<QPointF>;
    const struct {
        const char* name;
        int node;
        bool before;
        bool found;
        Points points;  // the slots expected to be written, in order
    } cases[] = {
        {"curve ending at the node", 3, true, true, {{0, 0}, {10, 10}, {20, 10}, {30, 0}}},
        {"curve starting at the node", 0, false, true, {{0, 0}, {10, 10}, {20, 10}, {30, 0}}},
        {"across the closing point", 0, true, true, {{40, 0}, {40, -10}, {0, -10}, {0, 0}}},
        {"a line is no curve segment", 3, false, false, {{30, 0}}},
    };
    for (const auto& k : cases) {
        QPointF points[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
        EXPECT_EQ(c.at(k.node).segmentPoints(k.before, points), k.found) << k.name;
        const int first = k.before ? 4 - int(k.points.size()) : 0;
        for (int i = 0; i < int(k.points.size()); ++i)
            EXPECT_EQ(points[first + i], k.points[i]) << k.name << " " << i;
    }
    QPointF points[4];
    EXPECT_FALSE(c.at(1).segmentPoints(true, points));  // not an On node
    EXPECT_FALSE(bxNode().segmentPoints(false, points));

    QPointF both[8];
    EXPECT_TRUE(c.at(0).adjacentSegments(both));
    EXPECT_EQ(both[0], QPointF(40, 0));
    EXPECT_EQ(both[7], QPointF(30, 0));
    EXPECT_FALSE(c.at(3).adjacentSegments(both));  // the segment after is a line

    // Open contours end: no segment before the first node.
    bxContour open = contourOf({{0, 0, kOn}, {10, 10, kCurve}, {20, 10, kCurve}, {30, 0, kOn}}, false);
    EXPECT_FALSE(open.at(0).segmentPoints(true, points));
    EXPECT_FALSE(open.at(0).adjacentSegments(both));
    EXPECT_TRUE(open.at(0).segmentPoints(false, points));
}
