// Editing the node list through the contour handle, with indices and nodes
// that come from scripts checked before use.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

bxContour row(int n, bool closed)
{
    QList<bxNode> nodes;
    for (int i = 0; i < n; ++i)
        nodes.append(bxNode::create(QPointF(i, 0), kOn));
    return bxContour::create(nodes, closed);
}

QList<double> xs(const bxContour& c)
{
    QList<double> out;
    for (const bxNode& node : c.nodes())
        out.append(node.x());
    return out;
}

void expectNumbered(const bxContour& c)
{
    for (int i = 0; i < c.nodesCount(); ++i) {
        EXPECT_EQ(c.at(i).index(), i);
        EXPECT_EQ(c.at(i).contour(), c);
    }
}

TEST(ContourEditing, RemoveNodesChecksItsRange)
{
    struct Case { int index, count; bool ok; QList<double> left; };
    const Case cases[] = {
        {1, 2, true, {0, 3, 4}},
        {3, 2, true, {0, 1, 2}},
        {0, 0, true, {0, 1, 2, 3, 4}},
        {4, 2, false, {0, 1, 2, 3, 4}},   // runs past the end
        {-1, 1, false, {0, 1, 2, 3, 4}},
        {5, 0, true, {0, 1, 2, 3, 4}},
        {6, 0, false, {0, 1, 2, 3, 4}},
        {1, -1, false, {0, 1, 2, 3, 4}},
        {2, 2147483647, false, {0, 1, 2, 3, 4}},  // no overflow in index + count
    };
    for (const Case& k : cases) {
        bxContour c = row(5, false);
        const bxNode second = c.at(1);
        EXPECT_EQ(c.removeNodes(k.index, k.count), k.ok) << k.index << " " << k.count;
        EXPECT_EQ(xs(c), k.left) << k.index << " " << k.count;
        expectNumbered(c);
        if (k.ok && k.index == 1 && k.count > 0)
            EXPECT_TRUE(second.contour().isNull());
    }
}

TEST(ContourEditing, TakeAndDropOnEmptyListsDoNothing)
{
    bxContour empty = bxContour::create();
    EXPECT_TRUE(empty.takeFirstNode().isNull());
    EXPECT_TRUE(empty.takeLastNode().isNull());
    empty.dropFirstNode();
    empty.dropLastNode();
    empty.removeLast();
    EXPECT_EQ(empty.nodesCount(), 0);
    EXPECT_TRUE(bxContour().takeFirstNode().isNull());

    bxContour c = row(3, false);
    const bxNode first = c.takeFirstNode();
    EXPECT_EQ(first.x(), 0);
    EXPECT_EQ(first.contour(), c);  // no relinking
    c.dropLastNode();
    EXPECT_EQ(xs(c), (QList<double>{1}));
    EXPECT_EQ(c.first().index(), 1);  // no renumbering
}

TEST(ContourEditing, ReplaceNeedsTheOldNodeInTheList)
{
    bxContour c = row(3, false);
    const bxNode stranger = bxNode::create(QPointF(9, 9), kOn);
    const bxNode fresh = bxNode::create(QPointF(5, 5), kOn);
    EXPECT_FALSE(c.replace(stranger, fresh));
    EXPECT_FALSE(c.replace(bxNode(), fresh));
    EXPECT_FALSE(c.replace(c.at(1), bxNode()));
    EXPECT_EQ(xs(c), (QList<double>{0, 1, 2}));
    EXPECT_TRUE(fresh.contour().isNull());

    const bxNode old = c.at(1);
    EXPECT_TRUE(c.replace(old, fresh));
    EXPECT_EQ(c.at(1), fresh);
    EXPECT_EQ(fresh.contour(), c);
    EXPECT_TRUE(old.contour().isNull());
}

