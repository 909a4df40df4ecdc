#include "engine/formats/postscript/psBuilder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/curves/AutohintGlyph.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/psCharStrings.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/FontTestGlyphs.h"

namespace {

using ps::psCommand;
namespace op = ps::op;

struct psBuilderTest : ::testing::Test {
    sx::Font font;
    ps::psBuilder builder;

    sx::Layer& body(sx::Glyph* g) { return g->ensureSarnixData()->ensureBodyLayer(); }
    const std::vector<psCommand>& build(sx::Glyph* g, bool type2)
    {
        builder.setOptions(type2, false, false, true);
        builder.buildGlyph(*g, font.glyphSource());
        return builder.commands();
    }
};

TEST_F(psBuilderTest, ClosedSquareInBothForms)
{
    sx::Glyph* g = sxtest::addGlyph(font, "square", 600, {sxtest::rect(50, 0, 150, 100)});
    const std::vector<psCommand> type1 = {
        {{50, 600}, op::kHsbw}, {{0}, op::kVmoveto},    {{100}, op::kHlineto}, {{100}, op::kVlineto},
        {{-100}, op::kHlineto}, {{}, op::kClosepath}, {{}, op::kEndchar},
    };
    EXPECT_EQ(build(g, false), type1);

    builder.setWidths(600, 0);
    const std::vector<psCommand> type2 = {
        {{50}, op::kHmoveto}, {{100, 100, -100}, op::kHlineto}, {{}, op::kEndchar}};
    EXPECT_EQ(build(g, true), type2);

    // A width other than the default goes first, less nominalWidthX.
    builder.setWidths(500, 100);
    EXPECT_EQ(build(g, true).front(), (psCommand{{500}, op::kOperandsOnly}));
}

TEST_F(psBuilderTest, EmptyGlyphGivesWidthAndEndchar)
{
    sx::Glyph* g = sxtest::addGlyph(font, "space", 250, {});
    body(g).hints.emplace_back(0, 20, true);
    EXPECT_EQ(build(g, false), (std::vector<psCommand>{{{0, 250}, op::kHsbw}, {{0, 20}, op::kHstem}, {{}, op::kEndchar}}));
    builder.setWidths(0, 0);
    EXPECT_EQ(build(g, true),
              (std::vector<psCommand>{{{250}, op::kOperandsOnly}, {{0, 20}, op::kHstem}, {{}, op::kEndchar}}));
}

TEST_F(psBuilderTest, SegmentClassesFollowTheZeroDeltas)
{
    struct Case {
        bool move, curve;
        sx::Point d1, d2, d3;
        int cls;
    };
    const Case cases[] = {
        {true, false, {0, 5}, {}, {}, 0},      {true, false, {5, 0}, {}, {}, 1},
        {true, false, {5, 5}, {}, {}, 2},      {false, false, {5, 0}, {}, {}, 3},
        {false, false, {0, 5}, {}, {}, 4},     {false, false, {5, 5}, {}, {}, 5},
        {false, true, {5, 0}, {1, 1}, {5, 0}, 6}, {false, true, {0, 5}, {1, 1}, {0, 5}, 7},
        {false, true, {5, 0}, {1, 1}, {0, 5}, 8}, {false, true, {0, 5}, {1, 1}, {5, 0}, 9},
        {false, true, {5, 0}, {1, 1}, {5, 5}, 10}, {false, true, {0, 5}, {1, 1}, {5, 5}, 11},
        {false, true, {5, 5}, {1, 1}, {0, 5}, 12}, {false, true, {5, 5}, {1, 1}, {5, 0}, 13},
        {false, true, {5, 5}, {1, 1}, {5, 5}, 14},
    };
    for (const Case& c : cases) {
        ps::psSegment s;
        s.move = c.move;
        s.curve = c.curve;
        s.d1 = c.d1;
        s.d2 = c.d2;
        s.d3 = c.d3;
        s.classify();
        EXPECT_EQ(s.cls, c.cls);
    }
}

TEST_F(psBuilderTest, Type2MergesLinesAndCurvesIntoRuns)
{
    // Two diagonal lines and a general curve: one rlinecurve of ten operands.
    sx::Contour c = sxtest::polygon({{0, 0}, {10, 10}, {30, 20}});
    c.addNode(sx::Node::Curve, {40, 40});
    c.addNode(sx::Node::Curve, {60, 50});
    c.addNode(sx::Node::On, {80, 90});
    sx::Glyph* g = sxtest::addGlyph(font, "a", 0, {c});
    const auto& cmds = build(g, true);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[1], (psCommand{{10, 10, 20, 10, 10, 20, 20, 10, 20, 40}, op::kRlinecurve}));

