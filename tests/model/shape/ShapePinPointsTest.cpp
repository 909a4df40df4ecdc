#include "model/core/ObjectImpl.h"
#include "model/core/PinPoint.h"
#include "model/core/Property.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"

#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxPinPoint namedPin(const QString& name, const QPointF& p)
{
    bxPinPoint pin = bxPinPoint::create(p);
    pin.setName(name);
    return pin;
}

TEST(ShapePinPoints, AddFindAndRemove)
{
    bxShapeData data = bxShapeData::create();
    const bxPinPoint top = namedPin(QStringLiteral("top"), QPointF(5, 10));
    const bxPinPoint bottom = namedPin(QStringLiteral("bottom"), QPointF(5, 0));
    data.addPinPoint(top);
    data.addPinPoint(bottom);
    data.addPinPoint(bxPinPoint());  // nothing for a null pin
    EXPECT_EQ(data.pinPoints(), QList<bxPinPoint>({top, bottom}));
    EXPECT_TRUE(data.impl()->dependencies().contains(top.impl()));
    EXPECT_EQ(data.pinPointIndex(QStringLiteral("bottom")), 1);
    EXPECT_EQ(data.pinPointIndex(QStringLiteral("left")), -1);

    data.removePinPoint(top);
    EXPECT_EQ(data.pinPoints(), QList<bxPinPoint>({bottom}));
    EXPECT_FALSE(data.impl()->dependencies().contains(top.impl()));
    data.removePinPoint(top);  // not held: nothing
    EXPECT_EQ(data.pinPoints().size(), 1);

    EXPECT_EQ(bxShapeData(bxObject()).pinPointIndex(QStringLiteral("bottom")), -1);
}

TEST(ShapePinPoints, BakingATransformMovesThePins)
{
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    const bxPinPoint pin = namedPin(QStringLiteral("tip"), QPointF(10, 10));
    shape.shapeData().addPinPoint(pin);

    // The only shape of unlocked contour data: the transform is baked.
    shape.setTransform(QTransform::fromTranslate(5, 0).scale(2, 1), true);
    EXPECT_TRUE(shape.transform().isIdentity());
    EXPECT_EQ(pin.point(), QPointF(25, 10));

    // Baking a placement kept as matrix moves them too.
    shape.setTransform(QTransform::fromTranslate(0, -10), false);
    shape.applyTransform(QTransform());
    EXPECT_EQ(pin.point(), QPointF(25, 0));
}

TEST(ShapePinPoints, PropertyOnlyForPinsOfTheData)
{
    bxShape shape = bxShape::create();
    const bxPinPoint own = namedPin(QStringLiteral("own"), QPointF(1, 2));
    shape.shapeData().addPinPoint(own);
    const bxPropertyPoint property = shape.pinPointProperty(own);
    ASSERT_TRUE(property.isValid());
    EXPECT_EQ(property, own.positionProperty());
    EXPECT_EQ(property.point(), QPointF(1, 2));
    EXPECT_TRUE(shape.pinPointProperty(namedPin(QStringLiteral("stranger"), QPointF())).isNull());
    EXPECT_TRUE(bxShape().pinPointProperty(own).isNull());
}

TEST(ShapePinPoints, ReleasingTheDataReleasesItsPins)
{
    bxShapeData data = bxShapeData::create();
    const bxPinPoint pin = namedPin(QStringLiteral("p"), QPointF(1, 1));
    data.addPinPoint(pin);
    data.release();
    EXPECT_TRUE(pin.isNull());
    EXPECT_TRUE(data.pinPoints().isEmpty());
}

TEST(ShapePinPoints, PropertiesOfTheShapeAndItsSides)
{
    bxShape shape = bxShape::create();
    const bxPinPoint pin = namedPin(QStringLiteral("top"), QPointF(3, 4));
    shape.shapeData().addPinPoint(pin);
    EXPECT_TRUE(shape.leftProperty().isNull());

    bxObject owner(new ObjectImpl);
    const bxPropertyPoint left =
        bxPropertyPoint::create(QStringLiteral("left"), QStringLiteral("left"), bxPropertyPoint::VertLine, owner);
    const bxPropertyPoint bottom =
        bxPropertyPoint::create(QStringLiteral("bottom"), QStringLiteral("bottom"), bxPropertyPoint::HorzLine, owner);
    shape.setLeftProperty(left);
    shape.setBottomProperty(bottom);
    EXPECT_EQ(shape.leftProperty(), left);
    EXPECT_TRUE(shape.rightProperty().isNull());

    // The pins' position properties (following the transform object), then
    // the sides that are set, in order.
    QList<bxObject> list;
    shape.getProperties(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0), pin.positionProperty());
    EXPECT_TRUE(list.at(0).impl()->dependencies().contains(shape.bx_transform().impl()));
    EXPECT_EQ(list.at(1), left);
    EXPECT_EQ(list.at(2), bottom);

    // Releasing the shape releases its side properties.
    shape.release();
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(bottom.isNull());
    EXPECT_TRUE(bxShape().leftProperty().isNull());
}

} // namespace
