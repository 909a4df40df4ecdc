#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/WriterImpl.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes encoded(int32_t v)
{
    tqb::RecordBuffer b;
    b.putNumber(v);
    return Bytes(b.data(), b.data() + b.size());
}

Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

}  // namespace

TEST(RecordBufferTest, NumbersUseTheCharstringIntegerForm)
{
    struct Case {
        int32_t v;
        Bytes bytes;
    } cases[] = {
        {0, {139}}, {107, {246}}, {-107, {32}}, {108, {247, 0}}, {1131, {250, 255}}, {-108, {251, 0}},
        {-1131, {254, 255}}, {1132, {255, 0, 0, 4, 108}}, {-1132, {255, 255, 255, 251, 148}},
        {INT32_MIN, {255, 0x80, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encoded(c.v), c.bytes) << c.v;
        tqb::RecordBuffer read;
        read.attach(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(read.getNumber(), c.v);
        EXPECT_TRUE(read.ok());
        EXPECT_TRUE(read.atEnd());
    }
}

TEST(RecordBufferTest, ShortBodiesReadAsZeroAndFail)
{
    Bytes five{5};
    tqb::RecordBuffer b;
    b.attach(five.data(), five.size());
    EXPECT_EQ(b.getNumber(), 5);  // a byte below 32 stands for itself
    EXPECT_TRUE(b.ok());

    Bytes lone{247};
    b.attach(lone.data(), lone.size());
    EXPECT_EQ(b.getNumber(), 108);
    EXPECT_FALSE(b.ok());
    EXPECT_EQ(b.getByte(), 0);
    EXPECT_EQ(b.getNumber(), 0);

    // Strings: empty for a zero or negative length; a length past the body
    // reads nothing of what follows and fails.
    Bytes strings{139, 138, 142, 'a', 'b'};
    b.attach(strings.data(), strings.size());
    EXPECT_EQ(b.getString(), "");
    EXPECT_EQ(b.getString(), "");
    EXPECT_TRUE(b.ok());
    EXPECT_EQ(b.getString(), "");
    EXPECT_FALSE(b.ok());
}

TEST(RecordBufferTest, WritesReadBack)
{
    tqb::RecordBuffer w;
    w.putString("Körper");
    w.putDouble(-2.75);
    w.putByte(9);
    w.putNumber(-40000);
    Bytes copy(w.data(), w.data() + w.size());
    // Raw doubles are little-endian.
    EXPECT_EQ(Bytes(copy.begin() + 8, copy.begin() + 16), (Bytes{0, 0, 0, 0, 0, 0, 0x06, 0xc0}));
    tqb::RecordBuffer r;
    r.load(copy);
    EXPECT_EQ(r.getString(), "Körper");
    EXPECT_EQ(r.getDouble(), -2.75);
    EXPECT_EQ(r.getByte(), 9);
    EXPECT_EQ(r.getNumber(), -40000);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.getDouble(), 0);
    EXPECT_FALSE(r.ok());
}

TEST(RecordFramingTest, HeadersTakeTheLongFormAbove65535Bytes)
{
    std::ostringstream out;
    tqb::WriterImpl w(&out);
    std::string body(65535, 'x');
    EXPECT_TRUE(w.writeDataRecord(1025, body.data(), body.size()));
    EXPECT_EQ(bytesOf(out.str().substr(0, 4)), (Bytes{0x01, 0x04, 0xff, 0xff}));
    out.str("");
    body.push_back('y');
    EXPECT_TRUE(w.writeDataRecord(1025, body.data(), body.size()));
    EXPECT_EQ(bytesOf(out.str().substr(0, 6)), (Bytes{0x01, 0x84, 0, 0, 1, 0}));
    EXPECT_EQ(out.str().size(), 6u + 65536u);

    out.str("");
    w.writeDataRecord(7, nullptr, 0);
    w.writeTextRecord(8, "");
    w.writeShortRecord(9, 0x1234);
    w.writeIntRecord(10, 0x01020304);
    EXPECT_EQ(bytesOf(out.str()),
              (Bytes{7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 2, 0, 0x34, 0x12, 10, 0, 4, 0, 4, 3, 2, 1}));

    tqb::WriterImpl none;
    EXPECT_FALSE(none.writeShortRecord(1, 1));
    w.glyphIndex["a"] = 3;
    EXPECT_EQ(w.glyphIndexByName("a"), 3);
    EXPECT_EQ(w.glyphIndexByName("b"), -1);
}

TEST(RecordFramingTest, ReaderFollowsHeadersAndRefusesLongBodies)
{
    std::string file("\x01\x84\x02\x00\x01\x00", 6);
    std::istringstream in(file);
    tqb::ParserImpl p(&in);
    uint16_t id;
    uint32_t length;
    ASSERT_TRUE(p.readHeader(id, length));
    EXPECT_EQ(id, 1025);
    EXPECT_EQ(length, 65538u);
    // The file does not hold that body: nothing is allocated or read.
    EXPECT_FALSE(p.readBody(length));

    std::ostringstream out;
    tqb::WriterImpl w(&out);
    w.writeTextRecord(100, "abc");
    w.writeDataRecord(200, nullptr, 0);
    w.writeDoubleRecord(300, 1.5);
    w.writeTextRecord(400, "hello");
    std::istringstream again(out.str());
    tqb::ParserImpl q(&again);
    ASSERT_TRUE(q.skipToRecord(200, length));
    EXPECT_EQ(length, 0u);
    ASSERT_TRUE(q.readHeader(id, length));
    EXPECT_EQ(id, 300);
    EXPECT_EQ(q.readDouble(), 1.5);
    ASSERT_TRUE(q.readHeader(id, length));
    ASSERT_TRUE(q.readBody(length));
    EXPECT_EQ(q.buffer.size(), 5u);
    EXPECT_EQ(q.buffer.data()[4], 'o');
    EXPECT_FALSE(q.readHeader(id, length));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(length, 0u);

    std::istringstream missing(out.str());
    tqb::ParserImpl m(&missing);
    EXPECT_FALSE(m.skipToRecord(999, length));
    tqb::ParserImpl noStream;
    EXPECT_FALSE(noStream.readHeader(id, length));
}

TEST(RecordBufferTest, EmptyReadsNeedNoDestination)
{
    tqb::RecordBuffer b;
    EXPECT_TRUE(b.getBytes(nullptr, 0));
    EXPECT_TRUE(b.ok());
}
