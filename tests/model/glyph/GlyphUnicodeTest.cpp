// What a glyph stands for in Unicode: its values, the placeholder text
// drawn for it, and its letter case.

#include "EngineGlyphSupport.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/workspace/Preferences.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

void setUp()
{
    ASSERT_TRUE(loadStandardNames());
    bxPreferences::setFontTemplate(QFont(QStringLiteral("DejaVu Sans")));
}

TEST(GlyphPlaceholder, VariantsLigaturesAndCodePoints)
{
    setUp();
    const struct Case {
        quint32 u;
        const char* name;
        const char* text;
        double scale, shift;
    } cases[] = {
        {0, "a.smcp", "A", 0.7, 0},
        {0, "one.numerator", "1", 0.5, 0.25},
        {0, "one.superior", "1", 0.5, 0.3},
        {0, "one.denominator", "1", 0.5, 0.3},
        {0, "one.inferior", "1", 0.5, -0.1},
        {0, "f_i", "fi", 1, 0},
        {0, "f_i.sc", "fi", 0.7, 0},
        {0, "a.c2sc", "a", 0.7, 0},
        {0, "A.SMALL", "A", 0.7, 0},          // suffixes in any case
        {0, "a.ss01", "a", 1, 0},
        {0xE000, "uni0041", "A", 1, 0},       // private use: the name decides
        {0x41, "b", "A", 1, 0},               // a usable code point wins
        {0x378, "a.sc", "", 1, 0},            // usable, but no font has it
        {0xFFFFFFFFu, "unknown.sc", "", 0.7, 0},
        {0, ".sc", "", 1, 0},                 // a leading "." is no suffix
        {0, "f__i", "fi", 1, 0},              // empty parts add nothing
    };
    for (const Case& c : cases) {
        double scale = -5, shift = -5;
        EXPECT_EQ(bxGlyph::variantBaseAndScale(c.u, QString::fromLatin1(c.name), scale, shift),
                  QString::fromLatin1(c.text))
            << c.name;
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.name;
        EXPECT_DOUBLE_EQ(shift, c.shift) << c.name;
    }
    double scale = 0, shift = 0;

    bxGlyph sc = glyphOf("b.sc", {0x41});
    EXPECT_EQ(sc.previewText(scale, shift), QStringLiteral("A"));
    EXPECT_EQ(scale, 1);
    bxGlyph bare = glyphOf("b.sc", {});
    EXPECT_EQ(bare.previewText(scale, shift), QStringLiteral("b"));
    EXPECT_EQ(scale, 0.7);
    sc.release();
    bare.release();
}

TEST(GlyphCaseTests, ValuesThenNames)
{
    setUp();
    const struct Case {
        const char* name;
        std::vector<int32_t> unicodes;
        bool lower, upper, smallCap;
    } cases[] = {
        {"x", {0x41}, true, true, false},  // a value makes it upper case; the name, lower case
        {"afii99999", {}, false, false, false},  // unknown "afii" names have no case
        {"a.alt", {}, true, false, false},
        {"A_B", {}, false, true, false},    // the part A derives U+0041
        {"hyphen.case", {}, true, true, false},  // the first letter is lower case
        {"hyphen.CASE", {}, true, false, false},
        {"bracketleft.cap", {}, true, true, false},
        {"a.SC", {}, true, false, true},
        {"Asmall", {}, false, true, true},
        {"a.smcp", {}, true, false, true},
        {"", {}, false, false, false},
    };
    for (const Case& c : cases) {
        bxGlyph g = glyphOf(c.name, c.unicodes);
        EXPECT_EQ(g.isLowercase(), c.lower) << c.name;
        EXPECT_EQ(g.isUppercase(), c.upper) << c.name;
        EXPECT_EQ(g.isSmallCap(), c.smallCap) << c.name;
        g.release();
    }
    EXPECT_FALSE(bxGlyph().isLowercase());
}

TEST(GlyphUnicodeValues, EngineGlyphsWithAndWithoutApplicationGlyph)
{
    setUp();
    auto engine = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("uni0041"));
    QSet<quint32> out{7};
    bxPreferences::setFontUnicodeName(true);
    EXPECT_TRUE(bxGlyph::collectSxUnicodes(engine.get(), out));
    EXPECT_EQ(out, QSet<quint32>{0x41});
    bxPreferences::setFontUnicodeName(false);
    EXPECT_FALSE(bxGlyph::collectSxUnicodes(engine.get(), out));
    EXPECT_TRUE(out.isEmpty());
    engine->unicodes = {0x42, 0x43};
    EXPECT_TRUE(bxGlyph::collectSxUnicodes(engine.get(), out));
    EXPECT_EQ(out, (QSet<quint32>{0x42, 0x43}));
    EXPECT_FALSE(bxGlyph::collectSxUnicodes(nullptr, out));

    // Through the application glyph the engine glyph carries.
    auto carried = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("a.sc"));
    carried->renewId();
    ASSERT_NE(attachOndrelData(carried.get(), nullptr), nullptr);
    ASSERT_TRUE(bxGlyph::hasInstance(carried.get()));
    EXPECT_FALSE(bxGlyph::collectSxUnicodes(carried.get(), out));  // names off
    bxPreferences::setFontUnicodeName(true);
    EXPECT_TRUE(bxGlyph::collectSxUnicodes(carried.get(), out));
    EXPECT_EQ(out, QSet<quint32>{0x61});

    bxGlyph g = glyphOf("a.sc", {});
    QSet<quint32> values;
    EXPECT_FALSE(g.getUnicodes(values, true, false));
    EXPECT_TRUE(g.getUnicodes(values, true, true));
    EXPECT_EQ(values, QSet<quint32>{0x61});
    g.release();
}

} // namespace
