#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Contour.h"

#include <gtest/gtest.h>

#include "ContourMaker.h"

#include <initializer_list>
#include <iterator>
#include <string>

using namespace sx;
using namespace sxtest;

namespace {

std::string describe(const Contour& c)
{
    std::string out;
    for (const Node& n : c.nodes) {
        out += "MLOC"[n.type];
        out += std::to_string(static_cast<int>(n.point.x)) + "," + std::to_string(static_cast<int>(n.point.y)) + " ";
    }
    return out;
}

Node* at(Contour& c, size_t i)
{
    return &*std::next(c.nodes.begin(), static_cast<long>(i));
}


} // namespace

TEST(ContourQueries, AutoCloseNeedsEndsWithinTolerance)
{
    Contour exact = make({{M, 0, 0}, {L, 10, 0}, {L, 0, 0}}, true);
    EXPECT_TRUE(exact.autoClose(0));
    EXPECT_FALSE(exact.open);
    EXPECT_EQ(exact.nodes.size(), 3u); // the last node stays

    Contour near = make({{M, 0, 0}, {L, 10, 0}, {L, 0.5, -0.5}}, true);
    EXPECT_FALSE(near.autoClose(0));
    EXPECT_TRUE(near.open);
    EXPECT_TRUE(near.autoClose(0.5));

    Contour closed = make({{M, 0, 0}, {L, 0, 0}});
    EXPECT_FALSE(closed.autoClose(1));
    Contour single = make({{M, 0, 0}}, true);
    EXPECT_FALSE(single.autoClose(1));
}

TEST(ContourQueries, ResetFlagsClearsOpenAndCarriedValue)
{
    Contour c(true);
    c.contourValue = 42;
    c.resetFlags();
    EXPECT_FALSE(c.open);
    EXPECT_EQ(c.contourValue, 0u);
}

TEST(ContourQueries, FindStartNodePrefersStraightEndNearLowerLeft)
{
    // Box corner (0,0). The node (0,0) ends a curve; (10,0) ends a line.
    Contour c = make({{M, 50, 50}, {C, 40, 0}, {C, 5, 0}, {L, 0, 0}, {L, 10, 0}, {L, 60, 50}});
    EXPECT_EQ(c.findStartNode(), at(c, 4));

    // Only curve ends: the nearest on-curve node.
    Contour curves = make({{M, 50, 50}, {C, 40, 0}, {C, 5, 0}, {L, 0, 0}, {C, 20, 50}, {C, 40, 60}});
    EXPECT_EQ(curves.findStartNode(), at(curves, 3));

    // No on-curve node after the first: the first.
    Contour lone = make({{M, 50, 50}, {O, 0, 0}, {O, 100, 0}});
    EXPECT_EQ(lone.findStartNode(), at(lone, 0));

    Contour one = make({{M, 0, 0}});
    EXPECT_EQ(one.findStartNode(), nullptr);
}

TEST(ContourQueries, SetStartNodeRotates)
{
    Contour c = make({{M, 0, 0}, {L, 10, 0}, {C, 12, 5}, {C, 12, 8}, {L, 10, 10}, {L, 0, 10}});
    EXPECT_FALSE(c.setStartNode(at(c, 0), false)); // already first
    EXPECT_FALSE(c.setStartNode(at(c, 2), false)); // a control point
    EXPECT_EQ(describe(c), "M0,0 L10,0 C12,5 C12,8 L10,10 L0,10 ");

    ASSERT_TRUE(c.setStartNode(at(c, 4), false));
    EXPECT_EQ(describe(c), "M10,10 L0,10 L0,0 L10,0 C12,5 C12,8 ");

    Contour open = make({{M, 0, 0}, {L, 10, 0}, {L, 0, 10}}, true);
    EXPECT_FALSE(open.setStartNode(at(open, 1), false));

    Contour other = make({{M, 0, 0}, {L, 10, 0}});
    Contour c2 = make({{M, 0, 0}, {L, 10, 0}, {L, 5, 5}});
    EXPECT_FALSE(c2.setStartNode(at(other, 1), false)); // not a node of this contour
}

TEST(ContourQueries, SetStartNodeDropsClosingDuplicate)
{
    Contour c = make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 0}});
    EXPECT_FALSE(c.setStartNode(at(c, 3), true)); // the duplicate itself
    EXPECT_EQ(c.nodes.size(), 4u);

    ASSERT_TRUE(c.setStartNode(at(c, 2), true));
    EXPECT_EQ(describe(c), "M10,10 L0,0 L10,0 ");

    Contour kept = make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 0}});
    ASSERT_TRUE(kept.setStartNode(at(kept, 2), false));
    EXPECT_EQ(describe(kept), "M10,10 L0,0 L0,0 L10,0 ");
}

