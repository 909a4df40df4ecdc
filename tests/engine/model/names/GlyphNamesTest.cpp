#include "engine/model/names/GlyphNames.h"

#include "engine/model/names/EncodingTable.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

using sx::GlyphNames;

namespace {

GlyphNames loaded(const std::string& text)
{
    GlyphNames names;
    std::istringstream in(text);
    EXPECT_TRUE(names.readNameTable(in));
    return names;
}

const char kSmallTable[] =
    "%%BRAXEL NAMETABLE v1\n"
    "0x0041 A\n"
    "0x00C5 Aring\n"
    "  0x00C5\t!Angstrom\n"
    "% a comment line\n"
    "0101 octal\n"          // 65 in octal
    "66 B\n"
    "-5 negative\n"
    "0x1F600 grinning\n"
    "0x0041\n"               // no name
    "name-without-number\n";

} // namespace

TEST(GlyphNames, ReadsEntriesAlternativesAndNumberForms)
{
    GlyphNames names = loaded(kSmallTable);
    EXPECT_EQ(names.unicodeOf("A"), 65);
    EXPECT_EQ(names.unicodeOf("Aring"), 197);
    EXPECT_EQ(names.unicodeOf("Angstrom"), 197);
    EXPECT_EQ(names.unicodeOf("octal"), 65);
    EXPECT_EQ(names.unicodeOf("B"), 66);
    EXPECT_EQ(names.unicodeOf("negative"), -1);
    EXPECT_EQ(names.records().size(), 6u);
    EXPECT_EQ(names.nameOf(197), "Aring");  // the alternative never becomes primary
    // Later in name order wins the primary slot: "octal" sorts after "A".
    EXPECT_EQ(names.nameOf(65), "octal");
}

TEST(GlyphNames, SynonymsAddTheUniNameWhenNoneIsListed)
{
    GlyphNames names = loaded(kSmallTable);
    std::vector<std::string> out;
    EXPECT_EQ(names.synonyms("Angstrom", out), 2);
    EXPECT_EQ(out, (std::vector<std::string>{"Aring", "uni00C5"}));

    std::string suffix;
    EXPECT_EQ(names.synonyms("Angstrom.sc", out, &suffix), 3);
    EXPECT_EQ(suffix, ".sc");
    EXPECT_EQ(names.synonyms("nothing", out, &suffix), 0);
    EXPECT_TRUE(out.empty());

    EXPECT_EQ(names.synonymsOfUnicode(197, out), 3);
    EXPECT_EQ(out, (std::vector<std::string>{"Angstrom", "Aring", "uni00C5"}));
    EXPECT_EQ(names.synonymsOfUnicode(0, out), 0);
}

TEST(GlyphNames, UniAndUNamesWithAndWithoutDictionary)
{
    const GlyphNames filled = loaded(kSmallTable);
    const GlyphNames empty;
    const struct {
        const char* name;
        int32_t value;
    } cases[] = {
        {"uni0041", 65}, {"u0041", 65}, {"u1F600", 0x1F600}, {"uni00410042", -1}, {"uni041", -1},
        {"u", -1}, {"ub", -1}, {"uda", -1}, {"u110000", -1}, {"u10FFFF", 0x10FFFF}, {"uniZZZZ", -1},
        {"", -1}, {"x0041", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filled.unicodeOf(c.name), c.value) << c.name;
        EXPECT_EQ(empty.unicodeOf(c.name), c.value) << c.name << " (empty dictionary)";
    }
}

TEST(GlyphNames, NameOfFallsBackToUniStyleNames)
{
    const GlyphNames empty;
    EXPECT_EQ(empty.nameOf(0x1F600), "u1F600");
    EXPECT_EQ(empty.nameOf(0x41), "uni0041");
    EXPECT_EQ(empty.nameOf(-1), "");
    // Values of 0x10000 and above are found by name and listed, never primary.
    GlyphNames names = loaded(kSmallTable);
    EXPECT_EQ(names.nameOf(0x1F600), "u1F600");
    std::vector<std::string> out;
    names.synonymsOfUnicode(0x1F600, out);
    EXPECT_EQ(out, (std::vector<std::string>{"grinning", "u1F600"}));
}

