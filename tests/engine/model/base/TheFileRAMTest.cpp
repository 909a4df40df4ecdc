#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/model/base/TheFileRAM.h"

using sx::TheFileRAM;

TEST(TheFileRAMTest, GrowsByTheWriteOrByFourKilobytes)
{
    TheFileRAM f(10);
    ASSERT_TRUE(f.good());
    std::vector<uint8_t> big(5000, 7);
    EXPECT_EQ(f.write(big.data(), 5000), 5000);
    EXPECT_EQ(f.capacity(), 5010);
    std::vector<uint8_t> small(100, 8);
    EXPECT_EQ(f.write(small.data(), 100), 100);
    EXPECT_EQ(f.capacity(), 5010 + 4096);
    EXPECT_EQ(f.length(), 5100);
    EXPECT_EQ(f.tell(), 5100);
    EXPECT_EQ(f.data()[4999], 7);
    EXPECT_EQ(f.data()[5000], 8);

    TheFileRAM g(0);
    EXPECT_EQ(g.putByte(0x41), 1);
    EXPECT_EQ(g.capacity(), 4096);
    EXPECT_EQ(g.length(), 1);
}

TEST(TheFileRAMTest, ReadingPastTheEnd)
{
    TheFileRAM f(16);
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    f.write(bytes, 6);
    f.seek(2, 0);
    uint8_t buf[10] = {};
    EXPECT_EQ(f.read(buf, 0), 0);
    EXPECT_TRUE(f.good()) << "a 0-byte read is not the end of the file";
    EXPECT_EQ(f.read(buf, 10), 4);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(buf[3], 6);
    EXPECT_TRUE(f.good());
    EXPECT_EQ(f.read(buf, 10), 0);
    EXPECT_EQ(f.status, 1);
    EXPECT_FALSE(f.good());
    EXPECT_EQ(f.getByte(), -1);
    EXPECT_EQ(f.read(buf, -5), 0);
}

TEST(TheFileRAMTest, SeekFromTheEndOfTheContents)
{
    TheFileRAM f(16);
    const uint8_t bytes[3] = {1, 2, 3};
    f.write(bytes, 3);
    // whence 2 is relative to the contents, not to the buffer.
    EXPECT_EQ(f.seek(0, 2), 3);
    EXPECT_EQ(f.seek(-1, 2), 2);
    EXPECT_EQ(f.getByte(), 3);
    EXPECT_EQ(f.seek(-100, 2), 0);
    EXPECT_EQ(f.seek(5, 1), 5);
    EXPECT_EQ(f.seek(1000, 0), 16); // kept within the buffer
    EXPECT_EQ(f.seek(INT64_MAX, 1), 16);
    EXPECT_EQ(f.seek(INT64_MIN, 1), 0);
    EXPECT_EQ(f.seek(3, 7), 0); // unknown whence leaves the position
    f.seek(0, 2);
    f.putByte(4);
    EXPECT_EQ(f.length(), 4);
    EXPECT_EQ(f.data()[3], 4);
}

TEST(TheFileRAMTest, GapsReadAsZero)
{
    TheFileRAM f(8);
    // Dirty the buffer, then shrink nothing: a later write past the end
    // must not expose stale bytes.
    const uint8_t mark = 0xEE;
    f.seek(6, 0);
    f.write(&mark, 1);
    EXPECT_EQ(f.length(), 7);
    f.seek(0, 0);
    uint8_t buf[7];
    ASSERT_EQ(f.read(buf, 7), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buf[i], 0) << i;
    EXPECT_EQ(buf[6], 0xEE);

    // The same through putByte, past the capacity.
    TheFileRAM g(4);
    g.seek(4, 0);
    g.putByte(9);
    EXPECT_EQ(g.length(), 5);
    EXPECT_EQ(g.data()[0], 0);
    EXPECT_EQ(g.data()[3], 0);
    EXPECT_EQ(g.data()[4], 9);
}

TEST(TheFileRAMTest, AllocationFailureIsAStatusNotACrash)
{
    TheFileRAM f(INT64_MAX);
    EXPECT_EQ(f.status, -1);
    uint8_t b = 1;
    EXPECT_EQ(f.write(&b, 1), 0);
    EXPECT_EQ(f.getByte(), -1);
    EXPECT_EQ(f.putByte(1), 0);
    EXPECT_EQ(f.seek(0, 2), 0);

    TheFileRAM g(16);
    g.seek(16, 0);
    EXPECT_EQ(g.write(&b, INT64_MAX), 0);
    EXPECT_EQ(g.status, -1);
    EXPECT_EQ(g.length(), 0);
}
