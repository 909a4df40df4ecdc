// Index rules, the closed state and completeness of contours.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

bxContour square(bool closed)
{
    return contourOf({{0, 0, kOn}, {1, 0, kOn}, {1, 1, kOn}, {0, 1, kOn}}, closed);
}

bxContour row(int n, bool closed)
{
    QList<bxNode> nodes;
    for (int i = 0; i < n; ++i)
        nodes.append(bxNode::create(QPointF(i, 0), kOn));
    return bxContour::create(nodes, closed);
}

TEST(ContourModel, AtWrapsAndRefusesBelowMinusCount)
{
    const bxContour open = row(5, false);
    struct Case { int i; double x; };  // x < 0: null node
    const Case cases[] = {{0, 0}, {4, 4}, {-1, 4}, {-5, 0}, {5, 0}, {7, 2}, {-6, -1}, {INT_MIN, -1},
                          {INT_MAX, INT_MAX % 5}};
    for (const Case& k : cases) {
        const bxNode node = open.at(k.i);
        if (k.x < 0)
            EXPECT_TRUE(node.isNull()) << k.i;
        else
            EXPECT_EQ(node.x(), k.x) << k.i;
    }
    EXPECT_TRUE(bxContour::create().at(0).isNull());
    EXPECT_TRUE(bxContour().at(0).isNull());
}

TEST(ContourModel, DirectIndexRuleOpenAndClosed)
{
    struct Case { bool closed; int i; double x; };  // x < 0: refused
    const Case cases[] = {
        {false, -1, -1}, {false, 5, -1}, {false, 4, 4}, {false, 0, 0},
        {true, -1, 4}, {true, 7, 2}, {true, 5, 0}, {true, -6, -1},  // i + n once only
    };
    for (const Case& k : cases) {
        const bxContour c = row(5, k.closed);
        QPointF p(-99, -99);
        bxNode node;
        const bool found = c.getPoint(k.i, p, bxNode::AnyNodeMask);
        EXPECT_EQ(found, k.x >= 0) << k.closed << " " << k.i;
        EXPECT_EQ(c.nodeAt(k.i, node, bxNode::AnyNodeMask), k.x >= 0);
        if (k.x >= 0) {
            EXPECT_EQ(p.x(), k.x);
            EXPECT_EQ(node.x(), k.x);
        } else {
            EXPECT_EQ(p, QPointF(-99, -99));  // untouched
        }
    }
    // The mask decides for nodeAt and getPoint.
    const bxContour mixed = contourOf({{0, 0, kOn}, {1, 1, kCurve}}, false);
    QPointF p;
    EXPECT_FALSE(mixed.getPoint(1, p, kOn));
    EXPECT_TRUE(mixed.getPoint(1, p, kCurve));

    // getFirstPoint / getLastPoint take |k|.
    const bxContour open = row(5, false);
    ASSERT_TRUE(open.getFirstPoint(p, -2));
    EXPECT_EQ(p.x(), 2);
    ASSERT_TRUE(open.getLastPoint(p, 1));
    EXPECT_EQ(p.x(), 3);
    EXPECT_FALSE(open.getLastPoint(p, 5));
    EXPECT_TRUE(row(5, true).getLastPoint(p, 5));  // -1 wraps on a closed contour
    EXPECT_EQ(p.x(), 4);
    EXPECT_EQ(open.prevLast().x(), 3);
    EXPECT_TRUE(row(1, false).prevLast().isNull());
}

TEST(ContourModel, SetPointFollowsTheClosedRule)
{
    bxContour open = row(5, false);
    EXPECT_TRUE(open.setPoint(5, QPointF(50, 50)).isNull());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(open.at(i).position(), QPointF(i, 0));

    bxContour closed = row(5, true);
    const bxNode moved = closed.setPoint(5, QPointF(50, 50));
    EXPECT_EQ(moved, closed.first());
    EXPECT_EQ(closed.first().position(), QPointF(50, 50));

    EXPECT_EQ(closed.setPrev(0, QPointF(7, 7)), closed.last());
    EXPECT_EQ(closed.last().position(), QPointF(7, 7));
    EXPECT_EQ(closed.setNext(4, QPointF(8, 8)), closed.first());
    EXPECT_TRUE(open.setNext(4, QPointF(8, 8)).isNull());

    // Rounded only with "editor.strong_round".
    open.setPoint(1, QPointF(2.5, -2.5));
    EXPECT_EQ(open.at(1).position(), QPointF(2.5, -2.5));
    StrongRoundOn round;
    open.setPoint(1, QPointF(2.5, -2.5));
    EXPECT_EQ(open.at(1).position(), QPointF(3, -3));
}

