// The OpenType reader and the web-font wrappers on damaged files: a clear
// error or a font, never a crash, a hang or a huge allocation.

#include "engine/formats/import/FontImporter.h"
#include "engine/formats/import/SfntImport.h"
#include "engine/formats/webfonts/EotReader.h"
#include "engine/formats/webfonts/Woff2Reader.h"
#include "engine/formats/webfonts/WoffReader.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

using namespace sfnt_test;

namespace {

struct Quiet {
    Quiet() { sx::setLogStream(&log); }
    ~Quiet() { sx::setLogStream(nullptr); }
    std::ostringstream log;
};

// Reads the bytes as the dispatcher reads an sfnt, a WOFF, a WOFF2 or an
// EOT file; false when nothing was read.
bool importBytes(const std::vector<uint8_t>& bytes, const std::string& kind, sx::FontImporter& job)
{
    try {
        if (kind == "woff")
            return sx::importSfntData(job, woff::decode(bytes.data(), bytes.size()));
        if (kind == "woff2")
            return sx::importSfntData(job, woff2::decode(bytes.data(), bytes.size()));
        if (kind == "eot")
            return sx::importSfntData(job, eot::decode(bytes.data(), bytes.size()));
        return sx::importSfntData(job, bytes);
    } catch (const ot::Exception&) {
    }
    return false;
}

TEST(OpenTypeImportHostile, ZeroUnitsPerEmOpensWithAThousand)
{
    std::vector<uint8_t> font = readFile(kDejaVu);
    const auto head = tableSpan(font, "head");
    put16(font, head.first + 18, 0);
    Quiet quiet;
    sx::FontImporter job;
    ASSERT_TRUE(sx::importSfntData(job, font));
    EXPECT_EQ(job.style(0)->metrics.upm, 1000);
    EXPECT_NE(quiet.log.str().find("Error: UPM is zero, assigning 1000\n"), std::string::npos);
}

// Damage in one place: the face is refused with a logged error, or read
// with what could be read, as the case says.
TEST(OpenTypeImportHostile, DamagedTablesGiveAnErrorOrAPartialFont)
{
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
        bool opens;
    };
    const Case cases[] = {
        {"loca running backwards",
         [](std::vector<uint8_t>& f) { put16(f, tableSpan(f, "loca").first + 2, 0xFFFF); }, false},
        {"maxp asks for 65535 glyphs",
         [](std::vector<uint8_t>& f) { put16(f, tableSpan(f, "maxp").first + 4, 0xFFFF); }, false},
        {"numberOfHMetrics 0",
         [](std::vector<uint8_t>& f) { put16(f, tableSpan(f, "hhea").first + 34, 0); }, true},
        {"cmap offset past its end",
         [](std::vector<uint8_t>& f) { put32(f, tableSpan(f, "cmap").first + 8, 0x7FFFFFFF); }, true},
        {"a glyph whose endpoints run backwards",
         [](std::vector<uint8_t>& f) {
             // The second glyph's first endpoint is made larger than any.
             const auto loca = tableSpan(f, "loca"), glyf = tableSpan(f, "glyf");
             const size_t start = size_t(2 * ((f[loca.first + 6] << 8) | f[loca.first + 7]));
             put16(f, glyf.first + start + 10, 0xFFF0);
         },
         true},
        {"head missing", [](std::vector<uint8_t>& f) { std::copy_n("hexx", 4, f.begin() + recordAt(size_t(findRecord(f, "head")))); },
         false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> font = readFile(kDejaVu);
        c.damage(font);
        Quiet quiet;
        sx::FontImporter job;
        EXPECT_EQ(sx::importSfntData(job, font), c.opens) << c.what;
        EXPECT_EQ(job.size(), c.opens ? 1u : 0u) << c.what;
        if (!c.opens) {
            EXPECT_NE(quiet.log.str().find("Error"), std::string::npos) << c.what;
        }
    }
}

TEST(OpenTypeImportHostile, WoffSizesThatWouldAllocateTooMuchAreRefused)
{
    const std::string path = scratchPath("bomb.woff");
    runFontTools("from fontTools.ttLib import TTFont\nf = TTFont('" + std::string(kDejaVu) +
                 "')\nf.flavor = 'woff'\nf.save('" + path + "')\n");
    const std::vector<uint8_t> good = readFile(path);
    std::remove(path.c_str());
    ASSERT_GT(good.size(), 100u);
    EXPECT_NO_THROW(woff::decode(good.data(), good.size()));

    std::vector<uint8_t> huge = good;
    put32(huge, 16, 0xFFFFFFF0);  // totalSfntSize
    EXPECT_THROW(woff::decode(huge.data(), huge.size()), ot::Exception);

    std::vector<uint8_t> longer = good;
    put32(longer, 44 + 12, 0x7FFFFFFF);  // the first table's origLength
    EXPECT_THROW(woff::decode(longer.data(), longer.size()), ot::Exception);

    std::vector<uint8_t> shorter = good;
    put32(shorter, 44 + 12, be32(shorter, 44 + 8) - 1);  // origLength below compLength
    EXPECT_THROW(woff::decode(shorter.data(), shorter.size()), ot::Exception);
}

// Every prefix of a small font, plain and in each wrapper, reads or fails
// cleanly (the sanitizer build proves "cleanly").
TEST(OpenTypeImportHostile, EveryPrefixOfASmallFontFailsCleanly)
{
    const std::string base = scratchPath("subset");
    runFontTools("from fontTools import subset\nfrom fontTools.ttLib import TTFont\n"
                 "o = subset.Options()\no.glyph_names = True\no.hinting = True\no.layout_features = ['*']\n"
                 "f = TTFont('" + std::string(kDejaVu) + "')\ns = subset.Subsetter(o)\n"
                 "s.populate(text='ABCDEFGHIJKLMNOPQRSTUVWXYZ\\u00c5\\u00e9fi')\ns.subset(f)\n"
                 "f.save('" + base + ".ttf')\nf.flavor = 'woff'\nf.save('" + base + ".woff')\n"
                 "f.flavor = 'woff2'\nf.save('" + base + ".woff2')\n");
    std::system(("(mkeot " + base + ".ttf > " + base + ".eot) 2>/dev/null").c_str());
    for (const std::string kind : {"ttf", "woff", "woff2", "eot"}) {
        const std::vector<uint8_t> whole = readFile(base + "." + kind);
        std::remove((base + "." + kind).c_str());
        ASSERT_GT(whole.size(), 1000u) << kind;
        Quiet quiet;
        sx::FontImporter full;
        ASSERT_TRUE(importBytes(whole, kind, full)) << kind;
        EXPECT_GE(full.font(0)->glyphCount(), 30) << kind;
        const size_t step = kind == "ttf" ? 1 : 13;
        for (size_t n = 0; n < whole.size(); n += step) {
            const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            sx::FontImporter job;
            importBytes(prefix, kind, job);
            for (size_t i = 0; i < job.size(); ++i)
                EXPECT_LE(job.font(i)->glyphCount(), full.font(0)->glyphCount());
        }
    }
}

}  // namespace

