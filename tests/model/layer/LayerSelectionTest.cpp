// Selection, lock and the active shape of a layer.

#include "../shape/ShapeTestSupport.h"

#include "model/builders/CompositeBuilders.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeDataImpl.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerSelection, EmptyLayersAndModes)
{
    const bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    EXPECT_TRUE(layer.haveSelected(1));
    EXPECT_FALSE(layer.haveSelected(0));
    EXPECT_FALSE(layer.haveSelected(2));
    EXPECT_TRUE(layer.isAllSelected());
    EXPECT_FALSE(bxLayer().haveSelected(1));

    EXPECT_FALSE(layer.isLockedI());
    EXPECT_TRUE(bxLayer::create(QStringLiteral("#instance")).isLockedI());
    bxLayer locked = bxLayer::create(QStringLiteral("Bold"));
    locked.setLocked(true);
    EXPECT_TRUE(locked.isLockedI());
}

TEST(LayerSelection, ActiveShapeDeactivatesCompositeMembersToo)
{
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape member = keep(bxShape::create());
    member.addContour(square(0, 0, 10));
    bxShape group = keep(bxShape::create());
    group.setShapeBuilder(bxGroupShapesBuilder());
    group.dataImpl()->addInclude(member);
    bxShape other = keep(bxShape::create());
    other.addContour(square(20, 0, 10));
    layer.addShape(group);
    layer.addShape(other);
    member.setActive(true);
    member.setSelected(true);

    layer.setActiveShape(other);
    EXPECT_TRUE(other.active());
    EXPECT_FALSE(member.active());
    EXPECT_FALSE(member.selected());

    layer.setAllSelected(true);
    EXPECT_TRUE(layer.isAllSelected());
    EXPECT_TRUE(layer.haveSelected(1));
    layer.setAllSelected(false);
    EXPECT_FALSE(layer.isAllSelected());
    EXPECT_FALSE(layer.haveSelected(0));

    layer.setActiveShape(bxShape());
    EXPECT_FALSE(other.active());
}

} // namespace
