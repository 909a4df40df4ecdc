#include "model/shape/Shape.h"

#include "model/core/Model.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A builder double: an object that answers the builder queries.
class LockingBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    int type() const override { return 79; }
    unsigned features() const override { return 0; }
    bool contentLocked() const override { return true; }
    void setOwnerData(ObjectImpl* data) override { owner = data; }
    void setDestShape(const bxObject& shape) override { dest = shape.impl(); }
    ObjectImpl* owner = nullptr;
    ObjectImpl* dest = nullptr;
};

TEST(Shape, NewShapeDefaults)
{
    Releaser keep;
    const bxShape shape = keep(bxShape::create());
    EXPECT_EQ(shape.type(), 59);
    EXPECT_EQ(shape.shapeData().type(), 60);
    EXPECT_EQ(shape.shapeType(), ShapeContours);
    EXPECT_TRUE(shape.transform().isIdentity());
    EXPECT_EQ(shape.bx_transform().type(), 1);
    EXPECT_EQ(shape.opacity(), 1.0);
    EXPECT_EQ(shape.pen().style(), Qt::NoPen);
    EXPECT_EQ(shape.brush().style(), Qt::SolidPattern);
    EXPECT_EQ(shape.brush().color(), QColor(Qt::black));
    EXPECT_EQ(shape.penIndex(), -1);
    EXPECT_EQ(shape.brushIndex(), -1);
    EXPECT_TRUE(shape.isEmpty());
    EXPECT_EQ(shape.shapeData().referenceCount(), 1);
    EXPECT_TRUE(shape.isUnbindedDependencies());
    EXPECT_EQ(shape.shapeImpl()->tag(), QStringLiteral("shape"));
    EXPECT_EQ(shape.shapeData().dataImpl()->tag(), QStringLiteral("shape_data"));

    bool ok = false;
    const bxShape made(bxModel::createObject(59, ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(made.shapeData().isNull());
    EXPECT_EQ(bxModel::createObject(60, ok).type(), 60);
}

TEST(Shape, NullHandlesAnswerNeutrally)
{
    // Scripts can hand any of these a null handle: nothing may crash.
    bxShape none;
    const bxShape noData = bxShape::createWithoutData();
    for (bxShape s : {none, noData}) {
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(s.shapeType(), ShapeUndefined);
        EXPECT_FALSE(s.contentLocked());
        EXPECT_TRUE(s.boundingBox().isNull());
        EXPECT_TRUE(s.inkBox().isNull());
        EXPECT_EQ(s.contoursCount(), 0);
        EXPECT_TRUE(s.getNodeAt(0).isNull());
        EXPECT_FALSE(s.removeContour(square(0, 0, 1)));
        EXPECT_FALSE(s.contains(QPointF()));
        EXPECT_FALSE(s.isEqualTo(s, 1));
        EXPECT_EQ(s.similarity(s, 16, true), -1.0);
        s.addContour(square(0, 0, 10));
        s.setTransform(QTransform::fromTranslate(1, 1), true);
        s.applyTransform();
        s.removeBackContour();
        s.setPen(QPen(Qt::red));
        s.unselectAllNodes();
        s.appendAnchor(bxNode::create(0, 0, 1), bxGuideLine::createHorizontal(QPointF(0, 0)));
        EXPECT_FALSE(s.hasAnchors());
    }
    bxShapeData data;
    EXPECT_EQ(data.shapeType(), ShapeUndefined);
    EXPECT_EQ(data.guidelinesHost(), nullptr);
    EXPECT_TRUE(data.compositesBoundingBox().isNull());
    EXPECT_FALSE(data.arrangeContours());
    EXPECT_TRUE(data.contoursSignature(true, 2).isEmpty());
    EXPECT_FALSE(data.isEqualTo(data, 1));
    data.addGuideline(bxGuideLine::createHorizontal(QPointF()));
    EXPECT_FALSE(data.clearGuidelines());
}

TEST(Shape, PenAndBrushResetTheirPaletteIndex)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.setPenIndex(3);
    shape.setBrushIndex(4);
    shape.setPen(QPen(Qt::red, 2));
    shape.setBrush(QBrush(Qt::blue));
    EXPECT_EQ(shape.penIndex(), -1);
    EXPECT_EQ(shape.brushIndex(), -1);
    shape.setPenIndex(5);
    EXPECT_EQ(shape.pen(), QPen(Qt::red, 2));
    EXPECT_EQ(shape.penIndex(), 5);
}

TEST(Shape, BoundingBoxWidensByThePen)
{
    struct Case {
        Qt::PenStyle style;
        Qt::PenJoinStyle join;
        QColor color;
        bool ignorePen;
        double margin;
    };
    const Case cases[] = {
        {Qt::SolidLine, Qt::MiterJoin, Qt::black, false, 20.0},  // miter limit 2 x width 10
        {Qt::SolidLine, Qt::RoundJoin, Qt::black, false, 7.5},   // 10 x 1.5 x 0.5
        {Qt::SolidLine, Qt::MiterJoin, Qt::black, true, 0.0},
        {Qt::NoPen, Qt::MiterJoin, Qt::black, false, 0.0},
        {Qt::SolidLine, Qt::MiterJoin, QColor(0, 0, 0, 0), false, 0.0},
    };
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 100));
    for (const Case& c : cases) {
        QPen pen(QBrush(c.color), 10, c.style, Qt::FlatCap, c.join);
        pen.setMiterLimit(2);
        shape.setPen(pen);
        const double m = c.margin;
        EXPECT_EQ(shape.boundingBox(c.ignorePen), QRectF(-m, -m, 100 + 2 * m, 100 + 2 * m)) << m;
    }
}

