#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/GlyphCase.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace {

bool load(sx::EncodingRegistry& r, const std::string& text)
{
    std::istringstream in(text);
    return r.loadAliases(&in);
}

int32_t id(const std::string& name)
{
    return static_cast<int32_t>(otl::GlyphNameTable::idOf(name));
}

} // namespace

TEST(GlyphAliases, LinesIndexesAndLookups)
{
    sx::EncodingRegistry r;
    ASSERT_TRUE(load(r, "%%BRAXEL ALIASES v1\n% comment\nfi f_i\nfi\tf+i extra\r\nAacute A+acute\nAacute\n\n"));
    ASSERT_EQ(r.aliases().size(), 3u);
    EXPECT_EQ(r.aliases()[1].expression, "f+i"); // further fields and the CR dropped
    EXPECT_EQ(r.findAlias("fi", 0, false), 0);
    EXPECT_EQ(r.findAlias("fi", 1, false), 1);
    EXPECT_EQ(r.findAlias("fi", 2, false), -1);
    EXPECT_EQ(r.findAlias("fi", 99, false), -1);
    EXPECT_EQ(r.findAlias("Aacute", 0, false), 2);
    EXPECT_EQ(r.aliasPositions().at(id("fi")), 1);
    EXPECT_EQ(r.aliasUsers().at(id("f")), (std::set<std::string>{"fi"}));
    EXPECT_EQ(r.aliasUsers().at(id("acute")), (std::set<std::string>{"Aacute"}));
    EXPECT_EQ(r.aliasNameFor("A+acute"), "Aacute");
    EXPECT_EQ(r.aliasNameFor("A + acute"), "");

    // Loaded once: a second file changes nothing.
    EXPECT_FALSE(load(r, "%%BRAXEL ALIASES\nx y\n"));
    EXPECT_EQ(r.aliases().size(), 3u);
}

TEST(GlyphAliases, RefusedInputLoadsNothing)
{
    sx::EncodingRegistry r;
    EXPECT_FALSE(r.loadAliases(nullptr));
    EXPECT_FALSE(load(r, "%%BRAXEL NAMETABLE\nfi f_i\n"));
    EXPECT_FALSE(load(r, ""));
    EXPECT_TRUE(r.aliases().empty());
    // An over-long line ends the reading; what came before stays.
    EXPECT_TRUE(load(r, "%%BRAXEL ALIASES\nfi f_i\n" + std::string(600, 'x') + " y\nff f_f\n"));
    EXPECT_EQ(r.aliases().size(), 1u);
}

TEST(GlyphAliases, SplitExpression)
{
    EXPECT_EQ(sx::splitAliasExpression("A+acute"), (std::vector<std::string>{"A", "acute"}));
    EXPECT_EQ(sx::splitAliasExpression("f__f_i|^~<>"), (std::vector<std::string>{"f", "f", "i"}));
    EXPECT_TRUE(sx::splitAliasExpression("+_ \t").empty());
}

TEST(GlyphAliases, SynonymsKeepTheSuffix)
{
    sx::GlyphNames names;
    std::istringstream table("%%BRAXEL NAMETABLE\n0x00C5 Aring\n0x00C5 !Angstrom\n");
    ASSERT_TRUE(names.readNameTable(table));
    sx::EncodingRegistry r;
    r.setGlyphNames(&names);
    ASSERT_TRUE(load(r, "%%BRAXEL ALIASES\nAring A+ring\nAring.sc A.sc+ring\n"));
    EXPECT_EQ(r.findAlias("Angstrom.sc", 0, false), -1);
    EXPECT_EQ(r.findAlias("Angstrom.sc", 0, true), 1);
    EXPECT_EQ(r.findAlias("Angstrom", 0, true), 0);
}

TEST(GlyphAliases, CommittedTableLoads)
{
    std::ifstream file(BRAXEL_SOURCE_DIR "/engine/fontinfo/data/alias.dat");
    sx::EncodingRegistry r;
    ASSERT_TRUE(r.loadAliases(&file));
    EXPECT_GT(r.aliases().size(), 400u);
    const int32_t aacute = r.findAlias("Aacute", 0, false);
    ASSERT_GE(aacute, 0);
    EXPECT_EQ(r.aliases()[size_t(aacute)].expression, "A+acute");
    const int32_t fi = r.findAlias("fi", 0, false);
    ASSERT_GE(fi, 0);
    EXPECT_EQ(r.aliases()[size_t(fi)].expression, "f_i");
}

TEST(GlyphCase, UppercaseByValuesThenName)
{
    struct Case {
        const char* name;
        std::vector<int32_t> unicodes;
        bool upper;
        bool lower;
    };
    const Case cases[] = {
        {"x", {0x41}, true, false},        // the value decides, not the name
        {"X", {0x61}, false, true},
        {"Adieresis", {-1}, true, false},  // no usable value: the first letter
        {"adieresis", {-1}, false, false},
        {"Xalt", {}, true, false},
        {"xalt", {}, false, false},
        {"afii99999", {}, false, false},
        {"Z_z", {}, true, false},
        {"", {}, false, false},
    };
    for (const Case& c : cases) {
        sx::Glyph g(c.name);
        g.unicodes = c.unicodes;
        EXPECT_EQ(sx::isUppercaseGlyph(&g), c.upper) << c.name;
        EXPECT_EQ(sx::isLowercaseGlyph(&g), c.lower) << c.name;
    }
    EXPECT_FALSE(sx::isUppercaseGlyph(nullptr));
}

TEST(GlyphCase, CodePointOfNames)
{
    sx::Glyph minus("uni0041");
    minus.unicodes = {-1};
    EXPECT_EQ(sx::glyphCodePoint(&minus, true), -1); // a listed -1 stays
    sx::Glyph sc("uni0061.sc");
    EXPECT_EQ(sx::glyphCodePoint(&sc, true), 0x61);
    EXPECT_EQ(sx::glyphCodePoint(&sc, false), -1);
    sx::Glyph lig("uni0066_uni0069");
    EXPECT_EQ(sx::glyphCodePoint(&lig, false), 0x66);
    sx::Glyph small("uni0041small");
    EXPECT_EQ(sx::glyphCodePoint(&small, true), 0x41);
    sx::Glyph notdef(".notdef");
    EXPECT_EQ(sx::glyphCodePoint(&notdef, true), -1);
}

TEST(GlyphCase, SmallCapsAndDigits)
{
    struct Case {
        const char* name;
        bool smallCap;
        const char* suffix;
    };
    const Case cases[] = {
        {"a.sc", true, ".sc"},
        {"a.smcp.ss01", true, ".smcp"},
        {"Asmall", true, "small"},
        {"a.alt", false, ".alt"},
        {"small", true, "small"},  // five characters, "small" at 0
        {"smal", false, ""},
        {"one.sc", true, ".sc"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const sx::Glyph g(c.name);
        std::string suffix = "stale";
        EXPECT_EQ(sx::isSmallCapGlyph(&g, &suffix), c.smallCap) << c.name;
        EXPECT_EQ(suffix, c.suffix) << c.name;
    }
    EXPECT_FALSE(sx::isSmallCapGlyph(nullptr));

    sx::Glyph three("x");
    three.unicodes = {0x33};
    EXPECT_TRUE(sx::isDigitGlyph(&three));
    const sx::Glyph osf("uni0031.osf");  // through the suffix rules
    EXPECT_TRUE(sx::isDigitGlyph(&osf));
    const sx::Glyph letter("uni0041");
    EXPECT_FALSE(sx::isDigitGlyph(&letter));
    EXPECT_FALSE(sx::isDigitGlyph(nullptr));
}
