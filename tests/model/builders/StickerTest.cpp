#include "model/builders/Sticker.h"

#include "model/core/Model.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"

#include <gtest/gtest.h>

namespace {

const QRectF kNewRect(180, 180, 100, 100);

QMap<int, StickerArrow> arrowsAt(std::initializer_list<std::pair<int, QPointF>> ends)
{
    QMap<int, StickerArrow> map;
    for (const auto& e : ends)
        map.insert(e.first, StickerArrow{e.second, QPointF(1, 2), QPointF(3, 4)});
    return map;
}

TEST(Sticker, FactoryMakesAnEmptyNoteWithoutAKindName)
{
    bool ok = false;
    const bxSticker made(bxModel::createObject(49, ok));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(made.type(), 49);
    EXPECT_TRUE(made.text().isEmpty());
    EXPECT_EQ(made.textRect(), kNewRect);
    EXPECT_TRUE(made.arrows().isEmpty());
    EXPECT_TRUE(made.shape().isNull());
    EXPECT_EQ(bxModel::typeToStr(49), QStringLiteral("undef: 49"));

    // A null handle answers empty values and ignores setters.
    bxSticker none;
    none.setText(QStringLiteral("x"));
    none.move(QPointF(1, 1));
    EXPECT_TRUE(none.boundingBox().isNull());
    EXPECT_FALSE(none.isEqual(made));
}

TEST(Sticker, MovingKeepsArrowsTransformingMapsThem)
{
    bxSticker note = bxSticker::create(QStringLiteral("Pay attention!"));
    note.setArrows(arrowsAt({{1, QPointF(1000, 1000)}}));
    EXPECT_EQ(note.boundingBox(), kNewRect);  // arrows never enlarge it

    note.move(QPointF(10, 5));
    EXPECT_EQ(note.textRect(), kNewRect.translated(10, 5));
    EXPECT_EQ(note.arrows().value(1).end, QPointF(1000, 1000));

    note.transform(QTransform::fromTranslate(10, 5));
    EXPECT_EQ(note.textRect(), kNewRect.translated(20, 10));
    EXPECT_EQ(note.arrows().value(1).end, QPointF(1010, 1005));
    EXPECT_EQ(note.arrows().value(1).bcp2, QPointF(13, 9));

    QTransform rotation;
    rotation.rotate(45);
    const QRectF before = note.textRect();
    note.transform(rotation);
    EXPECT_GT(note.textRect().width(), before.width() * 1.4);
    EXPECT_GT(note.textRect().height(), before.height() * 1.4);
}

TEST(Sticker, ComparisonAndClone)
{
    const bxSticker a = bxSticker::create(QStringLiteral("n"));
    bxSticker b(a.clone());
    a.stickerImpl()->arrows = arrowsAt({{1, QPointF(5, 5)}, {2, QPointF(6, 6)}});
    b.setArrows(arrowsAt({{1, QPointF(5, 5 + 1e-13)}, {2, QPointF(6, 6)}}));
    EXPECT_TRUE(a.isEqual(b));
    b.setArrows(arrowsAt({{1, QPointF(5, 5 + 1e-6)}, {2, QPointF(6, 6)}}));
    EXPECT_FALSE(a.isEqual(b));
    b.setArrows(arrowsAt({{1, QPointF(5, 5)}, {3, QPointF(6, 6)}}));
    EXPECT_FALSE(a.isEqual(b));
    b.setArrows(a.arrows());
    b.setText(QStringLiteral("m"));
    EXPECT_FALSE(a.isEqual(b));

    bxShape owner = bxShape::create(a);
    ASSERT_EQ(a.shape(), owner);
    const bxSticker copy(a.clone());
    EXPECT_TRUE(copy.shape().isNull());
    EXPECT_TRUE(copy.isEqual(a));
    bxSticker released(a.clone());
    released.release();
    EXPECT_FALSE(a.isEqual(released));
    owner.release();
}

TEST(StickerShape, TheShapeOwnsTheNoteAndMeasuresItsRectangle)
{
    bxSticker note = bxSticker::create(QString());
    bxShape shape = bxShape::create(note);
    EXPECT_EQ(shape.shapeType(), ShapeSticker);
    EXPECT_EQ(shape.sticker(), note);
    EXPECT_EQ(note.shape(), shape);
    EXPECT_TRUE(shape.haveData());
    EXPECT_FALSE(shape.isEmpty());
    EXPECT_EQ(shape.boundingBox(), kNewRect);
    EXPECT_EQ(shape.shapeData().referenceCount(), 1);

    // A second shape of the same data becomes the owner; the first one
    // leaving does not clear it.
    bxShape second = bxShape::create(shape.shapeData());
    EXPECT_EQ(note.shape(), second);
    shape.release();
    EXPECT_EQ(note.shape(), second);
    // The owner leaving the data clears it: no handle to a gone shape stays.
    second.setShapeData(bxShapeData::create());
    EXPECT_TRUE(note.shape().isNull());
    EXPECT_TRUE(second.sticker().isNull());
    second.release();

    bxShape third = bxShape::create(note);
    note.release();
    EXPECT_TRUE(third.isEmpty());  // a released sticker leaves nothing to show
    EXPECT_FALSE(third.haveData());
    third.release();
}

TEST(StickerShape, DataEqualityComparesTheStickers)
{
    bxShape a = bxShape::create(bxSticker::create(QStringLiteral("x")));
    bxShape b = bxShape::create(bxSticker::create(QStringLiteral("x")));
    EXPECT_TRUE(a.isEqualTo(b, 0.1));
    b.sticker().move(QPointF(1, 0));
    EXPECT_FALSE(a.shapeData().isEqualTo(b.shapeData(), 0.1));
    a.release();
    b.release();
}

} // namespace
