#include "engine/hinting/AutohintGlyphBraxel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "engine/curves/MakeHints.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/FontTestGlyphs.h"

namespace {

using HintTuple = std::tuple<double, double, bool>;
using Command = std::pair<int, int>;

struct Output : sx::Transfer {
    std::vector<HintTuple> hints;
    std::vector<Command> commands;
    void addHint(double p, double w, bool h) override { hints.emplace_back(p, w, h); }
    void addHintCommand(int c, int i) override { commands.emplace_back(c, i); }
};

struct AutohintBraxel : ::testing::Test {
    sx::T1AutohintOptions options;
    Output out;
    sx::AutohintGlyphBraxel hinter{options, &out};

    void run(const sx::Layer& layer, bool h = true, bool v = true)
    {
        layer.applyTransfer(hinter);
        hinter.autohint(h, v);
    }
    static sx::Layer layerOf(std::initializer_list<sx::Contour> contours)
    {
        sx::Layer layer("Body");
        for (const sx::Contour& c : contours)
            layer.addContour(c);
        return layer;
    }
};

TEST_F(AutohintBraxel, RectangleGetsAStemAndGhosts)
{
    run(layerOf({sxtest::rect(0, 0, 100, 700)}));
    EXPECT_EQ(out.hints, (std::vector<HintTuple>{{0, 100, false}, {21, -21, true}, {700, -20, true}}));
    EXPECT_TRUE(out.commands.empty());
}

TEST_F(AutohintBraxel, StemWidthLimits)
{
    for (double width : {15.0, 300.0}) {
        out.hints.clear();
        run(layerOf({sxtest::rect(0, 0, width, 700)}), false, true);
        EXPECT_TRUE(out.hints.empty()) << width;
    }
    // With 2048 units per em the limits scale: 300 wide is a stem.
    hinter.setDimension(0, 2048);
    run(layerOf({sxtest::rect(0, 0, 300, 700)}), false, true);
    EXPECT_EQ(out.hints, (std::vector<HintTuple>{{0, 300, false}}));
}

TEST_F(AutohintBraxel, ShortStretchesAreFilteredOut)
{
    // Vertical sides 50 long: no edges survive the 60-unit filter.
    run(layerOf({sxtest::rect(0, 0, 100, 50)}), false, true);
    EXPECT_TRUE(hinter.verticalEdges().empty());
    EXPECT_TRUE(out.hints.empty());
}

TEST_F(AutohintBraxel, DirectionOfStretches)
{
    hinter.beginLayer("", true, false, 1);
    hinter.beginContour(false, 3);
    hinter.moveTo({100, 0}, false);
    hinter.lineTo({104, 100}, false); // leans 0.04: vertical, not exact, at x 102
    hinter.lineTo({114, 200}, false); // leans 0.0995: not recorded
    ASSERT_EQ(hinter.verticalSegments().size(), 1u);
    EXPECT_EQ(hinter.verticalSegments()[0].position, 102);
    EXPECT_FALSE(hinter.verticalSegments()[0].exact);
}

TEST_F(AutohintBraxel, NearbyStretchesMerge)
{
    // Two upward stretches 5 apart merge (tolerance 12 at 1000 units per
    // em) at the longer one's position; 15 apart they stay apart.
    for (auto [gap, edges] : {std::make_pair(5.0, 1u), std::make_pair(15.0, 2u)}) {
        sx::Contour a = sxtest::polygon({{0, 0}, {0, -10}, {10, -10}, {10, 300}});
        sx::Contour b = sxtest::polygon({{gap, 400}, {gap, 350}, {10 + gap, 350}, {10 + gap, 500}});
        run(layerOf({a, b}), false, true);
        size_t upward = 0;
        for (const auto& e : hinter.verticalEdges())
            upward += e.length > 0;
        EXPECT_EQ(upward, edges) << gap;
        if (edges == 1)
            for (const auto& e : hinter.verticalEdges())
                if (e.length > 0) {
                    EXPECT_EQ(e.position, 10);
                    EXPECT_EQ(e.length, 310 + 150);
                }
    }
}

TEST_F(AutohintBraxel, OpenContoursAndEmptyOutlinesGiveNothing)
{
    sx::Contour open = sxtest::rect(0, 0, 100, 700);
    open.open = true;
    run(layerOf({open}));
    run(layerOf({}));
    EXPECT_TRUE(out.hints.empty());
}

TEST_F(AutohintBraxel, FontZonesGiveGhostsAndStemsSuppressThem)
{
    // A bar from y 500 down to y -300: its top edge in a font top zone.
    hinter.addZone(480, 20, true, true, false, sx::Zone());
    run(layerOf({sxtest::rect(0, -300, 400, 500)}), true, false);
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{500, -20, true}), out.hints.end());

    sx::AutohintGlyphBraxel bottom(options, &out);
    bottom.addZone(520, 20, false, true, false, sx::Zone());
    bottom.addZone(0, 500, true, false, false, sx::Zone()); // TrueType zone: ignored
    out.hints.clear();
    sx::Layer layer = layerOf({sxtest::rect(0, -300, 400, 500)});
    layer.applyTransfer(bottom);
    bottom.autohint(true, false);
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{521, -21, true}), out.hints.end());

    // A stem with an edge at 500 takes the place of the ghost.
    out.hints.clear();
    run(layerOf({sxtest::rect(0, 400, 400, 500)}), true, false);
    EXPECT_EQ(std::count(out.hints.begin(), out.hints.end(), HintTuple{500, -20, true}), 0);
    EXPECT_EQ(std::count(out.hints.begin(), out.hints.end(), HintTuple{400, 100, true}), 1);
}

