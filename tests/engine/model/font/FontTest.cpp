#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/curves/Transfer.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/model/FontTestGlyphs.h"
#include "engine/model/FontTestSupport.h"

using sx::Font;
using sx::Glyph;
using sx::Ref;
using fonttest::fontOf;

namespace {

std::time_t asUtc(std::tm t)
{
#ifdef _WIN32
    return _mkgmtime(&t);
#else
    return timegm(&t);
#endif
}

} // namespace

TEST(Font, NewFontHasItsDefaults)
{
    const std::time_t before = std::time(nullptr);
    Ref<Font> font = Ref<Font>::adopt(new Font());
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(font->glyphCount(), 0);
    EXPECT_FALSE(font->indexValid());
    EXPECT_GE(asUtc(font->created), before);
    EXPECT_LE(asUtc(font->created), after);
    EXPECT_EQ(asUtc(font->modified), asUtc(font->created));
    EXPECT_TRUE(font->masterLayer.locked);
    EXPECT_TRUE(font->masterLayer.service);
    EXPECT_TRUE(font->masterLayer.wireframe);
    EXPECT_TRUE(font->masterLayer.visible);
    EXPECT_EQ(font->existingLayoutFea(), nullptr);
    EXPECT_EQ(font->layout.font(), font.get());
    EXPECT_EQ(font->groups.font(), font.get());
    EXPECT_EQ(font->clone(), nullptr);
}

TEST(Font, ScaleLeavesZeroAndOneAloneAndScalesKerningAndWidths)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->glyphAt(0)->width = 500;
    ASSERT_TRUE(font->kerning.setPair("a", "b", -40));
    for (double noOp : {0.0, 1.0, std::nan("")}) {
        font->scale(noOp);
        EXPECT_EQ(font->glyphAt(0)->width, 500) << noOp;
    }
    font->scale(2);
    EXPECT_EQ(font->glyphAt(0)->width, 1000);
    double v = 0;
    ASSERT_TRUE(font->kerning.value("a", "b", v));
    EXPECT_EQ(v, -80);
}

// Null entries are not glyphs: they do not count in the average.
TEST(Font, AveragesDivideByTheGlyphsCounted)
{
    Ref<Font> font = Ref<Font>::adopt(new Font());
    EXPECT_EQ(font->averageWidth(), 0);
    font->appendGlyph(new Glyph("a"));
    font->appendGlyph(nullptr);
    font->appendGlyph(new Glyph("b"));
    font->glyphAt(0)->width = 500;
    font->glyphAt(2)->width = 700;
    font->glyphAt(0)->height = 900;
    font->glyphAt(2)->height = 1100;
    EXPECT_DOUBLE_EQ(font->averageWidth(), 600);
    EXPECT_DOUBLE_EQ(font->averageHeight(), 1000);
}

// Components count in the font's box and name the first glyph of their
// base name, as a walk over the glyph list would find it.
TEST(Font, BoundingBoxResolvesComponentsToTheFirstGlyphOfTheName)
{
    Ref<Font> font = fontOf({"user", "base", "base"});
    font->glyphAt(1)->ensureSarnixData()->ensureBodyLayer().addContour(sxtest::rect(0, 0, 10, 10));
    font->glyphAt(2)->ensureSarnixData()->ensureBodyLayer().addContour(sxtest::rect(100, 0, 110, 10));
    font->glyphAt(0)->components.emplace_back("base", sx::Matrix(1, 0, 0, 1, 1000, 0));
    const sx::Rect box = font->boundingBox();
    ASSERT_TRUE(box.isValid());
    EXPECT_DOUBLE_EQ(box.xMin, 0);
    EXPECT_DOUBLE_EQ(box.xMax, 1010);
    EXPECT_DOUBLE_EQ(box.yMax, 10);
}

