#include "model/core/GuideLine.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerPropertiesProcessor.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerPropertiesProcessor, ElementGuidesFollowEachOtherByPrefixedName)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    LayerImpl* d = layer.layerImpl();
    bxShape shape = bxShape::create();
    shape.setTransform(QTransform::fromTranslate(0, 10));
    bxGuideLine top = bxGuideLine::createHorizontal(QPointF(0, 100));
    top.setName(QStringLiteral("top"));
    bxGuideLine over = bxGuideLine::createHorizontal(QPointF(0, 0));
    over.setName(QStringLiteral("over"));
    // One element's names stay plain.
    over.setExpression(QStringLiteral("top+20"));
    shape.shapeData().addGuideline(top);
    shape.shapeData().addGuideline(over);
    d->addShape(shape);

    auto* processor = new LayerPropertiesProcessorImpl;
    bxObject handle(processor);
    processor->setOwner(d);
    processor->prepareData(nullptr, QTransform());
    const PropertiesMap& entries = processor->properties();
    ASSERT_TRUE(entries.contains(QStringLiteral("top")));
    ASSERT_TRUE(entries.contains(QStringLiteral("over")));
    // The element's transform maps its guides into the layer.
    EXPECT_EQ(entries.value(QStringLiteral("top"))->point.y(), 110);

    processor->update();
    EXPECT_EQ(over.expression(), QStringLiteral("top+20"));
    EXPECT_EQ(over.lineImpl()->property.expressionY().error(), 16777215);
    EXPECT_EQ(over.centerPoint(), QPointF(0, 120));
}

TEST(LayerPropertiesProcessor, AnchorsMoveToTheirEvaluatedPosition)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    LayerImpl* d = layer.layerImpl();
    bxPinPoint top = bxPinPoint::create(QPointF(250, 700));
    top.setName(QStringLiteral("top"));
    top.setAnchor(true);
    layer.addAnchor(top);
    bxPinPoint bottom = bxPinPoint::create(QPointF(100, 0));
    bottom.setName(QStringLiteral("bottom"));
    bottom.setAnchor(true);
    layer.addAnchor(bottom);
    bottom.positionProperty().setExpressionX(QStringLiteral("top+10"));

    auto* processor = new LayerPropertiesProcessorImpl;
    bxObject handle(processor);
    processor->setOwner(d);
    processor->prepareData(nullptr, QTransform());
    ASSERT_TRUE(processor->properties().contains(QStringLiteral("top")));
    processor->update();
    EXPECT_EQ(bottom.point(), QPointF(260, 0));
    EXPECT_EQ(top.point(), QPointF(250, 700));
}

} // namespace
