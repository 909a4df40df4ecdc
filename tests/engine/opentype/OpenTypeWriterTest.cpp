// The OpenType writer: real fonts opened by our reader, written again, and
// compared with the source by fontTools, ots-sanitize and hb-shape.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/Writer.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <functional>
#include <fstream>
#include <cstdlib>
#include <sstream>

using namespace sfnt_test;

namespace {

struct Opened {
    std::ostringstream log;
    sx::FontImporter job;
    bool ok = false;
    explicit Opened(const std::string& path) : job(path)
    {
        sx::setLogStream(&log);
        ok = job.import(nullptr, 1);
        sx::setLogStream(nullptr);
    }
    sx::Font& font() const { return *job.font(0); }
    sx::Style& style() const { return *job.style(0); }
};

struct Written {
    std::ostringstream log;
    std::ostringstream out;
    bool ok = false;
    Written(sx::Font& font, sx::Style& style, const sx::OTExportOptions& options, bool sign = false,
            std::function<bool(int, int)> progress = nullptr)
    {
        ot::Writer writer(&font, &style, &out);
        writer.progress = std::move(progress);
        sx::setLogStream(&log);
        ok = writer.write(options, sign);
        sx::setLogStream(nullptr);
    }
    std::vector<uint8_t> bytes() const
    {
        const std::string s = out.str();
        return std::vector<uint8_t>(s.begin(), s.end());
    }
};

std::string run(const std::string& command)
{
    return commandOutput(command);
}

// fontTools compares the two files: glyph order, cmap, hmtx, every simple
// glyph's points, on-curve flags, contour ends and instructions, every
// component, the kern pairs and name records 0-6. Prints "same" or the
// first differences.
std::string compareWithFontTools(const std::string& source, const std::string& written, bool trueType)
{
    const std::string program = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import RecordingPen
a = TTFont(sys.argv[1]); b = TTFont(sys.argv[2]); tt = sys.argv[3] == '1'
bad = []
def check(what, x, y):
    if x != y:
        bad.append(what)
check('order', a.getGlyphOrder(), b.getGlyphOrder())
check('cmap', a.getBestCmap(), b.getBestCmap())
check('hmtx', a['hmtx'].metrics, b['hmtx'].metrics)
if tt:
    ga, gb = a['glyf'], b['glyf']
    for n in a.getGlyphOrder():
        x, y = ga[n], gb[n]
        if x.isComposite() != y.isComposite():
            bad.append('kind ' + n); continue
        if x.isComposite():
            cx = [(c.glyphName, c.x, c.y, getattr(c, 'transform', None), c.flags & 0x200) for c in x.components]
            cy = [(c.glyphName, c.x, c.y, getattr(c, 'transform', None), c.flags & 0x200) for c in y.components]
            check('components ' + n, cx, cy)
        elif x.numberOfContours > 0:
            ca, ea, fa = x.getCoordinates(ga); cb, eb, fb = y.getCoordinates(gb)
            check('points ' + n, list(ca), list(cb))
            check('ends ' + n, ea, eb)
            check('flags ' + n, [f & 1 for f in fa], [f & 1 for f in fb])
        pa = x.program.getBytecode() if hasattr(x, 'program') else b''
        pb = y.program.getBytecode() if hasattr(y, 'program') else b''
        check('instructions ' + n, pa, pb)
    for t in ('fpgm', 'prep', 'cvt ', 'gasp'):
        if t in a:
            check(t, a[t].compile(a), b[t].compile(b) if t in b else None)
else:
    # A line that does not move draws nothing; our outline model has none.
    def solid(ops):
        out, at = [], None
        for op, pts in ops:
            if op == 'lineTo' and pts[0] == at:
                continue
            out.append((op, pts))
            at = pts[-1] if pts else at
        return out
    sa, sb = a.getGlyphSet(), b.getGlyphSet()
    for n in a.getGlyphOrder():
        pa, pb = RecordingPen(), RecordingPen()
        sa[n].draw(pa); sb[n].draw(pb)
        check('outline ' + n, solid(pa.value), solid(pb.value))
def kern(f):
    if 'kern' not in f: return {}
    d = {}
    for t in f['kern'].kernTables: d.update(t.kernTable)
    return d
if tt:
    check('kern', kern(a), kern(b))
def names(f):
    return sorted((r.nameID, r.platformID, r.langID, r.toUnicode()) for r in f['name'].names if r.nameID <= 6 and r.platformID == 3)
check('names', names(a), names(b))
from fontTools.otlLib.maxContextCalc import maxCtxFont
check('usMaxContext', maxCtxFont(b), b['OS/2'].usMaxContext)
print('same' if not bad else ' '.join(bad[:10]) + ' (%d)' % len(bad))
)";
    std::string script = scratchPath("compare.py");
    {
        std::ofstream out(script);
        out << program;
    }
    std::string result = run("/usr/bin/python3 " + script + " " + source + " " + written + " " + (trueType ? "1" : "0"));
    std::remove(script.c_str());
    return result;
}

