#include "model/core/Node.h"
#include "model/core/NodeImpl.h"
#include "model/core/Property.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/workspace/Preferences.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>
#include <QTextStream>

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class NodeForms : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

QByteArray fields(const bxNode& node)
{
    QByteArray bytes;
    StorageInfo storage(StorageInfo::ModePackage);
    BlockWriterTQC w(&bytes, &storage);
    node.impl()->write(w);
    return bytes;
}

QList<int> tagsOf(const QByteArray& bytes)
{
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    QList<int> tags;
    int tag = 0;
    while (r.nextTag(tag)) {
        tags.append(tag);
        if (tag == -33) {
            QPointF p;
            r.readPoint(p);
        } else if (tag == -34) {
            double d;
            r.readDouble(d);
        } else if (tag == -32) {
            quint32 u;
            r.readUInt(u);
        } else {
            QString s;
            r.readUtf8String(s);
        }
    }
    return tags;
}

bxNode readFields(const QByteArray& bytes, bool* ok = nullptr)
{
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bxObject object;
    EXPECT_TRUE(bxObject::createObject(21, object));
    const bool done = object.impl()->read(r);
    if (ok)
        *ok = done;
    return bxNode(object);
}

TEST_F(NodeForms, BlockFieldsInOrderAndBack)
{
    bxNode n = bxNode::create(QPointF(12.5, -3), bxNode::On, bxNode::Selected | bxNode::Smooth | bxNode::First);
    n.setName("top");
    n.setSmartAngleR(7.5);
    const QByteArray bytes = fields(n);
    EXPECT_EQ(tagsOf(bytes), (QList<int>{-7, -32, -33, -34}));

    const bxNode back = readFields(bytes);
    EXPECT_EQ(back.nodeState(), n.nodeState());  // all 16 bits, Selected included
    EXPECT_TRUE(back.selected());
    EXPECT_EQ(back.position(), QPointF(12.5, -3));
    EXPECT_EQ(back.name(), "top");
    EXPECT_DOUBLE_EQ(back.smartAngleR(), 7.5);
    QVariant validated;
    ASSERT_TRUE(back.getProperty("validated_radius", validated));
    EXPECT_DOUBLE_EQ(validated.toDouble(), 7.5);
    EXPECT_TRUE(back.impl()->isEqual(n));
}

TEST_F(NodeForms, BlockDefaultsAreLeftOut)
{
    // At the origin, unnamed, no smart angle: only the state.
    const bxNode plain = bxNode::create(QPointF(0, 0), bxNode::Curve);
    EXPECT_EQ(tagsOf(fields(plain)), QList<int>{-32});
    const bxNode back = readFields(fields(plain));
    EXPECT_EQ(back.position(), QPointF(0, 0));
    EXPECT_EQ(back.nodeState(), bxNode::Curve);

    // A smart angle of radius 0 writes no radius; an empty flag word no state.
    bxNode zero = bxNode::create(QPointF(1, 0), 0);
    EXPECT_EQ(tagsOf(fields(zero)), QList<int>{-33});
    zero.setNodeState(bxNode::On);
    zero.setSmartAngleEnbl(true);
    EXPECT_EQ(tagsOf(fields(zero)), (QList<int>{-32, -33}));
}

TEST_F(NodeForms, BlockReadRefusesForeignFieldsAndClearsOldState)
{
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        w.writeUInt(-32, bxNode::Off, 0);
        w.writeInt(-46, 5, 0);  // "value": not a node field
    }
    bool ok = true;
    const bxNode node = readFields(bytes, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(node.nodeState(), bxNode::Off);  // fields before stay applied

    // Reading resets the flag word and the smart angle of a reused node.
    bxNode reused = bxNode::create(QPointF(4, 4), bxNode::On, bxNode::Smooth);
    reused.setSmartAngleR(3);
    QByteArray onlyPoint;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&onlyPoint, &storage);
        w.writePoint(-33, QPointF(1, 2), QPointF());
    }
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(onlyPoint, &storage);
    EXPECT_TRUE(reused.impl()->read(r));
    EXPECT_EQ(reused.nodeState(), 0);
    EXPECT_EQ(reused.position(), QPointF(1, 2));
    EXPECT_DOUBLE_EQ(reused.smartAngleR(), 0);
}

