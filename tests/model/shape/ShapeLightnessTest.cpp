#include "model/shape/Shape.h"

#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A zigzag of n On nodes: n - 1 segments open, n closed.
bxContour zigzag(int n, bool closed)
{
    QList<QPointF> points;
    for (int i = 0; i < n; ++i)
        points.append(QPointF(i, i % 2));
    return polygon(points, closed);
}

TEST(ShapeLightness, CountsSegmentsOfAllContours)
{
    bxShapeData data = bxShapeData::create();
    data.addContour(square(0, 0, 10));          // 4 segments
    data.addContour(zigzag(4, false));          // 3 segments
    data.addContour(zigzag(988, true));         // 988: 995 in all
    bxShape shape = bxShape::create(data);
    EXPECT_EQ(data.segments().size(), 995);
    EXPECT_TRUE(shape.isLightEnough());
    data.addContour(zigzag(4, true)); // 999
    EXPECT_EQ(data.segments().size(), 999);
    EXPECT_TRUE(shape.isLightEnough());
    data.addContour(zigzag(2, false)); // 1000
    EXPECT_EQ(data.segments().size(), 1000);
    EXPECT_FALSE(shape.isLightEnough());
}

TEST(ShapeLightness, NeedsLiveData)
{
    EXPECT_TRUE(bxShape::create(bxShapeData::create()).isLightEnough()); // no contours: 0 segments
    EXPECT_FALSE(bxShape::createWithoutData().isLightEnough());
    EXPECT_FALSE(bxShape().isLightEnough());
    bxShapeData data = bxShapeData::create();
    bxShape shape = bxShape::create(data);
    data.release();
    EXPECT_FALSE(shape.isLightEnough());
}

} // namespace
