#include "engine/model/names/TagNameTable.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/TagText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/opentype/FontFixtures.h"

namespace {

using sx::TagNameTable;

uint32_t tag(const char* text) { return sx::makeTagFromString(text); }

std::string nameOf(const char* text, int kind)
{
    std::string name = "(none)";
    TagNameTable::name(tag(text), kind, name);
    return name;
}

struct Fresh {
    Fresh()
    {
        TagNameTable::clear();
        TagNameTable::loadBuiltIn();
    }
    ~Fresh() { TagNameTable::clear(); }
};

TEST(TagNameTable, BuiltInRowsInRegistryOrder)
{
    Fresh fresh;
    const auto& entries = TagNameTable::entries();
    ASSERT_EQ(entries.size(), 647u);
    int counts[4] = {};
    for (const auto& e : entries)
        ++counts[e.kind];
    EXPECT_EQ(counts[TagNameTable::Script], 113);
    EXPECT_EQ(counts[TagNameTable::Language], 394);
    EXPECT_EQ(counts[TagNameTable::Feature], 140);
    EXPECT_EQ(entries.front().tag, tag("arab"));
    EXPECT_EQ(entries[112].tag, tag("yi  "));
    EXPECT_EQ(entries[113].tag, tag("dflt"));
    EXPECT_EQ(entries[114].tag, tag("DFLT"));
    EXPECT_EQ(entries[114].name, "default");
    EXPECT_EQ(entries.back().tag, tag("zero"));

    EXPECT_EQ(nameOf("kana", TagNameTable::Script), "Hiragana"); // the first of two 'kana' rows
    EXPECT_EQ(nameOf("latn", TagNameTable::Script), "Latin");
    EXPECT_EQ(nameOf("latn", TagNameTable::Feature), "(none)");
    EXPECT_EQ(nameOf("ZUL ", TagNameTable::Language), "Zulu");
    EXPECT_EQ(nameOf("ss20", TagNameTable::Feature), "Stylistic Set 20");
    EXPECT_EQ(nameOf("cv01", TagNameTable::Feature), "(none)");
    EXPECT_GE(TagNameTable::indexOf(tag("stch"), TagNameTable::Feature), 0);
    EXPECT_GE(TagNameTable::indexOf(tag("rvrn"), TagNameTable::Feature), 0);
    EXPECT_EQ(TagNameTable::indexOf(tag("stch"), TagNameTable::Script), -1);
}

TEST(TagNameTable, ListsRenameOrAppendAndStopAtEnd)
{
    Fresh fresh;
    const size_t before = TagNameTable::entries().size();
    std::istringstream list("\"feature\",\"Kerning Pairs\",\"kern\",\n"
                            "\"SCRIPT\",\"Long Tag\",\"abcdefgh\",\n"
                            "\"Language\",\"Short\",\"ab\",\n"
                            "\"END\",\"FEATURE\",\"Never\",\"nvr1\"");
    TagNameTable::read(list);
    EXPECT_EQ(nameOf("kern", TagNameTable::Feature), "Kerning Pairs");
    EXPECT_EQ(nameOf("abcd", TagNameTable::Script), "Long Tag"); // cut to four characters
    EXPECT_EQ(nameOf("ab", TagNameTable::Language), "Short");   // zero-filled
    EXPECT_EQ(nameOf("nvr1", TagNameTable::Feature), "(none)");  // after END
    EXPECT_EQ(TagNameTable::entries().size(), before + 2);

    std::istringstream unended("\"FEATURE\",\"Late\",\"late\"");
    TagNameTable::read(unended); // ends with the input
    EXPECT_EQ(nameOf("late", TagNameTable::Feature), "Late");

    // A field without quotes repeats the token before it.
    std::istringstream noise("\"other\",junk,\"FEATURE\",\"Noisy\",\"nois\",\"END\"");
    TagNameTable::read(noise);
    EXPECT_EQ(nameOf("nois", TagNameTable::Feature), "Noisy");
    std::istringstream bare("junk,\"FEATURE\",\"Bare\",\"bare\"");
    TagNameTable::read(bare); // no token yet: nothing is read
    EXPECT_EQ(nameOf("bare", TagNameTable::Feature), "(none)");

    std::istringstream overlong("\"FEATURE\",\"" + std::string(400, 'x') + "\",\"long\",\"END\"");
    TagNameTable::read(overlong); // a field past 255 characters ends the reading
    EXPECT_EQ(nameOf("long", TagNameTable::Feature), "(none)");
}

TEST(TagNameTable, LayoutModelsLoadTheBuiltInRowsOnceAndReadTheirList)
{
    TagNameTable::clear();
    otl::LayoutFea first(nullptr, nullptr, nullptr, nullptr, "");
    otl::LayoutFea second(nullptr, nullptr, nullptr, nullptr, "");
    EXPECT_EQ(TagNameTable::entries().size(), 647u);

    const sfnt_test::ScratchFile file("tag_names.txt");
    std::ofstream(file.path) << "\"FEATURE\",\"Custom\",\"cust\",\"END\"";
    otl::LayoutFea third(nullptr, nullptr, nullptr, nullptr, file.path);
    EXPECT_EQ(nameOf("cust", TagNameTable::Feature), "Custom");
    otl::LayoutFea missing(nullptr, nullptr, nullptr, nullptr, file.path + ".absent");
    EXPECT_EQ(TagNameTable::entries().size(), 648u);
    TagNameTable::clear();
}

} // namespace