TEST(ContourEditing, StartPointRotatesClosedContoursOnly)
{
    struct Case { bool closed; int index; int firstType; bool ok; };
    const Case cases[] = {
        {true, 3, kOn, true}, {true, 0, kOn, false}, {false, 3, kOn, false},
        {true, 5, kOn, false}, {true, -1, kOn, false}, {true, 3, kCurve, false},
    };
    for (const Case& k : cases) {
        bxContour c = row(5, k.closed);
        bxNode(c.at(3)).setType(k.firstType);
        EXPECT_EQ(c.setStartPoint(k.index), k.ok) << k.closed << " " << k.index;
        const QList<double> expected = k.ok ? QList<double>{3, 4, 0, 1, 2} : QList<double>{0, 1, 2, 3, 4};
        EXPECT_EQ(xs(c), expected);
        expectNumbered(c);
    }
    EXPECT_FALSE(bxContour::create().setStartPoint(1));
}

TEST(ContourEditing, ReplaceNodesInsertsMovedCopies)
{
    bxContour c = row(4, false);
    bxNode(c.at(0)).setSelected(true);
    const QList<bxNode> given{bxNode::create(QPointF(10, 10), kOn), bxNode::create(QPointF(11, 10), kOn)};
    QPointF offset;
    c.replaceNodes(offset, 1, 2, given, true, true);
    EXPECT_EQ(offset, QPointF(-9, -10));  // node 1 minus the first given node
    EXPECT_EQ(c.polygon(), QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)}));
    EXPECT_EQ(c.selection(), (QList<bool>{false, true, true, false}));
    EXPECT_NE(c.at(1), given.first());
    expectNumbered(c);

    // A removal range outside the list removes nothing; the copies still go in.
    bxContour d = row(2, false);
    d.replaceNodes(offset, 5, 3, given, false, false, QPointF(1, 1));
    EXPECT_EQ(offset, QPointF(1, 1));
    EXPECT_EQ(xs(d), (QList<double>{0, 1, 11, 12}));
    bxChangesController::instance()->flushChanges();
}

TEST(ContourEditing, RemoveNodesBetweenWrapsOverTheEnd)
{
    bxContour c = row(6, true);
    c.removeNodesBetween(c.at(3), c.at(1));
    EXPECT_EQ(xs(c), (QList<double>{1, 2, 3}));
    bxContour d = row(6, false);
    d.removeNodesBetween(d.at(1), d.at(4));
    EXPECT_EQ(xs(d), (QList<double>{0, 1, 4, 5}));
    d.removeNodesBetween(d.at(0), bxNode::create());  // absent: nothing
    EXPECT_EQ(d.nodesCount(), 4);
}

TEST(ContourEditing, TakeNodesClearsAndOpens)
{
    bxContour c = row(3, true);
    const QList<bxNode> taken = c.takeNodes();
    EXPECT_EQ(taken.size(), 3);
    EXPECT_EQ(c.nodesCount(), 0);
    EXPECT_FALSE(c.closed());
    for (const bxNode& node : taken)
        EXPECT_TRUE(node.contour().isNull());
}

TEST(ContourEditing, MoveAndRoundNodes)
{
    bxContour c = contourOf({{0.5, 0, kOn}, {-1.5, 2.25, kOn}}, false);
    c.move(QPointF(1, 1));
    EXPECT_EQ(c.polygon(), QPolygonF(QVector<QPointF>{QPointF(1.5, 1), QPointF(-0.5, 3.25)}));
    c.roundNodes();  // half away from zero, whatever the preference
    EXPECT_EQ(c.polygon(), QPolygonF(QVector<QPointF>{QPointF(2, 1), QPointF(-1, 3)}));

    bxContour more = bxContour::create();
    more.appendNodes({bxNode::create(QPointF(1, 1), kOn), bxNode(), bxNode::create(QPointF(2, 2), kOn)});
    EXPECT_EQ(more.nodesCount(), 2);
    expectNumbered(more);
}

} // namespace