std::string shape(const std::string& font, const std::string& text)
{
    return run("hb-shape --no-glyph-names " + font + " '" + text + "'");
}

// FreeType opens the font and loads every glyph hinted at 12 pixels per
// em (running TrueType instructions); answers the first failure or "ok".
std::string loadsInFreeType(const std::vector<uint8_t>& bytes, int& glyphs)
{
    FT_Library library;
    if (FT_Init_FreeType(&library))
        return "no FreeType";
    std::string result = "ok";
    FT_Face face;
    if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face)) {
        result = "cannot open";
    } else {
        glyphs = int(face->num_glyphs);
        FT_Set_Pixel_Sizes(face, 0, 12);
        for (FT_Long gid = 0; gid < face->num_glyphs && result == "ok"; ++gid)
            if (FT_Load_Glyph(face, FT_UInt(gid), FT_LOAD_DEFAULT))
                result = "glyph " + std::to_string(gid) + " fails";
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return result;
}

void roundTrip(const char* path, bool cff)
{
    Opened opened(path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    sx::OTExportOptions options;
    options.cff = cff;
    Written written(opened.font(), opened.style(), options);
    ASSERT_TRUE(written.ok) << written.log.str();
    ScratchFile file(cff ? "roundtrip.otf" : "roundtrip.ttf");
    writeFile(file.path, written.bytes());

    const std::string sanitized = run("ots-sanitize " + file.path + " " + file.path + ".ots");
    std::remove((file.path + ".ots").c_str());
    if (std::getenv("KEEP_WRITTEN")) writeFile(std::string(std::getenv("KEEP_WRITTEN")) + (cff ? ".otf" : ".ttf"), written.bytes());
    EXPECT_EQ(sanitized.find("exit status"), std::string::npos) << sanitized;
    EXPECT_EQ(compareWithFontTools(path, file.path, !cff), "same\n");
    int glyphs = 0;
    EXPECT_EQ(loadsInFreeType(written.bytes(), glyphs), "ok");
    EXPECT_EQ(glyphs, opened.font().glyphCount());
    for (const char* text : {"Hello, World!", "AVATAR Typography", "fi ffl office", "ĂŞţ Ωμέγα Привет"}) {
        const std::string expected = shape(path, text);
        ASSERT_NE(expected.find('['), std::string::npos) << expected;
        EXPECT_EQ(shape(file.path, text), expected) << text;
    }
}

}  // namespace

TEST(OpenTypeWriter, DejaVuSansRoundTripsAsTrueType)
{
    roundTrip(kDejaVu, false);
}

TEST(OpenTypeWriter, NotoSansRoundTripsAsTrueType)
{
    roundTrip(kNoto, false);
}

TEST(OpenTypeWriter, CantarellRoundTripsAsCff)
{
    roundTrip(kCantarell, true);
}

namespace {

// A small font made in the engine: ".notdef", "NULL", "CR", "space", "A"
// drawn with cubic curves, "Aacute" made of "A" and "acute", "acute".
struct SmallFont {
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style());

