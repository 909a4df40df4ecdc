#include "model/contour/Contour.h"
#include "model/core/Node.h"
#include "model/core/NodeImpl.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

// Turns "editor.strong_round" on for one test.
struct StrongRound {
    StrongRound() { bxPreferences::setStrongRound(true, false); }
    ~StrongRound() { bxPreferences::setStrongRound(false, false); }
};

bxContour makeContour(const QList<QPointF>& points, const QList<int>& types, bool closed)
{
    QList<bxNode> nodes;
    for (int i = 0; i < points.size(); ++i)
        nodes.append(bxNode::create(points[i], types.value(i, bxNode::On)));
    return bxContour::create(nodes, closed);
}

TEST(Node, NewNodesAndFlagWord)
{
    const bxNode plain = bxNode::create();
    EXPECT_EQ(plain.type(), bxNode::On);
    EXPECT_EQ(plain.nodeState(), bxNode::On);
    EXPECT_EQ(plain.index(), 0);
    EXPECT_TRUE(plain.contour().isNull());
    EXPECT_EQ(plain.impl()->type(), 21);
    EXPECT_EQ(plain.impl()->tag(), "node");

    // setType clears the type, Smooth, First, Selected and Preview bits only.
    bxNode n = bxNode::create(QPointF(1, 2), bxNode::On,
                              bxNode::Smooth | bxNode::Selected | bxNode::First | bxNode::G2
                                  | bxNode::InterpolatedX | bxNode::SCV);
    n.setType(bxNode::Off);
    EXPECT_EQ(n.nodeState(), bxNode::Off | bxNode::G2 | bxNode::InterpolatedX | bxNode::SCV);
    EXPECT_FALSE(n.interpolatedX());  // only on On nodes
    EXPECT_FALSE(n.smooth());

    bxNode s = bxNode::create(QPointF(), bxNode::On, bxNode::Smooth);
    EXPECT_TRUE(s.smooth());
    EXPECT_TRUE(s.setInterpolated(true, false));
    EXPECT_FALSE(s.setInterpolatedX(true));  // no change
    EXPECT_TRUE(s.interpolatedX());
    EXPECT_TRUE(s.setScv(true));
    EXPECT_FALSE(s.setScv(true));
    s.setPreview(true);
    EXPECT_TRUE(s.nodeState() & bxNode::Preview);
    EXPECT_FALSE(s.preview());

    EXPECT_FALSE(bxNode().selected());
}

TEST(Node, TypeNames)
{
    EXPECT_EQ(bxNode::typeName(1), "on");
    EXPECT_EQ(bxNode::typeName(2), "off");
    EXPECT_EQ(bxNode::typeName(4), "curve");
    EXPECT_EQ(bxNode::typeName(3), "");
    for (const char* text : {"on", "", "Off", "line", "CURVE"})
        EXPECT_EQ(bxNode::typeFromName(QString::fromLatin1(text)), 1) << text;
    EXPECT_EQ(bxNode::typeFromName("off"), 2);
    EXPECT_EQ(bxNode::typeFromName("curve"), 4);
}

TEST(Node, CopyFromKeepsOwnSelection)
{
    bxNode a = bxNode::create(QPointF(1, 1), bxNode::On, bxNode::Selected);
    const bxNode b = bxNode::create(QPointF(5, 6), bxNode::Curve);
    a.copyFrom(b);
    EXPECT_EQ(a.nodeState(), bxNode::Curve | bxNode::Selected);
    EXPECT_EQ(a.position(), QPointF(5, 6));
    a.copyFrom(b, true);
    EXPECT_EQ(a.nodeState(), bxNode::Curve);
}

TEST(Node, DeadContourLinkAnswersFalse)
{
    const bxNode lone = bxNode::create(QPointF(1, 1), bxNode::Curve);
    bxNode out = bxNode::create(QPointF(9, 9), bxNode::On);
    const bxNode before = out;
    QPointF p(7, 7);
    EXPECT_FALSE(lone.nextNode(out, 7));
    EXPECT_FALSE(lone.prevNode(out, 7));
    EXPECT_FALSE(lone.nextNode(out, 7, 3));
    EXPECT_FALSE(lone.prevNode(out, 7, 3));
    EXPECT_FALSE(lone.prevPoint(p, 7));
    EXPECT_FALSE(lone.getOn(out));
    EXPECT_FALSE(lone.isFirst());
    EXPECT_FALSE(lone.isLast());
    EXPECT_EQ(out, before);
    EXPECT_EQ(p, QPointF(7, 7));

    // A released contour is a dead link too.
    bxContour c = makeContour({{0, 0}, {1, 0}, {2, 0}}, {}, false);
    const bxNode middle = c.nodes()[1];
    c.release();
    EXPECT_FALSE(middle.nextNode(out, 7));
}

TEST(Node, ContourGoneLeavesNoDanglingLink)
{
    bxNode kept;
    {
        bxContour c = makeContour({{0, 0}, {1, 0}}, {}, false);
        kept = c.nodes()[1];
        EXPECT_EQ(kept.contour(), c);
    }
    bxNode out;
    EXPECT_TRUE(kept.contour().isNull());
    EXPECT_FALSE(kept.prevNode(out, 7));
}

