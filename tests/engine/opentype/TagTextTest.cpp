#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"

namespace {

std::string bytesOf(uint32_t tag)
{
    return std::string(reinterpret_cast<const char*>(&tag), 4);
}

} // namespace

TEST(TagTextTest, MakeTag)
{
    uint32_t tag = 0xFFFFFFFF;
    sx::makeTag(tag, "cv01x");
    EXPECT_EQ(bytesOf(tag), "cv01");
    EXPECT_EQ(tag, ot::tagOf("cv01"));
    sx::makeTag(tag, "ab");
    EXPECT_EQ(bytesOf(tag), std::string("ab\0\0", 4));
    sx::makeTag(tag, nullptr);
    EXPECT_EQ(tag, 0u);
    EXPECT_EQ(bytesOf(sx::makeTagFromString(std::string("a\0b", 3))), std::string("a\0b\0", 4));
    EXPECT_EQ(sx::makeTagFromString("GSUBx"), ot::tagOf("GSUB"));
}

TEST(TagTextTest, TextFormsAndOrder)
{
    const uint32_t ab = sx::makeTagFromString("ab");
    EXPECT_EQ(ot::tagToString(ab), "ab");
    EXPECT_EQ(ot::tagToStdString(&ab), std::string("ab\0\0", 4));
    EXPECT_EQ(ot::tagToStdString(nullptr), "");
    // Each call gives its own value.
    const std::string first = ot::tagToString(ot::tagOf("head"));
    const std::string second = ot::tagToString(ot::tagOf("glyf"));
    EXPECT_EQ(first, "head");
    EXPECT_EQ(second, "glyf");

    EXPECT_TRUE(ot::tagEquals(ot::tagOf("cmap"), "cmap"));
    EXPECT_TRUE(ot::tagEquals(ot::tagOf("cmap"), "cmapX"));
    EXPECT_FALSE(ot::tagEquals(ot::tagOf("cmap"), "cma"));
    EXPECT_TRUE(ot::tagEquals(ab, "ab"));
    EXPECT_FALSE(ot::tagEquals(ab, nullptr));

    // Directory order is big-endian byte order.
    EXPECT_TRUE(ot::tagLess(ot::tagOf("OS/2"), ot::tagOf("cmap")));
    EXPECT_TRUE(ot::tagLess(ot::tagOf("cmap"), ot::tagOf("cvt ")));
    EXPECT_TRUE(ot::tagGreater(ot::tagOf("head"), ot::tagOf("glyf")));
    EXPECT_FALSE(ot::tagLess(ot::tagOf("head"), ot::tagOf("head")));
}

TEST(TagTextTest, FixedPoint)
{
    struct FixedCase {
        double x;
        int32_t expect;
    };
    for (const FixedCase& c : {FixedCase{1.25, 81920}, FixedCase{-1.5, -98304}, FixedCase{0.0, 0},
                               FixedCase{-0.25, -16384}, FixedCase{1.0 / 65536 / 2, 0}, FixedCase{32767.5, 2147450880}})
        EXPECT_EQ(ot::toFixed(c.x), c.expect) << c.x;
    EXPECT_EQ(ot::toFixed(NAN), 0);

    struct F2Case {
        double x;
        int16_t expect;
    };
    for (const F2Case& c : {F2Case{0.5, 8192}, F2Case{-1.0, -16384}, F2Case{1.0, 16384},
                            F2Case{0.00003052, 1}, F2Case{-0.00003052, -1}, F2Case{1.99994, 32767},
                            F2Case{2.5, 32767}, F2Case{-3.0, -32768}})
        EXPECT_EQ(ot::toF2Dot14(c.x), c.expect) << c.x;
    EXPECT_EQ(uint16_t(ot::toF2Dot14(-1.0)), 0xC000);
}
