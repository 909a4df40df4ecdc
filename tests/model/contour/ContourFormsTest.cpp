// A contour's serial forms: the binary and JSON blocks (with the packed
// node record and the node text), the XML element and the legacy stream.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourNodeText.h"
#include "model/core/NodeImpl.h"
#include "model/core/NodeTestSupport.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockStreamWriter.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/workspace/StorageInfo.h"

#include <QDataStream>
#include <QDomDocument>
#include <QTextStream>

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

class ContourForms : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

bxNode node(double x, double y, int state, const QString& name = QString())
{
    bxNode n = bxNode::create(QPointF(x, y), state & 7);
    n.setNodeState(state);
    if (!name.isEmpty())
        n.setName(name);
    return n;
}

// A closed contour whose nodes use every stored flag, a name with every
// character the node text has to escape, and a pending transform.
bxContour sample(bool closed = true)
{
    bxNode smart = node(100, 25.25, kOn | bxNode::SmartAngle);
    smart.setSmartAngleR(5.5);
    bxContour c = bxContour::create({node(10, 20, kOn | bxNode::Smooth, QStringLiteral("start")),
                                     node(1234.567, 20, kCurve | bxNode::G2 | bxNode::InterpolatedX),
                                     node(50, -35.5, kOff | bxNode::Hobby | bxNode::InterpolatedY),
                                     smart,
                                     node(0, 0, kOn, QStringLiteral("a b:{c}'d\"\\"))},
                                    closed);
    c.setName(QStringLiteral("outer"));
    c.setTransform(QTransform(2, 0, 0, 2, 5, -3));
    return c;
}

QByteArray writeBinary(const bxContour& c)
{
    QByteArray bytes;
    StorageInfo storage(StorageInfo::ModePackage);
    BlockWriterTQC w(&bytes, &storage);
    w.writeTaggedObject(15, c);
    return bytes;
}

// Read as the package reader reads a binary package of that file version.
bxContour readBinary(const QByteArray& bytes, int fileVersion = 0)
{
    StorageInfo storage(StorageInfo::ModePackage);
    if (fileVersion > 0)
        storage.beginPackageRead(fileVersion);
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    if (!r.nextTag(tag))
        return bxContour();
    try {
        return bxContour(r.readObject());
    } catch (const StorageInfo::BlockParserException&) {
        return bxContour();
    }
}

QString writeJson(const bxContour& c)
{
    QString text;
    StorageInfo storage(StorageInfo::ModeJson);
    QTextStream stream(&text);
    BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
    w.beginBlock(0);
    w.writeTaggedObject(15, c);
    w.endBlock();
    w.finish();
    stream.flush();
    return text;
}

bxContour readJson(const QString& text, int mode = StorageInfo::ModeJson)
{
    StorageInfo storage(mode);
    BlockReaderQJSON r(text.toUtf8(), &storage);
    if (!r.enterBlock())
        return bxContour();
    int tag = 0;
    if (!r.nextTag(tag))
        return bxContour();
    bxContour c(r.readObject());
    r.leaveBlock();
    return c;
}

// The XML element of a contour carries no name of its own (the generic
// object form writes it).
void expectSameContour(const bxContour& back, const bxContour& c, double tolerance, bool named = true)
{
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.closed(), c.closed());
    if (named)
        EXPECT_EQ(back.name(), c.name());
    EXPECT_EQ(back.contourImpl()->transform, c.contourImpl()->transform);
    ASSERT_EQ(back.nodesCount(), c.nodesCount());
    for (int i = 0; i < c.nodesCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back.at(i).position().x(), c.at(i).position().x(), tolerance);
        EXPECT_NEAR(back.at(i).position().y(), c.at(i).position().y(), tolerance);
        EXPECT_EQ(back.at(i).nodeState() & ~bxNode::Selected, c.at(i).nodeState() & ~bxNode::Selected);
        EXPECT_EQ(back.at(i).name(), c.at(i).name());
        EXPECT_EQ(back.at(i).index(), i);
        EXPECT_EQ(back.at(i).contour(), back);
    }
    EXPECT_DOUBLE_EQ(back.at(3).smartAngleR(), 5.5);
}

