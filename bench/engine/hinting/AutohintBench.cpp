// Autohinting a dense glyph with both stem autohinters: a grid of bars and
// rings (about 1,200 nodes), as a heavy CJK or ornament glyph may have.

#include "engine/formats/postscript/psBuilder.h"
#include "engine/hinting/AutohintGlyphAdobe.h"
#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/outline/Layer.h"

#include <benchmark/benchmark.h>

namespace {

struct Sink : sx::Transfer {
    size_t hints = 0;
    void addHint(double, double, bool) override { ++hints; }
};

sx::Layer denseLayer()
{
    sx::Layer layer("Body");
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 15; ++col) {
            const double x = col * 70, y = row * 70;
            sx::Contour bar;
            bar.addNode(sx::Node::Move, {x, y});
            bar.addNode(sx::Node::On, {x + 40, y});
            bar.addNode(sx::Node::On, {x + 40, y + 12});
            bar.addNode(sx::Node::On, {x, y + 12});
            layer.addContour(bar);
            sx::Contour ring;
            const double cx = x + 20, cy = y + 40, r = 15;
            ring.addNode(sx::Node::Move, {cx + r, cy});
            ring.addNode(sx::Node::Curve, {cx + r, cy + r * 0.55});
            ring.addNode(sx::Node::Curve, {cx + r * 0.55, cy + r});
            ring.addNode(sx::Node::On, {cx, cy + r});
            ring.addNode(sx::Node::Curve, {cx - r * 0.55, cy + r});
            ring.addNode(sx::Node::Curve, {cx - r, cy + r * 0.55});
            ring.addNode(sx::Node::On, {cx - r, cy});
            ring.addNode(sx::Node::Curve, {cx - r, cy - r * 0.55});
            ring.addNode(sx::Node::Curve, {cx - r * 0.55, cy - r});
            ring.addNode(sx::Node::On, {cx, cy - r});
            ring.addNode(sx::Node::Curve, {cx + r * 0.55, cy - r});
            ring.addNode(sx::Node::Curve, {cx + r, cy - r * 0.55});
            layer.addContour(ring);
        }
    return layer;
}

void BM_AutohintBraxel(benchmark::State& state)
{
    const sx::Layer layer = denseLayer();
    sx::T1AutohintOptions options;
    Sink sink;
    sx::AutohintGlyphBraxel hinter(options, &sink);
    for (auto _ : state) {
        layer.applyTransfer(hinter);
        hinter.autohint(true, true);
    }
    benchmark::DoNotOptimize(sink.hints);
}
BENCHMARK(BM_AutohintBraxel)->Unit(benchmark::kMillisecond);

void BM_AutohintAdobe(benchmark::State& state)
{
    const sx::Layer layer = denseLayer();
    Sink sink;
    sx::AutohintGlyphAdobe hinter(nullptr, &sink);
    hinter.setDimension(0, 1000);
    hinter.prepare();
    for (auto _ : state) {
        layer.applyTransfer(hinter);
        hinter.autohint(true, true);
    }
    benchmark::DoNotOptimize(sink.hints);
}
BENCHMARK(BM_AutohintAdobe)->Unit(benchmark::kMillisecond);

} // namespace