    // A general curve followed by a line: rcurveline.
    sx::Contour d;
    d.addNode(sx::Node::Move, {0, 0});
    d.addNode(sx::Node::Curve, {10, 10});
    d.addNode(sx::Node::Curve, {20, 30});
    d.addNode(sx::Node::On, {40, 50});
    d.addNode(sx::Node::On, {60, 70});
    sx::Glyph* h = sxtest::addGlyph(font, "b", 0, {d});
    const auto& cmds2 = build(h, true);
    ASSERT_EQ(cmds2.size(), 3u);
    EXPECT_EQ(cmds2[1], (psCommand{{10, 10, 10, 20, 20, 20, 20, 20}, op::kRcurveline}));
}

TEST_F(psBuilderTest, LongLineRunsSplitAt47Operands)
{
    sx::Contour c;
    c.addNode(sx::Node::Move, {0, 0});
    sx::Point p;
    for (int i = 0; i < 50; ++i) {
        p += (i % 2 == 0) ? sx::Point(10, 0) : sx::Point(0, 10);
        c.addNode(sx::Node::On, p);
    }
    sx::Glyph* g = sxtest::addGlyph(font, "stairs", 0, {c});
    const auto& cmds = build(g, true);
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[1].op, op::kHlineto);
    EXPECT_EQ(cmds[1].operands.size(), 47u);
    EXPECT_EQ(cmds[2].operands.size(), 3u);
    EXPECT_EQ(cmds[2].op, op::kVlineto); // the 48th line is vertical
}

TEST_F(psBuilderTest, StemsSortByLowerEdgeAndPassStem3)
{
    sx::Glyph* g = sxtest::addGlyph(font, "E", 500, {});
    sx::Layer& l = body(g);
    l.hints = {sx::Hint(620, 20, true), sx::Hint(0, 20, true), sx::Hint(300, 40, true)};
    EXPECT_EQ(build(g, false)[1], (psCommand{{0, 20, 300, 40, 620, 20}, op::kHstem3}));

    l.hints[0].dv = 21; // uneven widths: three hstem commands
    const auto& cmds = build(g, false);
    EXPECT_EQ(cmds[1], (psCommand{{0, 20}, op::kHstem}));
    EXPECT_EQ(cmds[3], (psCommand{{620, 21}, op::kHstem}));

    // A ghost at 700/-20 sorts at 680, before a stem at 690; a stem given
    // twice is kept once.
    l.hints = {sx::Hint(690, 5, true), sx::Hint(700, -20, true), sx::Hint(690, 5, true)};
    const auto& ghost = build(g, false);
    ASSERT_EQ(ghost.size(), 4u);
    EXPECT_EQ(ghost[1], (psCommand{{700, -20}, op::kHstem}));
    EXPECT_EQ(ghost[2], (psCommand{{690, 5}, op::kHstem}));
}

TEST_F(psBuilderTest, Type2StemsAreDeltaCodedAndSplit)
{
    sx::Glyph* g = sxtest::addGlyph(font, "bars", 0, {});
    sx::Layer& l = body(g);
    for (int i = 0; i < 30; ++i)
        l.hints.emplace_back(i * 100, 10, true);
    l.hints.emplace_back(50, 20, false);
    builder.setWidths(0, 0);
    const auto& cmds = build(g, true);
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].operands.size(), 48u); // 24 pairs
    EXPECT_EQ(cmds[0].operands[0], 0);
    EXPECT_EQ(cmds[0].operands[2], 90); // 100 - (0 + 10)
    // The next command starts from 0 again: its first pair is absolute.
    EXPECT_EQ(cmds[1], (psCommand{{2400, 10, 90, 10, 90, 10, 90, 10, 90, 10, 90, 10}, op::kHstem}));
    EXPECT_EQ(cmds[2], (psCommand{{50, 20}, op::kVstem}));
}

