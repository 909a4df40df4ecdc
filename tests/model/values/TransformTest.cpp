#include "model/values/Transform.h"

#include "model/core/Model.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>
#include <QLocale>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// The attribute text written for a transformation.
QString attributesOf(const QTransform& t)
{
    XMLWriterHelper doc;
    XmlNode element = doc.createElement(QStringLiteral("shape"));
    writeTransformAttributes(element, t);
    return element->attributes;
}

QTransform readBack(const QString& attributes)
{
    QDomDocument dom;
    EXPECT_TRUE(dom.setContent(QStringLiteral("<shape%1/>").arg(attributes)));
    return readTransformAttributes(dom.documentElement());
}

TEST(TransformObject, KindDefaultsAndFactory)
{
    const bxTransform t = bxTransform::create();
    EXPECT_EQ(t.type(), 1);
    EXPECT_TRUE(t.matrix().isIdentity());
    bool ok = false;
    const bxTransform made(bxModel::createObject(1, ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(made.isValid());
    EXPECT_EQ(bxModel::typeToStr(1), QStringLiteral("Transform"));

    EXPECT_TRUE(bxTransform().matrix().isIdentity());  // a null handle reads the identity
    bxTransform().setMatrix(QTransform::fromScale(2, 2));  // and ignores setters
    EXPECT_TRUE(bxTransform(bxObject()).isNull());
}

TEST(TransformAttributes, WritesOnlyDifferingTermsExactly)
{
    struct Case {
        QTransform t;
        const char* text;
    };
    const Case cases[] = {
        {QTransform(), ""},
        {QTransform::fromTranslate(10, 0.004), " xOffset=\"10\" yOffset=\"0.004\""},
        {QTransform::fromScale(1.5, 1), " xScale=\"1.5\""},
        {QTransform::fromTranslate(-2.003, 0), " xOffset=\"-2.003\""},
        {QTransform(1, 0, 0, -1, 0, 0), " yScale=\"-1\""},
        {QTransform(2, 0.25, -0.5, 3, 7, -8), " xScale=\"2\" xyScale=\"0.25\" yxScale=\"-0.5\" yScale=\"3\" xOffset=\"7\" yOffset=\"-8\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(attributesOf(c.t), QString::fromLatin1(c.text));
}

TEST(TransformAttributes, RotationSurvivesARoundTrip)
{
    // Two decimals would turn cos 45 into 0.71: 4 units off at 1000 units.
    QTransform rotation;
    rotation.rotate(45);
    rotation *= QTransform::fromTranslate(1000.0 / 3.0, -0.1);
    const QTransform back = readBack(attributesOf(rotation));
    EXPECT_EQ(back, rotation);
    EXPECT_EQ(back.map(QPointF(1000, 0)), rotation.map(QPointF(1000, 0)));
}

TEST(TransformAttributes, ReadsOlderTwoDecimalTextAndDefaults)
{
    EXPECT_TRUE(readBack(QString()).isIdentity());
    EXPECT_TRUE(readTransformAttributes(QDomElement()).isIdentity());
    EXPECT_EQ(readBack(QStringLiteral(" xScale=\"1.50\" yScale=\"0.71\" xOffset=\"-2\"")),
              QTransform(1.5, 0, 0, 0.71, -2, 0));
    // Text that is not a number falls back to the identity's value.
    EXPECT_EQ(readBack(QStringLiteral(" xScale=\"abc\" yOffset=\"nan\"")), QTransform());
}

TEST(TransformAttributes, RealTextIsShortestAndLocaleFree)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(formatXmlReal(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(formatXmlReal(-0.0), QStringLiteral("0"));
    EXPECT_EQ(formatXmlReal(1.0 / 3.0).toDouble(), 1.0 / 3.0);
    EXPECT_EQ(parseXmlReal(QStringLiteral("2.5"), 0), 2.5);
    QLocale::setDefault(QLocale::c());
}

TEST(TransformObject, BlockFormRoundTrip)
{
    initBlockTags();
    const QTransform m(2, 0.5, -0.25, 4, 16, -8);  // exact in 32-bit floats
    for (const QTransform& value : {m, QTransform()}) {
        StorageInfo out(StorageInfo::ModePackage);
        QByteArray bytes;
        {
            BlockWriterTQC w(&bytes, &out);
            w.writeTaggedObject(56, bxTransform::create(value));  // tag 56 implies kind 1
        }
        StorageInfo in(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &in);
        int tag = 0;
        ASSERT_TRUE(r.nextTag(tag));
        const bxTransform read(r.readObject());
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.matrix(), value);
    }
}

} // namespace