    SmallFont()
    {
        style->metrics.upm = 1000;
        style->metrics.ascender = 800;
        style->metrics.descender = -200;
        style->names.sgn = "Small";
        style->names.sln = "Regular";
        style->names.psn = "Small-Regular";
        box(add(".notdef", 500, -1), 50, 0, 450, 700);
        add("NULL", 0, 0);
        add("CR", 250, 13);
        add("space", 250, 32);
        sx::Contour& a = layer(add("A", 600, 'A')).addContour(sx::Contour());
        a.addNode(sx::Node::Move, sx::Point(100, 0));
        a.addNode(sx::Node::On, sx::Point(500, 0));
        a.addNode(sx::Node::Curve, sx::Point(500, 300));
        a.addNode(sx::Node::Curve, sx::Point(400, 700));
        a.addNode(sx::Node::On, sx::Point(300, 700));
        a.addNode(sx::Node::Curve, sx::Point(200, 700));
        a.addNode(sx::Node::Curve, sx::Point(100, 300));
        box(add("acute", 300, 0xB4), 100, 750, 200, 850);
        sx::Glyph& aacute = add("Aacute", 600, 0xC1);
        aacute.components.emplace_back("A");
        aacute.components.emplace_back("acute", sx::Matrix(1, 0, 0, 1, 150, 40));
    }
    sx::Glyph& add(const char* name, double width, int32_t unicode)
    {
        auto* g = new sx::Glyph(name);
        g->setData(new sx::SarnixData());
        g->sarnixData()->ensureBodyLayer();
        g->setWidth(width);
        if (unicode >= 0)
            g->setUnicode(unicode);
        font->appendGlyph(g);
        return *g;
    }
    static sx::Layer& layer(sx::Glyph& g) { return g.sarnixData()->ensureBodyLayer(); }
    static void box(sx::Glyph& g, double x0, double y0, double x1, double y1)
    {
        sx::Contour& c = layer(g).addContour(sx::Contour());
        c.addNode(sx::Node::Move, sx::Point(x0, y0));
        c.addNode(sx::Node::On, sx::Point(x0, y1));
        c.addNode(sx::Node::On, sx::Point(x1, y1));
        c.addNode(sx::Node::On, sx::Point(x1, y0));
    }
};

std::string fontToolsOf(const std::vector<uint8_t>& bytes, const std::string& body)
{
    ScratchFile file("small.ttf");
    writeFile(file.path, bytes);
    return runFontTools("import sys\nfrom fontTools.ttLib import TTFont\nf = TTFont('" + file.path + "')\n" + body);
}

std::string sanitize(const std::vector<uint8_t>& bytes)
{
    ScratchFile file("sanitize.ttf");
    writeFile(file.path, bytes);
    std::string out = run("ots-sanitize " + file.path + " " + file.path + ".ots");
    std::remove((file.path + ".ots").c_str());
    return out;
}

}  // namespace

TEST(OpenTypeWriter, SmallEngineFontWritesInBothFlavours)
{
    for (bool cff : {false, true}) {
        SmallFont small;
        sx::OTExportOptions options;
        options.cff = cff;
        Written written(*small.font, *small.style, options);
        ASSERT_TRUE(written.ok) << written.log.str();
        const std::vector<uint8_t> bytes = written.bytes();
        EXPECT_EQ(sanitize(bytes).find("exit status"), std::string::npos) << cff;
        int glyphs = 0;
        EXPECT_EQ(loadsInFreeType(bytes, glyphs), "ok");
        EXPECT_EQ(glyphs, 7);
        const std::string seen = fontToolsOf(bytes, R"(
print(' '.join(f.getGlyphOrder()))
print(f['cmap'].getBestCmap()[0x41], f['cmap'].getBestCmap()[0xC1], f['hmtx']['A'][0])
print(f['maxp'].numGlyphs, hex(f['maxp'].tableVersion), f['post'].formatType)
from fontTools.pens.boundsPen import BoundsPen
gs = f.getGlyphSet()
for n in ('A', 'Aacute'):
    p = BoundsPen(gs); gs[n].draw(p); print(n, p.bounds)
if 'glyf' in f:
    g = f['glyf']['Aacute']
    print([(c.glyphName, c.x, c.y) for c in g.components], f['maxp'].maxComponentDepth)
    a = f['glyf']['A']
    print(a.numberOfContours, any(not (fl & 1) for fl in a.flags))
)");
        std::istringstream lines(seen);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, ".notdef NULL CR space A acute Aacute") << seen;
        std::getline(lines, line);
        EXPECT_EQ(line, "A Aacute 600");
        std::getline(lines, line);
        EXPECT_EQ(line, cff ? "7 0x5000 3.0" : "7 0x10000 2.0");
        std::getline(lines, line);
        EXPECT_EQ(line, "A (100, 0, 500, 700)");
        std::getline(lines, line);
        EXPECT_EQ(line, "Aacute (100, 0, 500, 890)");
        if (!cff) {
            std::getline(lines, line);
            EXPECT_EQ(line, "[('A', 0, 0), ('acute', 150, 40)] 1");
            std::getline(lines, line);
            EXPECT_EQ(line, "1 True") << "cubic curves become quadratic off-curve points";
        }
    }
}

