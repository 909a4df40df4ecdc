#include "model/contour/Anchor.h"
#include "model/layer/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeList.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A composite's data with named members "a", "b", "c" ... each showing a
// square of its own.
struct Composite {
    explicit Composite(const QStringList& names)
    {
        for (const QString& name : names) {
            bxShape member = bxShape::create();
            member.setName(name);
            member.addContour(square(0, 0, 10));
            members.append(member);
            data()->addInclude(member);
        }
    }
    ShapeDataImpl* data() const { return shape.dataImpl(); }
    QStringList order() const
    {
        QStringList names;
        for (const bxShape& s : data()->includesList())
            names.append(s.name());
        return names;
    }

    bxShape shape = bxShape::create();
    QList<bxShape> members;
};

// A builder double that records where it is bound.
class RecordingBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    int type() const override { return 80; }
    unsigned features() const override { return 0; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl* data) override { owner = data; }
    void setDestShape(const bxObject& shape) override { dest = shape.impl(); }
    void prepareTransformationData() override { ++prepared; }
    void resetTransformationData() override { ++reset; }
    ObjectImpl* owner = nullptr;
    ObjectImpl* dest = nullptr;
    int prepared = 0;
    int reset = 0;
};

bool listDependsOn(const ShapeDataImpl* data, const bxShape& shape)
{
    return data->includes.impl()->dependencies().contains(shape.impl());
}

TEST(ShapeIncludes, AddingSetsTheParentAndLinksTheList)
{
    Composite c({"a", "b"});
    const bxShape a = c.members.at(0);
    EXPECT_EQ(a.parent(), c.shape.shapeData());
    EXPECT_TRUE(listDependsOn(c.data(), a));
    EXPECT_TRUE(c.data()->containsIncludeId(quint64(quintptr(a.impl()))));
    EXPECT_FALSE(c.data()->containsIncludeId(0));

    c.data()->addIncludes({a, c.members.at(1), a});  // already there: nothing
    EXPECT_EQ(c.order(), QStringList({"a", "b"}));

    c.data()->removeInclude(a);
    EXPECT_EQ(c.order(), QStringList({"b"}));
    EXPECT_TRUE(a.parent().isNull());
    EXPECT_FALSE(listDependsOn(c.data(), a));
    c.data()->removeInclude(a);  // not included: nothing
    EXPECT_EQ(c.order(), QStringList({"b"}));

    c.data()->insertInclude(99, a);  // clamped to the end
    c.data()->insertInclude(-5, bxShape());  // null: nothing
    EXPECT_EQ(c.order(), QStringList({"b", "a"}));
}

TEST(ShapeIncludes, AShapeCannotIncludeItsOwnData)
{
    Composite outer({"a"});
    // The shape itself, and a member of a member that shows the outer data.
    outer.data()->addInclude(outer.shape);
    Composite inner({"x"});
    inner.data()->addInclude(bxShape::create(outer.shape.shapeData()));
    outer.data()->addInclude(inner.shape);
    EXPECT_EQ(outer.order(), QStringList({"a"}));
}

