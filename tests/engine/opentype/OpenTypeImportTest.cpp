// The OpenType reader against fontTools on the system's real fonts.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/ImportOptions.h"
#include "engine/opentype/OpenTypeImport.h"
#include "engine/opentype/Parser.h"
#include "engine/opentype/Stream.h"
#include "ImportOracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <fstream>
#include <sstream>

using namespace sfnt_test;

namespace {

std::string fmt(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Our points in the oracle's form.
std::vector<std::string> trueTypePoints(const sx::Glyph& g)
{
    std::vector<std::string> out;
    if (const sx::TrueTypeData* tt = g.trueTypeData())
        for (const sx::TrueTypePoint& p : tt->points)
            out.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," + (p.onCurve() ? "1" : "0"));
    return out;
}

std::vector<std::string> outlinePoints(const sx::Glyph& g)
{
    std::vector<std::string> out;
    const sx::SarnixData* data = g.sarnixData();
    const sx::Layer* body = data ? data->activeLayer() : nullptr;
    if (!body)
        return out;
    for (const sx::Shape& shape : body->shapes)
        for (const sx::Contour& contour : shape.contours) {
            const sx::Point start = contour.nodes.front().point;
            bool first = true;
            for (const sx::Node& node : contour.nodes) {
                if (!first && node.point.x == start.x && node.point.y == start.y && &node == &contour.nodes.back())
                    continue;
                first = false;
                out.push_back(fmt(node.point.x) + "," + fmt(node.point.y));
            }
        }
    return out;
}

std::vector<std::string> componentTexts(const sx::Glyph& g)
{
    std::vector<std::string> out;
    for (const sx::Component& c : g.components) {
        const sx::Matrix& m = c.matrix;
        out.push_back(c.baseGlyph + " " + fmt(m.xScale) + " " + fmt(m.xyScale) + " " + fmt(m.yxScale) + " " +
                      fmt(m.yScale) + " " + fmt(m.xOffset) + " " + fmt(m.yOffset));
    }
    return out;
}

struct Opened {
    std::ostringstream log;
    sx::FontImporter job;
    explicit Opened(const std::string& path) : job(path)
    {
        sx::setLogStream(&log);
        ok = job.import(nullptr, 1);
        sx::setLogStream(nullptr);
    }
    bool ok = false;
    sx::Font& font() const { return *job.font(0); }
    sx::Style& style() const { return *job.style(0); }
};

// Glyph order, names, advances, Unicode values and outlines equal fontTools'.
void expectSameAsOracle(const sx::Font& font, const OracleFont& oracle, bool trueType)
{
    ASSERT_EQ(size_t(font.glyphCount()), oracle.glyphs.size());
    std::map<std::string, const sx::Glyph*> byName;
    int wrongNames = 0, wrongAdvances = 0, wrongOutlines = 0, wrongComponents = 0;
    for (size_t i = 0; i < oracle.glyphs.size(); ++i) {
        const sx::Glyph& g = *font.glyphs()[i];
        const OracleGlyph& o = oracle.glyphs[i];
        byName[g.name] = &g;
        wrongNames += g.name != o.name;
        wrongAdvances += int(g.width) != o.advance;
        const std::vector<std::string> points = trueType ? trueTypePoints(g) : outlinePoints(g);
        if (points != o.points) {
            if (wrongOutlines == 0)
                ADD_FAILURE() << "first outline that differs: " << o.name;
            ++wrongOutlines;
        }
        if (componentTexts(g) != o.components) {
            if (wrongComponents == 0)
                ADD_FAILURE() << "first components that differ: " << o.name;
            ++wrongComponents;
        }
    }
    EXPECT_EQ(wrongNames, 0);
    EXPECT_EQ(wrongAdvances, 0);
    EXPECT_EQ(wrongOutlines, 0);
    EXPECT_EQ(wrongComponents, 0);

    size_t mapped = 0, wrongCodes = 0;
    for (const sx::Glyph* g : font.glyphs())
        for (int32_t u : g->unicodes) {
            ++mapped;
            auto it = oracle.cmap.find(uint32_t(u));
            wrongCodes += it == oracle.cmap.end() || it->second != g->name;
        }
    EXPECT_EQ(mapped, oracle.cmap.size());
    EXPECT_EQ(wrongCodes, 0u);
}

TEST(OpenTypeImport, DejaVuSansEqualsFontTools)
{
    Opened opened(kDejaVu);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    ASSERT_EQ(opened.job.size(), 1u);
    const sx::Font& font = opened.font();
    const OracleFont oracle = oracleFont(kDejaVu);
    EXPECT_EQ(font.glyphCount(), 6253);
    EXPECT_EQ(oracle.cmap.size(), 5918u);
    expectSameAsOracle(font, oracle, true);
    EXPECT_EQ(font.glyphByName("A")->width, 1401);
    EXPECT_EQ(font.sourceFormat, uint32_t(ot::kSourceTrueType));
    EXPECT_EQ(opened.style().metrics.upm, 2048);
    EXPECT_EQ(opened.style().names.tfn, "DejaVu Sans");
    EXPECT_TRUE(font.tables.count("MATH"));
    EXPECT_TRUE(font.tables.count("FFTM"));
    EXPECT_FALSE(font.tables.count("glyf"));
    EXPECT_FALSE(font.tables.count("cvt "));
}

TEST(OpenTypeImport, DejaVuSansHintingAndKerning)
{
    Opened opened(kDejaVu);
    ASSERT_TRUE(opened.ok);
    const sx::Font& font = opened.font();
    const OracleFont oracle = oracleFont(kDejaVu);
    ASSERT_EQ(oracle.kernPairs, 2727u);
    EXPECT_EQ(font.kerning.pairs().size(), oracle.kernPairs);

    const sx::FontHinting& h = font.hinting;
    ASSERT_EQ(h.gasp.size(), 2u);
    EXPECT_EQ(h.gasp[0].rangeMaxPPEM, 8);
    EXPECT_TRUE(h.gasp[0].DOGRAY);
    EXPECT_FALSE(h.gasp[0].GRIDFIT);
    EXPECT_EQ(h.gasp[1].rangeMaxPPEM, 65535);
    EXPECT_TRUE(h.gasp[1].DOGRAY && h.gasp[1].GRIDFIT);

    const std::vector<uint8_t> file = readFile(kDejaVu);
    ot::FontFile sfnt(file);
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        const ot::Table* t = sfnt.table(ot::tagOf(*reinterpret_cast<const char(*)[5]>(tag)));
        ASSERT_TRUE(t) << tag;
        const std::vector<uint8_t>& ours = tag[0] == 'c' ? h.cvt : tag[0] == 'f' ? h.fpgm : h.prep;
        EXPECT_EQ(ours, t->bytes()) << tag;
    }
    EXPECT_GT(h.maxp.maxFunctionDefs, 0);
    // Instructions of a glyph survive.
    EXPECT_FALSE(font.glyphByName("A")->trueTypeData()->instructions.empty());
}

TEST(OpenTypeImport, CantarellCubicOutlinesEqualFontTools)
{
    Opened opened(kCantarell);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    const sx::Font& font = opened.font();
    EXPECT_EQ(font.glyphCount(), 1322);
    EXPECT_EQ(font.sourceFormat, uint32_t(ot::kSourceCff));
    expectSameAsOracle(font, oracleFont(kCantarell), false);
    bool cubic = false;
    for (const sx::Shape& s : font.glyphByName("O")->sarnixData()->activeLayer()->shapes)
        for (const sx::Contour& c : s.contours)
            for (const sx::Node& n : c.nodes)
                cubic = cubic || n.type == sx::Node::Curve;
    EXPECT_TRUE(cubic);
}

TEST(OpenTypeImport, NotoSansEqualsFontToolsAndDropsItsSignature)
{
    Opened opened(kNoto);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    expectSameAsOracle(opened.font(), oracleFont(kNoto), true);
    EXPECT_FALSE(opened.font().tables.count("DSIG"));
}

}  // namespace

