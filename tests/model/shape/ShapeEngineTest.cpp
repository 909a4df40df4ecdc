#include "model/shape/Shape.h"

#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include "engine/model/outline/Shape.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeEngine, StyleTravelsBothWaysWithJoinAndCap)
{
    struct Case {
        Qt::PenJoinStyle join;
        Qt::PenCapStyle cap;
        int joinCode;
        int capCode;
    };
    const Case cases[] = {
        {Qt::BevelJoin, Qt::FlatCap, 0, 0},
        {Qt::RoundJoin, Qt::SquareCap, 1, 1},
        {Qt::MiterJoin, Qt::RoundCap, 2, 2},
    };
    for (const Case& c : cases) {
        bxShape shape = bxShape::create();
        shape.addContour(square(0, 0, 10));
        shape.setPen(QPen(QBrush(QColor(255, 0, 0)), 4, Qt::SolidLine, c.cap, c.join));
        shape.setBrush(QBrush(QColor(0, 0, 255, 128)));
        shape.setOpacity(0.25);
        shape.setContentLocked(true);
        shape.setTransform(QTransform(1, 0, 0.5, 1, 10, 20));

        sx::Shape out;
        shape.convertToSxShape(out);
        EXPECT_EQ(out.join_type, c.joinCode);
        EXPECT_EQ(out.cap_type, c.capCode);
        EXPECT_EQ(out.pen.kind, sx::Brush::Solid);
        EXPECT_EQ(out.pen.size.x, 4.0);
        EXPECT_EQ(out.body.solid.b, 1.0);
        EXPECT_EQ(out.opacity, 0.25);
        EXPECT_TRUE(out.shapeFlag);
        EXPECT_EQ(out.matrix.yxScale, 0.5);
        EXPECT_EQ(out.matrix.yOffset, 20.0);
        ASSERT_EQ(out.contours.size(), 1u);
        EXPECT_EQ(out.contours.front().nodes.size(), 4u);
        EXPECT_EQ(out.contours.front().nodes.front().type, sx::Node::Move);

        bxShape back = bxShape::create(out);
        EXPECT_EQ(back.pen().joinStyle(), c.join);
        EXPECT_EQ(back.pen().capStyle(), c.cap);
        EXPECT_EQ(back.pen().widthF(), 4.0);
        EXPECT_EQ(back.pen().color(), QColor(255, 0, 0));
        EXPECT_EQ(back.brush().color().alpha(), 128);
        EXPECT_EQ(back.opacity(), 0.25);
        EXPECT_TRUE(back.contentLocked());
        EXPECT_EQ(back.transform(), shape.transform());
        EXPECT_TRUE(back.shapeData().isEqualTo(shape.shapeData(), 0));
        shape.release();
        back.release();
    }
}

TEST(ShapeEngine, NoStrokeAndImages)
{
    bxShape shape = bxShape::create();
    shape.setPen(QPen(QBrush(Qt::transparent), 3));
    sx::Shape out;
    shape.convertToSxShape(out);
    EXPECT_EQ(out.pen.kind, sx::Brush::Empty);
    bxShape back = bxShape::create(out);
    EXPECT_EQ(back.pen().style(), Qt::NoPen);

    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    bxShape picture = bxShape::create(image);
    sx::Shape pictured;
    picture.convertToSxShape(pictured);
    ASSERT_FALSE(pictured.picture.isEmpty());
    EXPECT_EQ(pictured.picture.width, 3);
    EXPECT_EQ(pictured.picture.data[0], 10);  // red first: swapped from Qt's order
    bxShape again = bxShape::create(pictured);
    EXPECT_EQ(again.shapeType(), ShapeImage);
    EXPECT_EQ(again.image().pixelColor(2, 1), QColor(10, 20, 30));

    // Excluded shapes add no contours to an engine shape.
    shape.addContour(square(0, 0, 1));
    shape.setExcluded(true);
    sx::Shape copy;
    shape.copyToSxShape(copy);
    EXPECT_TRUE(copy.contours.empty());
    shape.setExcluded(false);
    shape.setTransform(QTransform::fromTranslate(5, 0));
    shape.copyToSxShape(copy);
    ASSERT_EQ(copy.contours.size(), 1u);
    EXPECT_EQ(copy.contours.front().nodes.front().point.x, 5.0);
    for (bxShape* s : {&shape, &back, &picture, &again})
        s->release();
}

} // namespace
