#include "model/core/Model.h"
#include "model/core/PinPoint.h"
#include "model/core/PinPointImpl.h"
#include "model/core/PropertyImpl.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/support/BlockRoundTrip.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

class PinPointForms : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

bxPinPoint binaryRoundTrip(const bxPinPoint& pin, QByteArray* out = nullptr)
{
    return bxPinPoint(blocktest::binaryRoundTrip(pin, out));
}

bxPinPoint jsonRoundTrip(const bxPinPoint& pin, QString* out = nullptr)
{
    return bxPinPoint(blocktest::jsonRoundTrip(pin, out));
}

TEST_F(PinPointForms, BlockFormsKeepEverything)
{
    bxPinPoint pin = bxPinPoint::create(QPointF(12.5, -3), bxPinPoint::ShapeBound);
    pin.setName(QString::fromUtf8("t\xc3\xa9te"));
    pin.setAnchor(true);
    pin.setCloudEnabled(false);
    pin.positionProperty().setExpressionY(QStringLiteral("cap + 10"));

    for (int form = 0; form < 2; ++form) {
        const bxPinPoint back = form == 0 ? binaryRoundTrip(pin) : jsonRoundTrip(pin);
        ASSERT_TRUE(bxPinPoint::isPinPoint(back)) << form;
        EXPECT_EQ(back.name(), pin.name());
        EXPECT_EQ(back.point(), QPointF(12.5, -3));
        EXPECT_EQ(back.style(), bxPinPoint::ShapeBound);
        EXPECT_TRUE(back.anchor());
        EXPECT_FALSE(back.cloudEnabled());
        EXPECT_TRUE(back.positionProperty().expressionX().expression().isEmpty());
        EXPECT_EQ(back.positionProperty().expressionY().expression(), QStringLiteral("cap+10"));
    }
}

TEST_F(PinPointForms, DefaultsAreLeftOut)
{
    // Cloud off and anchor off must survive: only the default pair (cloud
    // on, anchor off) is left out.
    bxPinPoint quiet = bxPinPoint::create();
    quiet.setCloudEnabled(false);
    EXPECT_FALSE(binaryRoundTrip(quiet).cloudEnabled());
    EXPECT_FALSE(jsonRoundTrip(quiet).cloudEnabled());

    QByteArray bytes;
    QString text;
    const bxPinPoint plain = bxPinPoint::create();
    const bxPinPoint back = binaryRoundTrip(plain, &bytes);
    jsonRoundTrip(plain, &text);
    EXPECT_FALSE(text.contains("cloud")) << text.toStdString();
    EXPECT_FALSE(text.contains("point")) << text.toStdString();
    EXPECT_TRUE(back.cloudEnabled());
    EXPECT_EQ(back.style(), bxPinPoint::FreePosition);
    EXPECT_TRUE(back.positionProperty().expressionX().expression().isEmpty());
}

TEST_F(PinPointForms, PointPropertyBlockForm)
{
    bxObject owner(new ObjectImpl);
    bxPropertyPoint p = bxPropertyPoint::create(QStringLiteral("left"), QStringLiteral("lp"),
                                                bxPropertyPoint::VertLine, owner);
    p.setExpressionX(QStringLiteral("a + 1"));
    p.setPoint(QPointF(4, 5));
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        p.impl()->write(w);
    }
    bxObject other(new ObjectImpl);
    bxPropertyPoint back = bxPropertyPoint::create(QString(), QString(), 0, other);
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    ASSERT_TRUE(back.impl()->read(r));
    EXPECT_EQ(back.objectAttr(), QStringLiteral("lp"));
    EXPECT_EQ(back.paramType(), bxPropertyPoint::VertLine);
    EXPECT_EQ(back.expressionX().expression(), QStringLiteral("a+1"));
    EXPECT_TRUE(back.expressionY().expression().isEmpty());
    QPointF stored;
    EXPECT_TRUE(other.getProperty(QStringLiteral("lp"), stored));
    EXPECT_EQ(stored, QPointF(4, 5));
}

QString xmlAttributes(const bxPinPoint& pin)
{
    XMLWriterHelper doc;
    StorageInfo storage(StorageInfo::ModeFolder);
    XmlNode element = doc.createElement("pinpoint");
    pin.impl()->writeXml(element, doc, storage);
    return element->attributes;
}

bxPinPoint fromXml(const QString& text)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(text));
    StorageInfo storage(StorageInfo::ModeFolder);
    bxPinPoint pin = bxPinPoint::create(QPointF(50, 50));
    EXPECT_TRUE(pin.impl()->readXml(doc.documentElement(), storage));
    return pin;
}

TEST_F(PinPointForms, XmlForm)
{
    bxPinPoint pin = bxPinPoint::create(QPointF(10.004, -3.5));
    pin.setName(QStringLiteral("top"));
    const QString attrs = xmlAttributes(pin);
    EXPECT_TRUE(attrs.contains("x=\"10\"")) << attrs.toStdString();
    EXPECT_TRUE(attrs.contains("y=\"-3.50\"")) << attrs.toStdString();
    EXPECT_TRUE(attrs.contains("name=\"top\"")) << attrs.toStdString();
    EXPECT_TRUE(attrs.contains("style=\"1\"")) << attrs.toStdString();
    EXPECT_TRUE(attrs.contains("cloud=\"true\"")) << attrs.toStdString();
    EXPECT_FALSE(attrs.contains("anchor")) << attrs.toStdString();

    // Only the presence of the flags counts, whatever their value.
    const bxPinPoint back = fromXml("<pinpoint name=\"a\" x=\"1.5\" cloud=\"false\"/>");
    EXPECT_EQ(back.name(), QStringLiteral("a"));
    EXPECT_EQ(back.point(), QPointF(1.5, 0));
    EXPECT_EQ(back.style(), bxPinPoint::FreePosition);
    EXPECT_TRUE(back.cloudEnabled());
    EXPECT_FALSE(back.anchor());
    EXPECT_FALSE(fromXml("<pinpoint/>").cloudEnabled());
}

} // namespace
