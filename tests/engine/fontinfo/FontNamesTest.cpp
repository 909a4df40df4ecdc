#include "engine/fontinfo/FontNames.h"

#include <gtest/gtest.h>

#include "engine/model/font/Style.h"

namespace {

sx::FontNames namesOf(const std::string& family, const std::string& weight, const std::string& width,
                      const std::string& slope, const std::string& custom = "")
{
    sx::FontNames n;
    n.family = family;
    n.weight = weight;
    n.width = width;
    n.slope = slope;
    n.custom = custom;
    n.weightClass = 400;
    n.widthClass = 5;
    n.normalize();
    return n;
}

TEST(FontNames, WeightNamesFromClass)
{
    const std::pair<double, const char*> cases[] = {
        {0, "Thin"}, {50, "Thin"}, {150, "Thin"}, {151, "ExtraLight"}, {425, "Regular"},
        {651, "Bold"}, {825, "ExtraBold"}, {925, "Black"}, {949, "ExtraBlack"}, {-1, "Regular"},
    };
    sx::FontNames n;
    for (const auto& [weightClass, name] : cases) {
        n.weightClass = weightClass;
        EXPECT_EQ(n.weightNameFromClass(), name) << weightClass;
    }
}

TEST(FontNames, WidthNamesFromClass)
{
    const std::pair<double, const char*> cases[] = {
        {0.5, "Normal"}, {0.51, "UltraCondensed"}, {4.5, "SemiCondensed"}, {5.5, "Normal"},
        {9.5, "UltraExpanded"}, {0, "Normal"}, {-3, "Normal"},
    };
    sx::FontNames n;
    for (const auto& [widthClass, name] : cases) {
        n.widthClass = widthClass;
        EXPECT_EQ(n.widthNameFromClass(), name) << widthClass;
    }
    n.widthClass = 0;
    n.monospaced = true;
    EXPECT_EQ(n.widthNameFromClass(), "Monospaced");
}

TEST(FontNames, RegularStyleFromAStyle)
{
    sx::Style style;
    style.names.tfn = "My Font";
    style.names.tsn = "Regular";
    sx::FontNames n(&style);
    EXPECT_EQ(n.weight, "Regular");
    EXPECT_EQ(n.width, "");
    EXPECT_EQ(n.styleName(31), "Regular");
    EXPECT_EQ(n.postScriptName(29), "MyFont-Regular");
    EXPECT_EQ(n.fullName(31), "My Font Regular");
    EXPECT_EQ(n.linkedFamilyName(31, false), "My Font");
    EXPECT_EQ(n.styleLinkValue(), 0);
}

TEST(FontNames, BoldItalicFromAStyleUsesItsFlagsAndClasses)
{
    sx::Style style;
    style.names.tfn = "Sans";
    style.names.tsn = "Bold Italic";
    style.flags.italic = true;
    style.metrics.weight = 700;
    sx::FontNames n(&style);
    EXPECT_EQ(n.flags, 1);
    EXPECT_EQ(n.weight, "Bold") << "derived from the weight class";
    EXPECT_EQ(n.slope, "Italic") << "derived from the italic flag";
    EXPECT_EQ(n.styleName(31), "Bold Italic");
    EXPECT_EQ(n.postScriptName(29), "Sans-BoldItalic");
    EXPECT_EQ(n.linkedFamilyName(31, false), "Sans");
    EXPECT_EQ(n.linkedFamilyName(31, true), "Sans Ita");
    EXPECT_EQ(n.styleLinkValue(), 3);
}

TEST(FontNames, CustomWordsInTheStyleGroupName)
{
    sx::FontNames n = namesOf("Sans", "Medium", "Normal", "Plain", "Display");
    EXPECT_EQ(n.styleName(31), "Medium Display");
    EXPECT_EQ(n.linkedFamilyName(31, false), "Sans Med Display");
    EXPECT_EQ(n.linkedFamilyName(8, false), "Sans Md Display") << "never cut";
}

TEST(FontNames, LongNamesAreAbbreviatedStepByStep)
{
    sx::FontNames n = namesOf("Garamond Premier Display", "SemiBold", "Condensed", "Italic");
    n.style = "SemiBold Condensed Italic";
    EXPECT_EQ(n.styleName(31), "SemiBold Condensed Italic");
    EXPECT_EQ(n.styleName(15), "SemBd Cond Ita");
    EXPECT_EQ(n.styleName(10), "SmBd Cn It");
    EXPECT_EQ(n.postScriptName(29), "GaramondPremierDisplay-SmCnIt");
    EXPECT_EQ(n.fullName(31), "Garamond Premier Display Sm Cn ");
    EXPECT_EQ(n.linkedFamilyName(31, false), "Garamond Premier Display SmBd Cn");
}

TEST(FontNames, StyleThatAbbreviatesToNothingLeavesTheHyphen)
{
    sx::FontNames n;
    n.family = "Abcdefghijklmnopqrstuvwxy";
    n.style = "Monospaced";
    EXPECT_EQ(n.postScriptName(29), "Abcdefghijklmnopqrstuvwxy-");
}

TEST(FontNames, NormalisingKeepsTableWordsAndClearsSingleWordCustoms)
{
    sx::FontNames n = namesOf("F", "Regular", "Normal", "Upright", "Bold");
    EXPECT_EQ(n.slope, "Upright");
    EXPECT_EQ(n.custom, "");
    EXPECT_EQ(n.styleName(31), "Upright");
    EXPECT_EQ(namesOf("F", "Regular", "Normal", "Plain", "Bold Display").custom, "Bold Display");
    EXPECT_EQ(namesOf("F", "Heavyish", "Normal", "Plain").weight, "Regular") << "unknown word from the class";
}

} // namespace