TEST(OpenTypeWriter, CompositesThatTrueTypeCannotHoldAreDecomposed)
{
    SmallFont small;
    sx::Glyph& big = small.add("Abig", 1800, -1);
    big.components.emplace_back("A", sx::Matrix(3, 0, 0, 3, 0, 0));  // beyond F2Dot14
    sx::Glyph& lost = small.add("lost", 500, -1);
    lost.components.emplace_back("nowhere");
    sx::Glyph& loop = small.add("loop", 500, -1);
    loop.components.emplace_back("loop");
    Written written(*small.font, *small.style, sx::OTExportOptions());
    ASSERT_TRUE(written.ok) << written.log.str();
    EXPECT_NE(written.log.str().find("written decomposed"), std::string::npos) << written.log.str();
    const std::string seen = fontToolsOf(written.bytes(), R"(
g = f['glyf']
for n in ('Abig', 'lost', 'loop'):
    x = g[n]
    print(n, x.isComposite(), x.numberOfContours, (x.xMin, x.yMin, x.xMax, x.yMax) if x.numberOfContours else None)
)");
    EXPECT_EQ(seen, "Abig False 1 (300, 0, 1500, 2100)\nlost False 0 None\nloop False 0 None\n");
}

TEST(OpenTypeWriter, CancelSignAndColourTables)
{
    SmallFont small;
    {
        int calls = 0;
        Written cancelled(*small.font, *small.style, sx::OTExportOptions(), false, [&](int, int) {
            return ++calls == 2;  // the second step asks to stop
        });
        EXPECT_FALSE(cancelled.ok);
        EXPECT_NE(cancelled.log.str().find("Operation was cancelled by user"), std::string::npos);
        EXPECT_TRUE(cancelled.out.str().empty());
    }
    {
        Written signed_(*small.font, *small.style, sx::OTExportOptions(), true);
        ASSERT_TRUE(signed_.ok);
        const std::vector<uint8_t> bytes = signed_.bytes();
        const int record = findRecord(bytes, "DSIG");
        ASSERT_GE(record, 0);
        const uint32_t offset = be32(bytes, recordAt(size_t(record)) + 8);
        EXPECT_EQ(be32(bytes, recordAt(size_t(record)) + 12), 8u);
        EXPECT_EQ(be32(bytes, offset), 1u);
        EXPECT_EQ(be32(bytes, offset + 4), 0u);
        EXPECT_EQ(findRecord(Written(*small.font, *small.style, sx::OTExportOptions()).bytes(), "DSIG"), -1);
    }
    const std::pair<bool sx::OTExportOptions::*, const char*> colours[] = {
        {&sx::OTExportOptions::COLR, "COLR"}, {&sx::OTExportOptions::SVG, "SVG"},
        {&sx::OTExportOptions::CBDT, "CBDT"}, {&sx::OTExportOptions::sbix, "sbix"}};
    for (const auto& colour : colours) {
        sx::OTExportOptions options;
        options.*colour.first = true;
        Written refused(*small.font, *small.style, options);
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.log.str().find(std::string("Colour table ") + colour.second + " is not supported"),
                  std::string::npos);
        EXPECT_TRUE(refused.out.str().empty());
    }
}