TEST(ShapeIncludes, ReorderingAtTheEndsAnswersFalse)
{
    Composite c({"a", "b", "c"});
    const bxShape a = c.members.at(0), b = c.members.at(1), last = c.members.at(2);
    EXPECT_FALSE(c.data()->goUp(last));
    EXPECT_FALSE(c.data()->sendToFront(last));
    EXPECT_FALSE(c.data()->sendToBack(a));
    EXPECT_FALSE(c.data()->goDown(a));
    EXPECT_FALSE(c.data()->goUp(bxShape::create()));  // not included
    EXPECT_EQ(c.order(), QStringList({"a", "b", "c"}));

    EXPECT_TRUE(c.data()->goUp(a));
    EXPECT_EQ(c.order(), QStringList({"b", "a", "c"}));
    EXPECT_TRUE(c.data()->sendToBack(last));
    EXPECT_EQ(c.order(), QStringList({"c", "b", "a"}));
    EXPECT_TRUE(c.data()->sendToFront(last));
    EXPECT_EQ(c.order(), QStringList({"b", "a", "c"}));
    EXPECT_TRUE(c.data()->goDown(a));
    EXPECT_EQ(c.order(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(listDependsOn(c.data(), b));
}

TEST(ShapeIncludes, ReplaceKeepsThePlaceAndNeverDoubles)
{
    Composite c({"a", "b", "c"});
    bxShape fresh = bxShape::create();
    fresh.setName("n");
    c.shape.shapeImpl()->replaceInclude(c.members.at(1), fresh);
    EXPECT_EQ(c.order(), QStringList({"a", "n", "c"}));
    EXPECT_TRUE(c.members.at(1).parent().isNull());

    // The new shape is already included: the old one just goes.
    c.shape.shapeImpl()->replaceInclude(c.members.at(0), c.members.at(2));
    EXPECT_EQ(c.order(), QStringList({"n", "c"}));
    // Not included: nothing.
    c.shape.shapeImpl()->replaceInclude(c.members.at(0), fresh);
    EXPECT_EQ(c.order(), QStringList({"n", "c"}));
}

TEST(ShapeIncludes, MergeWithoutExactlyOneMemberGivesTheTransformBack)
{
    Composite c({"a", "b"});
    const QTransform g = QTransform::fromScale(2, 1);
    QTransform t;
    c.data()->mergeTopComposite(t, g);
    EXPECT_EQ(t, g);
    EXPECT_EQ(c.order(), QStringList({"a", "b"}));

    Composite empty({});
    empty.data()->mergeTopComposite(t, QTransform::fromTranslate(1, 2));
    EXPECT_EQ(t, QTransform::fromTranslate(1, 2));
}

TEST(ShapeIncludes, MergeLiftsTheOnlyMembersContent)
{
    Composite inner({"x", "y", "z"});
    inner.shape.addContour(square(5, 5, 3));
    inner.shape.setTransform(QTransform::fromTranslate(10, 0));
    auto* builder = new RecordingBuilder;
    const bxObject builderHandle(builder);
    inner.shape.setShapeBuilder(builderHandle);
    Composite outer({});
    outer.shape.addContour(square(100, 100, 1));  // replaced by the member's
    outer.data()->addInclude(inner.shape);

    QTransform t;
    outer.data()->mergeTopComposite(t, QTransform::fromScale(2, 1));
    // The member's matrix first, then g: (0,0) -> (10,0) -> (20,0).
    EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(20, 0));
    EXPECT_EQ(outer.order(), QStringList({"x", "y", "z"}));
    for (const bxShape& s : outer.data()->includesList())
        EXPECT_EQ(s.parent(), outer.shape.shapeData());
    ASSERT_EQ(outer.data()->contours.size(), 1);
    EXPECT_EQ(outer.data()->contours.first().first().position(), QPointF(5, 5));
    EXPECT_EQ(outer.data()->builder, builderHandle);
    EXPECT_EQ(builder->owner, outer.data());
    // The member's data gave everything up.
    EXPECT_TRUE(inner.data()->contours.isEmpty());
    EXPECT_TRUE(inner.data()->builder.isNull());
    EXPECT_TRUE(inner.data()->includesList().isEmpty());
}

TEST(ShapeIncludes, MergeCopiesDataThatOtherShapesShow)
{
    Composite inner({"x", "y"});
    inner.shape.addContour(square(5, 5, 3));
    // A second shape, in another glyph say, shows the same data.
    const bxShape elsewhere = bxShape::create(inner.shape.shapeData());
    ASSERT_EQ(inner.data()->referenceCount(), 2);
    Composite outer({});
    outer.data()->addInclude(inner.shape);

    QTransform t;
    outer.data()->mergeTopComposite(t, QTransform());
    // The shared data keeps its outline and members ...
    ASSERT_EQ(inner.data()->contours.size(), 1);
    EXPECT_EQ(inner.order(), QStringList({"x", "y"}));
    EXPECT_EQ(inner.members.at(0).parent(), inner.shape.shapeData());
    // ... and the merged data got copies of them.
    ASSERT_EQ(outer.data()->contours.size(), 1);
    EXPECT_NE(outer.data()->contours.first(), inner.data()->contours.first());
    EXPECT_EQ(outer.data()->contours.first().at(2).position(), QPointF(8, 8));
    EXPECT_EQ(outer.order(), QStringList({"x", "y"}));
    for (const bxShape& s : outer.data()->includesList()) {
        EXPECT_FALSE(inner.members.contains(s));
        EXPECT_EQ(s.parent(), outer.shape.shapeData());
    }
}

TEST(ShapeIncludes, ExtractWithoutCopySharesTheMembersData)
{
    Composite c({"a", "b"});
    c.members[0].setTransform(QTransform::fromTranslate(1, 0));
    c.shape.setTransform(QTransform::fromScale(3, 3));
    QList<bxShape> out;
    c.shape.shapeImpl()->extractIncludes(out, false, true);
    ASSERT_EQ(out.size(), 2);
    EXPECT_TRUE(c.data()->includesList().isEmpty());
    EXPECT_EQ(out.at(0).shapeData(), c.members.at(0).shapeData());
    EXPECT_EQ(out.at(0).name(), "a");
    // member x composite: (0,0) -> (1,0) -> (3,0).
    EXPECT_EQ(out.at(0).transform().map(QPointF(0, 0)), QPointF(3, 0));
}

TEST(ShapeIncludes, ExtractWithCopyKeepsTheMembers)
{
    Composite c({"a", "b"});
    QList<bxShape> out;
    c.shape.shapeImpl()->extractIncludes(out, true, false);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(c.order(), QStringList({"a", "b"}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(out.at(i).shapeData(), c.members.at(i).shapeData());
        EXPECT_EQ(out.at(i).contoursCount(), 1);
    }
}

TEST(ShapeIncludes, DecompositeDropsMembersAndKeepsContours)
{
    Composite c({"a"});
    c.shape.addContour(square(0, 0, 4));
    auto* builder = new RecordingBuilder;
    const bxObject keep(builder);
    c.shape.setShapeBuilder(keep);
    ASSERT_EQ(builder->dest, c.shape.impl());
    c.shape.shapeImpl()->decomposite();
    EXPECT_EQ(builder->dest, nullptr);
    EXPECT_TRUE(c.data()->builder.isNull());
    EXPECT_TRUE(c.data()->includesList().isEmpty());
    EXPECT_TRUE(c.members.at(0).parent().isNull());
    EXPECT_EQ(c.shape.contoursCount(), 1);
    EXPECT_FALSE(c.shape.isComposite());
}

TEST(ShapeIncludes, GlobalAnchorsRestrictPermissionsThroughMembers)
{
    const auto permissions = [](const ShapeDataImpl* data) {
        bool h = true, v = true, r = true;
        data->transformationPermissions(h, v, r);
        return std::make_tuple(h, v, r);
    };
    const auto anchor = [](bxShape& shape, bool global, bool hFixed, bool vFixed) {
        const bxContour contour = square(0, 0, 10);
        shape.addContour(contour);
        bxNodeToGuidelineCoordsAnchor a = bxNodeToGuidelineCoordsAnchor::create(contour.first());
        a.anchorImpl()->global = global;
        a.anchorImpl()->horizontalFixed = hFixed;
        a.anchorImpl()->verticalFixed = vFixed;
        shape.dataImpl()->addAnchor(a);
    };

    bxShape one = bxShape::create();
    anchor(one, true, true, false);
    EXPECT_EQ(permissions(one.dataImpl()), std::make_tuple(false, true, false));
    EXPECT_TRUE(one.dataImpl()->hasGlobalAnchoring());

    bxShape local = bxShape::create();
    anchor(local, false, true, true);  // not global: no restriction
    EXPECT_EQ(permissions(local.dataImpl()), std::make_tuple(true, true, true));
    EXPECT_FALSE(local.dataImpl()->hasGlobalAnchoring());

    // A member's global vertical anchor reaches the composite.
    Composite c({"a"});
    bxShape member = c.members.at(0);
    anchor(member, true, false, true);
    EXPECT_EQ(permissions(c.data()), std::make_tuple(true, false, false));
    EXPECT_TRUE(c.data()->hasGlobalAnchoring());
}

TEST(ShapeIncludes, LayersAreFoundThroughComposites)
{
    const bxLayer first = bxLayer::create("first");
    const bxLayer second = bxLayer::create("second");
    bxShape direct = bxShape::create();
    direct.setParent(first);
    // The same data shown by a member of a composite in the second layer.
    Composite c({});
    c.data()->addInclude(bxShape::create(direct.shapeData()));
    c.shape.setParent(second);
    // And by a second shape in the first layer: reported once.
    bxShape again = bxShape::create(direct.shapeData());
    again.setParent(first);

    QList<bxLayer> layers;
    direct.dataImpl()->collectLayers(layers);
    ASSERT_EQ(layers.size(), 2);
    EXPECT_TRUE(layers.contains(first));
    EXPECT_TRUE(layers.contains(second));

    direct.dataImpl()->collectLayers(layers);  // already there: unchanged
    EXPECT_EQ(layers.size(), 2);
}

TEST(ShapeIncludes, PreparedTransformsFollowMembersAndReset)
{
    Composite c({"a"});
    bxShape a = c.members.at(0);
    a.setTransform(QTransform::fromTranslate(4, 2));
    a.setProperty("before_process", 1);
    EXPECT_TRUE(c.data()->prepareTransformationData());
    EXPECT_EQ(a.shapeImpl()->preparedTransform, QTransform::fromTranslate(4, 2));
    c.shape.shapeImpl()->resetTransformationData();
    EXPECT_EQ(a.shapeImpl()->preparedTransform, QTransform());
    EXPECT_FALSE(a.hasProperty("before_process"));
}

TEST(ShapeIncludes, BuildersPrepareAndResetWithTheirData)
{
    // The builders of the data and of its members take part in both walks.
    Composite c({"a"});
    auto* own = new RecordingBuilder;
    auto* inner = new RecordingBuilder;
    c.shape.setShapeBuilder(bxObject(own));
    c.members[0].setShapeBuilder(bxObject(inner));
    EXPECT_TRUE(c.data()->prepareTransformationData());
    EXPECT_EQ(own->prepared, 1);
    EXPECT_EQ(inner->prepared, 1);
    c.data()->resetTransformationData();
    EXPECT_EQ(own->reset, 1);
    EXPECT_EQ(inner->reset, 1);
}

TEST(ShapeIncludes, BindingRunsOncePerLoad)
{
    Composite c({"a"});
    bxShape a = c.members.at(0);
    a.shapeImpl()->loaded = true;
    c.data()->bindDependencies();
    EXPECT_FALSE(a.shapeImpl()->loaded);
    EXPECT_TRUE(a.impl()->dependencies().contains(a.dataImpl()));
    // The data depends on its contours.
    EXPECT_TRUE(a.dataImpl()->dependencies().contains(a.dataImpl()->contours.first().impl()));
}

TEST(ShapeIncludes, ActiveMember)
{
    Composite c({"a", "b"});
    bxShape found;
    EXPECT_FALSE(c.shape.shapeImpl()->activeInclude(found));
    c.members[1].setActive(true);
    ASSERT_TRUE(c.shape.shapeImpl()->activeInclude(found));
    EXPECT_EQ(found, c.members.at(1));
}

} // namespace

namespace {

TEST(ShapeIncludeHandles, MembersThroughTheHandles)
{
    bxShape composite = bxShape::create();
    bxShape a = bxShape::create();
    a.setOpacity(0.5);
    a.setTransform(QTransform::fromTranslate(3, 0));
    const bxShape b = bxShape::create();

    composite.includeShape(a);
    composite.includeShape(a);  // once only
    composite.includeTo(0, b);
    EXPECT_EQ(composite.includedShapes(), (QList<bxShape>{b, a}));
    // includeTo takes the member's style; includeShape does not.
    EXPECT_EQ(composite.opacity(), 1.0);
    composite.includeTo(5, a);
    EXPECT_EQ(composite.opacity(), 0.5);
    EXPECT_EQ(composite.transform(), QTransform::fromTranslate(3, 0));
    EXPECT_TRUE(composite.containsInInclude(a));
    EXPECT_TRUE(composite.containsInInclude(quint64(quintptr(b.impl()))));

    bxShapeData data = composite.shapeData();
    EXPECT_TRUE(data.goDown(a));
    EXPECT_FALSE(data.goDown(a));
    EXPECT_TRUE(data.sendToFront(a));
    EXPECT_EQ(composite.includedShapes(), (QList<bxShape>{b, a}));

    composite.eject(b);
    EXPECT_EQ(composite.includedShapes(), QList<bxShape>{a});
    EXPECT_TRUE(b.parent().isNull());

    const QList<bxShape> taken = data.takeIncludesList();
    EXPECT_EQ(taken, QList<bxShape>{a});
    EXPECT_TRUE(a.parent().isNull());
    EXPECT_FALSE(data.isComposite());
}

TEST(ShapeIncludeHandles, MergeMovesThePlacement)
{
    bxShape composite = bxShape::create();
    composite.setTransform(QTransform::fromScale(2, 1));
    bxShape member = bxShape::create();
    member.setTransform(QTransform::fromTranslate(10, 0));
    member.addContour(square(0, 0, 5));
    composite.includeShape(member);
    composite.mergeTopComposite();
    EXPECT_EQ(composite.transform().map(QPointF(0, 0)), QPointF(20, 0));
    EXPECT_TRUE(composite.includedShapes().isEmpty());
    EXPECT_EQ(composite.contoursCount(), 1);
    EXPECT_EQ(composite.shapeData().mergeTopComposite(QTransform::fromTranslate(1, 1)),
              QTransform::fromTranslate(1, 1));
}

TEST(ShapeIncludeHandles, NullHandlesAnswerNeutrally)
{
    bxShape none;
    bxShapeData noData;
    const bxShape member = bxShape::create();
    none.includeShape(member);
    none.mergeTopComposite();
    EXPECT_TRUE(none.ejectTo().isEmpty());
    EXPECT_FALSE(none.haveActiveShape());
    EXPECT_FALSE(none.prepareTransformationData());
    noData.include(member);
    EXPECT_FALSE(noData.goUp(member));
    EXPECT_TRUE(noData.takeIncludesList().isEmpty());
    EXPECT_EQ(noData.mergeTopComposite(QTransform::fromScale(3, 3)), QTransform::fromScale(3, 3));
    QList<bxLayer> layers;
    noData.collectLayers(layers);
    EXPECT_TRUE(layers.isEmpty());
    EXPECT_TRUE(member.parent().isNull());
}

} // namespace
