#include "engine/hinting/AutohintGlyphAdobe.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "engine/curves/MakeHints.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/hinting/ac/AcCore.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Stem.h"
#include "engine/model/font/StyleMetrics.h"
#include "engine/model/FontTestGlyphs.h"

namespace {

std::string info(const char* key)
{
    return sx::ac::acCore().fontInfo(key).value_or("<none>");
}

TEST(AutohintGlyphAdobe, FontValuesBecomeFontInformation)
{
    sx::AutohintGlyphAdobe adobe;
    adobe.setDimension(0, 2048);
    adobe.prepare();
    EXPECT_EQ(info("OrigEmSqUnits"), "2048");
    EXPECT_EQ(info("CapHeight"), "1433");
    EXPECT_EQ(info("CapOvershoot"), "40");
    EXPECT_EQ(info("BaselineYCoord"), "0");
    EXPECT_EQ(info("BaselineOvershoot"), "-40");
    EXPECT_EQ(info("StemSnapH"), "[]");
    EXPECT_EQ(info("FlexOK"), "false");
    EXPECT_EQ(info("FontName"), "Anonymous");
}

TEST(AutohintGlyphAdobe, ZonesAndStemsAreClassified)
{
    sx::AutohintGlyphAdobe adobe;
    adobe.setDimension(0, 1000);
    const sx::Zone z;
    adobe.addZone(510, 12, true, true, false, z);
    adobe.addZone(560, 10, true, true, false, z); // outside every window
    adobe.addZone(-99, 15, false, true, false, z);
    adobe.addZone(-100, 30, false, true, false, z); // not the baseline, not the descender
    adobe.addZone(-210, 10, false, false, false, z); // TrueType zone: ignored
    const sx::Stem s;
    adobe.addStem(80, true, true, s);
    adobe.addStem(92.7, true, true, s);
    adobe.addStem(70, false, false, s); // not a PostScript stem
    adobe.prepare();
    EXPECT_EQ(info("LcHeight"), "510");
    EXPECT_EQ(info("LcOvershoot"), "12");
    EXPECT_EQ(info("AscenderHeight"), "");
    EXPECT_EQ(info("BaselineYCoord"), "-99");
    EXPECT_EQ(info("BaselineOvershoot"), "-15");
    EXPECT_EQ(info("DescenderHeight"), "");
    EXPECT_EQ(info("StemSnapH"), "[80 92 ]");
    EXPECT_EQ(info("DominantH"), "[80 92 ]");
    EXPECT_EQ(info("StemSnapV"), "[]");
    EXPECT_EQ(info("CapHeight"), "700"); // the default, written by prepare
}

struct Collect : sx::Transfer {
    std::vector<std::tuple<double, double, bool>> hints;
    std::vector<std::pair<int, int>> commands;
    void addHint(double p, double w, bool h) override { hints.emplace_back(p, w, h); }
    void addHintCommand(int c, int i) override { commands.emplace_back(c, i); }
};

TEST(AutohintGlyphAdobe, HintsALayer)
{
    Collect out;
    sx::AutohintGlyphAdobe adobe(nullptr, &out);
    sx::FontDimensions dims;
    sx::setMetricsInHintProgram(dims, adobe);
    adobe.prepare();

    sx::Layer layer("Body");
    layer.addContour(sxtest::rect(0, 0, 80, 700));
    sx::Contour open = sxtest::rect(300, 0, 380, 700);
    open.open = true;
    layer.addContour(open); // not passed to the core
    layer.applyTransfer(adobe);
    adobe.autohint(true, true);
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), std::make_tuple(0.0, 80.0, false)), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), std::make_tuple(700.0, -20.0, true)), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), std::make_tuple(21.0, -21.0, true)), out.hints.end());
    for (const auto& h : out.hints)
        EXPECT_NE(std::get<0>(h), 300.0);
    EXPECT_TRUE(out.commands.empty()); // a single hint set

    out.hints.clear();
    sx::Layer onlyOpen("Body");
    onlyOpen.addContour(open);
    onlyOpen.applyTransfer(adobe);
    adobe.autohint(true, true);
    EXPECT_TRUE(out.hints.empty());
}

TEST(AutohintGlyphAdobe, ReplacementNamesLayerNodesOverAllShapes)
{
    Collect out;
    sx::AutohintGlyphAdobe adobe(nullptr, &out);
    adobe.setDimension(0, 1000);
    adobe.prepare();
    // Two shapes: both reach the core; the second square's vertical stem
    // overlaps the first's.
    sx::Layer layer("Body");
    sx::Shape a, b;
    a.addContour(sxtest::rect(0, 0, 80, 80));
    b.addContour(sxtest::rect(40, 200, 120, 280));
    layer.shapes = {a, b};
    layer.applyTransfer(adobe);
    adobe.autohint(true, true);
    const auto replace = std::find_if(out.commands.begin(), out.commands.end(), [](const auto& c) { return c.first == 3; });
    ASSERT_NE(replace, out.commands.end());
    EXPECT_EQ(replace->second, 4); // the second square's first node
    // A horizontal and a vertical hint of the same position and width stay
    // two hints.
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), std::make_tuple(0.0, 80.0, false)), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), std::make_tuple(0.0, 80.0, true)), out.hints.end());
}

TEST(AutohintGlyphAdobe, ServesTheGlyphProgramBuilder)
{
    sx::AutohintGlyphAdobe adobe;
    adobe.setDimension(0, 1000);
    adobe.prepare();
    sx::Font font;
    sx::Glyph* g = sxtest::addGlyph(font, "l", 300, {sxtest::rect(100, 0, 180, 700)});
    ps::psBuilder builder;
    builder.setAutohinter(&adobe);
    builder.buildGlyph(*g, font.glyphSource());
    const auto& cmds = builder.commands();
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), ps::psCommand{{0, 80}, ps::op::kVstem}), cmds.end());
}

} // namespace

#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/hinting/MakeAutohinter.h"
#include "engine/model/font/AutohintOptions.h"

namespace {

TEST(MakeAutohintGlyph, ChoosesByOption)
{
    sx::T1AutohintOptions options;
    EXPECT_NE(dynamic_cast<sx::AutohintGlyphAdobe*>(sx::makeAutohintGlyph(options, nullptr).get()), nullptr);
    options.useAdobeAutohinter = false;
    EXPECT_NE(dynamic_cast<sx::AutohintGlyphBraxel*>(sx::makeAutohintGlyph(options, nullptr).get()), nullptr);
}

} // namespace