TEST_F(ContourForms, BinaryRoundTripKeepsEverythingStored)
{
    for (bool closed : {true, false}) {
        const bxContour c = sample(closed);
        expectSameContour(readBinary(writeBinary(c)), c, 0.001);
        // A package of the current form keeps the record packed until the
        // nodes are needed.
        const bxContour packed = readBinary(writeBinary(c), 8);
        ASSERT_FALSE(packed.isNull());
        EXPECT_TRUE(packed.hasPackedNodes());
        expectSameContour(packed, c, 0.001);
    }
}

TEST_F(ContourForms, PackageReadingDefersNodeDecodingForTheBlockGeneration)
{
    struct Case {
        int mode;
        int version;
        bool defers;
    };
    const Case cases[] = {
        {StorageInfo::ModeJson, 0, true},       {StorageInfo::ModePackage, 6, true},
        {StorageInfo::ModePackage, 7, true},    {StorageInfo::ModePackage, 8, true},
        {StorageInfo::ModePackage, 5, false},   {StorageInfo::ModePackage, 9, false},
        {StorageInfo::ModeSnapshot, 8, false},  {StorageInfo::ModeFolder, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " v" << c.version);
        StorageInfo storage(c.mode);
        storage.beginPackageRead(c.version);
        EXPECT_EQ(storage.deferNodeDecoding(), c.defers);
        EXPECT_EQ(storage.formatVersion(), c.mode == StorageInfo::ModeJson ? 8 : c.version);
    }
    // An older binary package decodes its records at once.
    EXPECT_FALSE(readBinary(writeBinary(sample()), 5).hasPackedNodes());
}

TEST_F(ContourForms, JsonRoundTripKeepsNamesAndFullPrecision)
{
    for (bool closed : {true, false}) {
        const bxContour c = sample(closed);
        const QString text = writeJson(c);
        EXPECT_EQ(text.contains("\"open\""), !closed) << text.toStdString();
        EXPECT_FALSE(text.contains("\"closed\"")) << text.toStdString();
        EXPECT_TRUE(text.contains("1234.567 20 c g2 sx")) << text.toStdString();
        expectSameContour(readJson(text), c, 0);
    }
    // Outside a JSON package a contour without "open" is open.
    EXPECT_FALSE(readJson(writeJson(sample(true)), StorageInfo::ModePlain).closed());
}

TEST_F(ContourForms, BinaryClosedFlagAndEmptyContour)
{
    const QByteArray open = writeBinary(bxContour::create());
    const bxContour back = readBinary(open);
    ASSERT_FALSE(back.isNull());
    EXPECT_FALSE(back.closed());
    EXPECT_EQ(back.nodesCount(), 0);
    bxContour closed = bxContour::create();
    closed.contourImpl()->closed = true;
    EXPECT_GT(writeBinary(closed).size(), open.size());  // "closed" only when closed
    EXPECT_TRUE(readBinary(writeBinary(closed)).closed());
}

