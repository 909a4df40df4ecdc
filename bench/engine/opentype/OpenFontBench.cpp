// Opening a big font: Braxel reads the face into an engine font with every
// outline decoded; FreeType, the reference, loads every glyph outline of
// the same face unscaled and unhinted. Run by hand:
//   build/bench/bench_engine --benchmark_filter=NotoSans
// The CJK collection comes from Debian's fonts-noto-cjk (not needed by CI).
// VmHWM, the process's peak resident memory, is reported after each run.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"

#include "FontBenchCommon.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using fontbench::freeTypeLoad;
using fontbench::kCjk;
using fontbench::kNotoSans;
using fontbench::peakMiB;

void braxelOpen(benchmark::State& state, const char* path)
{
    if (access(path, R_OK) != 0) {
        state.SkipWithError("font not installed");
        return;
    }
    std::ostringstream log;
    sx::setLogStream(&log);
    int glyphs = 0;
    for (auto _ : state) {
        sx::FontImporter job(path);
        job.faceIndex = 0;
        job.import(nullptr, 1);
        glyphs = job.size() ? job.font(0)->glyphCount() : 0;
        benchmark::DoNotOptimize(glyphs);
    }
    sx::setLogStream(nullptr);
    state.counters["glyphs"] = glyphs;
    state.counters["VmHWM_MiB"] = peakMiB();
}

}  // namespace

BENCHMARK_CAPTURE(braxelOpen, NotoSansCJK, kCjk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(freeTypeLoad, NotoSansCJK, kCjk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(braxelOpen, NotoSans, kNotoSans)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(freeTypeLoad, NotoSans, kNotoSans)->Unit(benchmark::kMillisecond);
