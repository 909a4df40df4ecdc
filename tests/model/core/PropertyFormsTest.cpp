#include "model/core/Model.h"
#include "model/core/PinPoint.h"
#include "model/core/Point.h"
#include "model/core/Property.h"
#include "model/core/PropertyImpl.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/support/BlockRoundTrip.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/Preferences.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class PropertyForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        initBlockTags();
        bxPreferences::setDefaults();
    }
    void TearDown() override { bxPreferences::setDefaults(); }
};

using blocktest::binary;

QList<int> tagsOf(const QByteArray& bytes)
{
    // Number properties hold names, doubles and sub-objects only.
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    QList<int> tags;
    int tag = 0;
    while (r.nextTag(tag)) {
        tags << tag;
        if (tag == -46) {
            double d = 0;
            r.readDouble(d);
        } else if (tag == 97) {
            r.readObject();
        } else {
            QString s;
            r.readUtf8String(s);
        }
    }
    return tags;
}

TEST_F(PropertyForms, NumberPropertyOwnerAndStoredValue)
{
    bxChangesController::instance()->flushChanges();
    bxObject owner(new ObjectImpl);
    bxPropertyDouble p = bxPropertyDouble::create(QStringLiteral("width"), 500, QStringLiteral("width"), owner);
    EXPECT_EQ(p.value(), 500);
    ASSERT_TRUE(p.expression().isValid());
    // The owner's attribute wins over the stored value.
    owner.setProperty(QStringLiteral("width"), 620.0);
    EXPECT_EQ(p.value(), 620);
    EXPECT_EQ(p.storedValue(), 500);

    bxChangesController::instance()->flushChanges();
    p.setValue(500);  // the stored value: the owner is written, no change
    double v = 0;
    owner.getPropertyFloat(QStringLiteral("width"), v, 0);
    EXPECT_EQ(v, 500);
    EXPECT_FALSE(p.isChanged());
    p.setValue(std::nan(""));
    EXPECT_TRUE(p.isChanged());

    bxPreferences::setNoParameters(true);
    p.setValue(7);
    EXPECT_TRUE(std::isnan(p.storedValue()));
    bxPropertyPoint point = bxPropertyPoint::create(QStringLiteral("a"), QStringLiteral("a"), 2, owner);
    point.setParamType(0);
    EXPECT_EQ(point.paramType(), 2);
}

TEST_F(PropertyForms, NumberPropertyBlockForm)
{
    bxObject owner(new ObjectImpl);
    bxPropertyDouble same = bxPropertyDouble::create(QStringLiteral("width"), 500, QStringLiteral("width"), owner);
    EXPECT_EQ(tagsOf(binary(same)), (QList<int>{-7, -46}));  // the key equals the name: no -39

    bxPropertyDouble other = bxPropertyDouble::create(QStringLiteral("left"), 20, QStringLiteral("lsb"), owner);
    other.expression().setExpression(QStringLiteral("n * 2"));
    const QByteArray bytes = binary(other);
    EXPECT_EQ(tagsOf(bytes), (QList<int>{-7, -39, -46, 97}));

    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bool ok = false;
    const bxPropertyDouble back(bxModel::createObject(210, ok));
    ASSERT_TRUE(back.impl()->read(r));
    EXPECT_EQ(back.name(), QStringLiteral("left"));
    EXPECT_EQ(back.objectAttr(), QStringLiteral("lsb"));
    EXPECT_EQ(back.storedValue(), 20);
    EXPECT_EQ(back.expression().expression(), QStringLiteral("n*2"));

    // A name alone gives the key.
    StorageInfo s2(StorageInfo::ModePackage);
    BlockReaderTQC r2(binary(same), &s2);
    const bxPropertyDouble keyed(bxModel::createObject(210, ok));
    ASSERT_TRUE(keyed.impl()->read(r2));
    EXPECT_EQ(keyed.objectAttr(), QStringLiteral("width"));
}