namespace {

// A composite whose thousands of point-matched components each reach a
// 32,000-point glyph through a chain of fifteen composites: matching costs
// a look-up per component, not a walk of every point, so it opens at once
// and places each component as a small font would.
TEST(OpenTypeImportHostile, PointMatchingAcrossHugeComponentsStaysFast)
{
    ScratchFile file("fanout.ttf");
    runFontTools("from fontTools.fontBuilder import FontBuilder\n"
                 "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
                 "from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent\n"
                 "chain = ['c%d' % i for i in range(1, 16)]\n"
                 "order = ['.notdef', 'big'] + chain + ['top']\n"
                 "fb = FontBuilder(1000, isTTF=True)\nfb.setupGlyphOrder(order)\n"
                 "fb.setupCharacterMap({0x61: 'top'})\npen = TTGlyphPen(None)\n"
                 "pen.moveTo((0, 0))\n"
                 "for i in range(1, 32000): pen.lineTo((i % 200, (i // 200) * 3))\n"
                 "pen.closePath()\nglyphs = {'.notdef': TTGlyphPen(None).glyph(), 'big': pen.glyph()}\n"
                 "def comp(name, **kw):\n"
                 "    c = GlyphComponent(); c.glyphName = name; c.flags = 0\n"
                 "    for k, v in kw.items(): setattr(c, k, v)\n"
                 "    return c\n"
                 "def composite(cs):\n"
                 "    g = Glyph(); g.numberOfContours = -1; g.components = cs\n"
                 "    g.xMin = g.yMin = g.xMax = g.yMax = 0; return g\n"
                 "below = 'big'\n"
                 "for name in chain:\n"
                 "    glyphs[name] = composite([comp(below, x=0, y=1)]); below = name\n"
                 "cs = [comp('c15', x=0, y=0), comp('c15', firstPt=5, secondPt=7),\n"
                 "      comp('c15', firstPt=32003, secondPt=0)]\n"
                 "cs += [comp('c15', firstPt=5, secondPt=7) for _ in range(3000)]\n"
                 "glyphs['top'] = composite(cs)\n"
                 "glyphs['big'].recalcBounds(None)\nfb.setupGlyf(glyphs, calcGlyphBounds=False)\nfb.font.recalcBBoxes = False\n"
                 "fb.setupHorizontalMetrics({n: (500, 0) for n in order})\n"
                 "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
                 "fb.setupNameTable({'familyName': 'F', 'styleName': 'Regular'})\n"
                 "fb.setupOS2()\nfb.setupPost()\nfb.save('" + file.path + "')\n");
    const auto start = std::chrono::steady_clock::now();
    Quiet quiet;
    sx::FontImporter job;
    ASSERT_TRUE(sx::importSfntData(job, readFile(file.path))) << quiet.log.str();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    const sx::Glyph* top = job.font(0)->glyphByName("top");
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->components.size(), 3003u);
    const std::vector<sx::Component> parts(top->components.begin(), top->components.end());
    // Point 5 of the first copy is (5, 15) and point 7 of a copy (7, 15).
    EXPECT_EQ(parts[1].matrix.xOffset, -2);
    EXPECT_EQ(parts[1].matrix.yOffset, 0);
    // Parent point 32,003 is the second copy's point 3, moved by (-2, 0):
    // (1, 15), where the third copy's point 0, (0, 15), goes.
    EXPECT_EQ(parts[2].matrix.xOffset, 1);
    EXPECT_EQ(parts[2].matrix.yOffset, 0);
    EXPECT_EQ(parts.back().matrix.xOffset, -2);
    EXPECT_EQ(quiet.log.str().find("matches a point"), std::string::npos) << quiet.log.str();
}

}  // namespace