TEST(ContourQueries, NodeLookupsAndCounts)
{
    Contour c = make({{M, 0, 0}, {C, 1, 1}, {C, 2, 2}, {L, 3, 3}, {O, 4, 4}, {L, 5, 5}});
    EXPECT_EQ(c.onCurveNodeAt(0), at(c, 0));
    EXPECT_EQ(c.onCurveNodeAt(2), at(c, 5));
    EXPECT_EQ(c.onCurveNodeAt(3), nullptr);
    EXPECT_TRUE(c.containsOffPoint());
    EXPECT_TRUE(c.containsCurvePoint());
    EXPECT_EQ(c.countExceptCurvePoints(), 4);
    EXPECT_FALSE(make({{M, 0, 0}, {L, 1, 1}}).containsOffPoint());
    EXPECT_FALSE(make({{M, 0, 0}, {O, 1, 1}}).containsCurvePoint());

    // The counter runs on across contours.
    Contour next = make({{M, 9, 9}, {L, 8, 8}});
    int counter = 0;
    EXPECT_EQ(c.nodeAt(counter, 7), nullptr);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(next.nodeAt(counter, 7), at(next, 1));
    counter = 0;
    EXPECT_EQ(c.nodeAt(counter, 0), at(c, 0));
}

TEST(ContourQueries, MidPointIsMeanOfAllNodes)
{
    EXPECT_EQ(make({{M, 0, 0}, {C, 10, 0}, {C, 10, 10}, {L, 0, 30}}).midPoint(), Point(5, 10));
    EXPECT_EQ(Contour().midPoint(), Point(0, 0));
}

TEST(ContourQueries, IsEqualWithinSumOfDifferences)
{
    const Contour a = make({{M, 0, 0}, {L, 10, 0}, {C, 10, 5}});
    struct Case {
        Contour other;
        bool equal;
    } cases[] = {
        {make({{M, 0, 0}, {L, 10.000004, 0.000004}, {C, 10, 5}}), true},
        {make({{M, 0, 0}, {L, 10.000006, 0.000006}, {C, 10, 5}}), false},
        {make({{M, 0, 0}, {L, 10, 0}, {O, 10, 5}}), false},
        {make({{M, 0, 0}, {L, 10, 0}, {C, 10, 5}}, true), false},
        {make({{M, 0, 0}, {L, 10, 0}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.isEqual(c.other), c.equal) << describe(c.other);
}

TEST(ContourQueries, NodeWiseArithmeticUpToShorterContour)
{
    Contour a = make({{M, 10, 10}, {C, 20, 20}, {L, 30, 30}}, true);
    at(a, 1)->name = "handle";
    at(a, 1)->smooth = true;
    const Contour b = make({{M, 1, 2}, {L, 3, 4}});

    const Contour sum = a + b;
    EXPECT_TRUE(sum.open);
    EXPECT_EQ(describe(sum), "M11,12 C23,24 ");
    EXPECT_EQ(sum.nodes.back().name, "handle");
    EXPECT_TRUE(sum.nodes.back().smooth);
    EXPECT_EQ(describe(a - b), "M9,8 C17,16 ");

    a += b;
    EXPECT_EQ(describe(a), "M11,12 C23,24 L30,30 ");
    a -= b;
    a -= b;
    EXPECT_EQ(describe(a), "M9,8 C17,16 L30,30 ");
}

TEST(ContourQueries, NodeAndValueOperators)
{
    Node n(Node::Curve, Point(5, 6), true);
    n.name = "c";
    n.flags = Node::G2;
    const Node other(Node::Move, Point(1, 2));
    const Node plus = n + other;
    EXPECT_EQ(plus.point, Point(6, 8));
    EXPECT_EQ(plus.type, Node::Curve);
    EXPECT_TRUE(plus.smooth);
    EXPECT_EQ(plus.name, "c");
    EXPECT_EQ(plus.flags, Node::G2);
    EXPECT_EQ((n - other).point, Point(4, 4));

    OtValue v(10);
    v.point_index = 3;
    v.deviceTable = {1, 2};
    const OtValue moved = v + 2.5;
    EXPECT_DOUBLE_EQ(moved.coordinate, 12.5);
    EXPECT_TRUE(moved.deviceTable.empty());
    EXPECT_DOUBLE_EQ((v - 4).coordinate, 6);
    EXPECT_TRUE((v - 4).deviceTable.empty());
}
