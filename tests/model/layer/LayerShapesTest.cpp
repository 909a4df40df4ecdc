#include "engine/model/outline/Layer.h"
#include "engine/model/outline/Shape.h"
#include "model/contour/Contour.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxShape squareShape(double x, double y, double size)
{
    QList<bxNode> nodes;
    for (const QPointF& p : {QPointF(x, y), QPointF(x + size, y), QPointF(x + size, y + size), QPointF(x, y + size)})
        nodes.append(bxNode::create(p, bxNode::On));
    bxShape shape = bxShape::create();
    shape.addContour(bxContour::create(nodes, true));
    return shape;
}

TEST(LayerShapes, AddingNeedsShapeDataAndAddsASecondElementForARepeat)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    LayerImpl* d = layer.layerImpl();
    EXPECT_TRUE(d->addShape(bxShape()).isNull());
    EXPECT_TRUE(d->addShape(bxShape::createWithoutData()).isNull());
    EXPECT_TRUE(d->shapes().isEmpty());
    EXPECT_FALSE(d->hasBody());

    const bxShape shape = squareShape(0, 0, 10);
    EXPECT_EQ(d->addShape(shape), shape);
    EXPECT_EQ(shape.parent(), layer);
    const bxShape second = d->addShape(shape);
    ASSERT_TRUE(second.isValid());
    EXPECT_NE(second, shape);
    EXPECT_EQ(second.shapeData(), shape.shapeData());
    EXPECT_EQ(d->shapes().size(), 2);
    EXPECT_TRUE(d->hasBody());
}

TEST(LayerShapes, BoxesUniteTheElementsThroughTheirTransforms)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    EXPECT_TRUE(d->boundingBox().isNull());
    d->addShape(squareShape(0, 0, 10));
    bxShape moved = d->addShape(squareShape(0, 0, 10));
    moved.setTransform(QTransform::fromTranslate(100, 50));
    EXPECT_EQ(d->boundingBox(), QRectF(0, 0, 110, 60));

    // The layer transform applies after the elements', then the asked one.
    d->transform = QTransform::fromScale(2, 1);
    EXPECT_EQ(d->inkBox(QTransform::fromTranslate(0, 5)), QRectF(0, 5, 220, 60));
    EXPECT_EQ(d->inkBox(), QRectF(0, 0, 220, 60));
}

TEST(LayerShapes, EngineFormCarriesPropertiesAndDrawnElements)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Bold"));
    LayerImpl* d = layer.layerImpl();
    d->opacity = 0.5;
    d->isLocked = true;
    d->hasAdvanceWidth = true;
    d->advanceWidth = 640;
    d->transform = QTransform::fromTranslate(3, 4);
    bxShape placed = d->addShape(squareShape(0, 0, 10));
    placed.setTransform(QTransform::fromTranslate(7, 0));
    bxShape excluded = d->addShape(squareShape(0, 0, 20));
    excluded.setExcluded(true);

    sx::Layer out;
    d->fillSxData(out);
    EXPECT_EQ(out.name, "Bold");
    EXPECT_DOUBLE_EQ(out.opacity, 0.5);
    EXPECT_TRUE(out.locked);
    EXPECT_TRUE(out.visible);
    EXPECT_TRUE(out.hasWidth);
    EXPECT_DOUBLE_EQ(out.width, 640);
    EXPECT_FALSE(out.hasHeight);
    EXPECT_DOUBLE_EQ(out.matrix.xOffset, 3);
    EXPECT_DOUBLE_EQ(out.matrix.yOffset, 4);
    ASSERT_EQ(out.shapes.size(), 1u);  // the excluded element is not drawn
    EXPECT_DOUBLE_EQ(out.shapes.front().matrix.xOffset, 7);
    EXPECT_EQ(out.shapes.front().nodeCount(), 4u);
}

} // namespace

TEST(LayerShapes, EngineFormKeepsOneOutlineDirection)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    Releaser keep;
    for (bool clockwise : {false, true, false}) {
        bxShape s = bxShape::create();
        s.addContour(square(0, 0, 10, clockwise));
        keep(d->addShape(s));
    }
    // A mirrored placement turns the direction the engine sees.
    bxShape mirrored = bxShape::create();
    mirrored.addContour(square(0, 0, 10));
    mirrored = keep(d->addShape(mirrored));
    mirrored.setTransform(QTransform(-1, 0, 0, 1, 50, 0));

    sx::Layer out;
    d->fillSxData(out);
    ASSERT_EQ(out.shapes.size(), 4u);
    auto it = out.shapes.begin();
    EXPECT_GT(it->area(), 0);
    EXPECT_GT((++it)->area(), 0);  // reversed
    EXPECT_GT((++it)->area(), 0);
    EXPECT_LT((++it)->area(), 0);  // reversed under the mirror
}
