// The nearest-node search and carrying names over by position.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxNode at(double x, double y, int type = kOn) { return bxNode::create(QPointF(x, y), type); }

TEST(ContourNearest, FindsTheStrictlyNearestOfTheWantedTypes)
{
    bxContour c = bxContour::create({at(0, 0), at(10, 0, kCurve), at(20, 0, kCurve), at(30, 0), at(-10, 0)}, true);
    bxNode found;
    double maxDist = 100;
    ASSERT_TRUE(c.findNearestNode(QPointF(5, 0), found, kOn, maxDist));  // ties keep the earlier node
    EXPECT_EQ(found, c.at(0));
    EXPECT_DOUBLE_EQ(maxDist, 5);

    // A handle counts only when its node is selected in a mask.
    maxDist = 100;
    ASSERT_TRUE(c.findNearestNode(QPointF(19, 0), found, kOn, maxDist));
    EXPECT_EQ(found, c.at(3));
    c.at(3).setProperty(QStringLiteral("_mask_selection"), 1);
    maxDist = 100;
    ASSERT_TRUE(c.findNearestNode(QPointF(19, 0), found, kOn, maxDist));
    EXPECT_EQ(found, c.at(2));

    double zero = 0;
    EXPECT_FALSE(c.findNearestNode(QPointF(0, 0), found, kOn, zero));
    EXPECT_FALSE(c.findNearestOnNode(QPointF(0.1, 0), found));
    EXPECT_TRUE(c.findNearestOnNode(QPointF(0.05, 0), found));
}

TEST(ContourNearest, RestoresNamesByPosition)
{
    bxContour c = bxContour::create({at(0, 0), at(100, 0), at(100, 100)}, true);
    c.at(0).setName(QStringLiteral("stale"));
    QList<bxNode> saved{at(99, 1), at(101, 99)};
    saved[0].setName(QStringLiteral("right"));
    saved[1].setName(QStringLiteral("top"));
    c.restoreNodeNames(saved, 5);
    EXPECT_EQ(c.at(0).name(), QString());
    EXPECT_EQ(c.at(1).name(), QStringLiteral("right"));
    EXPECT_EQ(c.at(2).name(), QStringLiteral("top"));
}

} // namespace
