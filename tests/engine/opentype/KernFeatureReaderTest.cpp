// Reading a kern feature's pairs back into kerning, directly and through
// the font's extractKernFeature.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FeaTextData.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/KernFeatureReader.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/LayoutFea.h"

using otl::GlyphNameTable;
using sx::Kerning;
using sx::KerningObject;

namespace {

uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }
KerningObject glyph(const std::string& name) { return KerningObject::glyph(id(name)); }
KerningObject group(const std::string& name) { return KerningObject::group(id(name)); }

double stored(const Kerning& k, const KerningObject& l, const KerningObject& r)
{
    double v = 0;
    EXPECT_TRUE(k.exactValue(l, r, v)) << l.name() << " " << r.name();
    return v;
}

otl::FeaTextData texts(const std::string& prefix, const std::string& kern)
{
    otl::FeaTextData t;
    t.setPrefix(prefix);
    t.putFeature("kern", kern);
    return t;
}

// Captures the engine log for the life of the object.
struct LogCapture {
    std::ostringstream text;
    LogCapture() { sx::setLogStream(&text); }
    ~LogCapture() { sx::setLogStream(nullptr); }
};

} // namespace

TEST(KernFeatureReader, ClassRulesAsGroupsOrExpanded)
{
    const otl::FeaTextData t = texts("@KR.O = [KR.o KR.q];\n",
                                     "feature kern {\n"
                                     "# a comment; with a semicolon\n"
                                     "@KR.V = [KR.v KR.w];\n"
                                     "lookupflag 0;\n"
                                     "    pos KR.o KR.v -12;\n"         // glyph pair first: it wins
                                     "    pos @KR.O @KR.V -30;\n"
                                     "    pos @KR.V \\KR.o <0 0 -7 0>;\n"  // value record, escaped name
                                     "    enum pos @KR.O KR.x -5;\n"
                                     "    pos [KR.a KR.b] KR.x +4;\n"
                                     "} kern;\n");

    Kerning groups;
    otl::KernFeatureError error;
    ASSERT_TRUE(otl::readKernFeature(t, groups, true, error)) << error.message;
    ASSERT_NE(groups.groups().groupByName("KR.O"), nullptr);
    EXPECT_EQ(groups.groups().groupByName("KR.O")->mode, sx::KernLeftGroupMode);
    EXPECT_EQ(groups.groups().groupByName("KR.V")->mode, sx::KernBothSideGroupMode);
    EXPECT_EQ(groups.groups().groupByName("KR.O")->glyphList(), (sx::GlyphIdList{id("KR.o"), id("KR.q")}));
    EXPECT_EQ(stored(groups, group("KR.O"), group("KR.V")), -30);
    EXPECT_EQ(stored(groups, group("KR.V"), glyph("KR.o")), -7);
    EXPECT_EQ(stored(groups, glyph("KR.o"), glyph("KR.v")), -12);
    EXPECT_EQ(stored(groups, glyph("KR.q"), glyph("KR.x")), -5);  // enum expands
    EXPECT_EQ(stored(groups, glyph("KR.b"), glyph("KR.x")), 4);
    EXPECT_EQ(groups.pairs().size(), 7u);

    Kerning plain;
    ASSERT_TRUE(otl::readKernFeature(t, plain, false, error)) << error.message;
    EXPECT_TRUE(plain.groups().list().empty());
    EXPECT_FALSE(plain.hasGroupKerning());
    EXPECT_EQ(stored(plain, glyph("KR.o"), glyph("KR.v")), -12);  // the earlier rule kept
    EXPECT_EQ(stored(plain, glyph("KR.q"), glyph("KR.w")), -30);
    EXPECT_EQ(stored(plain, glyph("KR.w"), glyph("KR.o")), -7);
}

