#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPen>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray written(const std::function<void(BlockWriterTQC&)>& write, int mode = 0)
{
    StorageInfo storage(mode);
    QByteArray bytes;
    {
        BlockWriterTQC w(&bytes, &storage);
        write(w);
    }
    return bytes;
}

QByteArray upperHex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

class BlockBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

TEST_F(BlockBinaryTest, ExactBytesOfTypicalEntries)
{
    // A pure translation under "tx" stores only xOffset.
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.writeTransform(17, QTransform::fromTranslate(5, 0)); })),
              "897BF17205");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.putString(-7, "A"); })), "71000000020041");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.putColor(-9, QColor(0, 0, 0)); })), "6FFFFF000000");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.putData(-267, "\x01\x02", 2); })), "F1937A0102");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.putUInt64(-1, 0x100000005ull); })), "777D79");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.writeRawString(QString::fromUtf8("\xC3\xA9")); })),
              "00000002C3A9");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.writeBytesIfAny(-78, QByteArray()); })), "");
}

TEST_F(BlockBinaryTest, DefaultsAndMarkers)
{
    const struct { const char* what; std::function<void(BlockWriterTQC&)> write; const char* bytes; } cases[] = {
        {"int equal to default", [](BlockWriterTQC& w) { w.writeInt(-16, 3, 3); }, ""},
        {"int marker -1", [](BlockWriterTQC& w) { w.writeInt(-16, -1, -1); }, "6877"},
        {"uint marker", [](BlockWriterTQC& w) { w.writeUInt(-16, 0xFFFFFFFFu, 0xFFFFFFFFu); }, "6877"},
        {"uint64 marker", [](BlockWriterTQC& w) { w.writeUInt64(-16, ~0ull, ~0ull); }, "687777"},
        {"double equal", [](BlockWriterTQC& w) { w.writeDouble(-16, 2.5, 2.5); }, ""},
        {"double marker -1", [](BlockWriterTQC& w) { w.writeDouble(-16, -1.0, -1.0); }, "6881"},
        {"bool equal", [](BlockWriterTQC& w) { w.writeBool(-16, true, true); }, ""},
        {"bool differs", [](BlockWriterTQC& w) { w.writeBool(-16, true, false); }, "6879"},
        {"char", [](BlockWriterTQC& w) { w.writeChar(-16, 'a', 'b'); }, "6861"},
        {"string empty", [](BlockWriterTQC& w) { w.writeString(-7, QString(), "x"); }, ""},
        {"string default", [](BlockWriterTQC& w) { w.writeString(-7, "x", "x"); }, ""},
        {"colour default", [](BlockWriterTQC& w) { w.writeColor(-9, Qt::red, Qt::red); }, ""},
        {"point near default", [](BlockWriterTQC& w) { w.writePoint(-33, {1e-13, 0}, {0, 0}); }, ""},
        {"point", [](BlockWriterTQC& w) { w.writePoint(-33, {1, 2}, {0, 0}); }, "570102"},
        {"rect fuzzy equal", [](BlockWriterTQC& w) { w.writeRect(-156, {1, 2, 3, 4}, {1, 2, 3, 4 + 1e-14}); }, ""},
        {"identity transform", [](BlockWriterTQC& w) { w.writeTransform(17, QTransform()); }, ""},
        {"pen without style", [](BlockWriterTQC& w) { w.writePen(27, QPen(Qt::NoPen), false); }, ""},
        {"brush without pattern", [](BlockWriterTQC& w) { w.writeBrush(28, QBrush(), false); }, ""},
        {"forced empty brush", [](BlockWriterTQC& w) { w.writeBrush(28, QBrush(), true); }, "947A6D78"},
        {"solid black brush", [](BlockWriterTQC& w) { w.writeBrush(28, QBrush(Qt::black), false); }, "9478"},
        {"putData empty", [](BlockWriterTQC& w) { w.putData(-267, "", 0); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upperHex(written(c.write)), QByteArray(c.bytes)) << c.what;
}

TEST_F(BlockBinaryTest, BlocksArraysAndRoots)
{
    int result = -1;
    EXPECT_EQ(upperHex(written([&](BlockWriterTQC& w) { result = w.beginArray(1521, 0); })), "");
    EXPECT_EQ(result, 0);
    const QByteArray array = written([](BlockWriterTQC& w) {
        ASSERT_TRUE(w.beginArray(1521, 2));
        w.beginBlock(0);
        w.putInt(-16, 1);
        w.endBlock();
        w.beginBlock(0);
        w.endBlock();
        w.endArray();
    });
    EXPECT_EQ(upperHex(array), "FD797D7A7A687978");
    // A root named in the dictionary opens under its tag; an unknown one is untagged.
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.beginRoot("font"); w.endBlock(); })), "8278");
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.beginRoot("nope"); w.endBlock(); })), "78");
    // A negative tag opens a block without a tag; endBlock without a block does nothing.
    EXPECT_EQ(upperHex(written([](BlockWriterTQC& w) { w.beginBlock(-5); w.endBlock(); w.endBlock(); })), "78");
}