TEST(Shape, InkBoxIsCachedPerTransform)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    EXPECT_EQ(shape.inkBox(), QRectF(0, 0, 10, 10));

    // The cache answers until the transformation asked for changes: moving
    // a node behind the shape's back is not seen with the same transform.
    bxNode(shape.getContours().first().nodes().at(2)).setPosition(QPointF(20, 20));
    EXPECT_EQ(shape.inkBox(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(shape.inkBox(QTransform::fromScale(2, 2)), QRectF(0, 0, 40, 40));
    shape.resetInkBox();
    EXPECT_EQ(shape.inkBox(), QRectF(0, 0, 20, 20));

    // A visible pen widens the answer by half its width, not the cache.
    shape.setPen(QPen(QBrush(Qt::black), 4));
    EXPECT_EQ(shape.inkBox(), QRectF(-2, -2, 24, 24));
}

TEST(Shape, MultiplyBakesOnlyIntoExclusiveUnlockedPlainData)
{
    const QTransform move = QTransform::fromTranslate(5, 7);
    enum Setup { Plain, Shared, Locked, BuilderLocked, Placed };
    struct Case {
        Setup setup;
        bool baked;
    };
    const Case cases[] = {{Plain, true}, {Shared, false}, {Locked, false}, {BuilderLocked, false}, {Placed, false}};
    for (const Case& c : cases) {
        Releaser keep;
        bxShape shape = keep(bxShape::create());
        shape.addContour(square(0, 0, 10));
        bxShape other;
        if (c.setup == Shared)
            other = keep(bxShape::create(shape.shapeData()));
        if (c.setup == Locked)
            shape.setContentLocked(true);
        if (c.setup == BuilderLocked)
            shape.shapeData().setBuilder(bxObject(new LockingBuilder));
        QTransform before;
        if (c.setup == Placed) {
            before = QTransform::fromScale(2, 2);
            shape.setTransform(before);
        }
        shape.setTransform(move, true);
        const QPointF first = shape.getContours().first().first().position();
        if (c.baked) {
            EXPECT_TRUE(shape.transform().isIdentity());
            EXPECT_EQ(first, QPointF(5, 7));
        } else {
            EXPECT_EQ(shape.transform(), before * move) << c.setup;
            EXPECT_EQ(first, QPointF(0, 0)) << c.setup;
        }
    }
}

TEST(Shape, BakingLeavesImagesAndDropsIncompleteContours)
{
    Releaser keep;
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    bxShape picture = keep(bxShape::create(image));
    picture.setTransform(QTransform::fromScale(2, 2));
    picture.applyTransform(QTransform::fromTranslate(1, 0));
    EXPECT_EQ(picture.transform(), QTransform(2, 0, 0, 2, 1, 0));
    EXPECT_EQ(picture.image(), image);
    EXPECT_EQ(picture.inkBox(), QRectF(1, 0, 8, 6));

    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    const bxContour stub = polygon({{0, 0}}, false);
    shape.shapeData().addContour(stub);  // a single node: not complete
    ASSERT_EQ(shape.contoursCount(), 2);
    shape.setTransform(QTransform::fromTranslate(1, 1), true);
    EXPECT_EQ(shape.contoursCount(), 1);
    EXPECT_EQ(shape.boundingBox(), QRectF(1, 1, 10, 10));
}

TEST(Shape, BakingTakesTheContoursPendingTransformAlong)
{
    // A contour read with a transformation of its own shows through it: the
    // data box follows it, and baking maps the nodes by t, then by it.
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    bxContour contour = square(0, 0, 10);
    contour.setTransform(QTransform::fromScale(2, 2));
    shape.addContour(contour);
    EXPECT_EQ(shape.boundingBox(), QRectF(0, 0, 20, 20));
    shape.setTransform(QTransform::fromTranslate(1, 0), true);
    EXPECT_TRUE(contour.transform().isIdentity());
    EXPECT_EQ(contour.nodes().at(2).position(), QPointF(22, 20));
    EXPECT_EQ(shape.boundingBox(), QRectF(2, 0, 20, 20));
}

TEST(Shape, SharedDataShowsInEveryShape)
{
    Releaser keep;
    const bxShapeData data = bxShapeData::create();
    EXPECT_EQ(data.referenceCount(), 0);
    bxShape a = keep(bxShape::create(data));
    bxShape b = keep(bxShape::create(data));
    EXPECT_EQ(data.referenceCount(), 2);
    EXPECT_FALSE(a.isEmpty());  // shown twice, even without nodes
    b.addContour(square(0, 0, 3));
    EXPECT_EQ(a.contoursCount(), 1);

    bxShape c = keep(bxShape::create(data, true));
    EXPECT_EQ(data.referenceCount(), 3);
    EXPECT_EQ(data.assignedReferenceCount(), 4);

    // Showing other data leaves the old data's set.
    c.setShapeData(bxShapeData::create());
    EXPECT_EQ(data.referenceCount(), 2);
    a.release();
    EXPECT_EQ(data.referenceCount(), 1);
}

TEST(Shape, FlagsAndStyle)
{
    Releaser keep;
    bxShape a = keep(bxShape::create());
    bxShape b = keep(bxShape::create());
    b.setPen(QPen(Qt::green, 3));
    b.setOpacity(0.5);
    b.setTransform(QTransform::fromTranslate(3, 4));
    b.setName(QStringLiteral("stem"));
    b.setExcluded(true);
    b.shapeData().setBuilder(bxObject(new LockingBuilder));
    a.assignStyle(b);
    EXPECT_EQ(a.pen(), b.pen());
    EXPECT_EQ(a.opacity(), 0.5);
    EXPECT_EQ(a.transform(), b.transform());
    EXPECT_EQ(a.name(), QStringLiteral("stem"));
    EXPECT_TRUE(a.excluded());
    EXPECT_TRUE(a.contentLocked());  // taken from the other's builder

    a.setReflected(true, false);
    EXPECT_TRUE(a.horzReflection());
    EXPECT_FALSE(a.vertReflection());
}

TEST(Shape, EqualityNeedsTheSamePlacementAndOutline)
{
    Releaser keep;
    bxShape a = keep(bxShape::create());
    a.addContour(square(0, 0, 10));
    bxShape b = keep(bxShape::create());
    b.addContour(polygon({{0, 0}, {10, 0}, {10.05, 10}, {0, 10}}));
    EXPECT_TRUE(a.isEqualTo(b, 0.1));
    EXPECT_FALSE(a.isEqualTo(b, 0.01));
    bxShape moved = keep(bxShape::create());
    moved.addContour(square(0.05, 0, 10));
    EXPECT_FALSE(a.isEqualTo(moved, 0.1));  // shapes must coincide without a shift
    b.setTransform(QTransform::fromTranslate(1, 0));
    EXPECT_FALSE(a.isEqualTo(b, 0.1));

    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::black);
    bxShape p = keep(bxShape::create(image));
    EXPECT_FALSE(p.isEqualTo(p, 1));  // images are never equal
}