TEST(Node, NavigationOpenAndClosed)
{
    bxContour c = makeContour({{0, 0}, {10, 0}, {20, 0}}, {}, false);
    const QList<bxNode> nodes = c.nodes();
    bxNode out;
    EXPECT_FALSE(nodes[0].prevNode(out, 7));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(nodes[2].nextNode(out, 7));
    EXPECT_TRUE(nodes[0].isFirst());
    EXPECT_TRUE(nodes[2].isLast());

    c.setClosed(true, false);
    ASSERT_TRUE(nodes[0].prevNode(out, 7));
    EXPECT_EQ(out, nodes[2]);
    ASSERT_TRUE(nodes[2].nextNode(out, 7));
    EXPECT_EQ(out, nodes[0]);
    EXPECT_FALSE(nodes[0].isFirst());
    EXPECT_FALSE(nodes[2].isLast());
    QPointF p;
    ASSERT_TRUE(nodes[0].prevPoint(p, bxNode::On));
    EXPECT_EQ(p, QPointF(20, 0));
}

TEST(Node, MaskMismatchFillsOutButAnswersFalse)
{
    bxContour c = makeContour({{0, 0}, {5, 5}, {10, 5}, {20, 0}},
                              {bxNode::On, bxNode::Curve, bxNode::Curve, bxNode::On}, false);
    const QList<bxNode> nodes = c.nodes();
    bxNode out;
    EXPECT_FALSE(nodes[0].nextNode(out, bxNode::On));
    EXPECT_EQ(out, nodes[1]);
    QPointF p(-1, -1);
    EXPECT_FALSE(nodes[0].nextPoint(p, bxNode::On));
    EXPECT_EQ(p, QPointF(-1, -1));  // the point form writes only on a match
    // Depth search forwards finds the On node three steps on.
    ASSERT_TRUE(nodes[0].nextNode(out, bxNode::On, 3));
    EXPECT_EQ(out, nodes[3]);
    EXPECT_FALSE(nodes[0].nextNode(out, bxNode::On, 2));
    // A Curve node's On neighbour: the previous one first.
    ASSERT_TRUE(nodes[1].getOn(out));
    EXPECT_EQ(out, nodes[0]);
    ASSERT_TRUE(nodes[2].getOn(out));
    EXPECT_EQ(out, nodes[3]);
    EXPECT_FALSE(nodes[0].getOn(out));
    // Curve nodes are never first or last.
    EXPECT_FALSE(nodes[1].isFirst());
}

TEST(Node, ExtraLastLooksBackFromTheEnd)
{
    bxContour c = makeContour({{0, 0}, {10, 0}, {20, 0}}, {}, false);
    bxNode extra = bxNode::create(QPointF(30, 0), bxNode::On, bxNode::ExtraLast);
    extra.setContour(c);
    extra.setIndex(-1);
    bxNode out;
    ASSERT_TRUE(extra.prevNode(out, 7));
    EXPECT_EQ(out, c.nodes()[2]);
    ASSERT_TRUE(extra.nextNode(out, 7));
    EXPECT_EQ(out, c.nodes()[0]);
    // Without the bit, index -1 has no previous node on an open contour.
    extra.setExtraLast(false);
    EXPECT_FALSE(extra.prevNode(out, 7));
}