TEST_F(NodeForms, ObjectBlockRoundTripThroughTheFactory)
{
    QByteArray bytes;
    const bxNode n = bxNode::create(QPointF(-2, 9.25), bxNode::Off, bxNode::HotSpot);
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        w.writeTaggedObject(11, n);
    }
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    const bxNode back(r.readObject());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.impl()->type(), 21);
    EXPECT_TRUE(back.impl()->isEqual(n));
}

TEST_F(NodeForms, JsonBlockRoundTrip)
{
    bxNode n = bxNode::create(QPointF(3.5, -1), bxNode::On, bxNode::Selected);
    n.setName(QString::fromUtf8("n\xc3\xa9"));
    n.setSmartAngleR(2);
    QString text;
    {
        StorageInfo storage(StorageInfo::ModeJson);
        QTextStream stream(&text);
        BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
        w.beginBlock(0);
        w.writeTaggedObject(11, n);
        w.endBlock();
        w.finish();
        stream.flush();
    }
    EXPECT_TRUE(text.contains("\"state\":16417")) << text.toStdString();
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text.toUtf8(), &storage);
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    const bxNode back(r.readObject());
    r.leaveBlock();
    ASSERT_FALSE(back.isNull()) << text.toStdString();
    EXPECT_TRUE(back.impl()->isEqual(n));
    EXPECT_EQ(back.name(), n.name());
    EXPECT_DOUBLE_EQ(back.smartAngleR(), 2);
}

QString xmlAttributes(const bxNode& node)
{
    XMLWriterHelper doc;
    StorageInfo storage(StorageInfo::ModeFolder);
    XmlNode element = doc.createElement("node");
    node.impl()->writeXml(element, doc, storage);
    return element->attributes;
}

bxNode fromXml(const QString& text)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(text));
    StorageInfo storage(StorageInfo::ModeFolder);
    bxNode node = bxNode::create(QPointF(50, 50), bxNode::Curve, bxNode::SmartAngle);
    EXPECT_TRUE(node.impl()->readXml(doc.documentElement(), storage));
    return node;
}

