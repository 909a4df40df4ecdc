// Building the glyph index of a font of 65,535 glyphs, and the lookups and
// sorts that go through it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"

namespace {

constexpr int kGlyphs = 65535;

sx::Ref<sx::Font> bigFont()
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    char name[16];
    for (int i = 0; i < kGlyphs; ++i) {
        std::snprintf(name, sizeof name, "g%05d", (i * 7919) % kGlyphs);
        sx::Glyph* g = new sx::Glyph(name);
        g->unicodes.push_back(0x10000 + i);
        font->appendGlyph(g);
    }
    return font;
}

std::vector<std::string> bigFontNames()
{
    std::vector<std::string> names;
    names.reserve(kGlyphs);
    char name[16];
    for (int i = 0; i < kGlyphs; ++i) {
        std::snprintf(name, sizeof name, "g%05d", (i * 7919) % kGlyphs);
        names.emplace_back(name);
    }
    return names;
}

// The yardstick for the cases below: a hash map of the same 65,535 names,
// built from scratch.
void BM_UnorderedMapBaseline(benchmark::State& state)
{
    const std::vector<std::string> names = bigFontNames();
    for (auto _ : state) {
        std::unordered_map<std::string, int> map;
        for (int i = 0; i < kGlyphs; ++i)
            map[names[static_cast<size_t>(i)]] = i;
        benchmark::DoNotOptimize(map.find("g00042"));
    }
}
BENCHMARK(BM_UnorderedMapBaseline)->Unit(benchmark::kMillisecond);

void BM_RebuildIndex(benchmark::State& state)
{
    sx::Ref<sx::Font> font = bigFont();
    for (auto _ : state) {
        font->invalidateGlyphIndex();
        benchmark::DoNotOptimize(font->glyphByName("g00042"));
    }
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// Adding glyphs one by one to a font whose index is valid: no rebuild and
// no scan of the list per glyph.
void BM_AddGlyphsWithValidIndex(benchmark::State& state)
{
    std::vector<std::string> names(kGlyphs);  // made once, as for the baseline
    for (int i = 0; i < kGlyphs; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "g%05d", i);
        names[static_cast<size_t>(i)] = name;
    }
    for (auto _ : state) {
        sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
        font->rebuildGlyphIndex();
        for (const std::string& name : names)
            font->addGlyph(new sx::Glyph(name));
        benchmark::DoNotOptimize(font->glyphByName("g00042"));
        state.PauseTiming();  // releasing the font is not part of the case
        font.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddGlyphsWithValidIndex)->Unit(benchmark::kMillisecond);

void BM_SortOrderByName(benchmark::State& state)
{
    sx::Ref<sx::Font> font = bigFont();
    for (auto _ : state)
        font->sortOrder(sx::SortByName);
}
BENCHMARK(BM_SortOrderByName)->Unit(benchmark::kMillisecond);

void BM_FixOrdering(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sx::Ref<sx::Font> font = bigFont();
        sx::Glyph* first = font->glyphAt(0);
        font->removeGlyph(first, false);  // room below the 65,535 limit
        first->release();
        state.ResumeTiming();
        font->fixOrdering(1000, true, sx::SortByUnicode);
        state.PauseTiming();  // releasing the font is not part of the case
        font.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FixOrdering)->Unit(benchmark::kMillisecond);

} // namespace
