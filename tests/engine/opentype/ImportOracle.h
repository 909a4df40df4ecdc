#pragma once

// fontTools' view of a font, for the reader tests: glyph order, advances,
// the best cmap and every glyph's outline points, printed by a small
// script and parsed here.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FontFixtures.h"

namespace sfnt_test {

struct OracleGlyph {
    std::string name;
    int advance = 0;
    // Outline points in drawing order, "x,y" (with ",1"/",0" for on/off in
    // TrueType glyphs); closing points equal to the start are left out.
    std::vector<std::string> points;
    // Components: "base a b c d dx dy".
    std::vector<std::string> components;
};

struct OracleFont {
    std::vector<OracleGlyph> glyphs;
    std::map<uint32_t, std::string> cmap;
    size_t kernPairs = 0;
};

// Reads the face `index` of a font file (any format fontTools opens).
inline OracleFont oracleFont(const std::string& path, int index = 0)
{
    const std::string program = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import RecordingPen
f = TTFont(sys.argv[1], fontNumber=int(sys.argv[2]))
order = f.getGlyphOrder()
hmtx = f['hmtx']
out = []
glyf = f['glyf'] if 'glyf' in f else None
gs = f.getGlyphSet()
for n in order:
    out.append('g %s %d' % (n, hmtx[n][0]))
    if glyf is not None:
        g = glyf[n]
        if g.isComposite():
            for c in g.components:
                t = getattr(c, 'transform', [[1, 0], [0, 1]])
                out.append('c %s %g %g %g %g %d %d' % (c.glyphName, t[0][0], t[0][1], t[1][0], t[1][1], c.x, c.y))
        elif g.numberOfContours > 0:
            coords, ends, flags = g.getCoordinates(glyf)
            out.append('p ' + ' '.join('%d,%d,%d' % (x, y, fl & 1) for (x, y), fl in zip(coords, flags)))
    else:
        pen = RecordingPen()
        gs[n].draw(pen)
        pts = []
        start = None
        for op, args in pen.value:
            if op == 'moveTo':
                start = args[0]
                pts.append(args[0])
            elif op in ('lineTo', 'curveTo', 'qCurveTo'):
                for i, a in enumerate(args):
                    if op == 'lineTo' and a == start:
                        continue
                    if op == 'curveTo' and i == 2 and a == start:
                        continue
                    pts.append(a)
        out.append('p ' + ' '.join('%g,%g' % (x, y) for x, y in pts))
for code, n in sorted(f.getBestCmap().items()):
    out.append('u %d %s' % (code, n))
if 'kern' in f:
    out.append('k %d' % sum(len(t.kernTable) for t in f['kern'].kernTables if hasattr(t, 'kernTable')))
print('\n'.join(out))
)";
    const std::string script = scratchPath("oracle_font.py");
    {
        std::ofstream s(script);
        s << program;
    }
    std::string text;
    if (FILE* p = popen(("/usr/bin/python3 " + script + " '" + path + "' " + std::to_string(index)).c_str(), "r")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            text.append(buffer, n);
        pclose(p);
    }
    std::remove(script.c_str());

    OracleFont font;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "g") {
            OracleGlyph g;
            fields >> g.name >> g.advance;
            font.glyphs.push_back(g);
        } else if (kind == "p" && !font.glyphs.empty()) {
            std::string point;
            while (fields >> point)
                font.glyphs.back().points.push_back(point);
        } else if (kind == "c" && !font.glyphs.empty()) {
            font.glyphs.back().components.push_back(line.substr(2));
        } else if (kind == "u") {
            uint32_t code = 0;
            std::string name;
            fields >> code >> name;
            font.cmap[code] = name;
        } else if (kind == "k") {
            fields >> font.kernPairs;
        }
    }
    return font;
}

}  // namespace sfnt_test