TEST(Node, BackwardDepthSearchPassesQuadraticPoints)
{
    // On, Off, Off, On: from the last node, depth 1 tries one more per Off node.
    bxContour c = makeContour({{0, 0}, {10, 10}, {20, 10}, {30, 0}},
                              {bxNode::On, bxNode::Off, bxNode::Off, bxNode::On}, false);
    const QList<bxNode> nodes = c.nodes();
    bxNode out;
    ASSERT_TRUE(nodes[3].prevNode(out, bxNode::On, 1));
    EXPECT_EQ(out, nodes[0]);
    // Forward search has no such growth.
    EXPECT_FALSE(nodes[0].nextNode(out, bxNode::On, 1));

    // Curve nodes do not extend the budget.
    bxContour cubic = makeContour({{0, 0}, {10, 10}, {20, 10}, {30, 0}},
                                  {bxNode::On, bxNode::Curve, bxNode::Curve, bxNode::On}, false);
    EXPECT_FALSE(cubic.nodes()[3].prevNode(out, bxNode::On, 2));
    EXPECT_TRUE(cubic.nodes()[3].prevNode(out, bxNode::On, 3));

    // A closed contour of Off points only ends when the budget passes the count.
    bxContour offs = makeContour({{0, 0}, {1, 0}, {1, 1}}, {2, 2, 2}, true);
    EXPECT_FALSE(offs.nodes()[0].prevNode(out, bxNode::On, 1));
    // Two Off nodes raise depth 2 to 4, the node count: the search goes on
    // and its third try reaches node 1.
    bxContour ring = makeContour({{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                 {bxNode::On, bxNode::On, bxNode::Off, bxNode::Off}, true);
    ASSERT_TRUE(ring.nodes()[0].prevNode(out, bxNode::On, 2));
    EXPECT_EQ(out, ring.nodes()[1]);
}

TEST(Node, SetterRounding)
{
    bxNode n = bxNode::create();
    n.setPosition(QPointF(3.000004, 2.4));
    EXPECT_EQ(n.position(), QPointF(3, 2.4));
    n.setPosition(-2.5, 2.5, true);  // rounding asked, preference off
    EXPECT_EQ(n.position(), QPointF(-2.5, 2.5));
    {
        StrongRound on;
        n.setPosition(-2.5, 2.5, true);
        EXPECT_EQ(n.position(), QPointF(-3, 3));
        n.setPosition(-2.5, 2.5, false);
        EXPECT_EQ(n.position(), QPointF(-2.5, 2.5));
        n.setX(0.4, true);
        EXPECT_EQ(n.position(), QPointF(0, 3));  // both coordinates follow the rule
    }
    n.setPosition(1, 0);
    n.moveBy(QPointF(0.000004, 0));
    EXPECT_DOUBLE_EQ(n.x(), 1.000004);  // no snap
    {
        StrongRound on;
        n.moveBy(QPointF(0.6, 0), false);
        EXPECT_DOUBLE_EQ(n.x(), 1.600004);
        n.moveBy(QPointF(0, 0.5), true);
        EXPECT_EQ(n.position(), QPointF(2, 1));
        n.applyTransform(QTransform::fromScale(1.3, 1));
        EXPECT_EQ(n.position(), QPointF(3, 1));
        const bxNode m = n.cloneMapped(QTransform::fromTranslate(0.4, 0.6));
        EXPECT_EQ(m.position(), QPointF(3, 2));
        EXPECT_EQ(n.position(), QPointF(3, 1));
    }
    n.applyTransform(QTransform::fromTranslate(0.25, 0));
    EXPECT_DOUBLE_EQ(n.x(), 3.25);
    n.round();  // preference off: nothing
    EXPECT_DOUBLE_EQ(n.x(), 3.25);
}

TEST(Node, EqualityTests)
{
    const bxNode a = bxNode::create(QPointF(0, 0), bxNode::On);
    const bxNode b = bxNode::create(QPointF(0.1, 0), bxNode::On);
    const bxNode h = bxNode::create(QPointF(0, 0), bxNode::Curve);
    EXPECT_TRUE(a.isEqualTo(b));
    EXPECT_FALSE(a.isEqualTo(bxNode::create(QPointF(0.11, 0), bxNode::On)));
    EXPECT_FALSE(a.isEqualTo(h));
    EXPECT_TRUE(a.isEqualTo(bxNode::create(QPointF(5, 0), bxNode::On), 0.1, QPointF(5, 0)));
    EXPECT_DOUBLE_EQ(a.distanceTo(QPointF(3, 4)), 5);

    // Structural equality: position within 1e-12 and the whole flag word.
    EXPECT_TRUE(a.impl()->isEqual(bxNode::create(QPointF(1e-13, 0), bxNode::On)));
    EXPECT_FALSE(a.impl()->isEqual(bxNode::create(QPointF(0, 0), bxNode::On, bxNode::Selected)));
    EXPECT_FALSE(a.impl()->isEqual(bxObject()));
}

TEST(Node, CloneReleaseAndRemove)
{
    bxContour c = makeContour({{0, 0}, {10, 0}, {20, 0}}, {}, false);
    bxNode middle = c.nodes()[1];
    middle.setName("m");
    middle.setNodeState(bxNode::On, bxNode::SmartAngle);
    middle.setSmartAngleR(12);

    const bxNode copy(middle.clone());
    EXPECT_EQ(copy.position(), QPointF(10, 0));
    EXPECT_EQ(copy.name(), "m");
    EXPECT_EQ(copy.index(), 0);
    EXPECT_TRUE(copy.contour().isNull());
    EXPECT_DOUBLE_EQ(copy.smartAngleR(), 12);
    EXPECT_NE(copy.radiusProperty(), middle.radiusProperty());

    // Release detaches without making the node null.
    bxNode first = c.nodes()[0];
    first.release();
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(first.contour().isNull());
    EXPECT_EQ(c.nodesCount(), 3);

    middle.remove();
    ASSERT_EQ(c.nodesCount(), 2);
    EXPECT_EQ(c.nodes()[1].position(), QPointF(20, 0));
    EXPECT_EQ(c.nodes()[1].index(), 1);
    EXPECT_TRUE(middle.contour().isNull());
}

TEST(Node, PointKeysAreDistinct)
{
    // Positions that a key of y * 1e7 + x * 1e3 would merge or wrap.
    const QPointF points[] = {{10000, 0}, {0, 1}, {-1, 0}, {0, 0}, {-0.001, 0}, {0.001, 0},
                              {123.456, -789.012}, {-123.456, 789.012}};
    QSet<quint64> keys;
    for (const QPointF& p : points)
        keys.insert(pointKey(p));
    EXPECT_EQ(keys.size(), int(std::size(points)));
    EXPECT_EQ(pointKey(QPointF(1.0004, 2)), pointKey(QPointF(1, 2)));
}

} // namespace
