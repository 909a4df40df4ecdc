#include <gtest/gtest.h>

#include <sstream>

#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/StyleMetrics.h"
#include "engine/model/FontTestGlyphs.h"

using sxtest::addGlyph;
using sxtest::rect;

namespace {

// A font with a capital base, a lowercase accent, two ligature parts with
// kerning, and the alias table the recipes come from.
class GlyphRecipes : public ::testing::Test {
protected:
    void SetUp() override
    {
        addGlyph(font, "A", 600, {rect(0, 0, 600, 700)}, 0x41);
        addGlyph(font, "acute", 300, {rect(100, 500, 200, 600)}, 0xB4);
        addGlyph(font, "f", 400, {rect(0, 0, 300, 700)});
        addGlyph(font, "i", 300, {rect(50, 0, 250, 500)});
        addGlyph(font, "a", 500, {rect(50, 0, 450, 500)});
        font.kerning.setPair("f", "i", -20);
        dims.upm = 1000;
        dims.capsHeight = 700;
        dims.xHeight = 500;
        dims.descender = -200;
        auto& registry = sx::EncodingRegistry::global();
        registry.clearAliases();
        std::istringstream aliases("%%BRAXEL ALIASES\n"
                                   "Aacute Zzz+acute\n" // a component is missing: passed over
                                   "Aacute A+acute\n"
                                   "fi f_i\n"
                                   "nothing q+r\n");
        ASSERT_TRUE(registry.loadAliases(&aliases));
    }
    void TearDown() override { sx::EncodingRegistry::global().clearAliases(); }

    sx::Ref<sx::Glyph> compose(const std::string& recipe, int flags = 0, bool rtl = false,
                               const std::string& target = std::string())
    {
        return sx::Ref<sx::Glyph>::adopt(font.composeGlyph(nullptr, recipe, target, "", dims, nullptr, nullptr, rtl, flags));
    }

    // The matrices of the shapes of the glyph's body layer, in order.
    static std::vector<sx::Matrix> shapeMatrices(sx::Glyph& g)
    {
        std::vector<sx::Matrix> out;
        if (const sx::Layer* body = g.activeLayer())
            for (const sx::Shape& s : body->shapes)
                out.push_back(s.matrix);
        return out;
    }

    sx::Font font;
    sx::FontDimensions dims;
};

bool same(const sx::Matrix& a, const sx::Matrix& b)
{
    return a.xScale == b.xScale && a.xyScale == b.xyScale && a.yxScale == b.yxScale && a.yScale == b.yScale
           && a.xOffset == b.xOffset && a.yOffset == b.yOffset;
}

} // namespace

TEST_F(GlyphRecipes, AliasGivesBaseWithCentredRaisedAccent)
{
    sx::Ref<sx::Glyph> g = compose("Aacute");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Aacute");
    const auto m = shapeMatrices(*g);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(m[0].isIdentity());
    // Centred on the advance: (600 - (100 + 200)) / 2; raised from the
    // x-height to the caps height: a capital base, a lowercase accent above
    // half the x-height.
    EXPECT_TRUE(same(m[1], sx::Matrix(1, 0, 0, 1, 150, 200)));
    EXPECT_EQ(g->getWidth(), 600);
    EXPECT_EQ(g->width, 600);
}

TEST_F(GlyphRecipes, MarkModifiers)
{
    struct Case {
        const char* recipe;
        double upm;
        sx::Matrix expected;
    };
    const Case cases[] = {
        {"A+<20acute", 1000, {1, 0, 0, 1, 0 - 100 - 20, 200}},   // left edges, 20/1000 em further left
        {"A+>-20acute", 1000, {1, 0, 0, 1, 600 - 200 - 20, 200}}, // right edges, 20 inside
        {"A+<20acute", 2000, {1, 0, 0, 1, 0 - 100 - 40, 200}},   // offsets scale with the em
        {"A+|acute", 1000, {1, 0, 0, 1, 0, 200}},
        {"A+|15acute", 1000, {1, 0, 0, 1, 15, 200}},
        {"A+:acute", 1000, {1, 0, 0, 1, 150, 200}},
        {"A+~acute", 1000, {1, 0, 0, 1, 150, 0}},
        {"A+^acute", 1000, {1, 0, 0, 1, 150, 200}},
        {"A+,acute", 1000, {1, 0, 0, 1, 150, -200}},
        {"A+*50%~acute", 1000, {0.5, 0, 0, 0.5, 150, 0}},
        {"A+~<acute", 1000, {1, 0, 0, 1, -100, 0}},
    };
    for (const Case& c : cases) {
        dims.upm = c.upm;
        sx::Ref<sx::Glyph> g = compose(c.recipe);
        ASSERT_TRUE(g) << c.recipe;
        EXPECT_EQ(g->name, c.recipe);
        const auto m = shapeMatrices(*g);
        ASSERT_EQ(m.size(), 2u) << c.recipe;
        EXPECT_TRUE(same(m[1], c.expected))
            << c.recipe << ": " << m[1].xScale << " " << m[1].xOffset << " " << m[1].yOffset;
    }
}