TEST_F(ContourForms, PackedRecordOfAPlainOriginNodeIsOneByte)
{
    bxContour c = bxContour::create({node(0, 0, kOn)}, false);
    QMap<int, QString> names;
    const QByteArray record = c.contourImpl()->encodeNodesData(names);
    EXPECT_EQ(record, BlockStreamWriter::packInt(1) + QByteArray("\x01", 1));  // count, then the flag byte
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(ContourForms, PackedDeltasDoNotDrift)
{
    // Many small steps that single precision cannot hold exactly: every
    // delta is taken from the position the reader rebuilds, so the only
    // error left is the reader's snapping to whole numbers (below 0.001).
    QList<bxNode> list;
    for (int i = 0; i < 400; ++i)
        list.append(node(i * 0.3333 + 1000, 2000 - i * 0.7777, kOn));
    bxContour c = bxContour::create(list, false);
    const bxContour back = readBinary(writeBinary(c));
    ASSERT_EQ(back.nodesCount(), 400);
    for (int i = 0; i < 400; ++i) {
        EXPECT_NEAR(back.at(i).position().x(), c.at(i).position().x(), 0.0011);
        EXPECT_NEAR(back.at(i).position().y(), c.at(i).position().y(), 0.0011);
    }
}

TEST_F(ContourForms, TruncatedPackedRecordFails)
{
    QByteArray record;
    BlockStreamWriter::appendInt(record, 3);
    record.append(char(0x01 | 0x04));  // dx announced, but the bytes end
    bxContour c = bxContour::create();
    QList<bxNode> list;
    EXPECT_FALSE(c.contourImpl()->decodeNodesData(record, list));
    EXPECT_TRUE(list.isEmpty());

    // A count far beyond the bytes is not trusted either.
    QByteArray huge;
    BlockStreamWriter::appendInt(huge, 0x7fffffff);
    huge.append(char(0x01));
    EXPECT_FALSE(c.contourImpl()->decodeNodesData(huge, list));
    EXPECT_LE(list.size(), 1);
}

TEST_F(ContourForms, NodeTextForms)
{
    bxNode top = node(120, -35.5, kCurve | bxNode::Smooth, QStringLiteral("top"));
    EXPECT_EQ(nodeText(top), QStringLiteral("120 -35.5 c s {n:'top'}"));
    bxNode smart = node(1, 2, kOn | bxNode::SmartAngle | bxNode::InterpolatedY);
    smart.setSmartAngleR(2.5);
    EXPECT_EQ(nodeText(smart), QStringLiteral("1 2 sy {r:2.5}"));

    const struct {
        const char* text;
        double x, y;
        int state;
        const char* name;
    } cases[] = {
        {"120 -35.5 c s {n:'top'}", 120, -35.5, kCurve | bxNode::Smooth, "top"},
        {"1 2 o h g2 sx sy", 1, 2, kOff | bxNode::Hobby | bxNode::G2 | bxNode::InterpolatedX | bxNode::InterpolatedY, ""},
        {"x 7 bogus", 0, 7, kOn, ""},
        {"5", 0, 0, kOn, ""},
        {"1 1 {r:zz}", 1, 1, kOn, ""},
        {"1 1 {n:a:b}", 1, 1, kOn, ""},  // a strange expression: dropped
        {"1 1 {n:'a\\ b\\:c'}", 1, 1, kOn, "a b:c"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text);
        const bxNode n = parseNodeText(QString::fromUtf8(t.text));
        EXPECT_EQ(n.position(), QPointF(t.x, t.y));
        EXPECT_EQ(n.nodeState(), t.state);
        EXPECT_EQ(n.name(), QString::fromUtf8(t.name));
    }
    const bxNode r = parseNodeText(QStringLiteral("0 0 {r:3}"));
    EXPECT_TRUE(r.nodeState() & bxNode::SmartAngle);
    EXPECT_DOUBLE_EQ(r.smartAngleR(), 3);
}

TEST_F(ContourForms, JsonNodesReplaceTheList)
{
    // The contour's own fields, read into a contour that already has nodes
    // (as an undo snapshot is read back into the live object).
    QString text;
    {
        StorageInfo storage(StorageInfo::ModeJson);
        QTextStream stream(&text);
        BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
        w.beginBlock(0);
        w.beginBlock(1234);  // a tag that implies no object kind
        bxContour::create({node(1, 2, kOn), node(3, 4, kOn)}, true).impl()->write(w);
        w.endBlock();
        w.endBlock();
        w.finish();
        stream.flush();
    }
    bxContour target = sample();
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text.toUtf8(), &storage);
    ASSERT_TRUE(r.enterBlock());
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    ASSERT_TRUE(target.contourImpl()->read(r)) << r.errors().join(";").toStdString();
    r.leaveBlock();
    EXPECT_TRUE(target.closed());
    EXPECT_EQ(target.name(), QString());
    ASSERT_EQ(target.nodesCount(), 2);
    EXPECT_EQ(target.at(1).position(), QPointF(3, 4));
    EXPECT_EQ(target.at(1).index(), 1);
}

QString xmlOf(const bxContour& c)
{
    XMLWriterHelper doc;
    StorageInfo storage(StorageInfo::ModeFolder);
    XmlNode element = doc.createElement(QStringLiteral("contour"));
    c.impl()->writeXml(element, doc, storage);
    return XMLWriterHelper::render(element, QString(), QString());
}

bool readXmlInto(bxContour& c, const QString& text)
{
    QDomDocument doc;
    if (!doc.setContent(text))
        return false;
    StorageInfo storage(StorageInfo::ModeFolder);
    return c.impl()->readXml(doc.documentElement(), storage);
}