TEST_F(AutohintBraxel, NarrowStemsAreNeverGhosts)
{
    // A horizontal bar exactly 20 high: found from both sides, it is one
    // stem of positive width, not a ghost.
    run(layerOf({sxtest::rect(0, 300, 400, 320), sxtest::rect(0, 0, 10, 600)}), true, false);
    EXPECT_EQ(std::count(out.hints.begin(), out.hints.end(), HintTuple{300, 20, true}), 1);
    EXPECT_EQ(std::count(out.hints.begin(), out.hints.end(), HintTuple{320, -20, true}), 0);
}

TEST_F(AutohintBraxel, ZeroExtentSegmentBoxIsSafe)
{
    // A lone vertical line: the segment box has no width.
    hinter.beginLayer("", true, false, 1);
    hinter.beginContour(false, 2);
    hinter.moveTo({10, 0}, false);
    hinter.lineTo({10, 500}, false);
    hinter.endContour(false);
    hinter.autohint(true, true);
    EXPECT_TRUE(out.hints.empty());
}

TEST_F(AutohintBraxel, ManyPointsAreLogged)
{
    sx::Contour c;
    for (int i = 0; i < 1025; ++i)
        c.addNode(i == 0 ? sx::Node::Move : sx::Node::On, {double(i % 2), double(i)});
    std::ostringstream log;
    sx::setLogStream(&log);
    layerOf({c}).applyTransfer(hinter);
    sx::setLogStream(nullptr);
    EXPECT_EQ(log.str(), "points.size 1024\n");
    EXPECT_EQ(hinter.points().size(), 1025u);
}

TEST_F(AutohintBraxel, CurveTangentsMakeStems)
{
    // An "o"-like ring of four cubic arcs each way: stems at the extrema.
    auto ring = [](double cx, double cy, double rx, double ry, bool ccw) {
        const double k = 0.5523;
        sx::Contour c;
        std::vector<std::pair<int, sx::Point>> n = {
            {sx::Node::Move, {cx + rx, cy}},          {sx::Node::Curve, {cx + rx, cy + k * ry}},
            {sx::Node::Curve, {cx + k * rx, cy + ry}}, {sx::Node::On, {cx, cy + ry}},
            {sx::Node::Curve, {cx - k * rx, cy + ry}}, {sx::Node::Curve, {cx - rx, cy + k * ry}},
            {sx::Node::On, {cx - rx, cy}},            {sx::Node::Curve, {cx - rx, cy - k * ry}},
            {sx::Node::Curve, {cx - k * rx, cy - ry}}, {sx::Node::On, {cx, cy - ry}},
            {sx::Node::Curve, {cx + k * rx, cy - ry}}, {sx::Node::Curve, {cx + rx, cy - k * ry}},
        };
        for (const auto& [t, p] : n)
            c.addNode(t, p);
        if (!ccw)
            c.reverse();
        return c;
    };
    run(layerOf({ring(250, 250, 250, 260, true), ring(250, 250, 170, 180, false)}));
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{0, 80, false}), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{420, 80, false}), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{-10, 80, true}), out.hints.end());
    EXPECT_NE(std::find(out.hints.begin(), out.hints.end(), HintTuple{430, 80, true}), out.hints.end());
}