TEST(GlyphNames, IsUniNameAndSameCharacter)
{
    EXPECT_TRUE(GlyphNames::isUniName("uni00C5"));
    EXPECT_TRUE(GlyphNames::isUniName("u1F600"));
    EXPECT_FALSE(GlyphNames::isUniName("uni"));
    EXPECT_FALSE(GlyphNames::isUniName("u123"));
    EXPECT_FALSE(GlyphNames::isUniName("uniX"));
    GlyphNames names = loaded(kSmallTable);
    EXPECT_TRUE(names.sameCharacter("Angstrom", "uni00C5"));
    EXPECT_TRUE(names.sameCharacter("x", "x"));
    EXPECT_FALSE(names.sameCharacter("nothing", "other"));
    EXPECT_FALSE(names.sameCharacter("", "A"));
}

TEST(GlyphNames, BadFilesLeaveTheDictionaryAsItWas)
{
    GlyphNames names = loaded(kSmallTable);
    std::istringstream wrongMagic("%%OTHER\n0x0042 B\n");
    EXPECT_FALSE(names.readNameTable(wrongMagic));
    std::istringstream emptyStream("");
    EXPECT_FALSE(names.readNameTable(emptyStream));
    EXPECT_EQ(names.unicodeOf("Aring"), 197);

    // A successful reload replaces everything.
    std::istringstream other("%%BRAXEL NAMETABLE\n0x0042 Bee\n");
    EXPECT_TRUE(names.readNameTable(other));
    EXPECT_EQ(names.unicodeOf("Aring"), -1);
    EXPECT_EQ(names.nameOf(0x42), "Bee");
    EXPECT_EQ(names.nameOf(0xC5), "uni00C5");
}

TEST(GlyphNames, OverlongNamesAndLinesAreCut)
{
    const std::string longName(600, 'n');
    const std::string longLine = "0x0043 " + std::string(3000, 'c');
    GlyphNames names = loaded("%%BRAXEL NAMETABLE\n0x0041 " + longName + "\n" + longLine + "\n0x0044 D\n");
    EXPECT_EQ(names.unicodeOf(longName), -1);
    EXPECT_EQ(names.records().size(), 1u);  // the long line's name is cut past 511, so skipped
    EXPECT_EQ(names.unicodeOf("D"), 0x44);
}

TEST(GlyphNames, DefaultNameTableLoads)
{
    std::ifstream file(BRAXEL_SOURCE_DIR "/engine/model/names/data/standard.nam");
    GlyphNames names;
    ASSERT_TRUE(names.readNameTable(file));
    EXPECT_EQ(names.unicodeOf("Aring"), 0xC5);
    EXPECT_EQ(names.nameOf(0x41), "A");
    EXPECT_EQ(names.nameOf(0x20AC), "Euro");
    EXPECT_GT(names.records().size(), 4000u);
}

TEST(GlyphNames, StartUpFileFallsBackToTheDefaultOnlyWhenMissing)
{
    const std::string standard = BRAXEL_SOURCE_DIR "/engine/model/names/data/standard.nam";
    const std::string preferred = std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-names.nam";
    {
        std::ofstream out(preferred, std::ios::binary);
        out << "%%BRAXEL NAMETABLE\n0x0041 Preferred\n";
    }
    GlyphNames names;
    EXPECT_TRUE(names.loadNameTableFile(preferred, standard));
    EXPECT_EQ(names.nameOf(0x41), "Preferred");

    for (const std::string& none : {std::string(), preferred + ".missing"}) {
        GlyphNames fallback;
        EXPECT_TRUE(fallback.loadNameTableFile(none, standard)) << none;
        EXPECT_EQ(fallback.nameOf(0x41), "A");
    }

    // An existing file that is no name table is not replaced by the default.
    {
        std::ofstream out(preferred, std::ios::binary);
        out << "0x0041 A\n";
    }
    GlyphNames refused;
    EXPECT_FALSE(refused.loadNameTableFile(preferred, standard));
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(refused.loadNameTableFile("", preferred + ".missing"));
    EXPECT_FALSE(refused.loadNameTableFile("", ""));
    EXPECT_TRUE(refused.empty());
    std::remove(preferred.c_str());
    EXPECT_STREQ(GlyphNames::kPathPreference, "font.nam_file_name");
}