TEST_F(GlyphRecipes, LigaturePartsAtWidthPlusKerning)
{
    sx::Ref<sx::Glyph> g = compose("fi"); // through the alias f_i
    ASSERT_TRUE(g);
    auto m = shapeMatrices(*g);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(same(m[1], sx::Matrix(1, 0, 0, 1, 380, 0)));
    EXPECT_EQ(g->width, 680);

    // With component references.
    g = compose("f_i=f_i.ref", sx::RecipeUseComponents);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "f_i.ref");
    ASSERT_EQ(g->components.size(), 2u);
    EXPECT_EQ(g->components.front().baseGlyph, "f");
    EXPECT_TRUE(g->components.front().matrix.isIdentity());
    EXPECT_EQ(g->components.back().matrix.xOffset, 380);
    EXPECT_EQ(g->width, 680);

    // Right to left: the earlier part moves right by the new part's width
    // plus the kerning, the new part goes to the origin.
    g = compose("f_i=f_i.rtl", sx::RecipeUseComponents, true);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->components.size(), 2u);
    EXPECT_EQ(g->components.front().matrix.xOffset, 280);
    EXPECT_TRUE(g->components.back().matrix.isIdentity());
    EXPECT_EQ(g->width, 680);
}

TEST_F(GlyphRecipes, AllComponentsMissingGiveNothing)
{
    EXPECT_FALSE(compose("q+r"));
    EXPECT_FALSE(compose("q_r_s"));
    EXPECT_FALSE(compose("nothing")); // its only recipe names missing glyphs
    EXPECT_FALSE(compose(""));
    // One missing part is skipped; the rest is built.
    sx::Ref<sx::Glyph> g = compose("f_q_i");
    ASSERT_TRUE(g);
    EXPECT_EQ(shapeMatrices(*g).size(), 2u);
}

TEST_F(GlyphRecipes, ExistingGlyphsAndSuffixedNames)
{
    EXPECT_FALSE(compose("A")); // the glyph exists under its own name
    sx::Ref<sx::Glyph> copy = compose("A=A.alt");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "A.alt");
    EXPECT_TRUE(copy->unicodes.empty()); // the source keeps its value
    EXPECT_EQ(copy->getWidth(), 600);

    sx::Ref<sx::Glyph> sc = compose("a.sc");
    ASSERT_TRUE(sc);
    EXPECT_EQ(sc->name, "a.sc");
    EXPECT_EQ(sc->getWidth(), 500);
    EXPECT_EQ(shapeMatrices(*sc).size(), 1u);

    // A component with a suffix falls back to the part before its ".".
    sx::Ref<sx::Glyph> g = compose("A.ss01+acute.case");
    ASSERT_TRUE(g);
    EXPECT_EQ(shapeMatrices(*g).size(), 2u);
}

TEST_F(GlyphRecipes, QuotedNamesAndDecomposition)
{
    addGlyph(font, "a+b", 250, {rect(0, 0, 200, 200)});
    sx::Ref<sx::Glyph> g = compose("'a+b'_i");
    ASSERT_TRUE(g);
    auto m = shapeMatrices(*g);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].xOffset, 250);
    EXPECT_EQ(g->width, 550);

    // "%" turns the component references into outlines.
    g = compose("f_i%=fi.flat", sx::RecipeUseComponents);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "fi.flat");
    EXPECT_TRUE(g->components.empty());
    ASSERT_NE(g->activeLayer(), nullptr);
    EXPECT_EQ(g->activeLayer()->countContours(), 2);
}

TEST_F(GlyphRecipes, RecipeLookupAndCallbacks)
{
    std::string text;
    EXPECT_TRUE(font.findRecipe("Aacute", text, 1023, false));
    EXPECT_EQ(text, "A+acute");
    EXPECT_TRUE(font.findRecipe("Aacute", text, 3, false));
    EXPECT_EQ(text, "A+a");
    EXPECT_FALSE(font.findRecipe("nothing", text, 1023, false));
    EXPECT_FALSE(font.findRecipeAnyMatch("Zzz", text, 1023));
    EXPECT_FALSE(font.recipeComponentsExist("", false));
    EXPECT_TRUE(font.recipeComponentsExist("A+<-20acute", false));
    EXPECT_FALSE(font.recipeComponentsExist("A+acute_q", false));

    // The placement callback receives every component with its position.
    std::vector<std::pair<std::string, int>> placed;
    auto place = [&](void*, sx::Glyph*, const sx::Glyph& c, const sx::Matrix*, int position, int, const std::string&) {
        placed.emplace_back(c.name, position);
        return true;
    };
    auto box = [](const sx::Font&, const sx::Glyph& g, const sx::Matrix&, const std::string&) {
        return g.name == "A" ? sx::Rect(0, 0, 1000, 700) : sx::Rect(0, 0, 100, 100);
    };
    sx::Ref<sx::Glyph> g = sx::Ref<sx::Glyph>::adopt(
        font.composeGlyph(nullptr, "A+q+acute", "", "", dims, box, place, false, 0));
    ASSERT_TRUE(g);
    EXPECT_EQ(placed, (std::vector<std::pair<std::string, int>>{{"A", 0}, {"acute", 2}}));
}