TEST(OpenTypeWriter, ExportReplacesTheFileOnlyWhenTheWriteSucceeds)
{
    SmallFont small;
    ScratchFile file("export.ttf");
    writeFile(file.path, {'o', 'l', 'd'});
    ot::Writer writer(small.font.get(), small.style.get(), nullptr);
    std::ostringstream log;
    sx::setLogStream(&log);
    sx::OTExportOptions colour;
    colour.COLR = true;
    EXPECT_FALSE(ot::writeOpenTypeFile(writer, file.path, colour, false));
    EXPECT_EQ(readFile(file.path), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_TRUE(readFile(file.path + ".tmp").empty());
    EXPECT_TRUE(ot::writeOpenTypeFile(writer, file.path, sx::OTExportOptions(), false));
    sx::setLogStream(nullptr);
    EXPECT_EQ(readFile(file.path), writer.bytes());
    EXPECT_EQ(be32(writer.bytes(), 0), 0x00010000u);
    EXPECT_TRUE(readFile(file.path + ".tmp").empty());
}

TEST(OpenTypeWriter, KernPairsGoIntoOneSubtableAndUnknownGlyphsAreLeftOut)
{
    SmallFont small;
    for (int i = 0; i < 105; ++i)
        small.add(("k" + std::to_string(i)).c_str(), 500, -1);
    int pairs = 0;
    for (int l = 0; l < 105 && pairs < 10921; ++l)
        for (int r = 0; r < 105 && pairs < 10921; ++r, ++pairs)
            small.font->kerning.setPair("k" + std::to_string(l), "k" + std::to_string(r), -1 - (pairs % 300));
    small.font->kerning.setPair("A", "missing", -40);
    sx::OTExportOptions options;
    options.kerningOptions.saveTheOnlySubtableInKernTable = true;
    Written written(*small.font, *small.style, options);
    ASSERT_TRUE(written.ok) << written.log.str();
    EXPECT_NE(written.log.str().find("left out"), std::string::npos) << written.log.str();
    const std::string seen = fontToolsOf(written.bytes(), "print([len(t.kernTable) for t in f['kern'].kernTables])\n");
    EXPECT_EQ(seen, "[10920]\n");

    sx::OTExportOptions cff;
    cff.cff = true;
    EXPECT_EQ(findRecord(Written(*small.font, *small.style, cff).bytes(), "kern"), -1);
}

TEST(OpenTypeWriter, CffGlyphsWithoutHintsAreAutohintedWhenAsked)
{
    SmallFont small;
    const std::string program = R"(
cff = f['CFF '].cff
top = cff.topDictIndex[0]
cs = top.CharStrings['A']
cs.decompile()
print(any(isinstance(t, str) and 'stem' in t for t in cs.program), bool(getattr(top.Private, 'BlueValues', None)))
)";
    for (bool hinted : {true, false}) {
        sx::OTExportOptions options;
        options.cff = true;
        options.writeHintedFont = hinted;
        Written written(*small.font, *small.style, options);
        ASSERT_TRUE(written.ok) << written.log.str();
        EXPECT_EQ(fontToolsOf(written.bytes(), program), hinted ? "True True\n" : "False True\n");
    }
    // A glyph flagged against autohinting keeps none; the others are hinted.
    small.font->glyphByName("A")->flags["no_autohinting"] = true;
    sx::OTExportOptions options;
    options.cff = true;
    Written written(*small.font, *small.style, options);
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(fontToolsOf(written.bytes(), R"(
top = f['CFF '].cff.topDictIndex[0]
for n in ('A', 'acute'):
    cs = top.CharStrings[n]; cs.decompile()
    print(n, any(isinstance(t, str) and 'stem' in t for t in cs.program))
)"),
              "A False\nacute True\n");
}