// Two squares whose vertical stems overlap.
sx::Layer twoSquares()
{
    sx::Layer layer("Body");
    layer.addContour(sxtest::rect(0, 0, 100, 100));
    layer.addContour(sxtest::rect(50, 200, 150, 300));
    return layer;
}

TEST_F(AutohintBraxel, OverlappingStemsGetReplacement)
{
    run(twoSquares());
    EXPECT_EQ(out.hints, (std::vector<HintTuple>{{0, 100, false}, {50, 100, false}, {0, 100, true}, {200, 100, true}}));
    EXPECT_EQ(out.commands, (std::vector<Command>{{1, 2}, {2, 0}, {1, 3}, {3, 4}, {1, 3}, {2, 1}, {1, 2}}));
}

TEST_F(AutohintBraxel, ReplacementNamesLayerNodes)
{
    // The first contour closes with a curve, so its first point is
    // recorded twice; the replacement still names node 7 (the second
    // contour's first node).
    sx::Contour first;
    first.addNode(sx::Node::Move, {0, 0});
    first.addNode(sx::Node::On, {100, 0});
    first.addNode(sx::Node::On, {100, 100});
    first.addNode(sx::Node::On, {0, 100});
    first.addNode(sx::Node::Curve, {-2, 70});
    first.addNode(sx::Node::Curve, {-2, 30});
    sx::Layer layer("Body");
    layer.addContour(first);
    layer.addContour(sxtest::rect(50, 200, 150, 300));
    run(layer);
    const auto replace = std::find_if(out.commands.begin(), out.commands.end(), [](const Command& c) { return c.first == 3; });
    ASSERT_NE(replace, out.commands.end());
    EXPECT_EQ(replace->second, 6);
    EXPECT_EQ(layer.nodeAt(6)->point, sx::Point(50, 200));
}

TEST_F(AutohintBraxel, LayerHintsAreCheckedAndRewritten)
{
    sx::Layer layer = twoSquares();
    layer.hints = {sx::Hint(0, 100, false), sx::Hint(50, 100, false)};
    ASSERT_TRUE(hinter.addReplaceCommands(layer));
    ASSERT_EQ(layer.hints.size(), 2u);
    EXPECT_EQ(layer.hints[1].v, 50);
    std::vector<Command> program;
    for (const sx::HintCommand& c : layer.hintsProgram)
        program.emplace_back(c.code, c.index);
    EXPECT_EQ(program, (std::vector<Command>{{2, 0}, {3, 4}, {2, 1}}));

    // Already separated: nothing to do.
    EXPECT_FALSE(hinter.hasOverlappingHints(layer));
    // Overlapping but without points: kept as they are.
    sx::Layer empty("Body");
    empty.hints = layer.hints;
    EXPECT_FALSE(hinter.addReplaceCommands(empty));
    EXPECT_EQ(empty.hints.size(), 2u);
}

TEST_F(AutohintBraxel, MakeHintsUsesTheOwnAutohinterByDefault)
{
    sx::Layer layer = twoSquares();
    EXPECT_TRUE(sx::MakeHints::run(nullptr, &layer, options));
    EXPECT_EQ(layer.hints.size(), 4u);
    EXPECT_EQ(layer.hintsProgram.size(), 7u);
}

} // namespace
