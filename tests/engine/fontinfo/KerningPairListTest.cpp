#include "engine/fontinfo/KerningPairList.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/names/GlyphNames.h"

namespace {

std::vector<std::pair<std::string, std::string>> names(const std::vector<sx::KerningObjectPair>& pairs)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& pair : pairs)
        out.emplace_back(pair.left.name(), pair.right.name());
    return out;
}

TEST(KerningPairList, AfmLinesAndTwoCharacterWords)
{
    std::istringstream table("%%BRAXEL NAMETABLE\n0x0041 A\n0x0056 V\n0x0054 T\n0x006F o\n0x0059 Y\n0x0065 e\n"
                             "0x00C4 Adieresis\n0x00E9 eacute\n");
    ASSERT_TRUE(sx::GlyphNames::global().readNameTable(table));

    std::istringstream in("KPX A V -80\nTo Ye\tAVA KPXA x\n\xC3\x84\xC3\xA9 \xC3\xA9 \xFF\xFE To\n"
                          "KPX :LC_o :RC_v 10\nKPX T e Yo KPX A V -5\nKPX last");
    std::vector<sx::KerningObjectPair> pairs = {sx::KerningObjectPair()};
    EXPECT_EQ(sx::readKerningPairList(in, pairs), 9u);
    // A short value after a KPX line is no pair of digits; a word that is no
    // number there is read as usual.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A", "V"}, {"T", "o"}, {"Y", "e"}, {"Adieresis", "eacute"}, {"T", "o"}, {"LC_o", "RC_v"},
        {"T", "e"}, {"Y", "o"}, {"A", "V"}};
    EXPECT_EQ(names(pairs), expected);
    EXPECT_FALSE(pairs[0].hasGroupSide());
    EXPECT_TRUE(pairs[5].left.isGroup());
    EXPECT_TRUE(pairs[5].right.isGroup());

    std::istringstream empty("");
    EXPECT_EQ(sx::readKerningPairList(empty, pairs), 0u);
    EXPECT_TRUE(pairs.empty());
}

TEST(KerningPairList, CodePointsOfAWord)
{
    std::u32string out;
    EXPECT_EQ(sx::utf8CodePoints("\xE9", out), 1u);  // one byte is its own value
    EXPECT_EQ(out, U"\u00E9");
    EXPECT_EQ(sx::utf8CodePoints("\xF0\x9F\x98\x80" "a", out), 2u);
    EXPECT_EQ(out, U"\U0001F600a");
    EXPECT_EQ(sx::utf8CodePoints("a\xE9", out), 0u);  // not UTF-8
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(sx::utf8CodePoints("", out), 0u);
}

}  // namespace
