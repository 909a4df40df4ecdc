#include "model/core/Model.h"
#include "model/core/PinPoint.h"
#include "model/core/Property.h"
#include "model/core/PropertyImpl.h"

#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PinPoint, NewPinAndItsFlags)
{
    const bxPinPoint pin = bxPinPoint::create(QPointF(3, 4));
    EXPECT_EQ(pin.type(), 27);
    EXPECT_EQ(pin.point(), QPointF(3, 4));
    EXPECT_EQ(pin.style(), bxPinPoint::FreePosition);
    EXPECT_TRUE(pin.cloudEnabled());
    EXPECT_FALSE(pin.anchor());
    pin.setAnchor(true);
    pin.setCloudEnabled(false);
    EXPECT_TRUE(pin.anchor());
    EXPECT_FALSE(pin.cloudEnabled());

    bool ok = false;
    const bxObject made = bxModel::createObject(27, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(bxPinPoint::isPinPoint(made));
    EXPECT_EQ(bxPinPoint(made).point(), QPointF());

    // A null pin answers empty values and ignores setters.
    const bxPinPoint none;
    none.setPoint(QPointF(1, 1));
    none.setAnchor(true);
    EXPECT_EQ(none.point(), QPointF());
    EXPECT_FALSE(none.anchor());
    EXPECT_TRUE(none.positionProperty().isNull());
}

TEST(PinPoint, LatchNames)
{
    const struct {
        const char* name;
        bool latch;
    } cases[] = {{"_top", true}, {"top", false}, {"", false}, {"_", true}, {"a_b", false}};
    for (const auto& c : cases) {
        bxPinPoint pin = bxPinPoint::create();
        pin.setName(QString::fromUtf8(c.name));
        EXPECT_EQ(pin.isLatch(), c.latch) << c.name;
    }
}

TEST(PinPoint, MovingReportsRealChangesAndRoundsWhenAsked)
{
    bxPinPoint pin = bxPinPoint::create(QPointF(1, 2));
    pin.setPoint(QPointF(1 + 1e-13, 2));
    EXPECT_FALSE(pin.isChanged());
    EXPECT_EQ(pin.point(), QPointF(1, 2));
    pin.translate(QPointF(0.5, -1));
    EXPECT_TRUE(pin.isChanged());
    EXPECT_EQ(pin.point(), QPointF(1.5, 1));

    StrongRoundOn round;
    bxPinPoint rounded = bxPinPoint::create();
    rounded.translate(QPointF(0.4, 0.6));
    EXPECT_EQ(rounded.point(), QPointF(0, 1));
    rounded.setPoint(QPointF(-2.5, 2.5));  // halves away from zero
    EXPECT_EQ(rounded.point(), QPointF(-3, 3));
}

TEST(PinPoint, PositionPropertyReadsThePinButDoesNotMoveIt)
{
    bxPinPoint pin = bxPinPoint::create(QPointF(10, 20));
    pin.setName(QStringLiteral("top"));
    bxPropertyPoint property = pin.positionProperty();
    ASSERT_TRUE(property.isValid());
    EXPECT_EQ(property.type(), 211);
    EXPECT_EQ(property.objectAttr(), QStringLiteral("position"));
    EXPECT_EQ(property.paramType(), bxPropertyPoint::Point);
    EXPECT_EQ(property.name(), QStringLiteral("top"));
    EXPECT_EQ(property.point(), QPointF(10, 20));
    EXPECT_EQ(pin.positionProperty(), property);  // cached
    // Pin and property depend on each other.
    EXPECT_TRUE(property.impl()->dependencies().contains(pin.impl()));
    EXPECT_TRUE(pin.impl()->dependencies().contains(property.impl()));

    property.setPoint(QPointF(0, 0));
    EXPECT_EQ(pin.point(), QPointF(10, 20));
    pin.setPoint(QPointF(5, 5));
    EXPECT_EQ(property.point(), QPointF(5, 5));

    // Other point attributes of the pin are stored as usual.
    pin.setProperty(QStringLiteral("other"), QPointF(1, 2));
    QPointF other;
    EXPECT_TRUE(pin.getProperty(QStringLiteral("other"), other));
    EXPECT_EQ(other, QPointF(1, 2));

    // The property follows a new name of the pin.
    pin.setName(QStringLiteral("bottom"));
    EXPECT_EQ(pin.positionProperty().name(), QStringLiteral("bottom"));
}

TEST(PinPoint, CloneCopiesFlagsAndExpressions)
{
    bxPinPoint pin = bxPinPoint::create(QPointF(7, 8), bxPinPoint::ShapeBound);
    pin.setName(QStringLiteral("_mark"));
    pin.setAnchor(true);
    pin.setCloudEnabled(false);
    bxPropertyPoint property = pin.positionProperty();
    property.setExpressionX(QStringLiteral("width/2"));

    const bxPinPoint copy(pin.clone());
    ASSERT_TRUE(bxPinPoint::isPinPoint(copy));
    EXPECT_NE(copy, pin);
    EXPECT_EQ(copy.point(), QPointF(7, 8));
    EXPECT_EQ(copy.style(), bxPinPoint::ShapeBound);
    EXPECT_EQ(copy.name(), QStringLiteral("_mark"));
    EXPECT_TRUE(copy.anchor());
    EXPECT_FALSE(copy.cloudEnabled());
    const bxPropertyPoint copied = copy.positionProperty();
    EXPECT_NE(copied, property);
    EXPECT_EQ(copied.expressionX().expression(), QStringLiteral("width/2"));
    EXPECT_TRUE(copied.expressionY().expression().isEmpty());
    EXPECT_TRUE(copied.hasExpression());

    // A pin without a property gives a clone without expressions.
    const bxPinPoint plain(bxPinPoint::create().clone());
    EXPECT_FALSE(plain.positionProperty().hasExpression());
}

TEST(PinPoint, ReleaseAndDeletionLetThePropertyGo)
{
    bxPropertyPoint kept;
    {
        bxPinPoint pin = bxPinPoint::create(QPointF(1, 1));
        kept = pin.positionProperty();
        EXPECT_EQ(kept.point(), QPointF(1, 1));
    }
    // The pin is gone: the property held elsewhere no longer reaches it.
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(kept.point(), QPointF());

    bxPinPoint pin = bxPinPoint::create(QPointF(2, 2));
    const bxPropertyPoint property = pin.positionProperty();
    pin.release();
    EXPECT_TRUE(property.isNull());
    EXPECT_TRUE(pin.positionProperty().isNull());
}

TEST(PropertyPoint, OwnerAttributeExpressionsAndFullName)
{
    bxObject owner(new ObjectImpl);
    bxPropertyPoint p = bxPropertyPoint::create(QStringLiteral("left"), QStringLiteral("leftPoint"),
                                                bxPropertyPoint::VertLine, owner);
    EXPECT_EQ(p.point(), QPointF());  // the owner lacks the attribute
    p.setPoint(QPointF(4, 5));
    QPointF stored;
    EXPECT_TRUE(owner.getProperty(QStringLiteral("leftPoint"), stored));
    EXPECT_EQ(stored, QPointF(4, 5));
    EXPECT_EQ(p.point(), QPointF(4, 5));
    EXPECT_EQ(p.owner(), owner);

    EXPECT_FALSE(p.hasExpression());
    p.setExpressionY(QStringLiteral("xheight"));
    EXPECT_TRUE(p.expressionY().isChanged());
    EXPECT_TRUE(p.hasExpression());
    EXPECT_EQ(p.expressionY().expression(), QStringLiteral("xheight"));

    EXPECT_EQ(p.qualifiedName(), QStringLiteral("left"));
    p.setNamePrefix(QStringLiteral("S"));
    EXPECT_EQ(p.qualifiedName(), QStringLiteral("S.left"));

    p.release();
    EXPECT_EQ(p.point(), QPointF());

    bool ok = false;
    const bxPropertyPoint made(bxModel::createObject(211, ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(made.propertyImpl() != nullptr);
    EXPECT_TRUE(made.expressionX().expression().isEmpty());
    EXPECT_EQ(made.point(), QPointF());  // no owner
}

} // namespace
