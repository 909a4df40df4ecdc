#pragma once

// Shared helpers of the sfnt tests: the real fonts they read, fontTools as
// the independent reader, and small in-memory fonts to damage.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/opentype/TableTags.h"

namespace sfnt_test {

inline const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kNoto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline const char* const kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file name of this test process's own: every test case runs as its own
// process and in parallel with the others, so shared names would collide.
inline std::string scratchPath(const std::string& name)
{
    return std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-" + name;
}

// A scratch file that is removed when the test is done with it.
struct ScratchFile {
    explicit ScratchFile(const std::string& name) : path(scratchPath(name)) {}
    ~ScratchFile() { std::remove(path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string path;
};

// Runs a Python 3 program with fontTools (the system interpreter, where the
// Debian package installs it) and returns its standard output.
inline std::string runFontTools(const std::string& program)
{
    std::string script = scratchPath("sfnt_oracle.py");
    {
        std::ofstream out(script);
        out << program;
    }
    std::string output;
    if (FILE* p = popen(("/usr/bin/python3 " + script).c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            output.append(buffer, n);
        pclose(p);
    }
    std::remove(script.c_str());
    return output;
}

// Runs a shell command and returns what it printed (both streams), with
// "exit status N" appended when it failed.
inline std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            output.append(buffer, n);
        const int status = pclose(p);
        if (status != 0)
            output += "\nexit status " + std::to_string(status);
    }
    return output;
}

inline uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

inline void put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    put16(b, at, uint16_t(v >> 16));
    put16(b, at + 2, uint16_t(v));
}

// Directory record i of a plain font: (tag, checksum, offset, length) at
// 12 + 16 i.
inline size_t recordAt(size_t i)
{
    return 12 + 16 * i;
}

// The index of the directory record with that tag, or -1.
inline int findRecord(const std::vector<uint8_t>& font, const char (&tag)[5])
{
    uint16_t count = uint16_t((font[4] << 8) | font[5]);
    for (int i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, font.begin() + recordAt(i)))
            return i;
    return -1;
}

}  // namespace sfnt_test

#include "engine/opentype/FontFile.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tMaxp.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tPost.h"

namespace sfnt_test {

// A small TrueType-flavoured font of three glyphs built through the table
// classes: head, maxp, hhea, hmtx, name, post 2.0 and cmap.
inline std::vector<uint8_t> tinyFont()
{
    ot::FontFile font;
    auto head = std::make_unique<ot::tHead>();
    head->unitsPerEm = 2048;
    font.addTable(std::move(head));
    auto maxp = std::make_unique<ot::tMaxp>();
    maxp->numGlyphs = 3;
    font.addTable(std::move(maxp));
    auto hmtx = std::make_unique<ot::tHmtx>();
    hmtx->advances = {500, 600, 600};
    hmtx->leftSideBearings = {10, 20, 30};
    auto hhea = std::make_unique<ot::tHhea>();
    hhea->numberOfHMetrics = hmtx->metricsCount();
    font.addTable(std::move(hhea));
    font.addTable(std::move(hmtx));
    auto name = std::make_unique<ot::tName>();
    name->addRecord({1, 3, 1, 0x409, "Tiny"});
    name->addRecord({2, 3, 1, 0x409, "Regular"});
    name->addRecord({4, 3, 1, 0x409, "Tiny Regular"});
    font.addTable(std::move(name));
    auto post = std::make_unique<ot::tPost>();
    post->version = ot::tPost::kVersion2;
    post->glyphNames = {".notdef", "A", "smiley"};
    font.addTable(std::move(post));
    auto cmap = std::make_unique<ot::tCmap>();
    cmap->setUnicodeMap({{0x41, 1}, {0x263A, 2}, {0x1F600, 2}});
    font.addTable(std::move(cmap));
    std::vector<uint8_t> bytes;
    font.writeToBytes(bytes);
    return bytes;
}

// The bytes of a table of a font, by its directory record.
inline std::pair<size_t, size_t> tableSpan(const std::vector<uint8_t>& font, const char (&tag)[5])
{
    int i = findRecord(font, tag);
    if (i < 0)
        return {0, 0};
    return {be32(font, recordAt(i) + 8), be32(font, recordAt(i) + 12)};
}

}  // namespace sfnt_test