namespace {

int countNodes(const sx::Glyph& g, int32_t type)
{
    int n = 0;
    for (const sx::Shape& s : g.sarnixData()->activeLayer()->shapes)
        for (const sx::Contour& c : s.contours)
            for (const sx::Node& node : c.nodes)
                n += node.type == type;
    return n;
}

// TrueType outlines become cubic curves within the precision unless the
// options keep them quadratic; the glyph's TrueType data stays as read.
TEST(OpenTypeImport, TrueTypeCurvesConvertAsTheOptionsSay)
{
    for (bool convert : {true, false}) {
        sx::Options options;
        options.otimport.convertCurves = convert;
        sx::FontImporter job(kDejaVu);
        std::ostringstream log;
        sx::setLogStream(&log);
        ASSERT_TRUE(job.import(&options, 1));
        sx::setLogStream(nullptr);
        const sx::Glyph& o = *job.font(0)->glyphByName("O");
        EXPECT_EQ(countNodes(o, sx::Node::Curve) > 0, convert);
        EXPECT_EQ(countNodes(o, sx::Node::Off) > 0, !convert);
        const sx::TrueTypeData& tt = *o.trueTypeData();
        const sx::Rect box = job.font(0)->glyphByName("O")->sarnixData()->activeLayer()->boundingBox(
            job.font(0)->glyphSource(), sx::Matrix(), false);
        EXPECT_NEAR(box.xMin, tt.xMin, 3.0);
        EXPECT_NEAR(box.yMax, tt.yMax, 3.0);
    }
}

}  // namespace

