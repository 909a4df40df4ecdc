#include "model/builders/CompositeBuilders.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxShape namedSquare(double x, const QString& dataName)
{
    bxShape shape = bxShape::create();
    shape.addContour(square(x, 0, 10));
    shape.shapeData().setName(dataName);
    return shape;
}

// A glyph with layers "Body" (a square and a group holding one) and "Bold"
// (a square), every element data named.
bxGlyph glyphWithOutlines()
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("o"));
    bxLayer body = bxLayer::create(QStringLiteral("Body"));
    bxLayer bold = bxLayer::create(QStringLiteral("Bold"));
    body.layerImpl()->addShape(namedSquare(0, QStringLiteral("bowl")));
    bxShape group = bxShape::create();
    group.setShapeBuilder(bxGroupShapesBuilder());
    group.shapeData().setName(QStringLiteral("group"));
    group.dataImpl()->addInclude(namedSquare(20, QStringLiteral("member")));
    body.layerImpl()->addShape(group);
    bold.layerImpl()->addShape(namedSquare(5, QStringLiteral("heavy")));
    glyph.glyphImpl()->addLayers({body, bold});
    return glyph;
}

QPointF firstNode(const bxShape& shape)
{
    return shape.dataImpl()->contours.first().nodes().first().position();
}

} // namespace

TEST(GlyphClone, FullCopyKeepsOutlinesIndependentAndUnnamedData)
{
    bxGlyph glyph = glyphWithOutlines();
    const bxGlyph copy(glyph.clone());
    ASSERT_TRUE(copy.isValid());
    const QList<bxLayer> source = glyph.glyphImpl()->layers();
    const QList<bxLayer> layers = copy.glyphImpl()->layers();
    ASSERT_EQ(layers.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QList<bxShape>& from = source[i].layerImpl()->shapes();
        const QList<bxShape>& to = layers[i].layerImpl()->shapes();
        ASSERT_EQ(to.size(), from.size()) << i;
        for (int j = 0; j < to.size(); ++j) {
            EXPECT_NE(to[j].shapeData(), from[j].shapeData());
            EXPECT_TRUE(to[j].shapeData().name().isEmpty()) << i << j;
        }
    }
    // The group member came along, unnamed, and the source keeps its names.
    const QList<bxShape> members = layers[0].layerImpl()->shapes()[1].dataImpl()->includesList();
    ASSERT_EQ(members.size(), 1);
    EXPECT_TRUE(members[0].shapeData().name().isEmpty());
    EXPECT_EQ(source[0].layerImpl()->shapes()[0].shapeData().name(), QStringLiteral("bowl"));

    // Editing a node of the copy's second layer leaves the source alone.
    const bxShape copied = layers[1].layerImpl()->shapes()[0];
    bxNode node = copied.dataImpl()->contours.first().nodes().first();
    node.setPosition(77, 77);
    EXPECT_EQ(firstNode(copied), QPointF(77, 77));
    EXPECT_EQ(firstNode(source[1].layerImpl()->shapes()[0]), QPointF(5, 0));
    glyph.release();
    bxGlyph(copy).release();
}

TEST(GlyphClone, FieldCopyOfLayersCopiesElements)
{
    bxGlyph glyph = glyphWithOutlines();
    QHash<ObjectImpl*, bxObject> map;
    const unsigned flags = GlyphImpl::cloneLayers | LayerImpl::cloneProperties | LayerImpl::cloneElements | 0x3fu;
    bxGlyph copy = glyph.glyphImpl()->cloneWith(int(flags), map);
    const QList<bxLayer> layers = copy.glyphImpl()->layers();
    ASSERT_EQ(layers.size(), 2);
    ASSERT_EQ(layers[1].layerImpl()->shapes().size(), 1);
    EXPECT_EQ(layers[1].layerImpl()->shapes()[0].dataImpl()->contours.size(), 1);
    // A data clone never takes the source data's name.
    EXPECT_TRUE(layers[1].layerImpl()->shapes()[0].shapeData().name().isEmpty());
    glyph.release();
    copy.release();
}