TEST(KernFeatureReader, FaultsLeaveTheRecordAloneAndNameTheLine)
{
    struct Case {
        std::string kern;
        std::string message;
        int line;
    };
    for (const Case& c : {Case{"feature kern {\n pos @KR.none a -3;\n} kern;\n", "undefined class @KR.none", 2},
                          Case{"feature kern {\n\n pos a b -3.5;\n} kern;\n", "is not a whole number", 3},
                          Case{"feature kern {\n pos a b <1 2>;\n} kern;\n", "one or four numbers", 2},
                          Case{"feature kern {\n pos a b -3 extra;\n} kern;\n", "after the pair value", 2},
                          Case{"feature kern {\n pos a;\n} kern;\n", "side is missing", 2},
                          Case{"feature kern {\n pos [a b c -1;\n} kern;\n", "\"]\" is missing", 2}}) {
        Kerning k;
        k.setPair("KR.keep", "KR.keep", -1);
        otl::KernFeatureError error;
        EXPECT_FALSE(otl::readKernFeature(texts("", c.kern), k, true, error)) << c.kern;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_EQ(error.line, c.line) << c.kern;
        EXPECT_EQ(k.pairs().size(), 1u);
        EXPECT_TRUE(k.groups().list().empty());
    }
}

// Classes that nest into each other double at every line; two big classes
// multiply into glyph pairs. Both are refused before anything grows.
TEST(KernFeatureReader, GrowthIsBounded)
{
    std::string prefix = "@C0 = [KR.a KR.b];\n";
    for (int i = 1; i <= 40; ++i)
        prefix += "@C" + std::to_string(i) + " = [@C" + std::to_string(i - 1) + " @C" + std::to_string(i - 1) + "];\n";
    Kerning k;
    otl::KernFeatureError error;
    EXPECT_FALSE(otl::readKernFeature(texts(prefix, "feature kern {\n pos @C3 KR.a -1;\n} kern;\n"), k, false, error));
    EXPECT_NE(error.message.find("more than 65535 glyphs"), std::string::npos) << error.message;
    EXPECT_EQ(error.line, 16);  // @C15 would hold 2^16 glyphs

    std::string big = "@BIG = [";
    for (int i = 0; i < 3000; ++i)
        big += " KR.g" + std::to_string(i);
    big += "];\n";
    EXPECT_FALSE(otl::readKernFeature(texts(big, "feature kern {\n pos @BIG @BIG -1;\n} kern;\n"), k, true, error));
    EXPECT_NE(error.message.find("more than 4000000 glyph pairs"), std::string::npos) << error.message;
    EXPECT_TRUE(k.pairs().empty());
    EXPECT_TRUE(k.groups().list().empty());
}

TEST(KernFeatureReader, FontExtractsItsOwnKernFeature)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    EXPECT_FALSE(font->extractKernFeature(true));  // no layout model
    EXPECT_FALSE(font->hasCompiledLayout());
    EXPECT_EQ(font->existingLayoutFea(), nullptr);

    font->kerning.addGroup("KR.A", sx::GlyphIdList{id("KR.a"), id("KR.aacute")}, sx::KernLeftGroupMode);
    ASSERT_TRUE(font->kerning.setPair(group("KR.A"), glyph("KR.v"), -40, false));
    ASSERT_TRUE(font->kerning.setPair(glyph("KR.a"), glyph("KR.v"), 0, false));  // exception to the class
    ASSERT_TRUE(font->kerning.setPair("KR.T", "KR.o", -80));
    ASSERT_TRUE(font->makeKernFeature(false));
    EXPECT_FALSE(font->hasCompiledLayout());  // feature texts are not compiled tables
    const Kerning written = font->kerning;

    font->kerning.clear();
    ASSERT_TRUE(font->extractKernFeature(true));
    EXPECT_EQ(font->kerning.pairs(), written.pairs());
    double v = 1;
    EXPECT_TRUE(font->kerning.value("KR.aacute", "KR.v", v));
    EXPECT_EQ(v, -40);
    EXPECT_TRUE(font->kerning.value("KR.a", "KR.v", v));
    EXPECT_EQ(v, 0);

    // A model without a kern feature is refused before reading.
    font->layoutFea()->removeFeatureText("kern");
    font->layoutFea()->setFeature("liga", "feature liga {\n sub a b by b;\n} liga;\n");
    EXPECT_FALSE(font->extractKernFeature(true));

    // A broken kern feature reports on the standard output.
    font->layoutFea()->setFeature("kern", "feature kern {\n pos KR.a @KR.missing -1;\n} kern;\n");
    LogCapture out;
    EXPECT_FALSE(font->extractKernFeature(false));
    EXPECT_EQ(out.text.str().rfind("Fea compilation error: undefined class @KR.missing", 0), 0u) << out.text.str();
}