TEST_F(PropertyForms, PointPropertyXml)
{
    bxObject owner(new ObjectImpl);
    bxPropertyPoint p = bxPropertyPoint::create(QStringLiteral("top"), QStringLiteral("at"), 1, owner);
    p.setPoint(QPointF(1.23456789, -40));
    p.setExpressionY(QStringLiteral("cap"));
    StorageInfo storage;
    XMLWriterHelper doc;
    XmlNode e = doc.createElement(QStringLiteral("p"));
    p.impl()->writeXml(e, doc, storage);
    EXPECT_EQ(e->attributes,
              QStringLiteral(" expr_y=\"cap\" param_t=\"1\" value_x=\"1.23457\" value_y=\"-40\""));

    QDomDocument dom;
    dom.setContent(QStringLiteral("<p expr_x=\"w/2\" value_y=\"9\"/>"));
    bxObject other(new ObjectImpl);
    bxPropertyPoint back = bxPropertyPoint::create(QString(), QStringLiteral("at"), 0, other);
    ASSERT_TRUE(back.impl()->readXml(dom.documentElement(), storage));
    EXPECT_EQ(back.paramType(), bxPropertyPoint::Point);
    EXPECT_EQ(back.expressionX().expression(), QStringLiteral("w/2"));
    EXPECT_EQ(back.point(), QPointF(0, 9));
}

TEST_F(PropertyForms, PointPropertyBlockReplacesNullExpressions)
{
    bxObject owner(new ObjectImpl);
    bxPropertyPoint p = bxPropertyPoint::create(QStringLiteral("pin"), QStringLiteral("at"), 2, owner);
    p.setExpressionY(QStringLiteral("base+1"));
    const QByteArray bytes = binary(p);  // at (0, 0): no point tag
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bool ok = false;
    const bxPropertyPoint back(bxModel::createObject(211, ok));
    ASSERT_TRUE(back.expressionX().isNull());
    ASSERT_TRUE(back.impl()->read(r));
    EXPECT_TRUE(back.expressionX().isValid());
    EXPECT_TRUE(back.expressionX().expression().isEmpty());
    EXPECT_EQ(back.expressionY().expression(), QStringLiteral("base+1"));
    EXPECT_EQ(back.paramType(), 2);
}

TEST_F(PropertyForms, LegacyRecords)
{
    StorageInfo storage;
    // Pin: -4 name "ab", -45 point (3, -2), -47 anchor 1, end.
    LegacyBlockReader pinStream(QByteArray::fromHex(QByteArray("84 00000004 00610062  AD 03 82  AF 01  00").replace(" ", "")), &storage);
    bool ok = false;
    const bxPinPoint pin(bxModel::createObject(27, ok));
    ASSERT_TRUE(pin.impl()->readBin(pinStream));
    EXPECT_EQ(pin.name(), QStringLiteral("ab"));
    EXPECT_EQ(pin.point(), QPointF(3, -2));
    EXPECT_TRUE(pin.anchor());

    // Point property: -49 key "at", -51 expression x "x", -53 type 1, -8 (4, 5).
    bxObject owner(new ObjectImpl);
    bxPropertyPoint p = bxPropertyPoint::create(QString(), QString(), 0, owner);
    LegacyBlockReader propStream(QByteArray::fromHex(QByteArray("B1 00000004 00610074  B3 00000002 0078  B5 01  88 04 05  00").replace(" ", "")), &storage);
    ASSERT_TRUE(p.impl()->readBin(propStream));
    EXPECT_EQ(p.objectAttr(), QStringLiteral("at"));
    EXPECT_EQ(p.expressionX().expression(), QStringLiteral("x"));
    EXPECT_EQ(p.paramType(), 1);
    EXPECT_EQ(p.point(), QPointF(4, 5));

    // Truncated: refused.
    LegacyBlockReader cut(QByteArray::fromHex(QByteArray("B1 00000006 0061").replace(" ", "")), &storage);
    EXPECT_FALSE(p.impl()->readBin(cut));
}

TEST_F(PropertyForms, PointObject)
{
    const bxPoint p = bxPoint::create(10.004, -3.5);
    p.impl()->setProperty(QStringLiteral("x"), QVariant(0.1));
    EXPECT_EQ(p.point(), QPointF(0.1, -3.5));  // kept in double precision
    EXPECT_EQ(p.mapped(QTransform::fromTranslate(1, 1)).point(), QPointF(1.1, -2.5));
    StorageInfo storage;
    XMLWriterHelper doc;
    XmlNode e = doc.createElement(QStringLiteral("point"));
    bxPoint(p.clone()).impl()->writeXml(e, doc, storage);
    EXPECT_EQ(e->attributes, QStringLiteral(" x=\"0.10\" y=\"-3.50\""));
}

} // namespace
