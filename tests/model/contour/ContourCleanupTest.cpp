// Bulk node-list edits: redundant nodes removed (line joints and cubics
// that merge back), appending without doubling the joint, safe insertion.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

bxNode on(double x, double y) { return bxNode::create(QPointF(x, y), kOn); }
bxNode curve(double x, double y) { return bxNode::create(QPointF(x, y), kCurve); }

TEST(ContourCleanup, RedundantLineNodes)
{
    bxContour c = bxContour::create({on(0, 0), on(50, 0), on(100, 0)}, false);
    EXPECT_TRUE(c.contourImpl()->removeRedundantNodes(0.5, false));
    ASSERT_EQ(c.nodesCount(), 2);
    EXPECT_EQ(c.at(1).position(), QPointF(100, 0));

    bxContour named = bxContour::create({on(0, 0), on(50, 0), on(100, 0)}, false);
    named.at(1).setName(QStringLiteral("mid"));
    EXPECT_FALSE(named.contourImpl()->removeRedundantNodes(0.5, true));
    EXPECT_EQ(named.nodesCount(), 3);

    // A spike back along the line is part of the outline.
    bxContour spike = bxContour::create({on(0, 0), on(150, 0), on(100, 0)}, false);
    EXPECT_FALSE(spike.contourImpl()->removeRedundantNodes(0.5, false));
    EXPECT_EQ(spike.nodesCount(), 3);
}

// A monotone cubic from (0,0) to (100,100), closed by a line back.
bxContour monotoneCubic()
{
    return bxContour::create({on(0, 0), curve(30, 10), curve(70, 40), on(100, 100)}, true);
}

// One cubic again, with the given ends, following the original curve
// within the merge tolerance.
QPointF bezier(const QPointF p[4], double t)
{
    const double u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

void expectMergedCubic(const bxContour& c, int startIndex)
{
    ASSERT_EQ(c.nodesCount(), 4);
    const int types[4] = {kOn, kCurve, kCurve, kOn};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.at((startIndex + i) % 4).type(), types[i]) << i;
    EXPECT_EQ(c.at(startIndex).position(), QPointF(0, 0));
    EXPECT_EQ(c.at((startIndex + 3) % 4).position(), QPointF(100, 100));
    QPointF mergedPoints[4];
    for (int i = 0; i < 4; ++i)
        mergedPoints[i] = c.at((startIndex + i) % 4).position();
    const QPointF originalPoints[4] = {{0, 0}, {30, 10}, {70, 40}, {100, 100}};
    for (double t = 0; t <= 1.0; t += 0.125) {
        const QPointF merged = bezier(mergedPoints, t);
        double nearest = 1e9;
        for (double u = 0; u <= 1.0; u += 0.001) {
            const QPointF d = bezier(originalPoints, u) - merged;
            nearest = std::min(nearest, std::hypot(d.x(), d.y()));
        }
        EXPECT_LT(nearest, 0.6) << t;
    }
}

TEST(ContourCleanup, SplitCubicMergesBack)
{
    bxContour c = monotoneCubic();
    ASSERT_FALSE(c.insertNodeTo(0.5).isNull());
    ASSERT_EQ(c.nodesCount(), 7);
    EXPECT_TRUE(c.contourImpl()->removeRedundantNodes(0.5, false));
    expectMergedCubic(c, 0);

    // The same with the split node first: its handles wrap over the list
    // ends, and exactly the three nodes around it go.
    bxContour wrapped = monotoneCubic();
    ASSERT_FALSE(wrapped.insertNodeTo(0.5).isNull());
    ASSERT_TRUE(wrapped.setStartPoint(3));
    EXPECT_TRUE(wrapped.contourImpl()->removeRedundantNodes(0.5, false));
    expectMergedCubic(wrapped, 2);
}

TEST(ContourCleanup, FastAppendSkipsTheJoint)
{
    bxContour c = bxContour::create({on(0, 0), on(10, 10)}, false);
    c.contourImpl()->fastAppend({on(10, 10), on(20, 20)});
    ASSERT_EQ(c.nodesCount(), 3);
    EXPECT_EQ(c.at(2).position(), QPointF(20, 20));
    EXPECT_EQ(c.at(2).index(), 2);
    EXPECT_EQ(c.at(2).contour(), c);
}

TEST(ContourCleanup, SafeInsertion)
{
    bxContour c = bxContour::create({on(0, 0), on(100, 0), on(200, 0)}, false);
    const bxNode start = c.at(1);
    EXPECT_EQ(c.insertSafeNodeTo(1.02, 5), start);  // 2 units from it
    EXPECT_EQ(c.nodesCount(), 3);
    const bxNode added = c.insertSafeNodeTo(1.5, 5);
    EXPECT_EQ(c.nodesCount(), 4);
    EXPECT_EQ(added.position(), QPointF(150, 0));
    EXPECT_TRUE(bxContour::create().insertSafeNodeTo(0.5, 5).isNull());
}

} // namespace
