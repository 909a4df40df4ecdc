#include "model/formats/BlockStreamReader.h"
#include "model/formats/BlockStreamWriter.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct Decoder {
    explicit Decoder(const QByteArray& bytes) : stream(bytes), reader(&stream) {}
    QDataStream stream;
    BlockStreamReader reader;
};

TEST(BlockStreamCoding, PackedIntegers)
{
    const struct { qint32 value; const char* bytes; } cases[] = {
        {0, "78"}, {-120, "00"}, {120, "F0"}, {121, "F801"}, {-121, "F101"},
        {376, "F900"}, {1911, "FEFF"}, {-1911, "F7FF"}, {1912, "FF00000778"},
        {-1912, "FFFFFFF888"}, {1201, "FC39"}, {-230, "F16E"},
        {qint32(0xFF000000), "FFFF000000"},
        {std::numeric_limits<qint32>::min(), "FF80000000"},
        {std::numeric_limits<qint32>::max(), "FF7FFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlockStreamWriter::packInt(c.value).toHex().toUpper(), QByteArray(c.bytes)) << c.value;
        Decoder d(hex(c.bytes));
        EXPECT_EQ(d.reader.readInt(), c.value) << c.bytes;
        EXPECT_EQ(d.reader.bytesLeft(), 0);
        EXPECT_FALSE(d.reader.failed());
    }
}

TEST(BlockStreamCoding, PackedReals)
{
    const BlockStreamWriter coder;
    const struct { float value; const char* bytes; double readBack; } cases[] = {
        {0.0f, "00", 0.0}, {1.0f, "01", 1.0}, {-1.0f, "81", -1.0}, {63.0f, "3F", 63.0},
        {64.0f, "4040", 64.0}, {0.5f, "4405", 0.5}, {-0.5f, "C405", -0.5},
        {1.25f, "487D", 1.25}, {0.1f, "4401", 0.1}, {12.345f, "633039", 12.345},
        {1024.0f, "600400", 1024.0}, {32767.0f, "607FFF", 32767.0},
        {32768.0f, "7000000047", 32768.0}, {1e6f, "7000247449", 1e6},
        {3.14159f, "647AB8", 3.1416}, {0.00001f, "00", 0.0}, {-0.0f, "00", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coder.packReal(c.value).toHex().toUpper(), QByteArray(c.bytes)) << c.value;
        Decoder d(hex(c.bytes));
        EXPECT_NEAR(d.reader.readReal(), c.readBack, 1e-5) << c.bytes;
        EXPECT_EQ(d.reader.bytesLeft(), 0);
    }
}

TEST(BlockStreamCoding, RealsOutsideTheDecimalFormsKeepTheirBits)
{
    const BlockStreamWriter coder;
    const float values[] = {std::numeric_limits<float>::infinity(), -3.0e9f, 2.5e9f,
                            123456.789f, -1e-3f};
    for (float v : values) {
        Decoder d(coder.packReal(v));
        EXPECT_FLOAT_EQ(d.reader.readReal(), v);
    }
    Decoder nan(coder.packReal(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(nan.reader.readReal()));
}

TEST(BlockStreamCoding, ReadsStopAtTheLimit)
{
    Decoder d(hex("FF0000077878"));
    d.reader.setLimit(3);  // the five-byte integer crosses the limit
    EXPECT_EQ(d.reader.readInt(), 0);
    EXPECT_TRUE(d.reader.failed());
    EXPECT_EQ(d.reader.position(), 3);
    EXPECT_EQ(d.stream.status(), QDataStream::Ok);  // not past the data's end

    Decoder past(hex("F8"));  // second byte missing
    EXPECT_EQ(past.reader.readInt(), 120);
    EXPECT_TRUE(past.reader.failed());
    EXPECT_EQ(past.stream.status(), QDataStream::ReadPastEnd);
}

TEST(BlockStreamCoding, StoredStringsAreBigEndianUtf16)
{
    // High byte first; a pair of surrogates stays two units; an odd last
    // byte is no unit.
    EXPECT_EQ(textFromUtf16BigEndian(hex("0041 00E9 4E2D")), QString::fromUtf8("A\xC3\xA9\xE4\xB8\xAD"));
    EXPECT_EQ(textFromUtf16BigEndian(hex("D83D DE00")), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(textFromUtf16BigEndian(hex("0042 00")), QStringLiteral("B"));
    EXPECT_TRUE(textFromUtf16BigEndian(QByteArray()).isEmpty());
}

} // namespace
