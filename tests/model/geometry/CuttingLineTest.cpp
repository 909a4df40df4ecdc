// The knife's line: model-space line under a view transform, crossings with
// a segment, and the crossings mapped back into the view.

#include "model/geometry/CuttingLine.h"

#include <gtest/gtest.h>

TEST(CuttingLine, ModelLineFollowsTheViewTransform)
{
    CuttingLine knife;
    knife.viewLine = QLineF(20, 200, 420, 200);
    const QTransform view = QTransform::fromScale(2, 2).translate(10, 0);  // model -> view
    EXPECT_DOUBLE_EQ(knife.setTransform(view), 200);
    EXPECT_EQ(knife.curve.countPoints, 2);
    EXPECT_EQ(knife.curve.leftIdx, 0);
    EXPECT_EQ(knife.curve.points[0], QPointF(0, 100));
    EXPECT_EQ(knife.curve.points[1], QPointF(200, 100));
    // Horizontal: widened above and below, from the line just built.
    EXPECT_EQ(knife.rect, QRectF(0, 99.99, 200, 0.02));

    knife.viewLine = QLineF(30, 0, 30, 50);
    knife.setTransform(view);
    EXPECT_EQ(knife.rect, QRectF(4.99, 0, 0.02, 25));

    knife.viewLine = QLineF(0, 0, 10, 10);
    EXPECT_EQ(knife.setTransform(QTransform(0, 0, 0, 0, 0, 0)), 0);  // no inverse
    EXPECT_FALSE(knife.intersect(CurveEx(QPointF(0, 10), QPointF(10, 0))));
}

TEST(CuttingLine, IntersectReplacesItsListsAndMapsBack)
{
    CuttingLine knife;
    knife.viewLine = QLineF(0, 100, 400, 100);
    knife.setTransform(QTransform::fromScale(2, 2));  // model line y = 50, x 0 ... 200
    const CurveEx cubic(QPointF(0, 0), QPointF(0, 100), QPointF(100, 100), QPointF(100, 0));
    CurveEx segment = cubic;
    segment.leftIdx = 4;
    ASSERT_TRUE(knife.intersect(segment));
    ASSERT_EQ(knife.crossings.size(), 2);
    ASSERT_EQ(knife.segmentParams.size(), 2);
    ASSERT_EQ(knife.lineParams.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(knife.crossings.at(i).y(), 50, 1);
        EXPECT_GT(knife.segmentParams.at(i), 4);  // node-index parameters of the segment
        EXPECT_LT(knife.segmentParams.at(i), 5);
        EXPECT_NEAR(knife.lineParams.at(i), knife.crossings.at(i).x() / 200, 0.01);
    }
    QList<QPointF> view;
    knife.mappedCrossings(view);
    ASSERT_EQ(view.size(), 2);
    EXPECT_EQ(view.at(0), knife.crossings.at(0) * 2);

    // A segment the line misses empties the lists.
    EXPECT_FALSE(knife.intersect(CurveEx(QPointF(0, 200), QPointF(100, 300))));
    EXPECT_TRUE(knife.crossings.isEmpty());
    EXPECT_TRUE(knife.lineParams.isEmpty());
    EXPECT_TRUE(knife.segmentParams.isEmpty());
}
