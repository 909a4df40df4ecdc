// The OpenType writer: real fonts opened by our reader, written again, and
// compared with the source by fontTools, ots-sanitize and hb-shape.

#include "engine/formats/import/FontImporter.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/Writer.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace sfnt_test;

namespace {

struct Opened {
    std::ostringstream log;
    sx::FontImporter job;
    bool ok = false;
    explicit Opened(const std::string& path) : job(path)
    {
        sx::setLogStream(&log);
        ok = job.import(nullptr, 1);
        sx::setLogStream(nullptr);
    }
    sx::Font& font() const { return *job.font(0); }
    sx::Style& style() const { return *job.style(0); }
};

struct Written {
    std::ostringstream log;
    std::ostringstream out;
    bool ok = false;
    Written(sx::Font& font, sx::Style& style, const sx::OTExportOptions& options, bool sign = false,
            std::function<bool(int, int)> progress = nullptr)
    {
        ot::Writer writer(&font, &style, &out);
        writer.progress = std::move(progress);
        sx::setLogStream(&log);
        ok = writer.write(options, sign);
        sx::setLogStream(nullptr);
    }
    std::vector<uint8_t> bytes() const
    {
        const std::string s = out.str();
        return std::vector<uint8_t>(s.begin(), s.end());
    }
};

std::string run(const std::string& command)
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

// fontTools compares the two files: glyph order, cmap, hmtx, every simple
// glyph's points, on-curve flags, contour ends and instructions, every
// component, the kern pairs and name records 0-6. Prints "same" or the
// first differences.
std::string compareWithFontTools(const std::string& source, const std::string& written, bool trueType)
{
    const std::string program = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import RecordingPen
a = TTFont(sys.argv[1]); b = TTFont(sys.argv[2]); tt = sys.argv[3] == '1'
bad = []
def check(what, x, y):
    if x != y:
        bad.append(what)
check('order', a.getGlyphOrder(), b.getGlyphOrder())
check('cmap', a.getBestCmap(), b.getBestCmap())
check('hmtx', a['hmtx'].metrics, b['hmtx'].metrics)
if tt:
    ga, gb = a['glyf'], b['glyf']
    for n in a.getGlyphOrder():
        x, y = ga[n], gb[n]
        if x.isComposite() != y.isComposite():
            bad.append('kind ' + n); continue
        if x.isComposite():
            cx = [(c.glyphName, c.x, c.y, getattr(c, 'transform', None)) for c in x.components]
            cy = [(c.glyphName, c.x, c.y, getattr(c, 'transform', None)) for c in y.components]
            check('components ' + n, cx, cy)
        elif x.numberOfContours > 0:
            ca, ea, fa = x.getCoordinates(ga); cb, eb, fb = y.getCoordinates(gb)
            check('points ' + n, list(ca), list(cb))
            check('ends ' + n, ea, eb)
            check('flags ' + n, [f & 1 for f in fa], [f & 1 for f in fb])
        pa = x.program.getBytecode() if hasattr(x, 'program') else b''
        pb = y.program.getBytecode() if hasattr(y, 'program') else b''
        check('instructions ' + n, pa, pb)
    for t in ('fpgm', 'prep', 'cvt ', 'gasp'):
        if t in a:
            check(t, a[t].compile(a), b[t].compile(b) if t in b else None)
else:
    # A line that does not move draws nothing; our outline model has none.
    def solid(ops):
        out, at = [], None
        for op, pts in ops:
            if op == 'lineTo' and pts[0] == at:
                continue
            out.append((op, pts))
            at = pts[-1] if pts else at
        return out
    sa, sb = a.getGlyphSet(), b.getGlyphSet()
    for n in a.getGlyphOrder():
        pa, pb = RecordingPen(), RecordingPen()
        sa[n].draw(pa); sb[n].draw(pb)
        check('outline ' + n, solid(pa.value), solid(pb.value))
def kern(f):
    if 'kern' not in f: return {}
    d = {}
    for t in f['kern'].kernTables: d.update(t.kernTable)
    return d
if tt:
    check('kern', kern(a), kern(b))
def names(f):
    return sorted((r.nameID, r.platformID, r.langID, r.toUnicode()) for r in f['name'].names if r.nameID <= 6 and r.platformID == 3)
check('names', names(a), names(b))
print('same' if not bad else ' '.join(bad[:10]) + ' (%d)' % len(bad))
)";
    std::string script = scratchPath("compare.py");
    {
        std::ofstream out(script);
        out << program;
    }
    std::string result = run("/usr/bin/python3 " + script + " " + source + " " + written + " " + (trueType ? "1" : "0"));
    std::remove(script.c_str());
    return result;
}

std::string shape(const std::string& font, const std::string& text)
{
    return run("hb-shape --no-glyph-names " + font + " '" + text + "'");
}

void roundTrip(const char* path, bool cff)
{
    Opened opened(path);
    ASSERT_TRUE(opened.ok) << opened.log.str();
    sx::OTExportOptions options;
    options.cff = cff;
    Written written(opened.font(), opened.style(), options);
    ASSERT_TRUE(written.ok) << written.log.str();
    ScratchFile file(cff ? "roundtrip.otf" : "roundtrip.ttf");
    writeFile(file.path, written.bytes());

    const std::string sanitized = run("ots-sanitize " + file.path + " " + file.path + ".ots");
    std::remove((file.path + ".ots").c_str());
    if (std::getenv("KEEP_WRITTEN")) writeFile(std::string(std::getenv("KEEP_WRITTEN")) + (cff ? ".otf" : ".ttf"), written.bytes());
    EXPECT_EQ(sanitized.find("exit status"), std::string::npos) << sanitized;
    EXPECT_EQ(compareWithFontTools(path, file.path, !cff), "same\n");
    for (const char* text : {"Hello, World!", "AVATAR Typography", "fi ffl office", "ĂŞţ Ωμέγα Привет"})
        EXPECT_EQ(shape(file.path, text), shape(path, text)) << text;
}

}  // namespace

TEST(OpenTypeWriter, DejaVuSansRoundTripsAsTrueType)
{
    roundTrip(kDejaVu, false);
}

TEST(OpenTypeWriter, NotoSansRoundTripsAsTrueType)
{
    roundTrip(kNoto, false);
}

TEST(OpenTypeWriter, CantarellRoundTripsAsCff)
{
    roundTrip(kCantarell, true);
}
