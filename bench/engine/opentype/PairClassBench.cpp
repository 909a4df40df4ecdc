// Deriving pair classes from a large flattened kerning. Run by hand:
//   build/bench/bench_engine --benchmark_filter=PairClass

#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/layout/PairClassBuilder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// `classes` first and second classes of two glyphs each, with every class
// pair kerned, so the glyph pairs number 4 * classes^2.
otl::LpPairFormat1Impl kerning(uint32_t classes)
{
    otl::LpPairFormat1Impl data;
    const uint32_t secondBase = 2 * classes;
    for (uint32_t c1 = 0; c1 < classes; ++c1)
        for (uint32_t c2 = 0; c2 < classes; ++c2) {
            otl::GPosSpecificPair p;
            p.first.xAdvance = int16_t(-1 - int((c1 * 7 + c2 * 13) % 97));
            for (uint32_t a = 0; a < 2; ++a)
                for (uint32_t b = 0; b < 2; ++b) {
                    p.glyph1 = 2 * c1 + a;
                    p.glyph2 = secondBase + 2 * c2 + b;
                    data.pairs.push_back(p);
                }
        }
    return data;
}

void pairClasses(benchmark::State& state)
{
    const otl::LpPairFormat1Impl from = kerning(uint32_t(state.range(0)));
    for (auto _ : state) {
        otl::LpPairFormat2Impl to(nullptr);
        otl::PairClassBuilder::buildClasses(from, to);
        benchmark::DoNotOptimize(to.pairs.size());
    }
    state.counters["pairs"] = double(from.pairs.size());
}

// Every glyph kerned differently: `firsts` x `seconds` pairs whose values
// put each glyph in a class of its own.
void pairClassesUnshared(benchmark::State& state)
{
    const uint32_t firsts = uint32_t(state.range(0)), seconds = uint32_t(state.range(1));
    otl::LpPairFormat1Impl from;
    for (uint32_t a = 0; a < firsts; ++a)
        for (uint32_t b = 0; b < seconds; ++b) {
            otl::GPosSpecificPair p;
            p.glyph1 = a;
            p.glyph2 = firsts + b;
            p.first.xAdvance = int16_t(-1 - int((a * 2654435761u + b * 40503u) % 1009));
            from.pairs.push_back(p);
        }
    for (auto _ : state) {
        otl::LpPairFormat2Impl to(nullptr);
        otl::PairClassBuilder::buildClasses(from, to);
        benchmark::DoNotOptimize(to.pairs.size());
    }
    state.counters["pairs"] = double(from.pairs.size());
}

} // namespace

BENCHMARK(pairClassesUnshared)->Args({20, 2000})->Args({2000, 20})->Args({200, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(pairClasses)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

namespace {

// Class pairs of `classes` first and second classes (two named glyphs each,
// one class pair per class) made into kerning groups and group pairs.
void pairClassesToKerning(benchmark::State& state)
{
    const uint32_t classes = uint32_t(state.range(0));
    otl::LpPair pairs(nullptr, 2);
    for (uint32_t c = 0; c < classes; ++c)
        for (uint32_t k = 0; k < 2; ++k) {
            const std::string n = std::to_string(c) + "_" + std::to_string(k);
            pairs.format2->classDef1.addGlyph(otl::GlyphNameTable::idOf("benchL" + n), uint16_t(c + 1));
            pairs.format2->classDef2.addGlyph(otl::GlyphNameTable::idOf("benchR" + n), uint16_t(c + 1));
        }
    for (uint32_t c = 0; c < classes; ++c) {
        otl::GPosClassPair p;
        p.class1 = uint16_t(c + 1);
        p.class2 = uint16_t(classes - c);
        p.first.xAdvance = -10;
        pairs.format2->pairs.push_back(p);
    }
    for (auto _ : state) {
        sx::Kerning kerning;
        pairs.applyToKerning({&kerning}, 1, {});
        benchmark::DoNotOptimize(kerning.groups().isEmpty());
    }
}

} // namespace

BENCHMARK(pairClassesToKerning)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
