#include "engine/model/font/HeadFlags.h"
#include "engine/model/font/Style.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadFlags, SwitchOrderPutsBitsElevenToThirteenAfterBitFour)
{
    // position -> bit of the 16-bit 'head' flags
    const int expected[13] = {0, 1, 2, 3, 4, 11, 12, 13, 5, 7, 8, 9, 10};
    for (int position = 0; position < 13; ++position) {
        EXPECT_EQ(sx::headFlagBit(position), expected[position]);
        sx::HeadFlags record{};
        sx::unpackHeadFlags(record, uint16_t(1u << expected[position]));
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(record[size_t(i)], i == position) << "bit " << expected[position] << " switch " << i;
        EXPECT_EQ(sx::packHeadFlags(record), uint16_t(1u << expected[position]));
    }
    EXPECT_EQ(sx::headFlagBit(13), -1);
    EXPECT_EQ(sx::headFlagBit(-1), -1);
    EXPECT_EQ(sx::headFlagBit(sx::headVerticalLayout), 5);
    EXPECT_EQ(sx::headFlagBit(sx::headLossless), 11);
}

TEST(HeadFlags, UnpackingReplacesEverySwitchAndDropsBitsWithoutOne)
{
    sx::HeadFlags record;
    record.fill(true);
    // Bits 6, 14 and 15 have no switch: unpacking only them clears everything.
    sx::unpackHeadFlags(record, 0xC040);
    for (bool b : record)
        EXPECT_FALSE(b);

    sx::unpackHeadFlags(record, 0xFFFF);
    for (bool b : record)
        EXPECT_TRUE(b);
    EXPECT_EQ(sx::packHeadFlags(record), 0x3FBF);

    // Every value survives a round trip once the three unmapped bits are gone.
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        sx::unpackHeadFlags(record, uint16_t(v));
        ASSERT_EQ(sx::packHeadFlags(record), uint16_t(v & 0x3FBF)) << v;
    }
}

TEST(HeadFlags, StyleFlagsHoldTheRecord)
{
    sx::Style::OpenTypeFlags flags;
    for (bool b : flags.headFlags)
        EXPECT_FALSE(b);
    // A typical TrueType value: baseline and left side bearing at 0,
    // integer ppem.
    sx::unpackHeadFlags(flags.headFlags, 0x000B);
    EXPECT_TRUE(flags.headFlags[sx::headBaselineAtZero]);
    EXPECT_TRUE(flags.headFlags[sx::headLsbAtZero]);
    EXPECT_FALSE(flags.headFlags[sx::headInstructionsDependOnSize]);
    EXPECT_TRUE(flags.headFlags[sx::headIntegerPpem]);
    flags.reset(); // reset leaves the head flags alone
    EXPECT_EQ(sx::packHeadFlags(flags.headFlags), 0x000B);
}

} // namespace
