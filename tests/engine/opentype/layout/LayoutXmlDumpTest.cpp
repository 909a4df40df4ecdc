// The layout XML document: frame, name records with escaped text, GPOS
// before GSUB with scripts, feature records and lookups numbered as the
// binary writer numbers them, every subtable kind as its file form holds it,
// and well-formed XML that fontTools' parser accepts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/formats/XmlEscape.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/LayoutOracle.h"

namespace {

struct Compiled {
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    sx::Style style;
    std::unique_ptr<otl::FeaBinData> data;
};

// feaLib's tables of the text read into a layout of a font of the glyphs.
std::unique_ptr<Compiled> compile(const std::string& glyphs, const std::string& fea,
                                  std::initializer_list<const char*> tags = {"GSUB", "GPOS"})
{
    auto c = std::make_unique<Compiled>();
    std::istringstream names(glyphs);
    for (std::string name; names >> name;)
        c->font->appendGlyph(new sx::Glyph(name));
    c->data = std::make_unique<otl::FeaBinData>(c->font.get());
    c->data->setStyle(&c->style);
    const otl::GlyphIndexMap map(c->font->glyphs());
    for (const char* tag : tags) {
        const layout_oracle::Table t = layout_oracle::fromFea(glyphs, fea, tag);
        std::istringstream bytes(t.bytes);
        ot::Stream stream(&bytes, nullptr);
        EXPECT_TRUE(c->data->readTable(stream, std::string(tag) == "GSUB" ? otl::kGSUB : otl::kGPOS, map));
    }
    return c;
}

bool hasLine(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

} // namespace

TEST(XmlEscape, TextRuleTakesNonUtf8AsWindows1252AndReferencesBeyondAscii)
{
    EXPECT_EQ(xml::escapeText("a&b<c>\"'"), "a&amp;b&lt;c&gt;&quot;&#39;");
    EXPECT_EQ(xml::escapeText("caf\xc3\xa9"), "caf&#xe9;");
    EXPECT_EQ(xml::escapeText("caf\xe9 \x80"), "caf&#xe9; &#x20ac;");
    EXPECT_EQ(xml::escapeText("plain"), "plain");
    // Bytes 2 and 3 have no character (blanks); 0x81 stands for U+0081.
    EXPECT_EQ(xml::escapeText("\x02\x03\x81\xe9"), "  &#x81;&#xe9;");
}

TEST(LayoutXmlDump, TheDocumentMirrorsTheFileForm)
{
    const char* glyphs = ".notdef a b c f i f_i acutecomb a.sc b.sc";
    const std::string fea =
        "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\nlanguagesystem latn TRK;\n"
        "markClass acutecomb <anchor 250 500> @TOP;\n"
        "feature smcp { sub a by a.sc; sub b by b.sc; } smcp;\n"
        "feature liga { sub f i by f_i; } liga;\n"
        "feature kern { pos a b <0 0 -20 0 <device 11 -1, 12 0, 13 1> <device NULL> <device NULL> <device NULL>>;"
        " pos [a b] [c f] -30; } kern;\n"
        "feature mark { pos base [a b] <anchor 250 700> mark @TOP;"
        " pos ligature f_i <anchor 100 700> mark @TOP ligComponent <anchor NULL> mark @TOP; } mark;\n";
    const auto c = compile(glyphs, fea);
    c->style.nameRecords.emplace(256, ot::NameRecord{256, 3, 1, 0x409, "Fish & Chips caf\xc3\xa9"});
    std::ostringstream out;
    ASSERT_TRUE(c->data->writeXml(out, true));
    const std::string xml = out.str();

    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTLayout>\n<name>\n", 0), 0u) << xml;
    EXPECT_TRUE(hasLine(xml, "  <namerecord nameID = \"256\" platformID = \"3\" platEncID = \"1\" langID = \"0x409\">"));
    EXPECT_TRUE(hasLine(xml, "Fish &amp; Chips caf&#xe9;"));
    EXPECT_LT(xml.find("<GPOS>"), xml.find("<GSUB>"));
    EXPECT_TRUE(hasLine(xml, "  <Version value=\"1.0\"/>"));
    EXPECT_TRUE(hasLine(xml, "    <!-- ScriptCount=2 -->"));
    EXPECT_TRUE(hasLine(xml, "          <ReqFeatureIndex value=\"65535\"/>"));
    EXPECT_TRUE(hasLine(xml, "        <!-- LangSysCount=1 -->"));
    EXPECT_TRUE(hasLine(xml, "          <LangSysTag value=\"TRK \"/>"));
    // A single substitution is always format 2.
    EXPECT_TRUE(hasLine(xml, "      <SingleSubst index=\"0\" Format=\"2\">"));
    EXPECT_TRUE(hasLine(xml, "        <Substitution in=\"a\" out=\"a.sc\"/>"));
    EXPECT_TRUE(hasLine(xml, "          <Ligature components=\"i\" glyph=\"f_i\"/>"));
    EXPECT_TRUE(hasLine(xml, "                <DeltaValue value=\"[-1, 0, 1]\"/>"));
    EXPECT_TRUE(hasLine(xml, "      <PairPos index=\"1\" Format=\"2\">"));
    EXPECT_TRUE(hasLine(xml, "            <Value1 XAdvance=\"-30\"/>"));
    EXPECT_TRUE(hasLine(xml, "        <!-- ClassCount=1 -->"));
    // A missing anchor is marked, not an anchor at the origin.
    EXPECT_TRUE(hasLine(xml, "              <LigatureAnchor index=\"0\" empty=\"1\"/>"));
    EXPECT_TRUE(hasLine(xml, "</OTLayout>"));

    // fontTools' XML parser reads it, and it holds every kind.
    sfnt_test::ScratchFile file("layout.xml");
    std::ofstream(file.path) << xml;
    EXPECT_EQ(sfnt_test::runFontTools("import xml.dom.minidom\n"
                                      "d = xml.dom.minidom.parse('" + file.path + "')\n"
                                      "print(sorted(set(e.tagName for e in d.getElementsByTagName('*') if e.hasAttribute('Format') and e.parentNode.tagName == 'Lookup')), end='')\n"),
              "['LigatureSubst', 'MarkBasePos', 'MarkLigPos', 'PairPos', 'SingleSubst']");

    // Without the frame: the tables alone.
    std::ostringstream bare;
    ASSERT_TRUE(c->data->writeXml(bare, false));
    EXPECT_EQ(bare.str().rfind("<name>\n", 0), 0u);
    EXPECT_EQ(bare.str().find("OTLayout"), std::string::npos);
}

TEST(LayoutXmlDump, EmptyLayoutsWriteNothingAndTablesWithoutScriptsAreLeftOut)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    otl::FeaBinData empty(font.get());
    std::ostringstream out;
    EXPECT_TRUE(empty.writeXml(out, true));
    EXPECT_EQ(out.str(), "");
    otl::FeaBinData fontless(nullptr);
    EXPECT_FALSE(fontless.writeXml(out, true));

