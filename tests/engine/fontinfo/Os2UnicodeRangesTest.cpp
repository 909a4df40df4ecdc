// The OS/2 Unicode range table and the detection of ranges from a font's
// character map, also against fontTools reading real fonts.

#include "engine/fontinfo/Os2UnicodeRanges.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// A font with one glyph per code point.
void mapCodePoints(sx::Font& font, int32_t first, int32_t count)
{
    for (int32_t u = first; u < first + count; ++u) {
        auto* glyph = new sx::Glyph("u" + std::to_string(u));
        glyph->addUnicode(u);
        font.addGlyph(glyph);
    }
    font.invalidateGlyphIndex();
}

std::bitset<128> detect(const sx::Font* font, int32_t divisor = 10)
{
    std::bitset<128> bits;
    bits.set();
    sx::detectUnicodeRanges(font, bits, divisor);
    return bits;
}

} // namespace

TEST(Os2UnicodeRanges, RowsByIndex)
{
    EXPECT_EQ(sx::unicodeRangeCount(), 126);
    struct Case {
        int32_t row;
        int32_t bit;
        const char* name;
    };
    for (const Case& c : {Case{0, 0, "Basic Latin"}, Case{8, 9, "Cyrillic"}, Case{51, 59, "CJK Unified Ideographs"},
                          Case{85, 90, "Private Use (plane 15)"}, Case{125, 122, "Mahjong Tiles"}}) {
        std::string name;
        EXPECT_EQ(sx::unicodeRangeAt(c.row, name), c.bit) << c.row;
        EXPECT_EQ(name, c.name);
    }
    for (int32_t outside : {126, -1, 1000}) {
        std::string name = "untouched";
        EXPECT_EQ(sx::unicodeRangeAt(outside, name), -1);
        EXPECT_EQ(name, "untouched");
        EXPECT_EQ(sx::unicodeRangeRow(outside), nullptr);
    }
    // Every bit lies in 0..122, rows are proper ranges, and the bits without
    // a row are exactly the documented ones.
    std::set<int32_t> bits;
    for (int32_t i = 0; i < sx::unicodeRangeCount(); ++i) {
        const sx::Os2UnicodeRange* row = sx::unicodeRangeRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->range.first, row->range.last) << row->name;
        EXPECT_GE(row->count, 1);
        bits.insert(row->bit);
    }
    for (int32_t bit : {8, 12, 14, 27, 53, 57, 58})
        EXPECT_EQ(bits.count(bit), 0u) << bit;
    EXPECT_EQ(bits.size(), size_t(123 - 7));
    EXPECT_EQ(*bits.rbegin(), 122);
}

TEST(Os2UnicodeRanges, ThresholdFollowsTheDivisor)
{
    // Basic Latin counts 95: with the divisor 10 it takes 10 characters.
    sx::Font font;
    mapCodePoints(font, 0x41, 9);
    EXPECT_FALSE(detect(&font)[0]);
    mapCodePoints(font, 0x61, 1);
    EXPECT_TRUE(detect(&font)[0]);
    // The divisor 1 asks for all 95 + 1: never reached; 0 is taken as 1.
    EXPECT_FALSE(detect(&font, 1)[0]);
    EXPECT_FALSE(detect(&font, 0)[0]);
    EXPECT_TRUE(detect(&font, 1000)[0]);
    // Nothing else was set, and the set was cleared first.
    EXPECT_EQ(detect(&font).count(), 1u);
}

TEST(Os2UnicodeRanges, SingleCharacterRowsAndSharedBits)
{
    sx::Font tibetan;
    mapCodePoints(tibetan, 0x0F40, 1);
    EXPECT_EQ(detect(&tibetan), std::bitset<128>().set(70));

    // Musical Symbols share bit 88 with two other rows.
    sx::Font music;
    mapCodePoints(music, 0x1D11E, 1);
    EXPECT_EQ(detect(&music), std::bitset<128>().set(88).set(57));
}

TEST(Os2UnicodeRanges, BeyondTheBmpSetsBit57OnEveryPlane)
{
    struct Case {
        int32_t codePoint;
        std::bitset<128> expected;
    };
    for (const Case& c : {Case{0x1F600, std::bitset<128>().set(57)},
                          Case{0x2FA1F, std::bitset<128>().set(57)},
                          Case{0xF0000, std::bitset<128>().set(57).set(90)},
                          Case{0x10FFFD, std::bitset<128>().set(57).set(90)},
                          // Specials counts 16: one character is below its threshold of 2.
                          Case{0xFFFD, std::bitset<128>()}}) {
        sx::Font font;
        mapCodePoints(font, c.codePoint, 1);
        EXPECT_EQ(detect(&font), c.expected) << std::hex << c.codePoint;
    }
}

TEST(Os2UnicodeRanges, NoFontGivesAnEmptySet)
{
    EXPECT_TRUE(detect(nullptr).none());
    sx::Font empty;
    EXPECT_TRUE(detect(&empty).none());
}

// The character maps of real fonts, read by our reader into a font, give
// the bits that fontTools' own reading of the map gives under the same rule.
class Os2UnicodeRangesRealFont : public ::testing::TestWithParam<const char*> {};

TEST_P(Os2UnicodeRangesRealFont, MatchesFontTools)
{
    ot::FontFile file(sfnt_test::readFile(GetParam()));
    auto* cmap = file.loaded<ot::tCmap>(ot::tags::cmap);
    ASSERT_NE(cmap, nullptr);
    sx::Font font;
    for (const auto& [code, glyphId] : cmap->unicodeMap()) {
        auto* glyph = new sx::Glyph("g" + std::to_string(code));
        glyph->addUnicode(int32_t(code));
        font.addGlyph(glyph);
    }
    font.invalidateGlyphIndex();
    const std::bitset<128> ours = detect(&font);

    std::ostringstream rows;
    for (int32_t i = 0; i < sx::unicodeRangeCount(); ++i) {
        const sx::Os2UnicodeRange* row = sx::unicodeRangeRow(i);
        rows << "(" << row->bit << "," << row->range.first << "," << row->range.last << "," << row->count << "),";
    }
    const std::string theirs = sfnt_test::runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "cm = set(TTFont('" + std::string(GetParam()) + "').getBestCmap())\n"
        "bits = set()\n"
        "for bit, first, last, count in [" + rows.str() + "]:\n"
        "    if sum(1 for c in range(first, last + 1) if c in cm) >= count // 10 + 1: bits.add(bit)\n"
        "if any(c >= 0x10000 for c in cm): bits.add(57)\n"
        "print(''.join('1' if b in bits else '0' for b in range(127, -1, -1)))\n");
    EXPECT_EQ(ours.to_string() + "\n", theirs);
    EXPECT_TRUE(ours[0] && ours[1] && ours[2]) << "a Latin text face claims Basic Latin and Latin-1";
}

INSTANTIATE_TEST_SUITE_P(Fonts, Os2UnicodeRangesRealFont,
                         ::testing::Values(sfnt_test::kDejaVu, sfnt_test::kNoto, sfnt_test::kCantarell));
