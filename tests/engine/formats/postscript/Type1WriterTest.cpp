#include "engine/formats/postscript/Type1Writer.h"
#include "engine/model/FontTestGlyphs.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace sfnt_test;

namespace {

struct Type1Font {
    sx::Style style;
    sx::Font font;
    sx::T1ExportOptions options;

    Type1Font()
    {
        style.metrics.upm = 1000;
        style.metrics.italicAngle = -12.5;
        style.names.psn = "Test-Regular";
        style.names.ffn = "Test Regular";
        style.names.info["copyright"] = "(x) \xC2\xA9 2026";
        font.hinting.t1zones = {sx::Zone(0, 15, false), sx::Zone(700, 12, true)};
        font.hinting.t1stemsV = {sx::Stem(80), sx::Stem(60)};
        sxtest::addGlyph(font, "A", 600, {sxtest::rect(50, 0, 550, 700)});
        sxtest::addGlyph(font, "1abc", 500, {sxtest::rect(10, -20, 400, 480)});
        sxtest::addGlyph(font, "a-b", 400, {});
        options.swapNotice = false;
    }
    std::string write()
    {
        std::ostringstream out;
        sx::Type1Writer writer(style, font, &out);
        EXPECT_TRUE(writer.write(options));
        return out.str();
    }
};

}  // namespace

TEST(Type1Writer, FontToolsReadsThePfb)
{
    Type1Font f;
    const std::string bytes = f.write();
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(uint8_t(bytes[0]), 0x80);
    EXPECT_EQ(uint8_t(bytes[1]), 0x01);
    // Segment lengths and headers add up to the file without its final 0x80 0x03.
    size_t at = 0, total = 0;
    for (int kind : {1, 2, 1}) {
        ASSERT_EQ(uint8_t(bytes[at + 1]), kind);
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= uint32_t(uint8_t(bytes[at + 2 + size_t(i)])) << (8 * i);
        at += 6 + length;
        total += 6 + length;
    }
    EXPECT_EQ(total, bytes.size() - 2);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x80\x03");

    ScratchFile file("font.pfb");
    writeFile(file.path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const std::string out = runFontTools(
        "from fontTools.t1Lib import T1Font\n"
        "from fontTools.pens.boundsPen import BoundsPen\n"
        "f = T1Font('" + file.path + "'); f.parse(); font = f.font\n"
        "print(font['FontName'], font['FontInfo']['ItalicAngle'], font['FontInfo']['Copyright'])\n"
        "print(sorted(font['CharStrings'].keys()))\n"
        "p = font['Private']\n"
        "print(p['BlueValues'], p['StdVW'], p['StemSnapV'], p['BlueScale'], p['password'])\n"
        "gs = f.getGlyphSet()\n"
        "for n in ('.notdef', 'A', '_abc', 'a_b'):\n"
        "    b = BoundsPen(gs); gs[n].draw(b); print(n, gs[n].width, b.bounds)\n");
    EXPECT_EQ(out,
              // fontTools keeps a string's escapes as they stand.
              "Test-Regular -12.5 \\(x\\) \\(c\\) 2026\n"
              "['.notdef', 'A', '_abc', 'a_b']\n"
              "[-15, 0, 700, 712] [60] [60, 80] 0.039625 5839\n"
              ".notdef 500 None\n"
              "A 600 (50, 0, 550, 700)\n"
              "_abc 500 (10, -20, 400, 480)\n"
              "a_b 400 None\n");
}

TEST(Type1Writer, AsciiFormIsHexLinesOfSeventyTwo)
{
    Type1Font f;
    f.options.downloadable = true;
    f.options.ASCII = true;
    const std::string text = f.write();
    EXPECT_EQ(text.rfind("%!PS-AdobeFont-1.0: Test-Regular %%CreationDate: ", 0), 0u);
    EXPECT_NE(text.find("\n/ItalicAngle -12.50 def\n"), std::string::npos);
    EXPECT_NE(text.find("/Copyright (\\(x\\) \\(c\\) 2026) readonly def"), std::string::npos);
    EXPECT_NE(text.find("/FontMatrix [0.0010000000 0 0 0.0010000000 0 0 ] readonly def"), std::string::npos);
    const size_t start = text.find("currentfile eexec\n") + 18;
    const size_t firstLineEnd = text.find('\r', start);
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_EQ(firstLineEnd - start, 72u);
    for (size_t i = start; i < firstLineEnd; ++i)
        EXPECT_TRUE(std::isdigit(uint8_t(text[i])) || (text[i] >= 'a' && text[i] <= 'f'));
    EXPECT_NE(text.find("cleartomark"), std::string::npos);
}

TEST(Type1Writer, NamesAndStringsAreMadeSafe)
{
    struct Case {
        const char* in;
        const char* out;
    } names[] = {{"1abc", "_abc"}, {"a-b", "a_b"}, {".notdef", ".notdef"}, {"A.sc2", "A.sc2"}};
    for (const Case& c : names)
        EXPECT_EQ(sx::Type1Writer::safeName(c.in), c.out);
    Case strings[] = {{"a(b)c", "a\\(b\\)c"},
                      {"\xC2\xA9 \xC2\xAE \xE2\x84\xA2", "\\(c\\) \\(R\\) \\(TM\\)"},
                      {"x\\ny\\z", "x\\ny\\\\z"},
                      {"caf\xE9", "caf"}};
    for (const Case& c : strings)
        EXPECT_EQ(sx::Type1Writer::postScriptString(c.in), c.out);
}

TEST(Type1Writer, MeasuresTheOutlines)
{
    Type1Font f;
    sxtest::addGlyph(f.font, "bars", 300,
                     {sxtest::rect(0, 0, 10, 10), sxtest::rect(20, 0, 30, 10), sxtest::rect(40, 0, 50, 10)});
    std::ostringstream out;
    sx::Type1Writer writer(f.style, f.font, &out);
    ASSERT_TRUE(writer.write(f.options));
    EXPECT_EQ(writer.maxContours(), 3);
    EXPECT_EQ(writer.maxNodes(), 12);
    EXPECT_GT(writer.averageNodes(), 0);
    EXPECT_LT(writer.averageNodes(), 12);
    EXPECT_EQ(writer.fontBoundingBox().xMax, 550);
}

TEST(Type1Writer, AFailedStreamIsReported)
{
    Type1Font f;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    sx::Type1Writer writer(f.style, f.font, &out);
    EXPECT_FALSE(writer.write(f.options));
    sx::Type1Writer none(f.style, f.font, nullptr);
    EXPECT_FALSE(none.write(f.options));
}
