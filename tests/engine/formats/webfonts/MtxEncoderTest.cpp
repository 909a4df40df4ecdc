// The MicroType Express encoder against libeot's decoder: LZCOMP blocks
// unpacked by libeot's own LZCOMP routine, and whole compressed EOT files
// unwrapped by libeot (through our EOT reader) and compared with the input
// font table by table by fontTools.

#include "engine/formats/webfonts/EotEncoder.h"
#include "engine/formats/webfonts/EotReader.h"
#include "engine/formats/webfonts/MtxLzcomp.h"
#include "engine/opentype/Exception.h"
#include "../../opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// libeot's LZCOMP decoder. The library exports it without a header; these
// are its C entry points.
extern "C" {
void* MTX_mem_Create(void* (*)(size_t), void* (*)(void*, size_t), void (*)(void*));
void* MTX_LZCOMP_Create1(void* mem);
unsigned char* MTX_LZCOMP_UnPackMemory(void* lzcomp, void* data, long size, long* outSize, unsigned char version);
}

using namespace sfnt_test;

namespace {

// libeot offers no way to free what its LZCOMP routine allocates, so the
// leak checker is told to look away while it runs.
std::vector<uint8_t> unpackWithLibeot(const std::vector<uint8_t>& packed)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler libeotKeepsItsMemory;
#endif
    void* mem = MTX_mem_Create(malloc, realloc, free);
    void* lzcomp = MTX_LZCOMP_Create1(mem);
    long size = 0;
    std::vector<uint8_t> copy = packed;
    unsigned char* out = MTX_LZCOMP_UnPackMemory(lzcomp, copy.data(), long(copy.size()), &size, 3);
    return out ? std::vector<uint8_t>(out, out + size) : std::vector<uint8_t>();
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// fontTools compares the decoded font with the original: every table other
// than 'glyf', 'loca' and 'head' byte for byte, 'head' but for its
// checkSumAdjustment, and each glyph by what it means: contours, points,
// on-curve flags and program of simple glyphs (whose bounds the format
// recomputes from the points), bounds, components and program of
// composites. Programs are compared as the values their leading push
// instructions push and the bytes after them, since the decoder writes the
// push instructions anew. libeot writes a composite's program without its
// length word, so composites are compared on their bytes with that in mind.
const char* const kCompareFonts = R"(
import sys, struct, logging
logging.disable(logging.CRITICAL)
from fontTools.ttLib import TTFont
a = TTFont(sys.argv[1]); b = TTFont(sys.argv[2])
problems = []
if sorted(a.reader.keys()) != sorted(b.reader.keys()):
    problems.append('table sets differ')
for tag in a.reader.keys():
    if tag in ('glyf', 'loca') or tag not in b.reader.keys():
        continue
    x, y = a.reader[tag], b.reader[tag]
    if tag == 'head':
        x, y = x[:8] + x[12:], y[:8] + y[12:]
    if x != y:
        problems.append('table ' + tag)
def split(p):
    p = bytes(p); values = []; at = 0
    while at < len(p):
        op = p[at]
        if op in (0x40, 0x41):
            if at + 1 >= len(p): break
            n, head, words = p[at + 1], 2, op == 0x41
        elif 0xB0 <= op <= 0xBF:
            n, head, words = (op & 7) + 1, 1, op >= 0xB8
        else:
            break
        size = head + n * (2 if words else 1)
        if at + size > len(p): break
        for i in range(n):
            q = at + head + i * (2 if words else 1)
            values.append(struct.unpack('>h', p[q:q + 2])[0] if words else p[q])
        at += size
    return values, p[at:]
def composite(data):
    at, flags = 10, 0x20
    while flags & 0x20:
        flags = struct.unpack('>H', data[at:at + 2])[0]
        at += 4 + (4 if flags & 1 else 2) + (2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0)
    program = b''
    if flags & 0x100:
        n = struct.unpack('>H', data[at:at + 2])[0]
        program = data[at + 2:at + 2 + n]
    return data[:at], program
ga, gb, la, lb = a['glyf'], b['glyf'], a['loca'], b['loca']
for i, name in enumerate(a.getGlyphOrder()):
    x, y = ga[name], gb[name]
    if x.numberOfContours == 0:
        if y.numberOfContours != 0: problems.append(name + ' not empty')
    elif x.numberOfContours < 0:
        parts, program = composite(a.reader['glyf'][la[i]:la[i + 1]])
        got = b.reader['glyf'][lb[i]:lb[i + 1]]
        rest = got[len(parts):]
        if program:
            values, code = split(program)
            got_values, got_code = split(rest)
            ok = (got[:len(parts)] == parts and got_values == values and got_code.startswith(code)
                  and not got_code[len(code):].strip(b'\0'))
        else:
            # an empty program is dropped with its flag
            ok = len(got) >= len(parts) and got[:len(parts) - 2] == parts[:len(parts) - 2] and not rest.strip(b'\0')
        if not ok: problems.append(name + ' composite')
    else:
        x.expand(ga); y.expand(gb)
        coords = list(x.coordinates)
        xs = [p[0] for p in coords]; ys = [p[1] for p in coords]
        if (list(x.endPtsOfContours) != list(y.endPtsOfContours) or coords != list(y.coordinates)
                or [f & 1 for f in x.flags] != [f & 1 for f in y.flags]
                or split(x.program.getBytecode()) != split(y.program.getBytecode())
                or (min(xs), min(ys), max(xs), max(ys)) != (y.xMin, y.yMin, y.xMax, y.yMax)):
            problems.append(name)
print('same' if not problems else ' '.join(problems[:20]))
)";