TEST(ContourModel, ClosingDropsANearlyRepeatedEnd)
{
    struct Case { double dx, dy; int type; bool notify; int nodesAfter; };
    const Case cases[] = {
        {0.004, 0.004, kOn, true, 3},
        {0.006, 0.006, kOn, true, 4},
        {-0.004, 0.0059, kOn, true, 3},
        {0.004, 0.004, kCurve, true, 4},  // only an On node is dropped
        {0, 0, kOn, false, 4},            // notify false: the flag only
    };
    for (const Case& k : cases) {
        bxContour c = contourOf({{0, 0, kOn}, {10, 0, kOn}, {10, 10, kOn}, {k.dx, k.dy, k.type}}, false);
        const bxNode end = c.last();
        c.setClosed(true, k.notify);
        EXPECT_TRUE(c.closed());
        EXPECT_EQ(c.nodesCount(), k.nodesAfter) << k.dx << " " << k.type;
        EXPECT_EQ(end.contour().isNull(), k.nodesAfter == 3);
    }
}

TEST(ContourModel, OpeningAppendsACopyOfTheFirstNode)
{
    bxContour c = square(true);
    c.setClosed(false);
    ASSERT_EQ(c.nodesCount(), 5);
    EXPECT_FALSE(c.closed());
    EXPECT_EQ(c.last().position(), c.first().position());
    EXPECT_NE(c.last(), c.first());
    EXPECT_EQ(c.last().index(), 4);
    EXPECT_EQ(c.last().contour(), c);

    // Already open: nothing happens; notify false: only the flag.
    c.setClosed(false);
    EXPECT_EQ(c.nodesCount(), 5);
    bxContour quiet = square(true);
    quiet.setClosed(false, false);
    EXPECT_EQ(quiet.nodesCount(), 4);

    bxContour empty = bxContour::create();
    empty.setClosed(true);
    EXPECT_FALSE(empty.closed());
    empty.setClosed(true, false);
    EXPECT_TRUE(empty.closed());  // stored as asked
}

TEST(ContourModel, CompletenessAndEnds)
{
    const struct {
        const char* name;
        bxContour contour;
        bool complete;
    } cases[] = {
        {"null", bxContour(), false},
        {"one On node", row(1, false), false},
        {"two On nodes", row(2, false), true},
        {"two Curve nodes", contourOf({{0, 0, kCurve}, {1, 0, kCurve}}, false), false},
        {"four Curve nodes", contourOf({{0, 0, kCurve}, {1, 0, kCurve}, {2, 0, kCurve}, {3, 0, kCurve}}, false), true},
        {"On Off On", contourOf({{0, 0, kOn}, {1, 1, kOff}, {2, 0, kOn}}, false), true},
        {"On Off Off", contourOf({{0, 0, kOn}, {1, 1, kOff}, {2, 0, kOff}}, false), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.contour.isComplete(), c.complete) << c.name;

    bxContour c = contourOf({{0, 0, kOn}, {1, 1, kCurve}, {2, 1, kCurve}, {3, 0, kOn}}, false);
    EXPECT_TRUE(c.isFirst(c.first()));
    EXPECT_TRUE(c.isLast(c.last()));
    EXPECT_FALSE(c.isLast(c.at(2)));
    EXPECT_FALSE(c.isLast(c.first()));
    EXPECT_EQ(c.countNonCurveNodes(), 2);
    c.setClosed(true, false);
    EXPECT_FALSE(c.isFirst(c.first()));  // a closed contour has no ends
}

TEST(ContourModel, ValidateIndexAndExT)
{
    struct Case { bool closed; int i; bool ok; int out; };
    const Case cases[] = {{true, -1, true, 3}, {false, -1, false, -1}, {true, 9, true, 1},
                          {false, 4, false, 4}, {true, -5, false, -1}};
    for (const Case& k : cases) {
        int i = k.i;
        EXPECT_EQ(square(k.closed).validateIndex(i), k.ok) << k.closed << " " << k.i;
        EXPECT_EQ(i, k.out);
    }
    int i = 0;
    EXPECT_FALSE(bxContour::create().validateIndex(i));

    struct ExCase { bool closed; double p; bool ok; double out; };
    const ExCase exCases[] = {{true, -0.5, true, 3.5}, {true, 4.5, true, 0.5}, {true, 4, true, 4},
                              {false, 4.5, false, 4.5}, {true, 9, false, 5}};
    for (const ExCase& k : exCases) {
        double p = k.p;
        EXPECT_EQ(square(k.closed).validateExT(p), k.ok) << k.closed << " " << k.p;
        EXPECT_DOUBLE_EQ(p, k.out);
    }
}

} // namespace