TEST_F(psBuilderTest, SeacForTwoStandardComponents)
{
    sxtest::addGlyph(font, "A", 600, {sxtest::rect(10, 0, 590, 700)});
    sxtest::addGlyph(font, "acute", 300, {sxtest::rect(100, 750, 200, 850)});
    sx::Glyph* g = sxtest::addGlyph(font, "Aacute", 600, {});
    g->components.emplace_back("A");
    g->components.emplace_back("acute", sx::Matrix(1, 0, 0, 1, 150, 20));
    const auto& t1 = build(g, false);
    ASSERT_EQ(t1.size(), 2u);
    EXPECT_EQ(t1[0], (psCommand{{10, 600}, op::kHsbw}));
    // asb 100, adx = 150 - 10 + 100, ady 20, bchar 65 ('A'), achar 194 (acute).
    EXPECT_EQ(t1[1], (psCommand{{100, 240, 20, 65, 194}, op::kSeac}));

    builder.setWidths(600, 0);
    EXPECT_EQ(build(g, true), (std::vector<psCommand>{{{150, 20, 65, 194}, op::kEndchar}}));

    // A scaled accent, or the decompose option: outlines.
    builder.setOptions(false, false, true, true);
    builder.buildGlyph(*g, font.glyphSource());
    EXPECT_EQ(builder.commands()[1].op, op::kVmoveto); // outlines from the side bearing
    g->components.back().matrix.yScale = 2;
    EXPECT_NE(build(g, false)[1].op, op::kSeac);
}

TEST_F(psBuilderTest, PointsRoundUnlessFractionsAreKept)
{
    sx::Glyph* g = sxtest::addGlyph(font, "dot", 0, {sxtest::polygon({{10.5, -10.5}, {20, -10.5}, {20, 0}})});
    builder.setWidths(0, 0);
    EXPECT_EQ(build(g, true)[0], (psCommand{{11, -11}, op::kRmoveto}));
    builder.setKeepFractional(1);
    EXPECT_EQ(build(g, true)[0], (psCommand{{10.5, -10.5}, op::kRmoveto}));
}

TEST_F(psBuilderTest, ReplacementCallsInType1)
{
    sx::Glyph* g = sxtest::addGlyph(font, "I", 300, {sxtest::rect(0, 0, 100, 700), sxtest::rect(0, 800, 100, 900)});
    sx::Layer& l = body(g);
    l.hints = {sx::Hint(0, 100, false), sx::Hint(800, 100, true), sx::Hint(0, 700, true)};
    l.hintsProgram = {{sx::HintCommand::HintV, 0}, {sx::HintCommand::HintH, 2},
                      {sx::HintCommand::Replace, 4, 7}, {sx::HintCommand::HintH, 1}};
    const auto& cmds = build(g, false);
    // Only the initial hints become stems.
    EXPECT_EQ(cmds[1], (psCommand{{0, 700}, op::kHstem}));
    EXPECT_EQ(cmds[2], (psCommand{{0, 100}, op::kVstem}));
    // Node 4 is the second contour's move (segment 4).
    const size_t at = 3 + 4; // hsbw, 2 stems, move and 3 lines
    ASSERT_GT(cmds.size(), at + 4);
    EXPECT_EQ(cmds[at], (psCommand{{7, 1, 3}, op::kCallothersubr}));
    EXPECT_EQ(cmds[at + 1].op, op::kPop);
    EXPECT_EQ(cmds[at + 2].op, op::kCallsubr);
    EXPECT_EQ(cmds[at + 3].op, op::kClosepath);
    EXPECT_EQ(cmds[at + 4].op, op::kVmoveto);
}

TEST_F(psBuilderTest, CyclicComponentsAreCut)
{
    sx::Glyph* a = sxtest::addGlyph(font, "A.cyc", 0, {sxtest::rect(0, 0, 10, 10)});
    sx::Glyph* b = sxtest::addGlyph(font, "B.cyc", 0, {});
    a->components.emplace_back("B.cyc");
    b->components.emplace_back("A.cyc", sx::Matrix(1, 0, 0, 1, 100, 0));
    std::ostringstream log;
    sx::setLogStream(&log);
    build(a, true);
    sx::setLogStream(nullptr);
    EXPECT_EQ(builder.segments().size(), 4u); // A's own outline; A again through B is cut
    EXPECT_NE(log.str().find("refers back"), std::string::npos);
}