TEST_F(BlockBinaryTest, FormatFlagsFollowTheMode)
{
    StorageInfo package(StorageInfo::ModePackage), clip(StorageInfo::ModeClipboard);
    QByteArray a, b;
    BlockWriterTQC wp(&a, &package), wc(&b, &clip);
    EXPECT_EQ(wp.formatFlags(), quint32(BlockWriter::FormatBinary | BlockWriter::FormatPackage));
    EXPECT_EQ(wc.formatFlags(), quint32(BlockWriter::FormatBinary));
}

TEST_F(BlockBinaryTest, ValuesRoundTrip)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 40));
    QPen pen(Qt::DashLine);
    pen.setWidthF(2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setBrush(QBrush(Qt::red, Qt::Dense3Pattern));
    const QByteArray bytes = written([&](BlockWriterTQC& w) {
        w.putInt(-16, -70000);
        w.putBool(-30, true);
        w.putDouble(-34, 1.5);
        w.putColor(-9, QColor(1, 2, 3, 4));
        w.writePoint(-33, {-1.25, 1000}, {});
        w.writeRect(-156, {1, 2, 3.5, 4}, {});
        w.putString(-7, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
        w.putString(-8, QString());
        w.putBytes(-78, QByteArray("\0\1\2", 3));
        w.putUInt64(-1, 0xFEDCBA9876543210ull);
        w.writeUChar(-22, 200, 0);
        w.writeRawString(QString::fromUtf8("\xE2\x82\xAC"));
        w.putData(-267, "\0xyz", 4);
        w.writePen(27, pen, false);
        w.writeTransform(17, QTransform(2, 0.5, -0.25, 3, 10, -20));
        w.writeImage(21, image);
        w.writeImage(21, QImage());
    });

    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    qint32 i = 0; bool b = false; double d = 0; QColor c; QPointF p; QRectF rect; QString s;
    QByteArray ba; quint64 u64 = 0; uchar uc = 0;
    ASSERT_TRUE(r.nextTag(tag)); EXPECT_EQ(tag, -16); r.readInt(i); EXPECT_EQ(i, -70000);
    ASSERT_TRUE(r.nextTag(tag)); r.readBool(b); EXPECT_TRUE(b);
    ASSERT_TRUE(r.nextTag(tag)); r.readDouble(d); EXPECT_DOUBLE_EQ(d, 1.5);
    ASSERT_TRUE(r.nextTag(tag)); r.readColor(c); EXPECT_EQ(c, QColor(1, 2, 3, 4));
    ASSERT_TRUE(r.nextTag(tag)); r.readPoint(p); EXPECT_EQ(p, QPointF(-1.25, 1000));
    ASSERT_TRUE(r.nextTag(tag)); r.readRect(rect); EXPECT_EQ(rect, QRectF(1, 2, 3.5, 4));
    ASSERT_TRUE(r.nextTag(tag)); r.readString(s); EXPECT_EQ(s, QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    ASSERT_TRUE(r.nextTag(tag)); r.readString(s); EXPECT_TRUE(s.isNull());
    ASSERT_TRUE(r.nextTag(tag)); r.readBytes(ba); EXPECT_EQ(ba, QByteArray("\0\1\2", 3));
    ASSERT_TRUE(r.nextTag(tag)); r.readUInt64(u64); EXPECT_EQ(u64, 0xFEDCBA9876543210ull);
    ASSERT_TRUE(r.nextTag(tag)); r.readUChar(uc); EXPECT_EQ(uc, 200);
    r.readUtf8String(s); EXPECT_EQ(s, QString::fromUtf8("\xE2\x82\xAC"));
    ASSERT_TRUE(r.nextTag(tag)); r.readData(ba); EXPECT_EQ(ba, QByteArray("\0xyz", 4));

    ASSERT_TRUE(r.nextTag(tag)); EXPECT_EQ(tag, 27);
    ASSERT_TRUE(r.enterBlock());
    QPen readPen;
    r.readPen(readPen);
    r.leaveBlock();
    EXPECT_EQ(readPen.style(), Qt::DashLine);
    EXPECT_DOUBLE_EQ(readPen.widthF(), 2.5);
    EXPECT_EQ(readPen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(readPen.joinStyle(), QPen().joinStyle());
    EXPECT_EQ(readPen.brush().style(), Qt::Dense3Pattern);
    EXPECT_EQ(readPen.brush().color(), QColor(Qt::red));

    ASSERT_TRUE(r.nextTag(tag)); EXPECT_EQ(tag, 17);
    ASSERT_TRUE(r.enterBlock());
    QTransform t;
    r.readTransform(t);
    r.leaveBlock();
    EXPECT_EQ(t, QTransform(2, 0.5, -0.25, 3, 10, -20));

    QImage readBack;
    ASSERT_TRUE(r.nextTag(tag)); ASSERT_TRUE(r.readImage(readBack));
    EXPECT_EQ(readBack.size(), image.size());
    EXPECT_EQ(readBack.pixelColor(1, 1), image.pixelColor(1, 1));
    ASSERT_TRUE(r.nextTag(tag)); ASSERT_TRUE(r.readImage(readBack));
    EXPECT_TRUE(readBack.isNull());
    EXPECT_FALSE(r.nextTag(tag));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.hasErrors());
}

TEST_F(BlockBinaryTest, PensAndBrushesRoundTripWithTheirDefaults)
{
    auto roundTripPen = [](const QPen& pen, bool force) {
        const QByteArray bytes = written([&](BlockWriterTQC& w) { w.writePen(27, pen, force); });
        StorageInfo storage;
        BlockReaderTQC r(bytes, &storage);
        int tag = 0;
        QPen out(Qt::green);
        if (r.nextTag(tag) && r.enterBlock()) {
            r.readPen(out);
            r.leaveBlock();
        }
        return out;
    };
    const QPen forced = roundTripPen(QPen(Qt::NoPen), true);
    EXPECT_EQ(forced.style(), Qt::NoPen);
    EXPECT_DOUBLE_EQ(forced.widthF(), QPen().widthF());
    EXPECT_EQ(forced.brush(), QPen().brush());

    QPen wide;
    wide.setWidthF(2.5);
    const QByteArray wideBytes = written([&](BlockWriterTQC& w) { w.writePen(27, wide, false); });
    // Only the width among the values; the default brush block is empty.
    EXPECT_EQ(upperHex(wideBytes), "937EF17B44199478");
    EXPECT_EQ(roundTripPen(wide, false), wide);

    // A forced brush without pattern comes back without pattern.
    const QByteArray brushBytes = written([](BlockWriterTQC& w) { w.writeBrush(28, QBrush(), true); });
    StorageInfo storage;
    BlockReaderTQC r(brushBytes, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    QBrush brush;
    EXPECT_FALSE(r.readBrush(brush));  // the block's end ended the loop
    r.leaveBlock();
    EXPECT_EQ(brush.style(), Qt::NoBrush);
}

TEST_F(BlockBinaryTest, OlderTransformNumbersAndUnknownFieldsEndTheRecord)
{
    // -7 (dx) and -4 (m12) are an older file's numbers; -16 ends the record.
    const QByteArray bytes = written([](BlockWriterTQC& w) {
        w.beginBlock(17);
        w.putDouble(-7, 3);
        w.putDouble(-4, 0.5);
        w.putInt(-16, 9);
        w.putDouble(-235, 99);
        w.endBlock();
        w.putInt(-16, 42);
    });
    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    QTransform t;
    r.readTransform(t);
    r.leaveBlock();
    EXPECT_EQ(t, QTransform(1, 0.5, 0, 1, 3, 0));
    qint32 after = 0;
    ASSERT_TRUE(r.nextTag(tag));
    r.readInt(after);
    EXPECT_EQ(after, 42);
}

TEST_F(BlockBinaryTest, EnterAndLeaveBlocks)
{
    // enterBlock on a length of 0 consumes the byte and returns false.
    {
        StorageInfo storage;
        BlockReaderTQC r(hex("787F"), &storage);
        EXPECT_FALSE(r.enterBlock());
        EXPECT_EQ(r.readTagId(), 7);
    }
    // leaveBlock after reading part of a block resumes after the block,
    // also when nextTag has already read past the inner block's end.
    const QByteArray bytes = written([](BlockWriterTQC& w) {
        w.beginBlock(12);
        w.putInt(-16, 1);
        w.beginBlock(13);
        w.putInt(-16, 2);
        w.endBlock();
        w.putInt(-16, 3);
        w.putInt(-16, 4);
        w.endBlock();
        w.putInt(-17, 5);
    });
    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    qint32 v = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterBlock());
    ASSERT_TRUE(r.nextTag(tag)); r.readInt(v); EXPECT_EQ(v, 1);
    ASSERT_TRUE(r.nextTag(tag)); EXPECT_EQ(tag, 13);
    ASSERT_TRUE(r.enterBlock());
    ASSERT_TRUE(r.nextTag(tag)); r.readInt(v); EXPECT_EQ(v, 2);
    EXPECT_FALSE(r.nextTag(tag));
    r.leaveBlock();
    ASSERT_TRUE(r.nextTag(tag)); r.readInt(v); EXPECT_EQ(v, 3);
    r.leaveBlock();  // mid-block
    ASSERT_TRUE(r.nextTag(tag)); EXPECT_EQ(tag, -17);
    r.readInt(v); EXPECT_EQ(v, 5);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.nextTag(tag));
    r.leaveBlock();  // outside any block: harmless
    EXPECT_TRUE(r.atEnd());
}

TEST_F(BlockBinaryTest, ArraysAreReadUntilTheirEnd)
{
    const QByteArray bytes = written([](BlockWriterTQC& w) {
        w.beginArray(1201, 3);
        for (int i = 0; i < 3; ++i)
            w.putInt(-16, i * 100);
        w.endArray();
    });
    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    ASSERT_TRUE(r.enterArray());
    QList<int> values;
    while (r.nextTag(tag)) {
        qint32 v = 0;
        r.readInt(v);
        values.append(v);
    }
    r.leaveArray();
    EXPECT_EQ(values, (QList<int>{0, 100, 200}));
    EXPECT_EQ(r.progress(), 100);
}

TEST_F(BlockBinaryTest, ProgressAndNames)
{
    const QByteArray bytes = written([](BlockWriterTQC& w) {
        w.putInt(-5, 1);
        w.putInt(-37, 1);
    });
    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    QString name;
    qint32 v = 0;
    EXPECT_EQ(r.progress(), 0);
    ASSERT_TRUE(r.nextTagName(name)); r.readInt(v);
    EXPECT_EQ(name, "locked");
    EXPECT_EQ(r.progress(), 50);
    ASSERT_TRUE(r.nextTagName(name)); r.readInt(v);
    EXPECT_EQ(name, "undefined_tag_-37");
    EXPECT_EQ(r.currentTag(), -37);
}

// Lengths read from the data are checked against what is left of the block:
// corrupt data ends the block, never allocates for the bogus length and never
// reads into the enclosing data.
TEST_F(BlockBinaryTest, CorruptLengthsStayInsideTheirBlock)
{
    const struct { const char* what; const char* content; } cases[] = {
        {"string length", "717FFFFFF0"},          // -7 with a string of 2 GB
        {"odd string length", "710000000100"},    // -7 with 1 byte
        {"byte array length", "2A7FFFFFF00102"},  // -78 with bytes of 2 GB
        {"data length", "F193FF7FFFFFF00102"},    // -267 putData of 2 GB
        {"nested block length", "84FF00100000"},  // 12 with a 1 MB block
        {"truncated value", "68FF0000"},          // -16 with a cut 5-byte integer
    };
    for (const auto& c : cases) {
        // The corrupt content sits in block 12, followed by a sound entry.
        const QByteArray content = hex(c.content);
        const QByteArray bytes =
            hex("84") + BlockStreamWriter::packInt(content.size()) + content + hex("67F803");  // -17 = 123
        StorageInfo storage;
        BlockReaderTQC r(bytes, &storage);
        int tag = 0;
        ASSERT_TRUE(r.nextTag(tag)) << c.what;
        ASSERT_TRUE(r.enterBlock()) << c.what;
        QString s; QByteArray ba; qint32 v = 0;
        if (r.nextTag(tag)) {
            if (tag == -7) r.readString(s);
            else if (tag == -78) r.readBytes(ba);
            else if (tag == -267) r.readData(ba);
            else if (tag == 12) { if (r.enterBlock()) r.leaveBlock(); }
            else r.readInt(v);
        }
        EXPECT_TRUE(s.isEmpty()) << c.what;
        EXPECT_LE(ba.size(), content.size()) << c.what;
        EXPECT_FALSE(r.nextTag(tag)) << c.what;
        r.leaveBlock();
        ASSERT_TRUE(r.nextTag(tag)) << c.what;
        EXPECT_EQ(tag, -17) << c.what;
        r.readInt(v);
        EXPECT_EQ(v, 123) << c.what;
    }
}

TEST_F(BlockBinaryTest, TruncatedDataReadsAsZerosAndEnds)
{
    StorageInfo storage;
    QDataStream stream(hex("847D"));  // tag 12, length 5, no content
    BlockReaderTQC r(&stream, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_FALSE(r.enterBlock());
    EXPECT_TRUE(r.hasErrors());
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.nextTag(tag));
    qint32 v = 7;
    r.readInt(v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(stream.status(), QDataStream::ReadPastEnd);
}

TEST_F(BlockBinaryTest, WriterOnACallersStream)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    StorageInfo storage;
    {
        BlockWriterTQC w(&stream, &storage, nullptr);
        w.beginBlock(10);
        w.putInt(-16, 1);
        EXPECT_EQ(w.openBlocks(), 1);
        w.endBlock();
        w.beginBlock(11);  // its content is discarded: never closed
        w.putInt(-16, 2);
    }
    EXPECT_EQ(upperHex(buffer.data()), "827A687983");
}

} // namespace
