#include "engine/model/glyph/TrueTypeData.h"
#include "model/core/GuideLine.h"
#include "model/core/PinPoint.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/shape/ShapeTypes.h"

#include <gtest/gtest.h>

namespace {

// A layer with a placed square and a second element sharing its data.
struct SourceLayer {
    SourceLayer()
    {
        bxShape first = bxShape::create();
        first.addContour(square(0, 0, 10));
        first.shapeImpl()->setMatrix(QTransform::fromTranslate(100, 0));
        shapes().append(first);
        d()->addShape(first);
        d()->addShape(bxShape::create(first.shapeData()));
    }
    ~SourceLayer() { layer.release(); }
    LayerImpl* d() const { return layer.layerImpl(); }
    QList<bxShape>& shapes() { return kept; }

    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    QList<bxShape> kept;
};

QPointF firstNode(const bxShape& shape)
{
    return shape.dataImpl()->contours.first().nodes().first().position();
}

} // namespace

TEST(LayerClone, ElementsAreClonedIndependentlyKeepingSharedData)
{
    SourceLayer source;
    bxLayer copy(source.layer.clone());
    LayerImpl* c = copy.layerImpl();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->shapes().size(), 2);
    const bxShape a = c->shapes()[0];
    const bxShape b = c->shapes()[1];
    EXPECT_NE(a, source.d()->shapes()[0]);
    EXPECT_NE(a.shapeData(), source.d()->shapes()[0].shapeData());
    // The two copies share one copy of the data, as the sources did.
    EXPECT_EQ(a.shapeData(), b.shapeData());
    EXPECT_EQ(a.shapeImpl()->matrix(), QTransform::fromTranslate(100, 0));
    EXPECT_EQ(bxLayer(a.parent()), copy);

    bxNode node = a.dataImpl()->contours.first().nodes().first();
    node.setPosition(-5, -5);
    EXPECT_EQ(firstNode(source.d()->shapes()[0]), QPointF(0, 0));
    copy.release();
}

TEST(LayerClone, FlagsChooseClonedFlattenedOrNoElements)
{
    SourceLayer source;
    struct Case {
        unsigned flags;
        int count;
        bool sharedData;
        bool placed;
    };
    const Case cases[] = {
        {LayerImpl::cloneProperties, 0, false, false},
        {LayerImpl::cloneElements | unsigned(cloneContours), 2, true, true},
        // Flattened copies own their data each and drop the placement, even
        // when clones are asked for too.
        {LayerImpl::cloneFlattened, 2, false, false},
        {LayerImpl::cloneFlattened | LayerImpl::cloneElements | unsigned(cloneContours), 2, false, false},
    };
    for (const Case& k : cases) {
        QHash<ObjectImpl*, bxObject> map;
        bxLayer copy = source.layer.cloneCustom(k.flags, map);
        const QList<bxShape>& shapes = copy.layerImpl()->shapes();
        ASSERT_EQ(shapes.size(), k.count) << k.flags;
        if (k.count == 2) {
            EXPECT_EQ(shapes[0].shapeData() == shapes[1].shapeData(), k.sharedData) << k.flags;
            EXPECT_EQ(shapes[0].shapeImpl()->matrix().isIdentity(), !k.placed) << k.flags;
            EXPECT_EQ(shapes[0].dataImpl()->contours.size(), 1) << k.flags;
        }
        copy.release();
    }
}

TEST(LayerClone, ElementsOfTheTargetAreReplaced)
{
    SourceLayer source;
    bxLayer target = bxLayer::create(QStringLiteral("t"));
    bxShape old = bxShape::create();
    old.addContour(square(0, 0, 3));
    target.layerImpl()->addShape(old);
    QHash<ObjectImpl*, bxObject> map;
    source.d()->cloneInto(target.layerImpl(), LayerImpl::cloneElements | unsigned(cloneContours), map);
    const QList<bxShape>& shapes = target.layerImpl()->shapes();
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_FALSE(shapes.contains(old));
    EXPECT_TRUE(old.parent().isNull());
    // The map knows each copy by its source.
    EXPECT_EQ(bxShape(map.value(source.d()->shapes()[0].impl())), shapes[0]);
    target.release();
    old.release();
}

TEST(LayerClone, GuidesAnchorsTransformAndHintingFollowTheirFlags)
{
    SourceLayer source;
    LayerImpl* s = source.d();
    s->guidelines << bxGuideLine::createHorizontal(QPointF(0, 500));
    for (int i = 0; i < 2; ++i) {
        bxPinPoint pin = bxPinPoint::create(QPointF(10, 700));
        pin.setName(QStringLiteral("top"));
        source.layer.addAnchor(pin);
    }
    s->transform = QTransform::fromScale(2, 3);
    s->tthProgram.append(bxTTHCommand{3, {QStringLiteral("p")}, {}});
    s->ttData = std::make_unique<sx::TrueTypeData>();
    s->ttData->advanceWidth = 77;
    s->hasMark = true;
    s->mark = 4;

    const struct { unsigned flags; bool guides, anchors, transform, hinting; } cases[] = {
        {LayerImpl::cloneGuides, true, false, false, false},
        {LayerImpl::cloneAnchors, false, true, false, false},
        {LayerImpl::cloneTransform, false, false, true, false},
        {LayerImpl::cloneTrueType, false, false, false, true},
        {LayerImpl::cloneProperties, false, false, false, false},
        {LayerImpl::cloneAll, true, true, true, true},
    };
    for (const auto& k : cases) {
        QHash<ObjectImpl*, bxObject> map;
        bxLayer copy = source.layer.cloneCustom(k.flags, map);
        const LayerImpl* c = copy.layerImpl();
        EXPECT_EQ(c->guidelines.size(), k.guides ? 1 : 0) << k.flags;
        if (k.guides) {
            EXPECT_NE(c->guidelines.first(), s->guidelines.first());
            EXPECT_EQ(map.value(s->guidelines.first().impl()), c->guidelines.first());
        }
        ASSERT_EQ(c->anchors.size(), k.anchors ? 2 : 0) << k.flags;
        if (k.anchors) {
            EXPECT_EQ(c->anchors[1].name(), QStringLiteral("top.1"));
            EXPECT_NE(c->anchors[0], s->anchors[0]);
        }
        EXPECT_EQ(c->transform == s->transform, k.transform) << k.flags;
        EXPECT_EQ(c->tthProgram.size(), k.hinting ? 1 : 0) << k.flags;
        EXPECT_EQ(c->ttData != nullptr, k.hinting) << k.flags;
        // The mark is never copied: the copy shows its glyph's mark.
        EXPECT_FALSE(c->hasMark) << k.flags;
        copy.release();
    }
}
