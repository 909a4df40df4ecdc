#include "model/core/ObjectImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"

#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A group builder double: it makes its shape a composite.
class GroupBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    int type() const override { return 80; }
    unsigned features() const override { return 0; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl*) override {}
    void setDestShape(const bxObject&) override {}
};

bxShape squareShape(double x)
{
    bxShape shape = bxShape::create();
    shape.addContour(square(x, 0, 10));
    return shape;
}

bxShape group()
{
    bxShape shape = bxShape::create();
    shape.setShapeBuilder(bxObject(new GroupBuilder));
    return shape;
}

TEST(LayerRemoveShape, TopLevelElement)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    const bxShape a = d->addShape(squareShape(0));
    const bxShape b = d->addShape(squareShape(20));
    ASSERT_EQ(a.shapeData().referenceCount(), 1);

    EXPECT_TRUE(layer.removeShape(a));
    EXPECT_EQ(d->shapes(), QList<bxShape>({b}));
    EXPECT_TRUE(a.parent().isNull());
    EXPECT_EQ(a.shapeData().referenceCount(), 0);
    EXPECT_FALSE(d->dependencies().contains(a.impl()));

    EXPECT_FALSE(layer.removeShape(a));  // no longer there
    EXPECT_FALSE(layer.removeShape(bxShape()));
    EXPECT_FALSE(bxLayer().removeShape(b));
}

TEST(LayerRemoveShape, MemberOfAGroupOnlyWithRecursion)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    bxShape outer = group();
    bxShape inner = group();
    const bxShape member = squareShape(0);
    inner.includeShape(member);
    outer.includeShape(inner);
    d->addShape(outer);
    ASSERT_TRUE(outer.isComposite());

    EXPECT_FALSE(d->removeShape(member, false));
    EXPECT_TRUE(inner.containsInInclude(member));
    EXPECT_TRUE(d->removeShape(member, true));
    EXPECT_FALSE(inner.containsInInclude(member));
    EXPECT_TRUE(member.parent().isNull());
    EXPECT_EQ(d->shapes(), QList<bxShape>({outer}));
}

TEST(LayerRemoveShape, ReleasingIncludesTakesGroupsApart)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    bxShape outer = group();
    bxShape inner = group();
    const bxShape member = squareShape(0);
    inner.includeShape(member);
    outer.includeShape(inner);
    d->addShape(outer);

    EXPECT_TRUE(d->removeShape(outer, true, true));
    EXPECT_TRUE(outer.includedShapes().isEmpty());
    EXPECT_TRUE(inner.includedShapes().isEmpty());
    EXPECT_TRUE(inner.parent().isNull());
    EXPECT_TRUE(member.parent().isNull());

    // Data shown by another element keeps its members.
    bxShape shared = group();
    shared.includeShape(squareShape(5));
    const bxShape other = bxShape::create(shared.shapeData());
    d->addShape(shared);
    EXPECT_TRUE(d->removeShape(shared, true, true));
    EXPECT_EQ(other.includedShapes().size(), 1);
}

TEST(ShapeIncludeFromLayer, MovesShapesIntoTheComposite)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    bxShape composite = group();
    d->addShape(composite);
    bxShape a = d->addShape(squareShape(0));
    bxShape b = d->addShape(squareShape(20));
    a.setOpacity(0.5);

    composite.include(a, layer);
    EXPECT_EQ(d->shapes(), QList<bxShape>({composite, b}));
    EXPECT_EQ(composite.includedShapes(), QList<bxShape>({a}));
    EXPECT_EQ(a.parent(), composite.shapeData());
    EXPECT_EQ(composite.opacity(), 0.5);  // the member's style

    // A list: all leave the layer, also a member of a composite of the
    // layer (a leaves this composite and comes back after b).
    b.setOpacity(0.25);
    composite.include(QList<bxShape>({b, a}), layer);
    EXPECT_EQ(d->shapes(), QList<bxShape>({composite}));
    EXPECT_EQ(composite.includedShapes(), QList<bxShape>({b, a}));
    EXPECT_EQ(composite.opacity(), 0.25);

    // Without a layer nothing is removed anywhere.
    bxShape c = squareShape(40);
    composite.include(c, bxLayer());
    EXPECT_EQ(composite.includedShapes().size(), 3);
    // A shape never includes itself, nor a shape showing its data: such a
    // shape stays in the layer.
    composite.include(composite, layer);
    EXPECT_EQ(composite.includedShapes().size(), 3);
    EXPECT_EQ(d->shapes(), QList<bxShape>({composite}));
    const bxShape twin = d->addShape(bxShape::create(composite.shapeData()));
    composite.include(twin, layer);
    EXPECT_EQ(composite.includedShapes().size(), 3);
    EXPECT_EQ(d->shapes(), QList<bxShape>({composite, twin}));
}

} // namespace
