#include "engine/formats/postscript/Type1Writer.h"
#include "engine/model/FontTestGlyphs.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/model/glyph/Bitmap.h"
#include "engine/model/outline/SarnixData.h"

#include <dirent.h>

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

// The decrypted eexec part of a binary PFA (downloadable, not ASCII).
std::string decryptedPrivatePart(const std::string& pfa)
{
    const size_t start = pfa.find("currentfile eexec\n") + 18;
    const size_t end = pfa.find(std::string(64, '0'), start);
    std::string plain;
    uint16_t r = 55665;
    for (size_t i = start; i < end; ++i) {
        const uint8_t c = uint8_t(pfa[i]);
        plain += char(c ^ (r >> 8));
        r = uint16_t((c + r) * 52845 + 22719);
    }
    return plain;
}

// fontTools' reading of a written font: the program runs after the font
// is parsed as `font` with its glyph set `gs`.
std::string readWithFontTools(const std::string& bytes, const std::string& program)
{
    // fontTools tells the two forms apart by the file name.
    ScratchFile file(!bytes.empty() && uint8_t(bytes[0]) == 0x80 ? "font.pfb" : "font.pfa");
    writeFile(file.path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return runFontTools("from fontTools.t1Lib import T1Font\n"
                        "from fontTools.pens.boundsPen import BoundsPen\n"
                        "f = T1Font('" + file.path + "'); f.parse(); font = f.font\n"
                        "gs = f.getGlyphSet()\n"
                        "def ops(name):\n"
                        "    cs = font['CharStrings'][name]; cs.decompile()\n"
                        "    return [t for t in cs.program if isinstance(t, str)]\n"
                        "def bounds(name):\n"
                        "    b = BoundsPen(gs); gs[name].draw(b); return b.bounds\n" + program);
}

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

TEST(Type1Writer, PictureGlyphsAreTracedAndOpenContoursDropped)
{
    Type1Font f;
    sx::Glyph* g = sxtest::addGlyph(f.font, "img", 500, {});
    sx::Shape pictureShape;
    pictureShape.picture.create(4, 2, 1);
    pictureShape.picture.fill(sx::Color(0, 0, 0, 1));
    pictureShape.matrix = sx::Matrix(10, 0, 0, 10, 100, 0);
    g->activeLayer()->shapes.push_back(pictureShape);
    sx::Contour open = sxtest::rect(0, 0, 900, 900);
    open.open = true;
    sxtest::addGlyph(f.font, "stroke", 500, {open, sxtest::rect(10, 10, 20, 20)});

    std::ostringstream out;
    sx::Type1Writer writer(f.style, f.font, &out);
    ASSERT_TRUE(writer.write(f.options));
    // The source font is untouched; the copies carry the converted outline.
    EXPECT_TRUE(f.font.glyphs().back()->activeLayer()->shapes.front().contours.front().open);
    EXPECT_EQ(writer.preparedGlyphs().back()->activeLayer()->countContours(), 1);
    const std::string result = readWithFontTools(out.str(), "print(bounds('img'), bounds('stroke'))\n");
    EXPECT_EQ(result, "(100, 0, 140, 20) (10, 10, 20, 20)\n");

    // Kept when asked for (an unstroked open contour still has its nodes).
    f.options.internalFlag2 = true;
    std::ostringstream kept;
    sx::Type1Writer keeping(f.style, f.font, &kept);
    ASSERT_TRUE(keeping.write(f.options));
    EXPECT_EQ(keeping.preparedGlyphs().back()->activeLayer()->shapes.front().contours.size(), 2u);
}

TEST(Type1Writer, AutohintingMeasuresZonesAndStemsAndSkipsExcludedGlyphs)
{
    Type1Font f;
    f.font.hinting.t1zones.clear();
    f.font.hinting.t1stemsV.clear();
    // Letters the zone measurer knows, with upright stems 80 wide and bars
    // 60 high.
    auto letterH = [](double top) {
        return sxtest::polygon({{50, 0}, {130, 0}, {130, top / 2 - 30}, {370, top / 2 - 30}, {370, 0}, {450, 0},
                                {450, top}, {370, top}, {370, top / 2 + 30}, {130, top / 2 + 30}, {130, top},
                                {50, top}});
    };
    sxtest::addGlyph(f.font, "H", 500, {letterH(700)});
    sxtest::addGlyph(f.font, "E", 500, {letterH(700)});
    sxtest::addGlyph(f.font, "x", 500, {letterH(500)});
    sxtest::addGlyph(f.font, "p", 500, {sxtest::rect(50, -200, 130, 500), sxtest::rect(130, 420, 400, 500)});
    sxtest::addGlyph(f.font, "o", 500, {sxtest::rect(50, -10, 450, 510)});
    // Bars enough for the stem statistics: mostly 80 wide.
    for (int i = 0; i < 20; ++i) {
        const double w = i < 15 ? 80 : std::vector<double>{60, 70, 90, 100, 110}[size_t(i - 15)];
        sxtest::addGlyph(f.font, "bars" + std::to_string(i), 500,
                         {sxtest::rect(100, 0, 100 + w, 300), sxtest::rect(300, 0, 300 + w, 300)});
    }
    sx::Glyph* plain = sxtest::addGlyph(f.font, "I", 500, {letterH(700)});
    plain->flags["no_autohinting"] = true;
    std::vector<sx::Contour> dots;
    for (int i = 0; i < 50; ++i)
        dots.push_back(sxtest::rect(i * 10, 0, i * 10 + 5, 5));
    sx::Glyph* many = sxtest::addGlyph(f.font, "dots", 500, {});
    for (const sx::Contour& c : dots)
        many->activeLayer()->addContour(c);

    std::ostringstream out;
    sx::Type1Writer writer(f.style, f.font, &out);
    ASSERT_TRUE(writer.write(f.options));
    // The font's own hinting is not changed; the written copy has zones.
    EXPECT_TRUE(f.font.hinting.t1zones.empty());
    EXPECT_FALSE(writer.preparedHinting().t1zones.empty());
    const std::string result = readWithFontTools(
        out.str(),
        "p = font['Private']\n"
        "print(p['BlueValues'], p['StdVW'], p.get('StemSnapV'))\n"
        "for n in ('H', 'x', 'I', 'dots'):\n"
        "    o = ops(n); print(n, 'hstem' in o, 'vstem' in o)\n");
    EXPECT_EQ(result,
              "[0, 0, 500, 510, 700, 700] [80] None\n"
              "H True True\n"
              "x True True\n"
              "I False False\n"
              "dots False False\n");

    // Without hints nothing is measured (the default baseline pair stays)
    // and no stem is written.
    f.options.internalFlag1 = false;
    const std::string unhinted = readWithFontTools(
        f.write(), "p = font['Private']; print(p['BlueValues'], 'StdVW' in p, ops('H'))\n");
    EXPECT_EQ(unhinted, "[-20, 0] False ['hsbw', 'vmoveto', 'hlineto', 'vlineto', 'hlineto', 'vlineto', 'hlineto', "
                        "'vlineto', 'hlineto', 'vlineto', 'hlineto', 'vlineto', 'hlineto', 'closepath', "
                        "'endchar']\n");
}

TEST(Type1Writer, IdenticalHintSetsShareOneSubroutine)
{
    Type1Font f;
    f.options.autohint = false;
    auto hinted = [&](const char* name, double secondHint) {
        sx::Glyph* g = sxtest::addGlyph(f.font, name, 500, {sxtest::rect(50, 0, 450, 700)});
        sx::Layer* layer = g->activeLayer();
        layer->hints = {sx::Hint(0, 50, true), sx::Hint(secondHint, 50, true)};
        layer->hintsProgram = {sx::HintCommand(sx::HintCommand::HintH, 0),
                               sx::HintCommand(sx::HintCommand::Replace, 2),
                               sx::HintCommand(sx::HintCommand::HintH, 1)};
    };
    hinted("B", 650);
    hinted("C", 650);
    hinted("D", 600);
    const std::string result = readWithFontTools(
        f.write(),
        "print(len(font['Private']['Subrs']))\n"
        "for n in ('B', 'C', 'D'):\n"
        "    cs = font['CharStrings'][n]; cs.decompile(); p = cs.program\n"
        "    i = p.index('callothersubr'); print(n, p[i - 3:i + 3])\n");
    EXPECT_EQ(result,
              "7\n"
              "B [5, 1, 3, 'callothersubr', 'pop', 'callsubr']\n"
              "C [5, 1, 3, 'callothersubr', 'pop', 'callsubr']\n"
              "D [6, 1, 3, 'callothersubr', 'pop', 'callsubr']\n");
}

TEST(Type1Writer, FlexOtherSubrsAndIdentifiers)
{
    Type1Font f;
    f.options.downloadable = true;
    f.options.flex = true;
    f.style.values["postscriptUniqueID"] = 4001234;
    f.style.xuid = {1000, 0, 77};
    f.style.metrics.matrix.xyScale = 0.0002;
    const std::string pfa = f.write();
    EXPECT_NE(pfa.find("\n/FontMatrix [0.0010000000 0.0002000000 0 0.0010000000 0 0 ] readonly def\n"),
              std::string::npos);
    EXPECT_NE(pfa.find("\n/UniqueID 4001234 def\n/XUID [1000 0 77 ] def\n"), std::string::npos);

    const std::string priv = decryptedPrivatePart(pfa);
    const size_t from = priv.find("/OtherSubrs\n"), to = priv.find("] ND\n", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string otherSubrs = priv.substr(from, to + 2 - from);
    EXPECT_NE(otherSubrs.find("/FlxProc"), std::string::npos);
    EXPECT_NE(otherSubrs.find("/strtlck"), std::string::npos);
    int braces = 0, brackets = 0;
    for (char c : otherSubrs) {
        braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        brackets += c == '[' ? 1 : c == ']' ? -1 : 0;
        ASSERT_GE(braces, 0);
    }
    EXPECT_EQ(braces, 0);
    EXPECT_EQ(brackets, 0);
    EXPECT_NE(priv.find("/password 5839 def\n/UniqueID 4001234 def\n"), std::string::npos);

    const std::string result = readWithFontTools(
        pfa, "print(font['UniqueID'], font['XUID'], font['FontMatrix'], font['Private']['UniqueID'])\n");
    EXPECT_EQ(result, "4001234 [1000, 0, 77] [0.001, 0.0002, 0, 0.001, 0, 0] 4001234\n");

    // No flex: three empty procedures before hint replacement; a zero
    // UniqueID and an all-zero XUID are left out.
    f.options.flex = false;
    f.style.values["postscriptUniqueID"] = 0;
    f.style.xuid = {0, 0};
    const std::string plain = f.write();
    EXPECT_NE(decryptedPrivatePart(plain).find("/OtherSubrs\n[ {} {} {}\n{\n"), std::string::npos);
    EXPECT_EQ(plain.find("/UniqueID"), std::string::npos);
    EXPECT_EQ(plain.find("/XUID"), std::string::npos);
}

TEST(Type1Writer, FileIsReplacedOnlyWhenTheWriteSucceeds)
{
    Type1Font f;
    ScratchFile file("replace.pfb");
    writeFile(file.path, {'o', 'l', 'd'});
    const std::string folder = file.path.substr(0, file.path.rfind('/'));
    const std::string base = file.path.substr(file.path.rfind('/') + 1);
    auto leftovers = [&] {
        int n = 0;
        if (DIR* d = opendir(folder.c_str())) {
            while (dirent* e = readdir(d))
                n += std::string(e->d_name).rfind(base + ".", 0) == 0;
            closedir(d);
        }
        return n;
    };

    EXPECT_FALSE(sx::writeType1File(file.path, f.style, f.font, f.options, [](uint64_t, uint64_t) { return true; }));
    EXPECT_EQ(readFile(file.path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(leftovers(), 0);
    EXPECT_FALSE(sx::writeType1File(folder + "/no-such-folder/x.pfb", f.style, f.font, f.options));

    ASSERT_TRUE(sx::writeType1File(file.path, f.style, f.font, f.options));
    const std::vector<uint8_t> written = readFile(file.path);
    ASSERT_GT(written.size(), 2u);
    EXPECT_EQ(written[0], 0x80);
    EXPECT_EQ(leftovers(), 0);
}

TEST(Type1Writer, ComplexFontsGetNoAutohinting)
{
    // Plain upright stems, found by the autohinter in a simple font.
    auto hasStems = [](sx::Font& font) {
        sx::Style style;
        style.metrics.upm = 1000;
        std::ostringstream out;
        sx::Type1Writer writer(style, font, &out);
        sx::T1ExportOptions options;
        EXPECT_TRUE(writer.write(options));
        const sx::Glyph* h = nullptr;
        for (const auto& g : writer.preparedGlyphs())
            if (g && g->name == "H")
                h = g.get();
        return h && !h->activeLayer()->hints.empty();
    };
    auto font = [] {
        auto* f = new sx::Font;
        sxtest::addGlyph(*f, "H", 500, {sxtest::rect(50, 0, 130, 700), sxtest::rect(370, 0, 450, 700)});
        return std::unique_ptr<sx::Font>(f);
    };
    std::unique_ptr<sx::Font> simple = font();
    EXPECT_TRUE(hasStems(*simple));

    // Averaging more than 30 contours a glyph.
    std::unique_ptr<sx::Font> dense = font();
    for (const char* name : {"m1", "m2"}) {
        sx::Glyph* g = sxtest::addGlyph(*dense, name, 500, {});
        for (int i = 0; i < 49; ++i)
            g->activeLayer()->addContour(sxtest::rect(i * 10, 0, i * 10 + 5, 5));
    }
    EXPECT_FALSE(hasStems(*dense));

    // A traced picture makes the font too varied as well.
    std::unique_ptr<sx::Font> traced = font();
    sx::Glyph* img = sxtest::addGlyph(*traced, "img", 500, {});
    sx::Shape pictureShape;
    pictureShape.picture.create(8, 8, 1);
    pictureShape.picture.fill(sx::Color(0, 0, 0, 1));
    img->activeLayer()->shapes.push_back(pictureShape);
    EXPECT_FALSE(hasStems(*traced));
}
