#include "engine/curves/MakeHints.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/outline/Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A stand-in autohinter: it records what is walked into it and answers with
// one hint per direction enabled, a hint command and, for a layer with
// hints, the layer's hints in reverse order.
struct FakeAutohinter : sx::GlyphAutohinter {
    FakeAutohinter(const sx::T1AutohintOptions& options, sx::Transfer& output, std::vector<std::string>& log)
        : out(output), log(log), minHLen(options.minHLen)
    {
    }
    void addStem(double width, bool, bool, const sx::Stem&) override { log.push_back("stem " + std::to_string(int(width))); }
    void addZone(double position, double, bool, bool, bool, const sx::Zone&) override
    {
        log.push_back("zone " + std::to_string(int(position)));
    }
    bool beginLayer(const std::string&, bool, bool, int) override { return true; }
    bool beginShape(const std::string&, int, bool) override { return true; }
    bool beginContour(bool, int) override { log.push_back("contour"); return true; }
    void autohint(bool horizontal, bool vertical) override
    {
        log.push_back("autohint " + std::to_string(minHLen));
        if (horizontal)
            out.addHint(0, 100, true);
        if (vertical)
            out.addHint(10, 40, false);
        out.addHintCommand(sx::HintCommand::Replace, 3);
    }
    bool hasOverlappingHints(const sx::Layer& layer) override
    {
        read = layer.hints;
        log.push_back("read " + std::to_string(read.size()));
        return overlapping;
    }
    void addReplaceCommands(sx::Transfer& target) override
    {
        for (auto h = read.rbegin(); h != read.rend(); ++h)
            h->send(target);
        target.addHintCommand(sx::HintCommand::HintV, 0);
    }

    sx::Transfer& out;
    std::vector<std::string>& log;
    int minHLen;
    bool overlapping = true;
    std::vector<sx::Hint> read;
};

struct Fixture {
    std::vector<std::string> log;
    bool overlapping = true;
    sx::GlyphAutohinterFactory factory = [this](const sx::T1AutohintOptions& o, sx::Transfer& out) {
        auto a = std::make_unique<FakeAutohinter>(o, out, log);
        a->overlapping = overlapping;
        return a;
    };
    sx::Layer layer;

    Fixture()
    {
        sx::Contour c;
        c.nodes = {sx::Node(sx::Node::Move, sx::Point(0, 0)), sx::Node(sx::Node::On, sx::Point(50, 0)),
                   sx::Node(sx::Node::On, sx::Point(50, 100))};
        layer.addContour(c);
    }
};

TEST(MakeHints, LayerWithoutHintsIsAutohinted)
{
    Fixture f;
    sx::T1AutohintOptions options;
    options.minHLen = 33;
    ASSERT_TRUE(sx::MakeHints::run(nullptr, &f.layer, options, f.factory)); // no font: no font values
    EXPECT_EQ(f.log, (std::vector<std::string>{"contour", "autohint 33"}));
    ASSERT_EQ(f.layer.hints.size(), 2u);
    EXPECT_TRUE(f.layer.hints[0].horizontal);
    EXPECT_EQ(f.layer.hints[0].dv, 100);
    EXPECT_EQ(f.layer.hints[1].v, 10);
    EXPECT_TRUE(f.layer.hints[1].name.empty() && f.layer.hints[1].point0.empty());
    ASSERT_EQ(f.layer.hintsProgram.size(), 1u);
    EXPECT_EQ(f.layer.hintsProgram.front().code, sx::HintCommand::Replace);
    EXPECT_EQ(f.layer.hintsProgram.front().index, 3);
    EXPECT_EQ(f.layer.hintsProgram.front().subrIndex, -1);
}

TEST(MakeHints, FontHintingValuesGoFirst)
{
    Fixture f;
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    font->hinting.t1stemsV.emplace_back(80);
    font->hinting.t1zones.emplace_back(-15, 15, false);
    ASSERT_TRUE(sx::MakeHints::run(font.get(), &f.layer, sx::T1AutohintOptions(), f.factory));
    EXPECT_EQ(f.log, (std::vector<std::string>{"stem 80", "zone -15", "contour", "autohint 60"}));
}

TEST(MakeHints, OverlappingHintsAreRewrittenWithReplacement)
{
    Fixture f;
    f.layer.hints = {sx::Hint(0, 100, true), sx::Hint(50, 20, true)};
    f.layer.hints[0].point0 = "a";
    f.layer.hintsProgram.emplace_back(sx::HintCommand::HintH, 0);
    EXPECT_FALSE(sx::MakeHints::run(nullptr, &f.layer, sx::T1AutohintOptions(), f.factory));
    EXPECT_EQ(f.log, (std::vector<std::string>{"read 2"}));
    ASSERT_EQ(f.layer.hints.size(), 2u);
    EXPECT_EQ(f.layer.hints[0].v, 50); // rewritten, names not carried
    EXPECT_TRUE(f.layer.hints[1].point0.empty());
    ASSERT_EQ(f.layer.hintsProgram.size(), 1u);
    EXPECT_EQ(f.layer.hintsProgram.front().code, sx::HintCommand::HintV);

    Fixture calm;
    calm.overlapping = false;
    calm.layer.hints = {sx::Hint(0, 100, true)};
    calm.layer.hints[0].point0 = "kept";
    EXPECT_FALSE(sx::MakeHints::run(nullptr, &calm.layer, sx::T1AutohintOptions(), calm.factory));
    EXPECT_EQ(calm.layer.hints[0].point0, "kept");
}

TEST(MakeHints, NothingWithoutALayerOrAnAutohinter)
{
    Fixture f;
    EXPECT_FALSE(sx::MakeHints::run(nullptr, nullptr, sx::T1AutohintOptions(), f.factory));
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(sx::MakeHints::run(nullptr, &f.layer, sx::T1AutohintOptions(), sx::GlyphAutohinterFactory()));
    EXPECT_TRUE(f.layer.hints.empty());

    sx::MakeHints detached(nullptr); // appends nothing, fails nothing
    detached.addHint(1, 2, true);
    detached.addHintCommand(1, 0);
}

} // namespace