TEST(Font, DropsLayoutAndHintingTables)
{
    Ref<Font> font = fontOf({"a"});
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "JSTF", "cmap", "cvt", "prep", "fpgm", "cvt "})
        font->tables[tag] = {1};
    sx::TrueTypeData* tt = font->glyphAt(0)->ensureTrueTypeData();
    tt->instructions = {0xB0, 0x01};
    tt->hdmx[12] = 7;

    font->dropLayoutTables();
    EXPECT_EQ(font->tables.count("GSUB") + font->tables.count("GPOS") + font->tables.count("GDEF") +
                  font->tables.count("JSTF"),
              0u);
    font->dropHintingTables();
    std::vector<std::string> left;
    for (const auto& entry : font->tables)
        left.push_back(entry.first);
    // Tags compare exactly: "cvt " is another table.
    EXPECT_EQ(left, (std::vector<std::string>{"cmap", "cvt "}));
    EXPECT_TRUE(tt->instructions.empty());
    EXPECT_TRUE(tt->hdmx.empty());
}

TEST(Font, FacesTakeConsecutiveSerialsAndPairTheLayoutWithTheStyle)
{
    Ref<Font> font = Ref<Font>::adopt(new Font());
    Ref<sx::Style> style = Ref<sx::Style>::adopt(new sx::Style());
    {
        sx::FontFace first(style.get(), font.get());
        sx::FontFace second(nullptr, font.get());
        EXPECT_EQ(second.serial, first.serial + 1);
        EXPECT_EQ(first.renumber(), second.serial + 1);
        EXPECT_EQ(sx::FontFace::peekNextSerial(), first.serial + 1);
        EXPECT_EQ(font->refCount(), 3);
        EXPECT_EQ(style->refCount(), 2);
        EXPECT_EQ(font->layout.style(), style.get());
        EXPECT_EQ(font->layoutFea()->style(), style.get());
    }
    EXPECT_EQ(font->refCount(), 1);
    EXPECT_EQ(style->refCount(), 1);
}

TEST(Font, CopySharesGlyphsWithItsOwnReferences)
{
    Ref<Font> source = fontOf({"a", "b"});
    source->layoutFea()->setFeature("liga", "feature liga {\n} liga;\n");
    source->layout.metricsClasses.emplace_back();
    Glyph* a = source->glyphAt(0);
    {
        Font copy(*source);
        EXPECT_EQ(copy.glyphAt(0), a);
        EXPECT_EQ(a->refCount(), 2);
        EXPECT_EQ(copy.layout.font(), &copy);
        EXPECT_EQ(copy.groups.font(), &copy);
        EXPECT_EQ(copy.layout.style(), nullptr);
        ASSERT_NE(copy.existingLayoutFea(), nullptr);
        EXPECT_NE(copy.existingLayoutFea(), source->existingLayoutFea());
        EXPECT_TRUE(copy.existingLayoutFea()->hasFeature("liga"));
        EXPECT_EQ(copy.existingLayoutFea()->font(), &copy);
        EXPECT_EQ(copy.layout.metricsClasses.size(), 1u);
        EXPECT_EQ(copy.glyphByName("b"), source->glyphAt(1));

        // Assignment gives back the old references before taking the new.
        Ref<Font> other = fontOf({"x"});
        Ref<Glyph> x = Ref<Glyph>::share(other->glyphAt(0));
        *other = copy;
        EXPECT_EQ(x->refCount(), 1);
        EXPECT_EQ(a->refCount(), 3);
        *other = *other;
        EXPECT_EQ(a->refCount(), 3);
    }
    EXPECT_EQ(a->refCount(), 1);
    EXPECT_EQ(a->name, "a");
}

TEST(Font, MakeKernFeatureNeedsPairsAndNoKernFeatureYet)
{
    Ref<Font> font = fontOf({"a", "b"});
    EXPECT_FALSE(font->makeKernFeature(false));
    EXPECT_EQ(font->existingLayoutFea(), nullptr);

    ASSERT_TRUE(font->kerning.setPair("a", "b", -50));
    ASSERT_TRUE(font->makeKernFeature(false));
    const otl::LayoutFea* model = font->existingLayoutFea();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(font->hasLayoutFeatures());
    EXPECT_EQ(model->featureTags(), std::vector<std::string>{"kern"});
    // The header and the language system stay in the prefix.
    EXPECT_NE(model->texts()->prefix().text.find("languagesystem DFLT dflt;"), std::string::npos);
    EXPECT_NE(model->texts()->feature("kern")->text.find("    pos a b -50;"), std::string::npos);
    EXPECT_FALSE(font->makeKernFeature(false));
}

