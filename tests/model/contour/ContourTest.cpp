#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"

#include <gtest/gtest.h>

namespace {

bxContour make(const QList<QPointF>& points, bool closed, int type = bxNode::On)
{
    QList<bxNode> nodes;
    for (const QPointF& p : points)
        nodes.append(bxNode::create(p, type));
    return bxContour::create(nodes, closed);
}

TEST(Contour, KindAndFactory)
{
    bxObject object;
    ASSERT_TRUE(bxObject::createObject(47, object));
    EXPECT_EQ(object.impl()->tag(), "contour");
    const bxContour c(object);
    EXPECT_EQ(c.nodesCount(), 0);
    EXPECT_FALSE(c.closed());
    EXPECT_TRUE(c.first().isNull());
    EXPECT_TRUE(bxContour().nodes().isEmpty());  // a null contour answers empty
    const bxContour wrongKind(bxNode::create());
    EXPECT_EQ(wrongKind.nodesCount(), 0);
    EXPECT_FALSE(wrongKind.closed());
}

TEST(Contour, NeighbourLookupWrapsOnlyWhenClosed)
{
    bxContour c = make({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    bxNode out;
    EXPECT_FALSE(c.getPrev(0, out, 7));
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(c.getNext(3, out, 7));
    QPointF p;
    EXPECT_FALSE(c.getPrev(-5, p, 7));
    c.setClosed(true, false);
    ASSERT_TRUE(c.getPrev(0, out, 7));
    EXPECT_EQ(out.position(), QPointF(3, 0));
    ASSERT_TRUE(c.getNext(3, p, 7));
    EXPECT_EQ(p, QPointF(0, 0));
    ASSERT_TRUE(c.getNext(6, p, 7));  // 7 mod 4
    EXPECT_EQ(p, QPointF(3, 0));
    EXPECT_FALSE(bxContour::create().getNext(0, out, 7));
    // at() wraps on open contours too.
    EXPECT_EQ(make({{0, 0}, {1, 0}}, false).at(-1).position(), QPointF(1, 0));
}

TEST(Contour, EditingRenumbersAndRelinks)
{
    bxContour c = make({{0, 0}, {1, 0}, {2, 0}}, false);
    const bxNode extra = bxNode::create(QPointF(5, 5), bxNode::On);
    c.insertNodes(1, extra);
    EXPECT_EQ(extra.index(), 1);
    EXPECT_EQ(extra.contour(), c);
    EXPECT_EQ(c.at(3).index(), 3);

    const bxNode gone = c.at(0);
    c.removeAt(0);
    EXPECT_TRUE(gone.contour().isNull());
    EXPECT_EQ(extra.index(), 0);
    c.removeAt(7);  // out of range: nothing
    c.removeOne(gone);
    EXPECT_EQ(c.nodesCount(), 3);
    c.removeLast();
    EXPECT_EQ(c.nodesCount(), 2);
    bxContour::create().removeLast();

    const bxNode kept = c.at(1);
    const bxNode dropped = c.at(0);
    c.setNodes({kept});
    EXPECT_EQ(kept.index(), 0);
    EXPECT_TRUE(dropped.contour().isNull());
    EXPECT_EQ(kept.contour(), c);
}

} // namespace
