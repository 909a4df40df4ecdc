#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/KerningClassName.h"

#include <gtest/gtest.h>

#include <sstream>

using otl::GlyphNameTable;

namespace {

uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }

std::string listText(const std::list<uint32_t>& ids, int mode, int first = 0, int count = -1)
{
    std::ostringstream out;
    otl::writeGlyphList(ids, out, mode, first, count);
    return out.str();
}

} // namespace

TEST(FeaNames, KeywordsAreEscapedInAnyCase)
{
    EXPECT_EQ(otl::feaGlyphName("Feature"), "\\Feature");
    EXPECT_EQ(otl::feaGlyphName("Sub"), "\\Sub");
    EXPECT_EQ(otl::feaGlyphName("POS"), "\\POS");
    EXPECT_EQ(otl::feaGlyphName("a.sc"), "a.sc");
    // Its lower-case form is not in the set, so it stays bare.
    EXPECT_EQ(otl::feaGlyphName("useExtension"), "useExtension");
    EXPECT_TRUE(otl::isFeaKeyword("vertadvancey"));
    EXPECT_FALSE(otl::isFeaKeyword("Feature"));
    EXPECT_EQ(otl::feaGlyphName(id("Mark")), "\\Mark");
    EXPECT_EQ(otl::feaGlyphName(0u), "");
}

TEST(FeaNames, GlyphListBracketModes)
{
    const std::list<uint32_t> one{id("fn.a")};
    const std::list<uint32_t> two{id("fn.a"), id("fn.b")};
    EXPECT_EQ(listText(one, 0), "fn.a");
    EXPECT_EQ(listText(two, 0), "[fn.a fn.b]");
    EXPECT_EQ(listText({}, 0), "[]");
    EXPECT_EQ(listText(one, 1), "[fn.a]");
    EXPECT_EQ(listText(two, 2), "fn.a fn.b");
    EXPECT_EQ(listText(two, 7), "[fn.a fn.b]");
    // A single glyph at a later position is still bracketed in mode 0.
    EXPECT_EQ(listText(two, 0, 1, 1), "[fn.b]");
    EXPECT_EQ(listText(two, 0, 0, 1), "fn.a");
    EXPECT_EQ(listText(two, 2, 5), "");
}

TEST(FeaNames, GlyphAndClassNameSyntax)
{
    struct Case {
        const char* name;
        bool glyph;
        bool cls;
    };
    const std::string long31(31, 'a'), long32(32, 'a');
    const Case cases[] = {
        {"a", true, false},      {".notdef", true, false}, {"A_1.sc", true, false},
        {"", false, false},      {"1a", false, false},     {".notdef.x", false, false},
        {".a", false, false},    {"a-b", false, false},    {"a b", false, false},
        {"@A", false, true},     {"@", false, false},      {"@1", false, false},
        {"@A.sc", false, true},  {"é", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(otl::isValidFeaGlyphName(c.name), c.glyph) << c.name;
        EXPECT_EQ(otl::isValidFeaClassName(c.name), c.cls) << c.name;
    }
    EXPECT_TRUE(otl::isValidFeaGlyphName(long31));
    EXPECT_FALSE(otl::isValidFeaGlyphName(long32));
    EXPECT_TRUE(otl::isValidFeaClassName("@" + std::string(30, 'a')));
    EXPECT_FALSE(otl::isValidFeaClassName("@" + long31));
}

TEST(KerningClassName, ComposeGroupNameConventionsSidesAndUniqueness)
{
    EXPECT_EQ(otl::composeGroupName(3, 2, "A"), "@MMK_R_A");
    EXPECT_EQ(otl::composeGroupName(2, 1, "O"), "public.kern1.O");
    EXPECT_EQ(otl::composeGroupName(2, 0, "O"), "public.kern.O");
    EXPECT_EQ(otl::composeGroupName(3, 5, "O"), "@MMK_O");
    EXPECT_EQ(otl::composeGroupName(0, 1, "O"), "O");
    std::set<std::string> used{"@MMK_L_A", "@MMK_L_A2"};
    EXPECT_EQ(otl::composeGroupName(3, 1, "A", &used), "@MMK_L_A3");
    EXPECT_TRUE(used.count("@MMK_L_A3"));
    // No prefix: the smallest free suffix from 2 on, without a separator.
    std::set<std::string> plain{"A", "A3"};
    EXPECT_EQ(otl::composeGroupName(otl::PlainClassNaming, 1, "A", &plain), "A2");
    EXPECT_EQ(otl::composeGroupName(otl::PlainClassNaming, 1, "A", &plain), "A4");
    EXPECT_EQ(otl::composeGroupName(otl::PlainClassNaming, 2, "B", &plain), "B");
    EXPECT_EQ(plain, (std::set<std::string>{"A", "A2", "A3", "A4", "B"}));
}

TEST(KerningClassName, RepresentativeGlyphName)
{
    const uint32_t aacute = id("rg.aacute"), a = id("x"), b = id("rg.b");
    EXPECT_EQ(otl::representativeGlyphName({}), "");
    EXPECT_EQ(otl::representativeGlyphName({aacute, b}), "rg.aacute");
    EXPECT_EQ(otl::representativeGlyphName({aacute, b, a}), "x");
    const std::set<uint32_t> skip{aacute};
    EXPECT_EQ(otl::representativeGlyphName({aacute, b}, &skip), "rg.b");
}
