#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

using ot::Stream;

namespace {

int codeOf(void (*f)(Stream&), Stream& s)
{
    try {
        f(s);
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

} // namespace

TEST(StreamTest, ReadsBigEndian)
{
    std::istringstream in(std::string("\x01\x02\xFF\xFE\x80\x00\x00\x01\xFF\xFF\xFF\xFF" "cmapA", 17));
    Stream s(&in);
    EXPECT_EQ(s.readUInt16(), 258);
    EXPECT_EQ(s.readInt16(), -2);
    EXPECT_EQ(s.readUInt32(), 0x80000001u);
    EXPECT_EQ(s.readInt32(), -1);
    uint32_t tag = 0;
    s.readTag(tag);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tag), 4), "cmap");
    EXPECT_EQ(s.readByte(), 'A');
    EXPECT_EQ(s.readByte(), std::char_traits<char>::eof());
}

TEST(StreamTest, ReadTagAtSeeksAndAdvances)
{
    std::istringstream in(std::string("xxxxheadglyf"));
    Stream s(&in);
    uint32_t tag = 0;
    uint32_t offset = 8;
    s.readTagAt(tag, offset);
    EXPECT_EQ(offset, 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tag), 4), "glyf");
    offset = 4;
    s.readTagAt(tag, offset);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tag), 4), "head");
    offset = 10; // runs past the end
    EXPECT_THROW(s.readTagAt(tag, offset), ot::Exception);
}

TEST(StreamTest, FailuresThrowTheirCodes)
{
    Stream none;
    EXPECT_EQ(codeOf([](Stream& s) { s.readUInt16(); }, none), 2);
    EXPECT_EQ(codeOf([](Stream& s) { s.readByte(); }, none), 2);
    EXPECT_EQ(codeOf([](Stream& s) { s.writeByte(1); }, none), 6);
    EXPECT_EQ(codeOf([](Stream& s) { s.writeTag(0); }, none), 6);

    // A short read is an error, not a value made of end-of-file bytes.
    std::istringstream shortIn(std::string("\x01\x02\x03", 3));
    Stream s(&shortIn);
    EXPECT_EQ(codeOf([](Stream& st) { st.readUInt32(); }, s), 2);
    std::istringstream oneByte(std::string("\x01", 1));
    Stream t(&oneByte);
    EXPECT_EQ(codeOf([](Stream& st) { st.readInt16(); }, t), 2);
    // Once failed, the input stays refused.
    EXPECT_EQ(codeOf([](Stream& st) { st.readUInt16(); }, t), 2);

    std::ostringstream out;
    out.setstate(std::ios::badbit);
    Stream bad(nullptr, &out);
    EXPECT_EQ(codeOf([](Stream& st) { st.writeUInt32(5); }, bad), 6);
}

TEST(StreamTest, ExceptionText)
{
    const ot::Exception e(6);
    EXPECT_STREQ(e.what(), "Error (OT exception): 6");
    std::ostringstream log;
    ot::reportException(ot::Exception(2), log);
    EXPECT_EQ(log.str(), "Error (OT exception): 2\n");
}

TEST(StreamTest, WritesBigEndianAndPads)
{
    std::ostringstream out;
    Stream s(nullptr, &out);
    s.writeUInt16(258);
    s.writeInt16(-2);
    s.writeUInt32(0x01020304);
    s.writeInt32(-1);
    s.writeByte(0x7F);
    uint32_t tag;
    std::memcpy(&tag, "OS/2", 4);
    s.writeTag(tag);
    EXPECT_EQ(out.str(), std::string("\x01\x02\xFF\xFE\x01\x02\x03\x04\xFF\xFF\xFF\xFF\x7FOS/2", 17));
    EXPECT_EQ(s.outputPosition(), 17u);

    std::ostringstream padded;
    padded << std::string(13, 'a');
    Stream p(nullptr, &padded);
    ot::padStreamTo4(p);
    EXPECT_EQ(padded.str(), std::string(13, 'a') + std::string(3, '\0'));
    ot::padStreamTo4(p); // at 16: nothing
    EXPECT_EQ(padded.str().size(), 16u);
}

TEST(StreamTest, SeeksAndMovesBytesInBulk)
{
    // A stream read to its end may move back and read again.
    std::istringstream in(std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
    Stream s(&in);
    EXPECT_EQ(s.readBytes(0).size(), 8u);
    s.seekInput(6);
    EXPECT_EQ(s.readUInt16(), 0x0607);
    s.seekInput(2);
    EXPECT_EQ(s.readBytes(3), (std::vector<uint8_t>{2, 3, 4}));
    // Asking for more than remains fails instead of inventing bytes.
    EXPECT_EQ(codeOf([](Stream& st) { st.readBytes(10); }, s), 2);

    // A later field is filled in by seeking back on the output.
    std::ostringstream out;
    Stream w(nullptr, &out);
    w.writeUInt32(0);
    const uint8_t body[] = {9, 9};
    w.writeBytes(body, 2);
    w.seekOutput(0);
    w.writeUInt32(0xA1B2C3D4);
    EXPECT_EQ(out.str(), std::string("\xA1\xB2\xC3\xD4\x09\x09", 6));

    Stream none;
    EXPECT_EQ(codeOf([](Stream& st) { st.seekInput(0); }, none), 2);
    EXPECT_EQ(codeOf([](Stream& st) { st.seekOutput(0); }, none), 6);
    EXPECT_EQ(codeOf([](Stream& st) { st.readBytes(1); }, none), 2);
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    Stream b(nullptr, &bad);
    EXPECT_EQ(codeOf([](Stream& st) { st.seekOutput(0); }, b), 6);
}