    const auto c = compile(".notdef a b", "feature smcp { sub a by b; } smcp;\n", {"GSUB"});
    c->data->gsub.scripts.clear();
    std::ostringstream noScripts;
    ASSERT_TRUE(c->data->writeXml(noScripts, true));
    EXPECT_EQ(noScripts.str().find("<GSUB>"), std::string::npos);
}

TEST(LayoutXmlDump, EverySubstitutionKindHasItsElement)
{
    const char* glyphs = ".notdef a b c d";
    const std::string fea = "lookup ONE { sub a by b; } ONE;\n"
                            "feature ccmp { sub a by b c; } ccmp;\n"
                            "feature salt { sub a from [b c]; } salt;\n"
                            "feature calt { sub a' lookup ONE b; sub [a b] c' lookup ONE d; } calt;\n"
                            "feature rclt { rsub a b' c by d; } rclt;\n";
    const auto c = compile(glyphs, fea, {"GSUB"});
    std::ostringstream out;
    ASSERT_TRUE(c->data->writeXml(out, true));
    const std::string xml = out.str();
    for (const char* line : {"      <MultipleSubst index=\"0\" Format=\"1\">", "          <Substitute index=\"1\" value=\"c\"/>",
                             "        <AlternateSet glyph=\"a\">", "          <Alternate glyph=\"c\"/>",
                             "      <ChainContextSubst index=\"0\" Format=\"3\">", "        <!-- SubstCount=1 -->",
                             "          <LookupListIndex value=\"0\"/>",
                             "      <ReverseChainSingleSubst index=\"0\" Format=\"3\">",
                             "        <Substitute index=\"0\" value=\"d\"/>"})
        EXPECT_TRUE(hasLine(xml, line)) << line << "\n" << xml;
}
