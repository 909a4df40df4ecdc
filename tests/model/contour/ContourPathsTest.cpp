// Paths, boxes and containment of a contour.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourPaths.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxNode at(double x, double y, int type = kOn) { return bxNode::create(QPointF(x, y), type); }

TEST(ContourPaths, WholePathClosesOnlyClosedContours)
{
    const QList<bxNode> square{at(0, 0), at(100, 0), at(100, 100), at(0, 100)};
    const QPainterPath closed = buildContourPath(square, true);
    const QPainterPath open = buildContourPath(square, false);
    ASSERT_EQ(open.elementCount(), 4);  // move and three lines
    ASSERT_EQ(closed.elementCount(), 5);  // and the closing segment back to the start
    EXPECT_EQ(QPointF(closed.elementAt(4)), QPointF(0, 0));
    EXPECT_TRUE(buildContourPath({at(5, 5)}, false).isEmpty());

    const bxContour c = bxContour::create(square, true);
    EXPECT_TRUE(c.pointInside(QPointF(50, 50)));
    EXPECT_FALSE(c.pointInside(QPointF(150, 50)));
}

TEST(ContourPaths, SelectionPathsAlternate)
{
    // Node 3 alone unselected: segments S S U U S.
    QList<bxNode> nodes{at(0, 0), at(10, 0), at(20, 0), at(30, 0), at(40, 0), at(50, 0)};
    for (int i : {0, 1, 2, 4, 5})
        nodes[i].setSelected(true);
    QPainterPath selected, unselected;
    buildSelectionPaths(nodes, false, selected, unselected);
    ASSERT_EQ(selected.elementCount(), 5);  // 0-1-2, then a new run 4-5
    EXPECT_TRUE(selected.elementAt(0).isMoveTo());
    EXPECT_TRUE(selected.elementAt(3).isMoveTo());
    EXPECT_EQ(QPointF(selected.elementAt(3)), QPointF(40, 0));
    ASSERT_EQ(unselected.elementCount(), 3);  // 2-3-4
    EXPECT_TRUE(unselected.elementAt(0).isMoveTo());
    EXPECT_EQ(QPointF(unselected.elementAt(0)), QPointF(20, 0));
}

TEST(ContourPaths, BoxesAndSelectionPathsOfTheHandle)
{
    bxContour c = bxContour::create({at(0, 0), at(0, 10, kCurve), at(10, 10, kCurve), at(10, 0)}, false);
    EXPECT_DOUBLE_EQ(c.boundingBox().bottom(), 10);
    EXPECT_DOUBLE_EQ(c.boundingBox(QTransform()).bottom(), 7.5);
    EXPECT_TRUE(c.getSelectedBoundingBox().isNull());
    c.at(1).setSelected(true);
    EXPECT_EQ(c.getSelectedBoundingBox().topLeft(), QPointF(0, 10));

    c.setSelectedNodes(true);
    EXPECT_FALSE(c.selectedPath().isEmpty());
    EXPECT_TRUE(c.unselectedPath().isEmpty());
    // After a change the paths are rebuilt, not left empty.
    c.contourImpl()->changed();
    EXPECT_FALSE(c.selectedPath().isEmpty());
}

TEST(ContourPaths, NodeInfos)
{
    QList<bxNodeInfo> infos;
    bxContour repeated = bxContour::create({at(0, 0), at(10, 0), at(10, 10), at(0, 10), at(0, 0)}, true);
    EXPECT_TRUE(collectContourNodeInfos(repeated, QTransform(), infos));
    EXPECT_EQ(infos.size(), 4);
    infos.clear();
    bxContour open = bxContour::create({at(0, 0), at(10, 0), at(10, 10), at(0, 10), at(0, 0)}, false);
    collectContourNodeInfos(open, QTransform(), infos);
    EXPECT_EQ(infos.size(), 5);
    EXPECT_EQ(infos.first().node(), open.at(0));
}

} // namespace