TEST(MtxLzcomp, LibeotUnpacksWhatItPacks)
{
    std::mt19937 random(29);
    std::vector<uint8_t> noise(70000);
    for (uint8_t& b : noise)
        b = uint8_t(random());
    std::vector<uint8_t> mixed = noise;
    mixed.insert(mixed.end(), noise.begin(), noise.begin() + 5000);  // a copy from far back
    mixed.insert(mixed.end(), 40000, 0);                             // a run
    mixed.insert(mixed.end(), noise.begin() + 100, noise.begin() + 700);
    const std::vector<uint8_t> font = readFile(kDejaVu);
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        double largestRatio;  // compressed size over input size at most
    } cases[] = {
        {"empty", {}, 100},
        {"one byte", {42}, 100},
        {"short text", std::vector<uint8_t>(std::begin("abcabcabcabcabd"), std::end("abcabcabcabcabd")), 2},
        {"zeros", std::vector<uint8_t>(100000, 0), 0.02},
        {"noise", noise, 1.01},
        {"copies and runs", mixed, 0.65},
        {"a font", font, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> packed = mtx::lzcompCompress(c.data.data(), c.data.size());
        EXPECT_LE(double(packed.size()), c.largestRatio * double(c.data.size()) + 4);
        EXPECT_TRUE(unpackWithLibeot(packed) == c.data);
    }
}

TEST(MtxLzcomp, RefusesABlockBeyondItsLengthField)
{
    std::vector<uint8_t> big(mtx::kMaxLzcompInput + 1);
    EXPECT_THROW(mtx::lzcompCompress(big.data(), big.size()), mtx::EncodeError);
}

TEST(MtxEncoder, CompressedEotUnwrapsToTheSameFont)
{
    const char* extra = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf";  // bounds the points do not give
    for (const char* path : {kDejaVu, kNoto, extra}) {
        const std::vector<uint8_t> sfnt = readFile(path);
        const size_t plainSize = eot::encode(sfnt, false).size();
        for (bool xorData : {false, true}) {
            SCOPED_TRACE(std::string(path) + (xorData ? " xor" : " plain"));
            const std::vector<uint8_t> eot = eot::encode(sfnt, xorData, true);
            EXPECT_EQ(le32(eot, 12), (xorData ? 0x10000000u : 0u) | 0x4u);
            EXPECT_EQ(le32(eot, 0), eot.size());
            EXPECT_LT(double(eot.size()), 0.6 * double(plainSize));

            const std::vector<uint8_t> decoded = eot::decode(eot.data(), eot.size());
            ScratchFile original("original.ttf"), unwrapped("unwrapped.ttf");
            writeFile(original.path, sfnt);
            writeFile(unwrapped.path, decoded);
            ScratchFile script("compare.py");
            writeFile(script.path, std::vector<uint8_t>(kCompareFonts, kCompareFonts + std::strlen(kCompareFonts)));
            EXPECT_EQ(commandOutput("/usr/bin/python3 " + script.path + " " + original.path + " " +
                                    unwrapped.path + " 2>/dev/null"),
                      "same\n");

            // Without the compression flag the data is no font.
            std::vector<uint8_t> unflagged = eot;
            unflagged[12] &= uint8_t(~0x4);
            try {
                EXPECT_FALSE(eot::decode(unflagged.data(), unflagged.size()) == decoded);
            } catch (const ot::Exception&) {
            }
        }
    }
}

TEST(MtxEncoder, GlyphsStoredWithoutContours)
{
    // 'space' stored as a bare header (no contours), once without a program
    // and once with one: the first becomes the format's empty glyph, the
    // second cannot be carried.
    for (const char* program : {"b''", "b'\\x00'"}) {
        SCOPED_TRACE(program);
        ScratchFile font("headeronly.ttf");
        runFontTools(std::string("from fontTools.ttLib import TTFont\n"
                                 "from fontTools.ttLib.tables._g_l_y_f import Glyph\n"
                                 "import struct\n"
                                 "f = TTFont('") + kNoto + "', recalcBBoxes=False)\n"
                                 "p = " + program + "\n"
                                 "f['glyf']['space'] = Glyph(struct.pack('>hhhhhH', 0, 0, 0, 0, 0, len(p)) + p)\n"
                                 "f.save('" + font.path + "')\n");
        const std::vector<uint8_t> sfnt = readFile(font.path);
        ASSERT_FALSE(sfnt.empty());
        if (std::strlen(program) > 3) {
            EXPECT_THROW(eot::encode(sfnt, false, true), mtx::EncodeError);
            continue;
        }
        const std::vector<uint8_t> eot = eot::encode(sfnt, false, true);
        ScratchFile unwrapped("headeronly-unwrapped.ttf");
        writeFile(unwrapped.path, eot::decode(eot.data(), eot.size()));
        EXPECT_EQ(runFontTools("from fontTools.ttLib import TTFont\n"
                               "f = TTFont('" + unwrapped.path + "')\n"
                               "print(f['glyf']['space'].numberOfContours, f['glyf']['A'].numberOfContours)\n"),
                  "0 2\n");
    }
}

TEST(MtxEncoder, FontsItCannotCarryAreRefused)
{
    // No 'glyf': a CFF font; and a damaged 'loca'.
    std::vector<uint8_t> badLoca = readFile(kNoto);
    const auto loca = tableSpan(badLoca, "loca");
    put32(badLoca, loca.first + 4, 0x7FFFFFF0);
    for (const std::vector<uint8_t>& font : {readFile(kCantarell), badLoca})
        EXPECT_THROW(eot::encode(font, false, true), mtx::EncodeError);
}

}  // namespace
