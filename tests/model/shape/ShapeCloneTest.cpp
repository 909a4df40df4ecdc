#include "model/contour/Anchor.h"
#include "model/core/GuideLine.h"
#include "model/core/PinPoint.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/shape/ShapeTypes.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

bxShape squareShape(double x, double size)
{
    bxShape shape = bxShape::create();
    shape.addContour(square(x, 0, size));
    return shape;
}

QPointF firstNode(const bxShape& shape)
{
    return shape.dataImpl()->contours.first().nodes().first().position();
}

// A builder double whose clone is another double; records where it builds.
class CloningBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    int type() const override { return 80; }
    bxObject clone() override { return bxObject(new CloningBuilder); }
    unsigned features() const override { return 0; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl* data) override { owner = data; }
    void setDestShape(const bxObject& shape) override { dest = shape.impl(); }
    void prepareTransformationData() override {}
    void resetTransformationData() override {}
    ObjectImpl* owner = nullptr;
    ObjectImpl* dest = nullptr;
};

} // namespace

TEST(ShapeClone, CopiesPlacementStyleAndIndependentContours)
{
    bxShape source = squareShape(0, 10);
    source.setName(QStringLiteral("stem"));
    source.setPen(QPen(Qt::red, 3));
    source.setBrush(QBrush(Qt::blue));
    source.shapeImpl()->opacity = 0.5;
    source.shapeImpl()->setMatrix(QTransform::fromTranslate(5, 7));
    source.shapeData().setName(QStringLiteral("shared"));
    source.dataImpl()->note = QStringLiteral("a note");
    source.dataImpl()->addGuideline(bxGuideLine::createHorizontal(QPointF(0, 100)));
    source.dataImpl()->addPinPoint(bxPinPoint::create(QPointF(3, 4)));

    const bxShape copy(source.clone());
    ASSERT_TRUE(copy.isValid());
    ASSERT_NE(copy, source);
    ASSERT_NE(copy.shapeData(), source.shapeData());
    EXPECT_EQ(copy.name(), QStringLiteral("stem"));
    EXPECT_EQ(copy.pen(), source.pen());
    EXPECT_EQ(copy.shapeImpl()->brush(), source.shapeImpl()->brush());
    EXPECT_EQ(copy.shapeImpl()->opacity, 0.5);
    EXPECT_EQ(copy.shapeImpl()->matrix(), QTransform::fromTranslate(5, 7));
    // The data's name and note stay with the source.
    EXPECT_TRUE(copy.shapeData().name().isEmpty());
    EXPECT_TRUE(copy.dataImpl()->note.isEmpty());

    ShapeDataImpl* d = copy.dataImpl();
    ASSERT_EQ(d->contours.size(), 1);
    EXPECT_NE(d->contours.first(), source.dataImpl()->contours.first());
    ASSERT_EQ(d->guides.size(), 1);
    EXPECT_NE(d->guides.first(), source.dataImpl()->guides.first());
    ASSERT_EQ(d->pinPoints.size(), 1);
    EXPECT_NE(d->pinPoints.first(), source.dataImpl()->pinPoints.first());
    EXPECT_EQ(d->pinPoints.first().point(), QPointF(3, 4));

    // Moving a node of the copy leaves the source where it was.
    bxNode node = d->contours.first().nodes().first();
    node.setPosition(50, 60);
    EXPECT_EQ(firstNode(copy), QPointF(50, 60));
    EXPECT_EQ(firstNode(source), QPointF(0, 0));
    bxShape(copy).release();
    source.release();
}

TEST(ShapeClone, FlagsSelectTheParts)
{
    bxShape source = squareShape(0, 10);
    source.dataImpl()->addGuideline(bxGuideLine::createHorizontal(QPointF(0, 100)));
    source.dataImpl()->addPinPoint(bxPinPoint::create(QPointF(3, 4)));
    struct Case {
        int flags;
        int contours, guides, pins;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {cloneContours, 1, 0, 0},
        {cloneContours | cloneShapeGuidelines, 1, 1, 0},
        {cloneContours | cloneShapePinPoints, 1, 0, 1},
        {cloneAll, 1, 1, 1},
    };
    for (const Case& c : cases) {
        QHash<ObjectImpl*, bxObject> map;
        bxShape copy = source.shapeImpl()->cloneWithMap(c.flags, map);
        ASSERT_TRUE(copy.isValid()) << c.flags;
        ShapeDataImpl* d = copy.dataImpl();
        ASSERT_TRUE(d) << c.flags;
        EXPECT_EQ(d->contours.size(), c.contours) << c.flags;
        EXPECT_EQ(d->guides.size(), c.guides) << c.flags;
        EXPECT_EQ(d->pinPoints.size(), c.pins) << c.flags;
        EXPECT_EQ(bxObject(map.value(source.impl())), bxObject(copy)) << c.flags;
        copy.release();
    }
    source.release();
}

TEST(ShapeClone, DataSharedInsideAPassIsCopiedOnce)
{
    bxShape a = squareShape(0, 10);
    bxShape b = bxShape::create(a.shapeData());
    ASSERT_EQ(a.shapeData(), b.shapeData());

    // One pass: both copies show one new data.
    QHash<ObjectImpl*, bxObject> map;
    bxShape ca = a.shapeImpl()->cloneWithMap(cloneAll, map);
    bxShape cb = b.shapeImpl()->cloneWithMap(cloneAll, map);
    EXPECT_EQ(ca.shapeData(), cb.shapeData());
    EXPECT_NE(ca.shapeData(), a.shapeData());

    // Separate clones get data of their own.
    const bxShape other(a.clone());
    EXPECT_NE(other.shapeData(), ca.shapeData());
    EXPECT_NE(other.shapeData(), a.shapeData());
    for (bxShape s : {a, b, ca, cb, other})
        s.release();
}