TEST(MakeUniqueName, StripsNumericSuffixAndCounts)
{
    uint32_t counter = 1;
    EXPECT_EQ(sx::makeUniqueName({"a.001"}, "a.001", counter), "a.1");
    EXPECT_EQ(counter, 2u);
    counter = 1;
    EXPECT_EQ(sx::makeUniqueName({"b.alt"}, "b.alt", counter), "b.alt.1");
    counter = 1;
    EXPECT_EQ(sx::makeUniqueName({"c", "c.1", "c.2"}, "c", counter), "c.3");
    EXPECT_EQ(counter, 4u);
    counter = 7;
    EXPECT_EQ(sx::makeUniqueName({"x"}, "free", counter), "free");
    EXPECT_EQ(counter, 7u);
    counter = 1;
    EXPECT_EQ(sx::makeUniqueName({"d."}, "d.", counter), "d.1");
}

TEST(ShortestName, PicksShortestFirstInIdOrder)
{
    const uint32_t longer = otl::GlyphNameTable::idOf("sn.longer");
    const uint32_t first = otl::GlyphNameTable::idOf("sn.ab");
    const uint32_t second = otl::GlyphNameTable::idOf("sn.cd");
    EXPECT_EQ(sx::shortestName({longer, second, first}), "sn.ab");
    EXPECT_EQ(sx::shortestName({}), "");
    EXPECT_EQ(sx::shortestName({0, longer}), "sn.longer");  // nameless ids are passed over
}

TEST(EncodingTable, SizesAndKnownRows)
{
    using sx::EncodingTable;
    EXPECT_EQ(EncodingTable::standard().size(), 149u);
    EXPECT_EQ(EncodingTable::windows().size(), 223u);
    EXPECT_EQ(EncodingTable::metrics().size(), 228u);
    EXPECT_EQ(EncodingTable::legacy().size(), 255u);

    EXPECT_EQ(EncodingTable::standard().nameOfCode(0xE1), "AE");
    EXPECT_EQ(EncodingTable::standard().codeOfName("quoteright"), 0x27);
    EXPECT_EQ(EncodingTable::standard().nameOfCode(0), "");
    EXPECT_EQ(EncodingTable::standard().nameOfCode(300), "");
    EXPECT_EQ(EncodingTable::standard().codeOfName("nothing"), -1);

    const EncodingTable& w = EncodingTable::windows();
    EXPECT_EQ(w.nameOfCode(0x80), "Euro");
    EXPECT_EQ(w.nameOfCode(0x82), "quotesinglbase");
    EXPECT_EQ(w.nameOfCode(0x27), "quotesingle");
    EXPECT_EQ(w.nameOfCode(0xA0), "uni00A0");
    EXPECT_EQ(w.nameOfCode(1), "NULL");
    EXPECT_EQ(w.nameOfCode(13), "CR");
    for (int code : {0, 3, 8, 11, 12, 14, 31, 127, 129, 141, 143, 144, 157})
        EXPECT_EQ(w.nameOfCode(code), "") << code;

    const EncodingTable& m = EncodingTable::metrics();
    EXPECT_EQ(m.nameOfCode(45), "minus");
    EXPECT_EQ(m.nameOfCode(5), "breve");
    EXPECT_EQ(m.nameOfCode(226), "quotesinglbase");
    EXPECT_EQ(m.nameOfCode(240), "apple");
    EXPECT_EQ(m.nameOfCode(255), "caron");

    const EncodingTable& l = EncodingTable::legacy();
    EXPECT_EQ(l.nameOfCode(128), "Adieresis");
    EXPECT_EQ(l.nameOfCode(127), "DEL");
    EXPECT_EQ(l.codeOfName("HT"), 9);
    EXPECT_EQ(l.codeOfName("Eth"), 1);
    EXPECT_EQ(l.nameOfCode(165), "yen");  // named twice: the later name in name order wins
    EXPECT_EQ(l.codeOfName("bullet"), 165);
    EXPECT_EQ(l.nameOfCode(0), "");
    EXPECT_EQ(l.nameOfCode(224), "");
}

TEST(GlyphNames, UniqueNamesWithACounterFromTwo)
{
    const std::set<std::string> used{"x", "x2", "x_2", "y"};
    EXPECT_EQ(sx::makeUniqueName("z", used, true), "z");
    EXPECT_EQ(sx::makeUniqueName("x", used, true), "x_3");
    EXPECT_EQ(sx::makeUniqueName("x", used, false), "x3");
    EXPECT_EQ(sx::makeUniqueName("y", used, false), "y2");
}