TEST_F(ContourForms, XmlStoresDeltasFromTheWrittenPositions)
{
    bxContour c = bxContour::create({node(10, 10, kOn), node(10, 10, kOff), node(30, 10, kCurve)}, false);
    const QString xml = xmlOf(c);
    EXPECT_TRUE(xml.contains("closed=\"0\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<node x=\"10\" y=\"10\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<node type=\"off\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<node x=\"20\" type=\"curve\"/>")) << xml.toStdString();

    // Each delta rounds to two decimals, but from what was written: 200
    // steps of 0.004 stay within one rounding of the truth.
    QList<bxNode> list;
    for (int i = 0; i < 200; ++i)
        list.append(node(i * 1.004, 0, kOn));
    bxContour drift = bxContour::create(list, true);
    bxContour back = bxContour::create();
    ASSERT_TRUE(readXmlInto(back, xmlOf(drift)));
    ASSERT_EQ(back.nodesCount(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_NEAR(back.at(i).position().x(), i * 1.004, 0.0101) << i;
}

TEST_F(ContourForms, XmlRoundTripKeepsRadiusNameAndTransform)
{
    const bxContour c = sample();
    const QString xml = xmlOf(c);
    EXPECT_TRUE(xml.contains("r=\"5.50\"")) << xml.toStdString();
    bxContour back = bxContour::create();
    ASSERT_TRUE(readXmlInto(back, xml));
    expectSameContour(back, c, 0.005, false);

    // An older file's "radius" reads too; a longer list keeps only as many
    // nodes as the element has, updated in place.
    bxContour longer = sample();
    const bxNode first = longer.at(0);
    ASSERT_TRUE(readXmlInto(longer, "<contour><node x=\"3\" radius=\"2\"/><node y=\"4\" smooth=\"x\"/></contour>"));
    EXPECT_TRUE(longer.closed());
    ASSERT_EQ(longer.nodesCount(), 2);
    EXPECT_EQ(longer.at(0), first);
    EXPECT_EQ(longer.at(0).position(), QPointF(3, 0));
    EXPECT_TRUE(longer.at(0).nodeState() & bxNode::SmartAngle);
    EXPECT_DOUBLE_EQ(longer.at(0).smartAngleR(), 2);
    EXPECT_EQ(longer.at(1).position(), QPointF(3, 4));
    EXPECT_EQ(longer.at(1).nodeState(), kOn | bxNode::Smooth);
    EXPECT_EQ(longer.contourImpl()->transform, QTransform());
}

// Legacy stream bytes: small whole numbers are one byte (0x80 marks a
// negative one); tag -68 needs the two-byte form 0xC0 0x44.
bxContour readLegacy(const QByteArray& bytes, bool* ok)
{
    StorageInfo storage(StorageInfo::ModePlain);
    LegacyBlockReader reader(bytes, &storage);
    bxContour c = bxContour::create();
    *ok = c.impl()->readBin(reader);
    return c;
}

TEST_F(ContourForms, LegacyStream)
{
    const QByteArray record("\xB6\x03"          // -54 nodes, 3 of them
                            "\x0F\x0A\x14"      // Curve, dx 10, dy 20
                            "\x14\x05"          // code 0 (type kept), smooth, dx 5
                            "\x81\x01\x07"      // On, radius 7, no move
                            "\x94\x01"          // -20 closed
                            "\xC0\x44\x9C\x05\x00"  // -68 transform: xOffset 5
                            "\x00",  // end of the record
                            18);
    bool ok = false;
    const bxContour c = readLegacy(record, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(c.contourImpl()->transform, QTransform::fromTranslate(5, 0));
    ASSERT_EQ(c.nodesCount(), 3);
    EXPECT_EQ(c.at(0).position(), QPointF(10, 20));
    EXPECT_EQ(c.at(0).nodeState(), kCurve);
    EXPECT_EQ(c.at(1).position(), QPointF(15, 20));
    EXPECT_EQ(c.at(1).nodeState(), kCurve | bxNode::Smooth);
    EXPECT_EQ(c.at(2).nodeState(), kOn | bxNode::SmartAngle);
    EXPECT_DOUBLE_EQ(c.at(2).smartAngleR(), 7);

    // A first node of code 0 is On; a record that ends early fails.
    const bxContour first = readLegacy(QByteArray("\xB6\x01\x04\x03\x00", 5), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(first.nodesCount(), 1);
    EXPECT_EQ(first.at(0).nodeState(), kOn);
    readLegacy(QByteArray("\xB6\x02\x0D\x0A", 4), &ok);
    EXPECT_FALSE(ok);
    readLegacy(QByteArray("\xB6\x7F\xFF\xFF\xFF", 5), &ok);  // a huge count
    EXPECT_FALSE(ok);
}

} // namespace
