// Opening a big font: Braxel reads the face into an engine font with every
// outline decoded; FreeType, the reference, loads every glyph outline of
// the same face unscaled and unhinted. Run by hand:
//   build/bench/bench_engine --benchmark_filter=NotoSans
// The CJK collection comes from Debian's fonts-noto-cjk (not needed by CI).
// VmHWM, the process's peak resident memory, is reported after each run.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

const char* const kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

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

void freeTypeLoad(benchmark::State& state, const char* path)
{
    if (access(path, R_OK) != 0) {
        state.SkipWithError("font not installed");
        return;
    }
    FT_Library library;
    FT_Init_FreeType(&library);
    long glyphs = 0;
    for (auto _ : state) {
        FT_Face face;
        if (FT_New_Face(library, path, 0, &face) != 0) {
            state.SkipWithError("FreeType cannot open the font");
            break;
        }
        glyphs = face->num_glyphs;
        for (long gid = 0; gid < face->num_glyphs; ++gid) {
            FT_Load_Glyph(face, FT_UInt(gid), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            benchmark::DoNotOptimize(face->glyph->outline.n_points);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    state.counters["glyphs"] = double(glyphs);
    state.counters["VmHWM_MiB"] = peakMiB();
}

}  // namespace

BENCHMARK_CAPTURE(braxelOpen, NotoSansCJK, kCjk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(freeTypeLoad, NotoSansCJK, kCjk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(braxelOpen, NotoSans, kNotoSans)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(freeTypeLoad, NotoSans, kNotoSans)->Unit(benchmark::kMillisecond);