TEST(ShapeClone, CompositeMembersAreClonedAndKeepTheirSharing)
{
    bxShape group = bxShape::create();
    bxShape first = squareShape(0, 10);
    bxShape second = bxShape::create(first.shapeData());
    second.shapeImpl()->setMatrix(QTransform::fromTranslate(20, 0));
    group.dataImpl()->addInclude(first);
    group.dataImpl()->addInclude(second);

    const bxShape copy(group.clone());
    ASSERT_TRUE(copy.isValid());
    const QList<bxShape> members = copy.dataImpl()->includesList();
    ASSERT_EQ(members.size(), 2);
    EXPECT_NE(members[0], first);
    EXPECT_NE(members[1], second);
    EXPECT_EQ(members[0].shapeData(), members[1].shapeData());
    EXPECT_NE(members[0].shapeData(), first.shapeData());
    EXPECT_EQ(members[1].shapeImpl()->matrix(), QTransform::fromTranslate(20, 0));

    // Without the member bit, members are not cloned.
    QHash<ObjectImpl*, bxObject> map;
    bxShape flat = group.shapeImpl()->cloneWithMap(cloneContours, map);
    EXPECT_TRUE(flat.dataImpl()->includesList().isEmpty());
    for (bxShape s : {group, copy, flat})
        s.release();
}

TEST(ShapeClone, IncludeCycleEndsInsteadOfRecursingForEver)
{
    // Two groups naming each other (as a damaged file could) are cloned in
    // finite time; the data already met in the pass is shown again.
    bxShape a = bxShape::create();
    bxShape b = bxShape::create();
    static_cast<ObjectListImpl<bxShape>*>(a.dataImpl()->includes.impl())->setItems({b});
    static_cast<ObjectListImpl<bxShape>*>(b.dataImpl()->includes.impl())->setItems({a});
    const bxShape copy(a.clone());
    ASSERT_TRUE(copy.isValid());
    EXPECT_NE(copy.shapeData(), a.shapeData());
    b.dataImpl()->includes.clear();
    a.dataImpl()->includes.clear();
    for (bxShape s : {a, b, bxShape(copy)})
        s.release();
}

TEST(ShapeClone, ImageDataIsCopied)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::green);
    bxShape source = bxShape::create(image);
    const bxShape copy(source.clone());
    ASSERT_TRUE(copy.isValid());
    ASSERT_NE(copy.shapeData(), source.shapeData());
    EXPECT_EQ(copy.dataImpl()->shapeType, unsigned(ShapeImage));
    EXPECT_EQ(copy.dataImpl()->image, image);
    source.release();
    bxShape(copy).release();
}

TEST(ShapeClone, BuilderIsClonedOnlyWithMembersAndBuildsIntoTheClone)
{
    bxShape group = bxShape::create();
    group.dataImpl()->addInclude(squareShape(0, 10));
    group.setShapeBuilder(bxObject(new CloningBuilder));
    const bxShape copy(group.clone());
    ASSERT_TRUE(copy.isValid());
    const bxObject builder = copy.dataImpl()->builder;
    ASSERT_TRUE(builder.isValid());
    EXPECT_NE(builder, group.dataImpl()->builder);
    auto* b = dynamic_cast<CloningBuilder*>(builder.impl());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->owner, copy.dataImpl());
    EXPECT_EQ(b->dest, copy.impl());

    // Contour data with a builder but no members: the copy has no builder.
    bxShape plain = squareShape(0, 10);
    plain.setShapeBuilder(bxObject(new CloningBuilder));
    const bxShape plainCopy(plain.clone());
    EXPECT_TRUE(plainCopy.dataImpl()->builder.isNull());
    for (bxShape s : {group, bxShape(copy), plain, bxShape(plainCopy)})
        s.release();
}

TEST(ShapeClone, NodeAnchorsFollowTheClonedNodesAndGuideLines)
{
    bxShape source = squareShape(0, 10);
    ShapeDataImpl* s = source.dataImpl();
    const bxGuideLine vertical = bxGuideLine::createThrough(QPointF(10, 0), QPointF(10, 50));
    s->addGuideline(vertical);
    const bxNode corner = s->contours.first().nodes()[1];
    s->addAnchor(bxNodeToGuidelineCoordsAnchor::create(corner, vertical));

    const bxShape copy(source.clone());
    QList<bxAnchor> anchors;
    copy.dataImpl()->anchorsList(anchors);
    ASSERT_EQ(anchors.size(), 1);
    const bxNodeToGuidelineCoordsAnchor a(anchors.first());
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(a.node(), copy.dataImpl()->contours.first().nodes()[1]);
    EXPECT_EQ(a.guideX(), copy.dataImpl()->guides.first());
    EXPECT_TRUE(a.guideY().isNull());

    // Without the guide-line bit the anchor keeps its node, not the guide;
    // without the anchor bit there is none.
    QHash<ObjectImpl*, bxObject> map;
    bxShape noGuides = source.shapeImpl()->cloneWithMap(cloneContours | cloneAnchors, map);
    anchors.clear();
    noGuides.dataImpl()->anchorsList(anchors);
    ASSERT_EQ(anchors.size(), 1);
    EXPECT_TRUE(bxNodeToGuidelineCoordsAnchor(anchors.first()).guideX().isNull());
    map.clear();
    bxShape noAnchors = source.shapeImpl()->cloneWithMap(cloneContours | cloneShapeGuidelines, map);
    anchors.clear();
    noAnchors.dataImpl()->anchorsList(anchors);
    EXPECT_TRUE(anchors.isEmpty());
    for (bxShape x : {source, bxShape(copy), noGuides, noAnchors})
        x.release();
}
