// Writing a big font: Braxel opens the face into an engine font and writes
// it again (the CJK face as .otf with CFF outlines, Noto Sans as .ttf).
// The reference is OpenFontBench's freeTypeLoad runs over the same faces
// (FreeType loading every glyph outline unscaled and unhinted), which the
// same program holds; run both by hand:
//   build/bench/bench_engine --benchmark_filter='Write|freeTypeLoad'
// The CJK collection comes from Debian's fonts-noto-cjk (not needed by CI).
// VmHWM, the process's peak resident memory, is reported after each run.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/opentype/Writer.h"

#include "FontBenchCommon.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using fontbench::kCjk;
using fontbench::kNotoSans;
using fontbench::peakMiB;

void braxelOpenWrite(benchmark::State& state, const char* path, bool cff)
{
    if (access(path, R_OK) != 0) {
        state.SkipWithError("font not installed");
        return;
    }
    std::ostringstream log;
    sx::setLogStream(&log);
    size_t written = 0;
    sx::OTExportOptions options;
    options.cff = cff;
    for (auto _ : state) {
        sx::FontImporter job(path);
        job.faceIndex = 0;
        job.import(nullptr, 1);
        if (!job.size()) {
            state.SkipWithError("the font cannot be opened");
            break;
        }
        ot::Writer writer(job.font(0), job.style(0), nullptr);
        if (!writer.write(options, false)) {
            state.SkipWithError("the font cannot be written");
            break;
        }
        written = writer.bytes().size();
        benchmark::DoNotOptimize(written);
    }
    sx::setLogStream(nullptr);
    state.counters["bytes"] = double(written);
    state.counters["VmHWM_MiB"] = peakMiB();
}

}  // namespace

BENCHMARK_CAPTURE(braxelOpenWrite, NotoSansCJK_otf, kCjk, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(braxelOpenWrite, NotoSans_ttf, kNotoSans, false)->Unit(benchmark::kMillisecond);
