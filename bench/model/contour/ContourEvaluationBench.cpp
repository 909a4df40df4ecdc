// Evaluating a contour at many parameters, as hit tests and curvature combs
// do: the loaded segment is reused while consecutive parameters stay on it,
// and walking the segments of a long outline stays linear.

#include "model/contour/ContourSegments.h"
#include "model/contour/SegmentWalk.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A closed outline of `count` cubics around a circle.
bxContour cubicRing(int count)
{
    QList<bxNode> nodes;
    const double r = 1000;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count, b = 2 * M_PI * (i + 1) / count;
        const QPointF p(r * std::cos(a), r * std::sin(a));
        const QPointF q(r * std::cos(b), r * std::sin(b));
        nodes.append(bxNode::create(p, bxNode::On));
        nodes.append(bxNode::create(p + (q - p) / 3 + QPointF(1, 1), bxNode::Curve));
        nodes.append(bxNode::create(p + (q - p) * 2 / 3 + QPointF(1, 1), bxNode::Curve));
    }
    return bxContour::create(nodes, true);
}

void BM_CalculateAlongContour(benchmark::State& state)
{
    const int segments = int(state.range(0));
    const bxContour contour = cubicRing(segments);
    constexpr int perSegment = 64;
    for (auto _ : state) {
        double sum = 0;
        for (int k = 0; k < segments * perSegment; ++k)
            sum += calculate(contour, double(k) / perSegment).x();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * segments * perSegment);
}
BENCHMARK(BM_CalculateAlongContour)->Arg(16)->Arg(4096);

void BM_SegmentWalk(benchmark::State& state)
{
    const bxContour contour = cubicRing(int(state.range(0)));
    for (auto _ : state) {
        QList<CurveEx> out;
        collectSegments(contour.nodes(), true, 0, out);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SegmentWalk)->Arg(16)->Arg(4096);

} // namespace
