// Images in native files whose PNG header declares a size beyond the limit
// are refused from the header, in every reader, with a message; nothing of
// that size is allocated and what follows the image still reads.

#include "model/formats/BlockReaderJSON.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/ImageBytes.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QTextStream>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

quint32 crc32(const char* data, int size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= uchar(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The bytes with the first PNG's header declaring width x height pixels
// (its CRC mended, so only the size is wrong).
QByteArray declaringSize(QByteArray bytes, quint32 width, quint32 height)
{
    const int ihdr = bytes.indexOf("IHDR");
    if (ihdr < 0)
        return bytes;
    qToBigEndian(width, bytes.data() + ihdr + 4);
    qToBigEndian(height, bytes.data() + ihdr + 8);
    qToBigEndian(crc32(bytes.constData() + ihdr, 17), bytes.data() + ihdr + 17);
    return bytes;
}

QByteArray declaringSide(const QByteArray& bytes, quint32 side)
{
    return declaringSize(bytes, side, side);
}

QImage smallImage()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// A block holding an image (tag 21) and then the string "after" (tag -7).
QByteArray binaryBlock()
{
    StorageInfo storage;
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &storage);
    w.beginBlock(10);
    w.writeImage(21, smallImage());
    w.putString(-7, QStringLiteral("after"));
    w.endBlock();
    return bytes;
}

QByteArray jsonBlock()
{
    StorageInfo storage(StorageInfo::ModeJson);
    QString text;
    QTextStream stream(&text);
    BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
    w.beginBlock(0);
    w.writeImage(21, smallImage());
    w.putString(-7, QStringLiteral("after"));
    w.endBlock();
    w.finish();
    stream.flush();
    return text.toUtf8();
}

// The JSON text with the PNG's hexadecimal replaced by that of the PNG
// declaring side x side.
QByteArray jsonDeclaringSide(quint32 side)
{
    QByteArray text = jsonBlock();
    const QByteArray png = QByteArray::fromHex(text.mid(text.indexOf("\"PNG\":\"") + 7).split('"').first());
    const QByteArray hex = png.toHex();
    return text.replace(hex, declaringSide(png, side).toHex());
}

struct Outcome {
    QImage image;
    QString after;
    QStringList messages;
};

// Reads the image and the string that follows it.
Outcome readBlock(BlockReader& r)
{
    Outcome out;
    if (!r.enterBlock())
        return out;
    int tag = 0;
    while (r.nextTag(tag)) {
        if (tag == 21)
            r.readImage(out.image);
        else if (tag == -7)
            r.readString(out.after);
        else
            break;
    }
    r.leaveBlock();
    out.messages = r.errors();
    return out;
}

using Reader = std::function<Outcome(const QByteArray&)>;

Outcome readBinary(const QByteArray& bytes)
{
    StorageInfo storage;
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    r.nextTag(tag);
    return readBlock(r);
}

Outcome readDocument(const QByteArray& text)
{
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text, &storage);
    return readBlock(r);
}

Outcome readTokens(const QByteArray& text)
{
    QByteArray copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    StorageInfo storage;
    BlockReaderJSON r(&buffer, &storage);
    return readBlock(r);
}

// The older stream: the image inline, then a legacy integer 5.
Outcome readLegacy(const QByteArray& imageRecord)
{
    StorageInfo storage;
    LegacyBlockReader r(imageRecord + QByteArray::fromHex("05"), &storage);
    Outcome out;
    out.image = r.readImage();
    out.after = QString::number(r.readInt());
    out.messages = r.messages();
    return out;
}

QByteArray legacyRecord()
{
    QByteArray bytes;
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds << smallImage();
    return bytes;
}

struct Case {
    const char* name;
    Reader read;
    std::function<QByteArray(quint32 side)> input;  // side 0: unchanged
    const char* after;
};

const Case kCases[] = {
    {"binary", readBinary,
     [](quint32 side) { return side ? declaringSide(binaryBlock(), side) : binaryBlock(); }, "after"},
    {"json document", readDocument, [](quint32 side) { return side ? jsonDeclaringSide(side) : jsonBlock(); },
     "after"},
    {"json tokens", readTokens, [](quint32 side) { return side ? jsonDeclaringSide(side) : jsonBlock(); },
     "after"},
    {"legacy", readLegacy,
     [](quint32 side) { return side ? declaringSide(legacyRecord(), side) : legacyRecord(); }, "5"},
};

TEST(ImageBlockLimit, ImagesWithinTheLimitRead)
{
    initBlockTags();
    for (const Case& c : kCases) {
        const Outcome out = c.read(c.input(0));
        EXPECT_EQ(out.image.size(), QSize(2, 2)) << c.name;
        EXPECT_EQ(out.image.pixelColor(1, 1), QColor(Qt::red)) << c.name;
        EXPECT_EQ(out.after, QLatin1String(c.after)) << c.name;
        EXPECT_TRUE(out.messages.isEmpty()) << c.name;
    }
}

TEST(ImageBlockLimit, AHugeDeclaredSizeIsRefusedAndTheRestReads)
{
    initBlockTags();
    for (const Case& c : kCases) {
        const Outcome out = c.read(c.input(20000));
        EXPECT_TRUE(out.image.isNull()) << c.name;
        EXPECT_EQ(out.after, QLatin1String(c.after)) << c.name;
        ASSERT_EQ(out.messages.size(), 1) << c.name;
        EXPECT_TRUE(out.messages.first().contains(QLatin1String("20000 x 20000"))) << c.name;
    }
}

TEST(ImageBlockLimit, EachSideIsBoundOnItsOwn)
{
    // A long thin image is refused too: one side beyond the limit suffices.
    QByteArray png;
    {
        QDataStream ds(&png, QIODevice::WriteOnly);
        ds << smallImage();
    }
    png = declaringSize(png.mid(4), imagebytes::kMaxSide + 1, 1);
    QImage image;
    QString error;
    EXPECT_FALSE(imagebytes::decode(png, "png", image, error));
    EXPECT_TRUE(error.contains(QLatin1String("16385 x 1"))) << error.toStdString();
}

TEST(ImageBlockLimit, AStreamedPngCutShortFailsWithoutReadingOn)
{
    QByteArray record = legacyRecord();
    record.chop(6);
    QDataStream ds(record);
    QImage image;
    QString error;
    EXPECT_FALSE(imagebytes::readStreamed(ds, image, error));
    EXPECT_TRUE(image.isNull());
    EXPECT_NE(ds.status(), QDataStream::Ok);
}

} // namespace
