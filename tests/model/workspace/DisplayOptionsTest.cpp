#include "model/workspace/DisplayOptions.h"

#include <gtest/gtest.h>

namespace {

bxDisplayOptions defaults()
{
    bxDisplayOptions options;
    options.setDefaults();
    return options;
}

TEST(DisplayOptions, NamesKeysAndDefaults)
{
    EXPECT_EQ(bxDisplayOptions::optionName(0), QString("Glyph Guides"));
    EXPECT_EQ(bxDisplayOptions::optionName(37), QString("Glyphs Bar"));
    EXPECT_EQ(bxDisplayOptions::optionName(38), QString());
    EXPECT_EQ(bxDisplayOptions::optionKey(29), QString("CharacterPlaceholders"));
    EXPECT_EQ(bxDisplayOptions::optionIndex("Grid"), 11);
    EXPECT_EQ(bxDisplayOptions::optionIndex("grid"), -1);
    EXPECT_EQ(bxDisplayOptions::optionIndex("Glyph Guides"), -1);
    for (int i = 0; i < bxDisplayOptions::Count; ++i)
        EXPECT_EQ(bxDisplayOptions::optionIndex(bxDisplayOptions::optionKey(i)), i) << i;

    const bxDisplayOptions options = defaults();
    struct Row {
        int option;
        quint32 show, lock, snap;
    };
    const Row rows[] = {{0, 1, 0, 1}, {3, 7, 0, 0}, {4, 1, 1, 1}, {8, 4, 0, 0}, {9, 0, 0, 1},
                        {11, 0, 0, 1}, {13, 0, 0, 0}, {17, 1, 0, 1}, {27, 1, 0, 0}, {37, 0, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(options.showMask(row.option), row.show) << row.option;
        EXPECT_EQ(options.lockMask(row.option), row.lock) << row.option;
        EXPECT_EQ(options.snapMask(row.option), row.snap) << row.option;
    }
}

TEST(DisplayOptions, QueriesOutsideTheTableAndPreviewModeAnswerFalse)
{
    bxDisplayOptions options = defaults();
    const bxDisplayOptions before = options;
    options.setOn(true, 38, 15);
    options.setOn(true, -1, 15);
    options.setShowMask(15, 38);
    EXPECT_EQ(options, before);
    EXPECT_FALSE(options.isOn(38, 15));
    EXPECT_FALSE(options.isOn(-1, 15));
    for (int i = 0; i < bxDisplayOptions::Count; ++i)
        EXPECT_FALSE(options.isOn(i, 0)) << i;
    EXPECT_TRUE(options.isOn(3, 2));   // glyph metrics in metrics editing
    EXPECT_FALSE(options.isOn(8, 1));  // kerning class only in kerning
}

TEST(DisplayOptions, TextFormOfTheDefaults)
{
    const QString text = defaults().toText();
    EXPECT_TRUE(text.startsWith("showGlyphGuides=1;snapGlyphGuides=1;showFontGuides=1;")) << qPrintable(text);
    EXPECT_TRUE(text.endsWith("showRulers=1;")) << qPrintable(text);
    EXPECT_TRUE(text.contains("showFontMetrics=1;lockFontMetrics=1;snapFontMetrics=1;"));
    EXPECT_TRUE(text.contains("showKerningClass=4;"));
    EXPECT_TRUE(text.contains("showGlyphMetrics=7;"));
    EXPECT_EQ(bxDisplayOptions().toText(), QString());

    bxDisplayOptions grid;
    grid.setShowMask(15, 11);
    grid.setSnapMask(0xabcdef01u, 11);
    EXPECT_EQ(grid.toText(), QString("showGrid=f;snapGrid=abcdef01;"));
}

TEST(DisplayOptions, ReadingSkipsMalformedEntries)
{
    struct Case {
        const char* text;
        quint32 gridShow;
    };
    const Case cases[] = {
        {"showGrid=F;", 15},
        {"showGrid=0f;", 15},
        {"showFoo=1;showGrid=1", 1},
        {"show Glyph Guides=1;", 0},
        {"lockGrid=zz;", 0},
        {"showGrid;;Grid=3;showGrid=2;showGrid=4;", 4},  // a later entry wins
        {"ShowGrid=1;", 0},
    };
    for (const Case& c : cases) {
        bxDisplayOptions options = defaults();
        options.fromText(c.text);
        EXPECT_EQ(options.showMask(11), c.gridShow) << c.text;
        bxDisplayOptions expected;
        expected.setShowMask(c.gridShow, 11);
        EXPECT_EQ(options, expected) << c.text;
    }
}

TEST(DisplayOptions, TextRoundTripIsExact)
{
    bxDisplayOptions options = defaults();
    options.setLockMask(0xffffffffu, 37);
    options.setSnapMask(8, 22);
    options.setOn(false, 0, 1);
    bxDisplayOptions read;
    read.fromText(options.toText());
    EXPECT_EQ(read, options);
    read.fromText(defaults().toText());
    EXPECT_EQ(read, defaults());
}

} // namespace