TEST_F(NodeForms, XmlAttributes)
{
    const struct {
        double x, y;
        int state;
        const char* expected;
    } cases[] = {
        {12.004, -3.5, bxNode::On, " x=\"12\" y=\"-3.50\""},
        {0.999, -0.004, bxNode::On | bxNode::Selected, " x=\"1.00\" y=\"0\""},
        {12.5, 100, bxNode::Curve | bxNode::Selected, " x=\"12.50\" y=\"100\" state=\"4\""},
        {-7.019, 3, bxNode::On | bxNode::Smooth, " x=\"-7.02\" y=\"3\" state=\"9\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlAttributes(bxNode::create(QPointF(c.x, c.y), c.state)), QString::fromLatin1(c.expected))
            << c.expected;

    bxNode smart = bxNode::create(QPointF(1, 2), bxNode::On);
    smart.setSmartAngleR(2.5);
    EXPECT_EQ(xmlAttributes(smart), " x=\"1\" y=\"2\" state=\"16385\" radius=\"2.5\"");
}

TEST_F(NodeForms, XmlRadiusIsTheFileRadiusUntilEdited)
{
    // Read without a radius, then made a smart angle: the live radius, not
    // the "none read" marker, is written.
    bxNode plain = fromXml("<node x=\"1\" y=\"2\"/>");
    plain.setSmartAngleR(10);
    EXPECT_EQ(xmlAttributes(plain), " x=\"1\" y=\"2\" state=\"16385\" radius=\"10\"");

    // The same after a block read, which also leaves the marker.
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        w.writeUInt(-32, bxNode::On, 0);
    }
    bxNode fromBlock = readFields(bytes);
    fromBlock.setSmartAngleR(6);
    EXPECT_TRUE(xmlAttributes(fromBlock).endsWith(" radius=\"6\""));

    // A radius read from a file is written back as read while nothing edits it,
    // even when the live property has moved on (an expression, say).
    bxNode read = fromXml("<node x=\"1\" state=\"1\" radius=\"4.5\"/>");
    bxPropertyDouble(read.radiusProperty()).setValue(9);
    EXPECT_TRUE(xmlAttributes(read).endsWith(" radius=\"4.5\""));
    // An edit through the node replaces it.
    read.setSmartAngleR(8);
    EXPECT_TRUE(xmlAttributes(read).endsWith(" radius=\"8\""));
}

TEST_F(NodeForms, XmlReading)
{
    const bxNode plain = fromXml("<node x=\"12.5\" y=\"-3\"/>");
    EXPECT_EQ(plain.position(), QPointF(12.5, -3));
    EXPECT_EQ(plain.nodeState(), bxNode::On);
    EXPECT_EQ(plain.index(), -1);
    EXPECT_FALSE(plain.isSmartAngle());
    QVariant validated;
    ASSERT_TRUE(plain.getProperty("validated_radius", validated));
    EXPECT_EQ(validated.toInt(), 0);

    // Selected never comes from the XML form; a radius sets bit 14.
    const bxNode smart = fromXml("<node x=\"1\" state=\"41\" radius=\"4.5\"/>");
    EXPECT_EQ(smart.nodeState(), bxNode::On | bxNode::Smooth | bxNode::SmartAngle);
    EXPECT_EQ(smart.position(), QPointF(1, 0));
    EXPECT_DOUBLE_EQ(smart.smartAngleR(), 4.5);

    // Unreadable numbers read as 0.
    const bxNode junk = fromXml("<node x=\"abc\" y=\"2\" state=\"x\"/>");
    EXPECT_EQ(junk.position(), QPointF(0, 2));
    EXPECT_EQ(junk.nodeState(), 0);
}

bxNode fromLegacy(const char* hex, bool* ok)
{
    StorageInfo storage;
    LegacyBlockReader r(QByteArray::fromHex(QByteArray(hex).replace(' ', "")), &storage);
    bxNode node = bxNode::create(QPointF(9, 9), bxNode::Curve);
    *ok = node.impl()->readBin(r);
    return node;
}

TEST_F(NodeForms, LegacyRecords)
{
    bool ok = false;
    // -5 state 9, -6 x 12.5, -7 y -2.5, -69 radius 3, end.
    bxNode n = fromLegacy("85 09  86 447D  87 C419  C045 03  00", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(n.position(), QPointF(12.5, -2.5));
    EXPECT_EQ(n.nodeState(), bxNode::On | bxNode::Smooth | bxNode::SmartAngle);
    EXPECT_DOUBLE_EQ(n.smartAngleR(), 3);

    // No coordinates: at the origin; the flag word starts cleared.
    n = fromLegacy("00", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(n.position(), QPointF(0, 0));
    EXPECT_EQ(n.nodeState(), 0);

    // A record of another kind is passed over by its length.
    n = fromLegacy("86 05  03 02 8707  87 06  00", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(n.position(), QPointF(5, 6));

    // Unknown fields and truncated data fail.
    fromLegacy("86 05  AA 07  87 06  00", &ok);
    EXPECT_FALSE(ok);
    fromLegacy("86 05  03 10 8707", &ok);
    EXPECT_FALSE(ok);
    fromLegacy("86 05  87", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(NodeForms, LegacyPositionsFollowStrongRound)
{
    bxPreferences::setStrongRound(true, false);
    bool ok = false;
    const bxNode n = fromLegacy("86 447D  87 C419  00", &ok);
    bxPreferences::setStrongRound(false, false);
    ASSERT_TRUE(ok);
    EXPECT_EQ(n.position(), QPointF(13, -3));
}

} // namespace
