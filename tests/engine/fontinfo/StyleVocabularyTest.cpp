#include "engine/fontinfo/StyleVocabulary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/names/GlyphNames.h"

namespace {

TEST(StyleVocabulary, WidthClassNames)
{
    EXPECT_EQ(sx::widthClassName(0, true), "UltraCondensed");
    EXPECT_EQ(sx::widthClassName(10, false), "");
    EXPECT_EQ(sx::widthClassName(5, true), "Monospaced");
    EXPECT_EQ(sx::widthClassName(5, false), "Normal");
    EXPECT_EQ(sx::widthClassName(9, true), "Mono UltExp");
    EXPECT_EQ(sx::widthClassName(3, false), "Condensed");
}

TEST(StyleVocabulary, WeightClassNamesHalfWayGoesDown)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Thin"}, {150, "Thin"}, {151, "ExtraLight"}, {250, "ExtraLight"}, {251, "Light"},
        {425, "Regular"}, {426, "News"}, {475, "News"}, {826, "Heavy"}, {875, "Heavy"},
        {925, "Black"}, {926, "ExtraBlack"}, {1000, "ExtraBlack"},
    };
    for (const auto& [weightClass, name] : cases)
        EXPECT_EQ(sx::weightClassName(weightClass), name) << weightClass;
}

TEST(StyleVocabulary, FindsCompoundWordsBeforeTheirParts)
{
    uint64_t length = 99;
    int32_t value = 99;
    EXPECT_EQ(sx::findWeightInStyleName("Bold Italic", length, value), 0);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(value, 700);
    EXPECT_EQ(sx::findWeightInStyleName("SemiBold Italic", length, value), 0);
    EXPECT_EQ(value, 600);
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(sx::findWeightInStyleName("Semi Bold", length, value), 0);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(sx::findWeightInStyleName("bold", length, value), -1);
    EXPECT_EQ(sx::findWidthInStyleName("Condensed Bold", length, value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(sx::findWidthInStyleName("Mono Cond", length, value), 0);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(sx::findWidthInStyleName("Bold", length, value), -1);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(sx::findSlopeInStyleName("Bold Oblique", length, value), 5);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(sx::findSlopeInStyleName("Italic Oblique", length, value), 7);
    EXPECT_EQ(sx::findSlopeInStyleName("Regular", length, value), -1);
    EXPECT_EQ(sx::findSlopeInStyleName("", length, value), -1);
}

TEST(StyleVocabulary, NameRecordKeysBothWays)
{
    EXPECT_EQ(sx::nameRecordKey(0), "copyright");
    EXPECT_EQ(sx::nameRecordKey(3), "uid");
    EXPECT_EQ(sx::nameRecordKey(13), "license");
    EXPECT_EQ(sx::nameRecordKey(22), "wws_subfamily");
    EXPECT_EQ(sx::nameRecordKey(23), "");
    EXPECT_EQ(sx::nameRecordId("url_license"), 14);
    EXPECT_EQ(sx::nameRecordId("Copyright"), -1);
    for (uint32_t id = 0; id <= 22; ++id)
        EXPECT_EQ(sx::nameRecordId(sx::nameRecordKey(id)), static_cast<int32_t>(id));
}

TEST(StyleVocabulary, WidthPercentAndClassAreLinearBetweenTheBreakpoints)
{
    const std::pair<double, double> toClass[] = {
        {20, 1}, {50, 1}, {56.25, 1.5}, {62.5, 2}, {68.75, 2.5}, {100, 5}, {175, 8.5}, {200, 9}, {400, 9},
    };
    for (const auto& [percent, widthClass] : toClass)
        EXPECT_DOUBLE_EQ(sx::widthPercentToClass(percent), widthClass) << percent;
    const std::pair<double, double> toPercent[] = {
        {-3, 50}, {1, 50}, {1.5, 56.25}, {5, 100}, {7.5, 137.5}, {8.5, 175}, {9, 200}, {12, 200},
    };
    for (const auto& [widthClass, percent] : toPercent)
        EXPECT_DOUBLE_EQ(sx::widthClassToPercent(widthClass), percent) << widthClass;
}

TEST(StyleVocabulary, GlyphNamesForCodePoints)
{
    EXPECT_EQ(sx::glyphNameForCode(0x41, false), "uni0041");
    EXPECT_EQ(sx::glyphNameForCode(0xFFFF, false), "uniFFFF");
    EXPECT_EQ(sx::glyphNameForCode(0x1F600, false), "u01F600");
    EXPECT_EQ(sx::glyphNameForCode(0x10FFFF, false), "u10FFFF");

    std::istringstream table("%%BRAXEL NAMETABLE\n0x0041 A\n");
    ASSERT_TRUE(sx::GlyphNames::global().readNameTable(table));
    EXPECT_EQ(sx::glyphNameForCode(0x41, true), "A");
    // The standard list falls back to its own u form, without padding.
    EXPECT_EQ(sx::glyphNameForCode(0x1F600, true), "u1F600");
}

}  // namespace
