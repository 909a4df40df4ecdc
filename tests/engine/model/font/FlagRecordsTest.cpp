#include "engine/model/base/Point.h"
#include "engine/model/font/GaspRecord.h"
#include "engine/model/font/MacStyle.h"
#include "engine/model/font/SelectionFlags.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(GaspRecord, SwitchesMapToTheirBehaviourBits)
{
    const sx::GaspRecord fresh;
    EXPECT_TRUE(fresh.DOGRAY);
    EXPECT_FALSE(fresh.GRIDFIT || fresh.SYMMETRIC_GRIDFIT || fresh.SYMMETRIC_SMOOTHING);
    EXPECT_EQ(fresh.rangeMaxPPEM, 0);
    EXPECT_EQ(fresh.behavior(), 2);

    struct Case {
        uint16_t value;
        bool dogray, gridfit, symGridfit, symSmoothing;
    };
    const Case cases[] = {
        {0x0000, false, false, false, false}, {0x0001, false, true, false, false},
        {0x0002, true, false, false, false},  {0x0004, false, false, true, false},
        {0x0008, false, false, false, true},  {0x000F, true, true, true, true},
        {0xFFF0, false, false, false, false}, // bits past 3 are ignored
    };
    for (const Case& c : cases) {
        sx::GaspRecord r;
        r.rangeMaxPPEM = 17;
        r.setBehavior(c.value);
        EXPECT_EQ(r.DOGRAY, c.dogray) << c.value;
        EXPECT_EQ(r.GRIDFIT, c.gridfit) << c.value;
        EXPECT_EQ(r.SYMMETRIC_GRIDFIT, c.symGridfit) << c.value;
        EXPECT_EQ(r.SYMMETRIC_SMOOTHING, c.symSmoothing) << c.value;
        EXPECT_EQ(r.behavior(), c.value & 0xF) << c.value;
        EXPECT_EQ(r.rangeMaxPPEM, 17);
    }
    const sx::GaspRecord range(0xFFFF, 0x000A);
    EXPECT_EQ(range.rangeMaxPPEM, 0xFFFF);
    EXPECT_TRUE(range.DOGRAY && range.SYMMETRIC_SMOOTHING && !range.GRIDFIT);
}

TEST(MacStyle, BitsComparisonAndOrder)
{
    sx::MacStyle s;
    s.setBits(0xFFFF);
    EXPECT_EQ(s.bits(), 0x7F); // bits past 6 are dropped
    s.setBits(0x05);
    EXPECT_TRUE(s.bold && s.underline && !s.italic);
    sx::MacStyle t;
    t.setBits(0x06);
    EXPECT_FALSE(s == t);
    EXPECT_TRUE(s < t);
    EXPECT_FALSE(t < s);
    t.setBits(0x05);
    EXPECT_TRUE(s == t);
    EXPECT_FALSE(s < t);
}

TEST(MacStyle, FondIndexDropsUnderlineAndExtendedWhenCondensed)
{
    sx::MacStyle s;
    s.bold = s.underline = s.shadow = true;
    EXPECT_EQ(s.fondIndex(), 1 | 8);
    s = sx::MacStyle();
    s.extended = true;
    EXPECT_EQ(s.fondIndex(), 32);
    s.condensed = true;
    EXPECT_EQ(s.fondIndex(), 16);

    sx::MacStyle back;
    back.underline = true;
    back.setFondIndex(s.fondIndex());
    EXPECT_TRUE(back.condensed);
    EXPECT_FALSE(back.extended || back.underline);

    for (int index = 0; index < 64; ++index) {
        back.setFondIndex(index);
        const int expected = (index & 16) ? index & 31 : index;
        EXPECT_EQ(back.fondIndex(), expected) << index;
    }
}

TEST(MacStyle, PrintWritesOneWordPerSwitch)
{
    sx::MacStyle s;
    std::ostringstream none;
    s.print(none);
    EXPECT_EQ(none.str(), "");
    s.bold = s.italic = true;
    std::ostringstream two;
    s.print(two);
    EXPECT_EQ(two.str(), "Bold Italic ");
    s.setBits(0x7F);
    std::ostringstream all;
    s.print(all);
    EXPECT_EQ(all.str(), "Bold Italic Underline Outline Shadow Condensed Extended ");
}

TEST(SelectionFlags, BitsTenToFifteenAreAlwaysZero)
{
    sx::SelectionFlags f;
    f.setBits(0xFFFF);
    EXPECT_EQ(f.bits(), 0x03FF);
    f.setBits(0xFC00);
    EXPECT_EQ(f.bits(), 0);
}

TEST(Point, IsNullWithinOneHundredThousandth)
{
    EXPECT_TRUE(sx::Point().isNull());
    EXPECT_TRUE(sx::Point(9e-6, -9e-6).isNull());
    EXPECT_FALSE(sx::Point(1e-5, 0).isNull());
    EXPECT_FALSE(sx::Point(0, -2).isNull());
}

} // namespace
