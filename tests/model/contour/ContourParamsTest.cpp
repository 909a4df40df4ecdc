// The closed parameter and the mapping of caller ranges onto the contour
// parameter.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Unit square whose top-left corner (smallest x, largest y) is node `corner`.
bxContour squareWithCornerAt(int corner, bool closed)
{
    const QPointF ring[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    QList<bxNode> nodes;
    for (int i = 0; i < 4; ++i)
        nodes.append(bxNode::create(ring[(i + 4 - corner) % 4], kOn));
    return bxContour::create(nodes, closed);
}

TEST(ContourParams, ClosedT0StartsAtTheTopLeftCorner)
{
    for (int corner = 0; corner < 4; ++corner) {
        bxContour c = squareWithCornerAt(corner, true);
        c.setParamsClosed(true);
        EXPECT_TRUE(c.paramsClosed());
        EXPECT_DOUBLE_EQ(c.closedT0(), corner) << corner;
        EXPECT_DOUBLE_EQ(c.closedT1(), 4 + corner);
        EXPECT_DOUBLE_EQ(c.convertTtoCl(3.5), 3.5 - corner);  // no wrapping
        EXPECT_DOUBLE_EQ(c.convertClToT(0), corner);
    }
    bxContour open = squareWithCornerAt(2, false);
    open.contourImpl()->closedT0 = 5;
    open.setParamsClosed(true);
    EXPECT_EQ(open.closedT0(), 0);
    bxContour empty = bxContour::create();
    empty.setClosed(true, false);
    empty.contourImpl()->closedT0 = 1.5;
    empty.setParamsClosed(true);
    EXPECT_EQ(empty.closedT0(), 1.5);  // nothing to sample: left as it was
}

TEST(ContourParams, ClosedT0KeepsTheFirstOfEquallyNearSamples)
{
    // The top-left corner is there twice (nodes 1 and 2): the earlier wins.
    bxContour c = contourOf({{1, 1, kOn}, {0, 1, kOn}, {0, 1, kOn}, {0, 0, kOn}, {1, 0, kOn}}, true);
    c.setParamsClosed(true);
    EXPECT_DOUBLE_EQ(c.closedT0(), 1);
}

TEST(ContourParams, RefreshAfterAChangeMovesClosedT0)
{
    bxContour c = squareWithCornerAt(1, true);
    c.setParamsClosed(true);
    ASSERT_DOUBLE_EQ(c.closedT0(), 1);
    // Node 3 becomes the top-left corner.
    bxNode(c.at(3)).setPosition(QPointF(-1, 2));
    c.changed();
    bxChangesController::instance()->flushChanges();
    EXPECT_DOUBLE_EQ(c.closedT0(), 3);

    c.setParamsClosed(false);
    bxNode(c.at(0)).setPosition(QPointF(-5, 5));
    c.changed();
    bxChangesController::instance()->flushChanges();
    EXPECT_DOUBLE_EQ(c.closedT0(), 3);  // only followed while the flag is set
}

TEST(ContourParams, ParamRangeAndMapping)
{
    const bxContour closed = squareWithCornerAt(0, true);
    const bxContour open = squareWithCornerAt(0, false);
    EXPECT_EQ(closed.paramT0(), 0);
    EXPECT_EQ(closed.paramT1(), 4);
    EXPECT_EQ(open.paramT1(), 3);
    EXPECT_EQ(bxContour().paramT1(), 0);

    EXPECT_DOUBLE_EQ(closed.mapParamT(5, 0, 10), 2);
    EXPECT_DOUBLE_EQ(closed.mapParamT(15, 10, 20), 2);
    EXPECT_DOUBLE_EQ(closed.mapParamT(0, 10, 0), 4);  // a reversed range
    EXPECT_EQ(closed.mapParamT(3, 7, 7), 0);          // empty range: no division by zero
    EXPECT_EQ(bxContour().mapParamT(1, 0, 2), 0);

    bxContour shifted = squareWithCornerAt(2, true);
    shifted.setParamsClosed(true);
    EXPECT_DOUBLE_EQ(shifted.convertExToCl(3.5), 1.5);
}

TEST(ContourParams, SegmentByOrdinalAndTangents)
{
    const bxContour square = contourOf({{0, 0, kOn}, {1, 0, kOn}, {1, 1, kOn}, {0, 1, kOn}}, true);
    CurveEx seg;
    ASSERT_TRUE(square.segment(1.9, seg));
    EXPECT_EQ(seg.countPoints, 2);
    EXPECT_EQ(seg.points[0], QPointF(1, 0));
    EXPECT_EQ(seg.points[1], QPointF(1, 1));
    EXPECT_FALSE(square.segment(4, seg));
    EXPECT_FALSE(square.segment(-0.5, seg));
    EXPECT_FALSE(square.segment(std::nan(""), seg));
    EXPECT_FALSE(bxContour::create().segment(0, seg));
    EXPECT_EQ(square.segments().size(), 4);
    EXPECT_EQ(squareWithCornerAt(1, false).segments().size(), 3);

    bool found = false;
    EXPECT_NEAR(square.tangent(1.5, &found), 1.5707963267948966, 1e-12);  // up the right side
    EXPECT_TRUE(found);
    EXPECT_NEAR(square.normalAt(0.5), 1.5707963267948966, 1e-12);  // bottom side runs along +x
    EXPECT_NEAR(square.tangent(3.5), -1.5707963267948966, 1e-12);   // down the left side
    bxContour::create().tangent(0, &found);
    EXPECT_FALSE(found);
}

} // namespace