TEST_F(psBuilderTest, SingleCubicOffCurveBecomesLineAndQuadraticsBecomeCurves)
{
    sx::Contour c;
    c.addNode(sx::Node::Move, {0, 0});
    c.addNode(sx::Node::Curve, {50, 50});
    c.addNode(sx::Node::On, {100, 0});
    c.addNode(sx::Node::Off, {100, 100});
    c.addNode(sx::Node::On, {0, 100});
    sx::Glyph* g = sxtest::addGlyph(font, "q", 0, {c});
    build(g, true);
    const auto& segs = builder.segments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_FALSE(segs[1].curve);
    EXPECT_TRUE(segs[2].curve);
}

TEST_F(psBuilderTest, DiagnosticsListGlyphNodesAndItems)
{
    sx::Glyph* g = sxtest::addGlyph(font, "tri", 0, {sxtest::polygon({{0, 0}, {10, 0}, {10, 5}})});
    std::ostringstream d;
    ps::setDiagnosticStream(&d);
    build(g, true);
    ps::setDiagnosticStream(nullptr);
    EXPECT_EQ(d.str(), "\nGLYPH: tri\nNODE: 0 -- 0, 0\nITEM: 0 -- 0, 0\nNODE: 1 -- 10, 0\nITEM: 3 -- 10, 0\n"
                       "NODE: 1 -- 10, 5\nITEM: 4 -- 0, 5\n");
}

TEST_F(psBuilderTest, CompactFormRoundTripsAndRejectsTruncation)
{
    sx::Glyph* g = sxtest::addGlyph(font, "square", 600, {sxtest::rect(50, 0, 150, 100)});
    const std::vector<psCommand> cmds = build(g, false);
    std::vector<uint8_t> bytes;
    builder.toCompact(bytes);
    size_t expected = 0;
    for (const psCommand& c : cmds)
        expected += 4 + 8 * c.operands.size();
    EXPECT_EQ(bytes.size(), expected);
    ps::psBuilder other;
    ASSERT_TRUE(other.fromCompact(bytes));
    EXPECT_EQ(other.commands(), cmds);
    bytes.pop_back();
    EXPECT_FALSE(other.fromCompact(bytes));
    EXPECT_TRUE(other.commands().empty());
}

struct OneStemAutohinter : sx::AutohintGlyph {
    int moves = 0;
    bool beginLayer(const std::string&, bool, bool, int) override { return true; }
    void moveTo(const sx::Point&, bool) override { ++moves; }
    void autohint(bool, bool) override
    {
        if (target_)
            target_->addHint(0, 100, false);
    }
    bool hasOverlappingHints(const sx::Layer&) override { return false; }
    void addReplaceCommands(sx::Transfer&) override {}
};

TEST_F(psBuilderTest, AutohinterFillsGlyphsWithoutStems)
{
    sx::Glyph* g = sxtest::addGlyph(font, "l", 300, {sxtest::rect(0, 0, 100, 700), sxtest::rect(200, 0, 250, 10)});
    OneStemAutohinter autohinter;
    builder.setAutohinter(&autohinter);
    const auto& cmds = build(g, false);
    EXPECT_EQ(autohinter.moves, 2);
    EXPECT_EQ(cmds[1], (psCommand{{0, 100}, op::kVstem}));
    EXPECT_EQ(autohinter.target(), nullptr);
}

TEST_F(psBuilderTest, CharStringStoreEncodesAndMeasures)
{
    ps::psCharStrings store;
    store.builder().setOptions(true, false, false, true);
    store.addGlyph(*sxtest::addGlyph(font, "a", 0, {sxtest::rect(50, -10, 150, 100)}), font.glyphSource());
    store.addGlyph(*sxtest::addGlyph(font, "b", 0, {sxtest::rect(-5, 0, 10, 700)}), font.glyphSource());
    store.encodeAll();
    ASSERT_EQ(store.charStrings().size(), 2u);
    // rmoveto 50 -10, hlineto 100 110 -100, endchar
    const std::vector<uint8_t> first = {50 + 139, 139 - 10, 21, 100 + 139, 247, 2, 139 - 100, 6, 14};
    EXPECT_EQ(store.charStrings()[0].bytes, first);
    EXPECT_EQ(store.charStringsSize(), store.charStrings()[0].bytes.size() + store.charStrings()[1].bytes.size());
    const sx::Rect& box = store.fontBox();
    EXPECT_EQ(box.xMin, -5);
    EXPECT_EQ(box.yMin, -10);
    EXPECT_EQ(box.xMax, 150);
    EXPECT_EQ(box.yMax, 700);
}

} // namespace