TEST(Font, MakeKernFeatureReplacesOnlyTheKernSectionOfExistingTexts)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->layoutFea()->setPrefix("languagesystem latn dflt;\n");
    font->layoutFea()->setFeature("liga", "feature liga {\n  sub a b by b;\n} liga;\n");
    ASSERT_TRUE(font->kerning.setPair("a", "b", -20));
    ASSERT_TRUE(font->makeKernFeature(false));
    const otl::FeaTextData* texts = font->existingLayoutFea()->texts();
    EXPECT_EQ(texts->featureTags(), (std::vector<std::string>{"liga", "kern"}));
    EXPECT_EQ(texts->prefix().text, "languagesystem latn dflt;\n");
    EXPECT_EQ(texts->feature("kern")->firstLine, 3);
}

namespace {

struct PairCounter : sx::Transfer {
    std::vector<std::string> pairs;
    bool beginFont(const std::string&, int) override { return true; }
    void addKerningPair(const std::string& l, const std::string& r, double v) override
    {
        pairs.push_back(l + " " + r + " " + std::to_string(static_cast<int>(v)));
    }
};

} // namespace

TEST(Font, WalkSendsTheExpandedKerningPairs)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    const uint32_t a = otl::GlyphNameTable::idOf("a"), b = otl::GlyphNameTable::idOf("b");
    sx::GlyphGroup* group = font->addGroup("@AB", {a, b}, sx::KernLeftGroupMode);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(font->kerning.setPair("@AB", "c", -10));
    PairCounter t;
    EXPECT_TRUE(font->applyTransfer(t));
    EXPECT_EQ(t.pairs, (std::vector<std::string>{"a c -10", "b c -10"}));
    sx::Transfer declining;
    EXPECT_FALSE(font->applyTransfer(declining));
}

TEST(Font, XmlListsEveryGlyphUnderAnEscapedKey)
{
    Ref<Font> font = fontOf({"A", "a&b"});
    font->name = "Demo <1>";
    std::map<std::string, Glyph*> files;
    files["stale"] = new Glyph("stale");  // released by writeXml
    std::ostringstream out;
    ASSERT_TRUE(font->writeXml(out, files));
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("<font name=\"Demo &lt;1&gt;\">\n", 0), 0u) << text;
    EXPECT_NE(text.find("<layer"), std::string::npos);
    EXPECT_NE(text.find("<key>A</key>"), std::string::npos);
    EXPECT_NE(text.find("<string>a_.xml</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>a&amp;b</key>"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "</font>\n");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("a_"), font->glyphAt(0));
    EXPECT_EQ(font->glyphAt(0)->refCount(), 2);
    for (auto& entry : files)
        entry.second->release();
}

// A glyph the dictionary could not name would vanish from the package.
TEST(Font, XmlRefusesUnnamedAndSameNamedGlyphsUntilNamesAreUnique)
{
    for (auto names : {std::vector<const char*>{"a", "a"}, std::vector<const char*>{"a", ""}}) {
        Ref<Font> font = Ref<Font>::adopt(new Font());
        for (const char* n : names)
            font->appendGlyph(new Glyph(n));
        std::map<std::string, Glyph*> files;
        std::ostringstream out;
        EXPECT_FALSE(font->writeXml(out, files));
        EXPECT_TRUE(out.str().empty());
        EXPECT_TRUE(files.empty());
    }
    Ref<Font> font = fontOf({"a", "a"});
    std::map<std::string, int32_t> names;
    font->makeGlyphNamesUnique(names);
    std::map<std::string, Glyph*> files;
    std::ostringstream out;
    EXPECT_TRUE(font->writeXml(out, files));
    EXPECT_EQ(files.size(), 2u);
    for (auto& entry : files)
        entry.second->release();

    // Without glyphs: no dictionary at all.
    Ref<Font> empty = Ref<Font>::adopt(new Font());
    std::ostringstream plain;
    EXPECT_TRUE(empty->writeXml(plain, files));
    EXPECT_EQ(plain.str().find("glyphs"), std::string::npos);
}
