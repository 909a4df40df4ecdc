#pragma once

// What the font-opening and font-writing benchmarks share: the Debian fonts
// they read, the peak-memory reading and the FreeType reference.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <string>
#include <unistd.h>

namespace fontbench {

// The CJK collection comes from Debian's fonts-noto-cjk (not needed by CI).
inline const char* const kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline const char* const kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// VmHWM, the process's peak resident memory, in MiB.
inline double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The reference: FreeType loads every glyph outline of the face unscaled
// and unhinted.
inline void freeTypeLoad(benchmark::State& state, const char* path)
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

} // namespace fontbench