TEST(OpenTypeWriter, DeviceMetricsTablesSurviveARoundTrip)
{
    // fontTools makes a small DejaVu Sans with 'hdmx' and 'VDMX'.
    ScratchFile source("device.ttf");
    runFontTools(R"(
from fontTools import subset
from fontTools.ttLib import TTFont, newTable
f = TTFont(')" + std::string(kDejaVu) + R"(')
s = subset.Subsetter(subset.Options()); s.populate(text='AVTo'); s.subset(f)
h = newTable('hdmx'); h.version = 0; h.hdmx = {}
for ppem in (9, 12, 16):
    h.hdmx[ppem] = {n: (f['hmtx'][n][0] * ppem + 1024) // 2048 for n in f.getGlyphOrder()}
f['hdmx'] = h
v = newTable('VDMX'); v.version = 1; v.numRecs = 1; v.numRatios = 1; v.ratRanges = [{'bCharSet': 1, 'xRatio': 0, 'yStartRatio': 0, 'yEndRatio': 0, 'groupIndex': 0}]
v.groups = [{12: (11, -3), 16: (15, -4)}]
f['VDMX'] = v
f.save(')" + source.path + "')\n");
    Opened opened(source.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    Written written(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(written.ok) << written.log.str();
    const std::string program = R"(
print(sorted((p, [w[n] for n in f.getGlyphOrder()]) for p, w in f['hdmx'].hdmx.items()))
print(f['VDMX'].groups, f['VDMX'].ratRanges[0]['bCharSet'])
)";
    const std::string expected = runFontTools("from fontTools.ttLib import TTFont\nf = TTFont('" + source.path + "')\n" + program);
    ASSERT_NE(expected.find("[(9,"), std::string::npos) << expected;
    EXPECT_EQ(fontToolsOf(written.bytes(), program), expected);
    EXPECT_EQ(sanitize(written.bytes()).find("exit status"), std::string::npos);

    // A glyph drawn since has no device widths: no 'hdmx' rather than a wrong one.
    SmallFont small;
    small.font->hinting.hdmx = {12};
    Written fresh(*small.font, *small.style, sx::OTExportOptions());
    ASSERT_TRUE(fresh.ok);
    EXPECT_EQ(findRecord(fresh.bytes(), "hdmx"), -1);
    EXPECT_NE(fresh.log.str().find("'hdmx' is not written"), std::string::npos);
}

TEST(OpenTypeWriter, NameRecordsOfFeatureParametersAreWritten)
{
    // fontTools gives a small DejaVu Sans a stylistic set named by name ID 256.
    ScratchFile source("features.ttf");
    runFontTools(R"(
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
f = TTFont(')" + std::string(kDejaVu) + R"(')
o = subset.Options(); o.glyph_names = True
s = subset.Subsetter(o); s.populate(text='AV'); s.subset(f)
addOpenTypeFeaturesFromString(f, 'feature ss01 { featureNames { name "Pointed A"; }; sub A by V; } ss01;')
f.save(')" + source.path + "')\n");
    Opened opened(source.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    ASSERT_TRUE(opened.style().nameRecords.count(256));
    Written written(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(written.ok) << written.log.str();
    EXPECT_EQ(written.log.str().find("name ID 256"), std::string::npos);
    EXPECT_EQ(fontToolsOf(written.bytes(), R"(
p = f['GSUB'].table.FeatureList.FeatureRecord[0].Feature.FeatureParams
print(p.UINameID, f['name'].getDebugName(p.UINameID))
)"),
              "256 Pointed A\n");

    opened.style().nameRecords.erase(256);
    Written unnamed(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(unnamed.ok);
    EXPECT_NE(unnamed.log.str().find("name ID 256, which has no name record"), std::string::npos) << unnamed.log.str();
}

TEST(OpenTypeWriter, FaceWriterTakesItsOwnOptionRecord)
{
    SmallFont small;
    const sx::FontFace face(small.style.get(), small.font.get());
    const struct {
        bool cff;
        int postFormat;
        uint32_t magic;
        const char* post;
    } cases[] = {{false, 2, 0x00010000, "2.0"}, {false, 3, 0x00010000, "3.0"}, {true, 2, 0x4F54544F, "3.0"}};
    for (const auto& c : cases) {
        ot::WriterOptions options;
        options.cffOutlines = c.cff;
        options.postFormat = c.postFormat;
        std::ostringstream out;
        ot::Writer writer(face, options, &out);
        std::ostringstream log;
        sx::setLogStream(&log);
        ASSERT_TRUE(writer.write()) << log.str();
        sx::setLogStream(nullptr);
        const std::string s = out.str();
        const std::vector<uint8_t> bytes(s.begin(), s.end());
        EXPECT_EQ(bytes, writer.bytes());
        EXPECT_EQ(be32(bytes, 0), c.magic);
        EXPECT_EQ(fontToolsOf(bytes, "print(f['post'].formatType)\n"), std::string(c.post) + "\n");
    }
}

TEST(OpenTypeWriter, VerticalMetricsAreWrittenForGlyphsWithHeights)
{
    for (bool cff : {false, true}) {
        SmallFont small;
        EXPECT_EQ(findRecord(Written(*small.font, *small.style, sx::OTExportOptions()).bytes(), "vmtx"), -1);
        int i = 0;
        for (sx::Glyph* g : small.font->glyphs()) {
            g->height = 1000;
            g->vsb = 100 + 10 * i++;
        }
        small.font->glyphByName("Aacute")->height = 1000;
        sx::OTExportOptions options;
        options.cff = cff;
        Written written(*small.font, *small.style, options);
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(sanitize(written.bytes()).find("exit status"), std::string::npos);
        EXPECT_EQ(fontToolsOf(written.bytes(), R"(
print([f['vmtx'][n] for n in ('.notdef', 'A', 'Aacute')], f['vhea'].numberOfVMetrics, f['vhea'].advanceHeightMax)
)"),
                  "[(1000, 100), (1000, 140), (1000, 160)] 1 1000\n");
    }
}

TEST(OpenTypeWriter, RawTablesThatNumberGlyphsAreKeptOnlyWhileTheGlyphOrderHolds)
{
    // fontTools compares each written raw table with the source's bytes.
    const std::string program = R"(
src = TTFont(')" + std::string(kDejaVu) + R"(')
print(' '.join(t + ('=' if f.getTableData(t) == src.getTableData(t) else '!') for t in ('MATH', 'FFTM') if t in f))
)";
    const struct {
        const char* change;
        const char* tables;
    } cases[] = {{"none", "MATH= FFTM=\n"}, {"remove", "FFTM=\n"}, {"move to end", "FFTM=\n"}};
    for (const auto& c : cases) {
        Opened opened(kDejaVu);
        ASSERT_TRUE(opened.ok) << opened.log.str();
        sx::Font& font = opened.font();
        ASSERT_EQ(font.sourceGlyphOrder.size(), 6253u);
        EXPECT_EQ(font.sourceGlyphOrder[36], "A");
        sx::Glyph* a = font.glyphByName("A");
        if (std::string(c.change) != "none") {
            ASSERT_TRUE(font.removeGlyph(a, true));
            if (std::string(c.change) == "move to end")
                ASSERT_TRUE(font.addGlyph(a));  // the same glyphs, in another order
            else
                a->release();
        }
        Written written(font, opened.style(), sx::OTExportOptions());
        ASSERT_TRUE(written.ok) << written.log.str();
        EXPECT_EQ(fontToolsOf(written.bytes(), program), c.tables) << c.change;
        EXPECT_EQ(written.log.str().find("'MATH' table was left out") != std::string::npos,
                  std::string(c.change) != "none")
            << c.change << ": " << written.log.str();
        EXPECT_EQ(written.log.str().find("'FFTM' table was left out"), std::string::npos);
    }

    // A CFF write that has to make ".notdef" shifts every glyph: the layout
    // tables the font holds no longer fit.
    SmallFont small;
    sx::Glyph* notdef = small.font->glyphByName(".notdef");
    ASSERT_TRUE(small.font->removeGlyph(notdef, true));
    notdef->release();
    small.font->tables["GSUB"] = {0, 1, 0, 0, 0, 10, 0, 12, 0, 14, 0, 0, 0, 0, 0, 0};
    sx::OTExportOptions options;
    options.cff = true;
    Written cff(*small.font, *small.style, options);
    ASSERT_TRUE(cff.ok) << cff.log.str();
    EXPECT_EQ(findRecord(cff.bytes(), "GSUB"), -1);
    EXPECT_NE(cff.log.str().find("'GSUB' table was left out"), std::string::npos) << cff.log.str();
    Written trueType(*small.font, *small.style, sx::OTExportOptions());
    EXPECT_NE(findRecord(trueType.bytes(), "GSUB"), -1);
}

TEST(OpenTypeWriter, VerticalHeaderValuesOfTheSourceAreWrittenAgain)
{
    // fontTools gives a small DejaVu Sans vertical metrics of its own.
    ScratchFile source("vertical.ttf");
    runFontTools(R"(
from fontTools import subset
from fontTools.ttLib import TTFont, newTable
f = TTFont(')" + std::string(kDejaVu) + R"(')
s = subset.Subsetter(subset.Options()); s.populate(text='AV'); s.subset(f)
v = newTable('vhea')
v.tableVersion = 0x00011000; v.ascent = 1100; v.descent = -948; v.lineGap = 12
v.advanceHeightMax = 2048; v.minTopSideBearing = 0; v.minBottomSideBearing = 0; v.yMaxExtent = 0
v.caretSlopeRise = 0; v.caretSlopeRun = 1; v.caretOffset = 7
v.reserved1 = v.reserved2 = v.reserved3 = v.reserved4 = 0; v.metricDataFormat = 0
f['vhea'] = v
m = newTable('vmtx'); m.metrics = {n: (2048, 100 + i) for i, n in enumerate(f.getGlyphOrder())}
f['vmtx'] = m
f.save(')" + source.path + "')\n");
    Opened opened(source.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    Written written(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(written.ok) << written.log.str();
    EXPECT_EQ(sanitize(written.bytes()).find("exit status"), std::string::npos);
    const std::string program = R"(
v = f['vhea']
print(v.ascent, v.descent, v.lineGap, v.caretSlopeRise, v.caretSlopeRun, v.caretOffset, v.advanceHeightMax)
print([f['vmtx'][n] for n in f.getGlyphOrder()])
)";
    const std::string expected = runFontTools("from fontTools.ttLib import TTFont\nf = TTFont('" + source.path + "')\n" + program);
    ASSERT_EQ(expected.substr(0, 18), "1100 -948 12 0 1 7") << expected;
    EXPECT_EQ(fontToolsOf(written.bytes(), program), expected);
}

TEST(OpenTypeWriter, AComponentLendsItsMetricsOnlyWhileTheAdvancesAgree)
{
    for (double width : {600.0, 650.0}) {
        SmallFont small;
        sx::Glyph& aacute = *small.font->glyphByName("Aacute");
        aacute.components.front().useMyMetrics = true;
        aacute.components.back().useMyMetrics = true;  // "acute" is narrower: never
        aacute.setWidth(width);
        Written written(*small.font, *small.style, sx::OTExportOptions());
        ASSERT_TRUE(written.ok) << written.log.str();
        EXPECT_EQ(fontToolsOf(written.bytes(), "print([c.flags & 0x200 for c in f['glyf']['Aacute'].components])\n"),
                  width == 600 ? "[512, 0]\n" : "[0, 0]\n")
            << width;
    }
}

TEST(OpenTypeWriter, VariationSequencesAreReadAndWrittenAgain)
{
    // fontTools gives a small DejaVu Sans a format-14 map: one default
    // sequence and two that name glyphs of their own.
    ScratchFile source("sequences.ttf");
    runFontTools(R"(
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
f = TTFont(')" + std::string(kDejaVu) + R"(')
o = subset.Options(); o.glyph_names = True
s = subset.Subsetter(o); s.populate(text='AVa'); s.subset(f)
t = CmapSubtable.newSubtable(14); t.platformID = 0; t.platEncID = 5; t.language = 0; t.cmap = {}
t.uvsDict = {0xFE00: [(0x41, None), (0x61, 'V')], 0xE0101: [(0x56, 'a')]}
f['cmap'].tables.append(t)
f.save(')" + source.path + "')\n");
    Opened opened(source.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    ASSERT_EQ(opened.font().variationSequences.size(), 3u);
    Written written(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(written.ok) << written.log.str();
    EXPECT_EQ(sanitize(written.bytes()).find("exit status"), std::string::npos);
    const std::string program = R"(
t = f['cmap'].getcmap(0, 5)
print(sorted((k, sorted(v, key=str)) for k, v in t.uvsDict.items()))
)";
    EXPECT_EQ(fontToolsOf(written.bytes(), program),
              "[(65024, [(65, None), (97, 'V')]), (917761, [(86, 'a')])]\n");

    // A sequence whose glyph is gone is left out, with a count.
    opened.font().variationSequences.push_back({0x42, 0xFE00, "gone"});
    Written fewer(opened.font(), opened.style(), sx::OTExportOptions());
    ASSERT_TRUE(fewer.ok);
    EXPECT_NE(fewer.log.str().find("1 variation sequences name glyphs the font does not have"), std::string::npos);
}