namespace {

// A font whose only character map is Mac Roman still gets Unicode values.
TEST(OpenTypeImport, MacRomanMapIsTheLastResort)
{
    ScratchFile file("macroman.ttf");
    runFontTools("from fontTools.ttLib import TTFont\n"
                 "from fontTools.ttLib.tables._c_m_a_p import CmapSubtable\n"
                 "f = TTFont('" + std::string(kDejaVu) + "')\n"
                 "st = CmapSubtable.newSubtable(6)\nst.platformID = 1\nst.platEncID = 0\nst.language = 0\n"
                 "st.cmap = {0x41: 'A', 0x80: 'Adieresis'}\nf['cmap'].tables = [st]\nf.save('" + file.path + "')\n");
    Opened opened(file.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    EXPECT_EQ(opened.font().glyphByName("A")->unicodes, std::vector<int32_t>{0x41});
    EXPECT_EQ(opened.font().glyphByName("Adieresis")->unicodes, std::vector<int32_t>{0xC4});
    EXPECT_TRUE(opened.font().glyphByName("B")->unicodes.empty());
}

// A component placed by matching points gets the offset that lays its
// point on the parent's: here the square's corner (0, 0) on the first
// square's point 2, (210, 120).
TEST(OpenTypeImport, PointMatchedComponentIsPlacedByItsPoints)
{
    ScratchFile file("matched.ttf");
    runFontTools("from fontTools.fontBuilder import FontBuilder\n"
                 "from fontTools.pens.ttGlyphPen import TTGlyphPen\n"
                 "from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent\n"
                 "fb = FontBuilder(1000, isTTF=True)\nfb.setupGlyphOrder(['.notdef', 'square', 'pair'])\n"
                 "fb.setupCharacterMap({0x61: 'square'})\npen = TTGlyphPen(None)\n"
                 "pen.moveTo((0, 0)); pen.lineTo((0, 100)); pen.lineTo((200, 100)); pen.lineTo((200, 0))\n"
                 "pen.closePath()\npair = Glyph()\npair.numberOfContours = -1\n"
                 "first = GlyphComponent(); first.glyphName = 'square'; first.x = 10; first.y = 20\n"
                 "first.flags = 0x4\n"
                 "second = GlyphComponent(); second.glyphName = 'square'; second.firstPt = 2\n"
                 "second.secondPt = 0; second.flags = 0\npair.components = [first, second]\n"
                 "fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'square': pen.glyph(), 'pair': pair})\n"
                 "fb.setupHorizontalMetrics({'.notdef': (500, 0), 'square': (500, 0), 'pair': (500, 0)})\n"
                 "fb.setupHorizontalHeader(ascent=800, descent=-200)\n"
                 "fb.setupNameTable({'familyName': 'P', 'styleName': 'Regular'})\n"
                 "fb.setupOS2()\nfb.setupPost()\nfb.save('" + file.path + "')\n");
    Opened opened(file.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    const sx::Glyph* pair = opened.font().glyphByName("pair");
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->components.size(), 2u);
    const sx::Component& first = pair->components.front();
    const sx::Component& second = pair->components.back();
    EXPECT_EQ(first.baseGlyph, "square");
    EXPECT_EQ(first.matrix.xOffset, 10);
    EXPECT_EQ(first.matrix.yOffset, 20);
    EXPECT_EQ(second.baseGlyph, "square");
    EXPECT_EQ(second.matrix.xOffset, 210);
    EXPECT_EQ(second.matrix.yOffset, 120);
    EXPECT_EQ(opened.log.str().find("matches a point"), std::string::npos) << opened.log.str();
}

}  // namespace

namespace {

// A variable font opens as its default instance, its axes and named
// instances in the style, its variation tables neither read nor kept.
TEST(OpenTypeImport, VariableFontGivesItsDefaultAndItsAxes)
{
    ScratchFile file("variable.ttf");
    runFontTools("from fontTools.ttLib import TTFont, newTable\n"
                 "from fontTools.ttLib.tables._f_v_a_r import Axis, NamedInstance\n"
                 "f = TTFont('" + std::string(kDejaVu) + "')\n"
                 "a = Axis()\na.axisTag = 'wght'\na.minValue = 100\na.defaultValue = 400\na.maxValue = 900\n"
                 "a.axisNameID = f['name'].addName('Weight')\n"
                 "i = NamedInstance()\ni.subfamilyNameID = f['name'].addName('Heavy')\ni.coordinates = {'wght': 850}\n"
                 "fvar = newTable('fvar')\nfvar.axes = [a]\nfvar.instances = [i]\nf['fvar'] = fvar\n"
                 "gvar = newTable('gvar')\ngvar.version = 1\ngvar.reserved = 0\n"
                 "gvar.variations = {g: [] for g in f.getGlyphOrder()}\nf['gvar'] = gvar\n"
                 "avar = newTable('avar')\navar.segments = {'wght': {-1.0: -1.0, -0.5: -0.25, 0.0: 0.0, 1.0: 1.0}}\n"
                 "f['avar'] = avar\n"
                 "from fontTools.otlLib.builder import buildStatTable\n"
                 "buildStatTable(f, [dict(tag='wght', name='Weight', values=["
                 "dict(value=400, name='Regular', flags=2, linkedValue=700),"
                 "dict(nominalValue=800, rangeMinValue=700, rangeMaxValue=900, name='Black')]),"
                 "dict(tag='ital', name='Italic', values=[dict(value=0, name='Upright')])],"
                 "locations=[dict(name='Heavy Upright', location=dict(wght=850, ital=0))],"
                 "elidedFallbackName='Regular')\n"
                 "f.save('" + file.path + "')\n");
    Opened opened(file.path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    EXPECT_EQ(opened.font().glyphCount(), 6253);
    const sx::Axes& axes = opened.style().axes;
    ASSERT_EQ(axes.axes.size(), 1u);
    EXPECT_EQ(axes.axes[0].name, "Weight");
    EXPECT_EQ(axes.axes[0].type, "wght");
    EXPECT_EQ(axes.axes[0].minimum, 100);
    EXPECT_EQ(axes.axes[0].defaultValue, 400);
    EXPECT_EQ(axes.axes[0].maximum, 900);
    ASSERT_EQ(axes.namedInstances.size(), 1u);
    EXPECT_EQ(axes.namedInstances[0].name, "Heavy");
    EXPECT_EQ(axes.namedInstances[0].coordinates, std::vector<double>{850});
    EXPECT_NE(opened.log.str().find("Warning: variations not imported"), std::string::npos);
    EXPECT_EQ(opened.log.str().find("cannot be read"), std::string::npos) << opened.log.str();

    // avar: user values mapped through the axis map give fontTools' values.
    const std::string mapped = runFontTools(
        "from fontTools.varLib.models import normalizeValue, piecewiseLinearMap\n"
        "seg = {-1.0: -1.0, -0.5: -0.25, 0.0: 0.0, 1.0: 1.0}\n"
        "def user(n): return 400 + n * (300 if n < 0 else 500)\n"
        "print(' '.join('%g' % user(piecewiseLinearMap(normalizeValue(v, (100, 400, 900)), seg)) "
        "for v in (100, 175, 250, 400, 650)))\n");
    std::string ours;
    for (double v : {100.0, 175.0, 250.0, 400.0, 650.0}) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", axes.valueFromBlend(0, axes.mapCoordinate(0, axes.blendCoordinate(0, v))));
        ours += (ours.empty() ? "" : " ") + std::string(text);
    }
    EXPECT_EQ(ours + "\n", mapped);

    // STAT: the labelled values of "wght" (the "ital" axis is not in fvar),
    // a multi-axis label under its first axis, and the elided name.
    EXPECT_EQ(axes.elidedName, "Regular");
    std::map<std::string, sx::AxisValueRecord> values;
    for (const sx::AxisValueRecord& v : axes.axes[0].values)
        values[v.name] = v;
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values["Regular"].flags, 2);
    EXPECT_EQ(values["Regular"].value, 400);
    EXPECT_EQ(values["Regular"].linkedValue, 700);
    EXPECT_EQ(values["Black"].value, 800);
    EXPECT_EQ(values["Black"].rangeMinimum, 700);
    EXPECT_EQ(values["Black"].rangeMaximum, 900);
    ASSERT_EQ(values["Heavy Upright"].axisValues.size(), 1u);
    EXPECT_EQ(values["Heavy Upright"].axisValues[0].value, 850);
    EXPECT_FALSE(opened.font().tables.count("fvar"));
    EXPECT_FALSE(opened.font().tables.count("gvar"));
}

}  // namespace

namespace {

// The OpenType reader over a stream fills the face it was given; a stream
// that holds no font leaves the face empty with the error in the log.
TEST(OpenTypeImport, ParserReadsAFaceFromAStream)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    std::ifstream in(kCantarell, std::ios::binary);
    ot::Stream stream(&in);
    sx::FontFace face(nullptr, nullptr);
    ot::Parser parser(&face, stream, 0, 0);
    ASSERT_TRUE(parser.read(sx::OTImportOptions()));
    ASSERT_TRUE(face.font && face.style);
    EXPECT_EQ(face.font->glyphCount(), 1322);
    EXPECT_EQ(face.style->names.tfn, "Cantarell");

    std::istringstream garbage(std::string(200, 'x'));
    ot::Stream bad(&garbage);
    sx::FontFace empty(nullptr, nullptr);
    ot::Parser failing(&empty, bad, 0, 0);
    EXPECT_FALSE(failing.read(sx::OTImportOptions()));
    EXPECT_EQ(empty.font, nullptr);
    sx::setLogStream(nullptr);
    EXPECT_NE(log.str().find("Error (OT exception)"), std::string::npos);
}

}  // namespace