TEST(Shape, BuildersAttachOnceAndDetachOnce)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    auto* first = new LockingBuilder;
    bxObject a(first);
    a.setChangesBlocked(true);
    shape.setShapeBuilder(a);
    ShapeDataImpl* data = shape.dataImpl();
    EXPECT_EQ(first->owner, data);
    EXPECT_EQ(first->dest, shape.impl());
    EXPECT_FALSE(a.changesBlocked());
    EXPECT_TRUE(first->dependencies().contains(data->includes.impl()));
    EXPECT_TRUE(data->dependencies().contains(first));
    shape.activateBuilder();  // already attached: no second link
    EXPECT_EQ(data->dependencies().count(first), 1);

    auto* second = new LockingBuilder;
    shape.setShapeBuilder(bxObject(second));
    EXPECT_EQ(first->owner, nullptr);
    EXPECT_TRUE(a.changesBlocked());
    EXPECT_FALSE(first->dependencies().contains(data->includes.impl()));
    EXPECT_FALSE(data->dependencies().contains(first));
    EXPECT_EQ(second->owner, data);
    shape.detachBuilder();
    shape.detachBuilder();
    EXPECT_EQ(second->owner, nullptr);
    EXPECT_EQ(shape.shapeBuilder().impl(), second);  // still held, only unbound
}

TEST(Shape, RunningNodeIndexAndQueries)
{
    Releaser keep;
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    shape.addContour(polygon({{20, 0}, {30, 0}}, false));
    EXPECT_EQ(shape.nodesCount(), 6);
    EXPECT_EQ(shape.getNodeAt(5).position(), QPointF(30, 0));
    EXPECT_TRUE(shape.getNodeAt(6).isNull());
    EXPECT_TRUE(shape.getNodeAt(-1).isNull());
    EXPECT_TRUE(shape.haveClosed());
    EXPECT_TRUE(shape.haveUnclosed());
    EXPECT_DOUBLE_EQ(shape.getSquare(), 100.0);
    EXPECT_TRUE(shape.contains(QPointF(5, 5)));
    EXPECT_FALSE(shape.contains(QPointF(25, 5)));
    // Contours that are not valid are not added.
    shape.addContour(bxContour::create());
    shape.addContour(shape.getContours().first(), true);
    EXPECT_EQ(shape.contoursCount(), 2);
}

} // namespace
