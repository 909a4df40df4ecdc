#include "engine/fontinfo/StyleWords.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleWords, TablesHaveTheirRows)
{
    EXPECT_EQ(sx::weightWords().size(), 43u);
    EXPECT_EQ(sx::widthWords().size(), 53u);
    EXPECT_EQ(sx::slopeWords().size(), 8u);
}

TEST(StyleWords, WholeWordMatchIgnoresCaseButTextSearchDoesNot)
{
    for (const char* word : {"bold", "BOLD", "Bold"}) {
        const auto match = sx::findStyleWord(sx::weightWords(), word);
        ASSERT_TRUE(match) << word;
        EXPECT_EQ(match->row, 9u);
        EXPECT_EQ(match->form, 0);
    }
    EXPECT_FALSE(sx::findStyleWord(sx::weightWords(), "Display"));
    EXPECT_EQ(sx::weightClassInText("bold italic"), 0);
    EXPECT_FALSE(sx::hasSlantWord("bold italic"));
    // An empty word matches the empty shortest form of "Normal".
    EXPECT_TRUE(sx::findStyleWord(sx::widthWords(), ""));
}

TEST(StyleWords, WordAbbreviationSteps)
{
    std::string word = "ExtraBold";
    sx::abbreviateWeightWord(word);
    EXPECT_EQ(word, "ExtBd");
    sx::abbreviateWeightWord(word);
    EXPECT_EQ(word, "XBd");
    sx::abbreviateWeightWord(word);
    EXPECT_EQ(word, "XBd");
    word = "Display";
    sx::abbreviateWeightWord(word);
    EXPECT_EQ(word, "");
    word = "Semi Condensed";
    sx::abbreviateWidthWord(word);
    EXPECT_EQ(word, "SemCond");
}

TEST(StyleWords, TextAbbreviationLevels)
{
    std::string text = "Semi Condensed";
    EXPECT_EQ(sx::abbreviateStyleText(text, 0), 1);
    EXPECT_EQ(text, "SemiCond");

    text = "ExtraBold Italic";
    EXPECT_EQ(sx::abbreviateStyleText(text, 0), 1);
    EXPECT_EQ(text, "ExtBd Ita");
    EXPECT_EQ(sx::abbreviateStyleText(text, 1), 2);
    EXPECT_EQ(text, "ExBd It");
    EXPECT_EQ(sx::abbreviateStyleText(text, 2), 3);
    EXPECT_EQ(text, "ExBd It");
    EXPECT_EQ(sx::abbreviateStyleText(text, 3), -1);
    EXPECT_EQ(text, "ExBd It");
}

TEST(StyleWords, ClassesInText)
{
    EXPECT_EQ(sx::weightClassInText("Bold Italic"), 700);
    EXPECT_EQ(sx::weightClassInText("SemiBold"), 600);
    EXPECT_EQ(sx::weightClassInText("Extra Bold"), 800);

    bool mono = true;
    EXPECT_EQ(sx::widthClassInText("ExtraBold", mono), 0);
    EXPECT_TRUE(mono) << "left alone when nothing is found";
    EXPECT_EQ(sx::widthClassInText("Mono Cond", mono), 3);
    EXPECT_TRUE(mono);
    EXPECT_EQ(sx::widthClassInText("Condensed", mono), 3);
    EXPECT_FALSE(mono);
}

TEST(StyleWords, SlantWords)
{
    EXPECT_TRUE(sx::hasSlantWord("Italic"));
    EXPECT_TRUE(sx::hasSlantWord("Iterate"));
    EXPECT_FALSE(sx::hasSlantWord("Upright"));
    EXPECT_FALSE(sx::hasSlantWord(""));
}

TEST(StyleWords, CustomRest)
{
    EXPECT_EQ(sx::customStyleWords("SemiBold Condensed Italic Display"), "Display");
    EXPECT_EQ(sx::customStyleWords("Bold Italic"), "");
    EXPECT_EQ(sx::customStyleWords("Light Display"), "Display");
    EXPECT_EQ(sx::customStyleWords("A"), "");
    EXPECT_EQ(sx::customStyleWords(""), "");
}

} // namespace
