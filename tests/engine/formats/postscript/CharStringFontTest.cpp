// The interpreter against fontTools on a real CFF font: every glyph's
// outline points and advance width must agree.
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CharStringInterpreter.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/FontFixtures.h"

namespace {

struct CffFont {
    std::vector<uint8_t> file;
    ot::ByteReader cff;
    ot::CffIndex globalSubrs, localSubrs, charStrings;
    double defaultWidth = 0, nominalWidth = 0;
    uint32_t charStringsData = 0;  // CharStrings element data, from the CFF start
};

// The 'CFF ' table of a font file, or an empty reader.
ot::ByteReader cffTable(const std::vector<uint8_t>& file)
{
    ot::ByteReader font(file.data(), file.size());
    font.seek(4);
    uint16_t tables = font.u16();
    for (uint16_t i = 0; i < tables; ++i) {
        font.seek(12 + 16u * i);
        uint32_t tag = font.tag();
        font.u32();
        uint32_t offset = font.u32(), length = font.u32();
        if (std::string(reinterpret_cast<const char*>(&tag), 4) == "CFF ")
            return font.sub(offset, length);
    }
    return ot::ByteReader();
}

// Reads the INDEXes and DICT values a glyph run needs, through the coders.
bool load(CffFont& font, const char* path)
{
    font.file = sfnt_test::readFile(path);
    if (font.file.empty())
        return false;
    font.cff = cffTable(font.file);
    ot::ByteReader in = font.cff;
    in.seek(2);
    in.seek(in.u8());  // header size
    ot::CffIndex names, topDicts, strings;
    names.read(in, true);
    topDicts.read(in, true);
    strings.read(in, true);
    font.globalSubrs.read(in, true);

    ot::CharStringReader dict;
    dict.setToIndexElement(topDicts, 0);
    int32_t charStringsOffset = 0, privateSize = 0, privateOffset = 0;
    for (int op; (op = dict.nextDictToken()) >= 0;) {
        if (op == 17)
            charStringsOffset = dict.stack.intAt(0);
        if (op == 18) {
            privateSize = dict.stack.intAt(0);
            privateOffset = dict.stack.intAt(1);
        }
    }
    ot::ByteReader at = font.cff.from(uint32_t(charStringsOffset));
    font.charStrings.read(at, false);
    font.charStringsData = uint32_t(charStringsOffset) + font.charStrings.dataStart;

    dict.setProgram(font.cff.data() + privateOffset, size_t(privateSize));
    int32_t subrs = 0;
    for (int op; (op = dict.nextDictToken()) >= 0;) {
        if (op == 19)
            subrs = dict.stack.intAt(0);
        if (op == 20)
            font.defaultWidth = dict.stack.at(0);
        if (op == 21)
            font.nominalWidth = dict.stack.at(0);
    }
    if (subrs) {
        ot::ByteReader local = font.cff.from(uint32_t(privateOffset + subrs));
        font.localSubrs.read(local, true);
    }
    return font.charStrings.count() > 0;
}

}  // namespace

TEST(CharStringFontTest, OutlinesAndWidthsMatchFontTools)
{
    CffFont font;
    if (!load(font, sfnt_test::kCantarell))
        GTEST_SKIP() << "no CFF font at " << sfnt_test::kCantarell;

    std::string expected = sfnt_test::runFontTools(std::string(R"(
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import RecordingPen
font = TTFont(")") + sfnt_test::kCantarell + R"(")
glyphs = font.getGlyphSet()
for name in font.getGlyphOrder():
    pen = RecordingPen()
    glyphs[name].draw(pen)
    points = [p for op, args in pen.value for p in args]
    print(repr(float(glyphs[name].width)), len(points), " ".join("%r %r" % (float(x), float(y)) for x, y in points))
)");
    std::istringstream lines(expected);
    lines.imbue(std::locale::classic());
    uint32_t checked = 0;
    for (uint32_t i = 0; i < font.charStrings.count(); ++i) {
        double width = 0;
        size_t count = 0;
        ASSERT_TRUE(lines >> width >> count) << "fontTools gave no line for glyph " << i;
        std::vector<sx::Point> points(count);
        for (sx::Point& p : points)
            lines >> p.x >> p.y;

        sx::Glyph glyph("g");
        glyph.width = font.defaultWidth;
        ot::CharStringReader reader;
        const uint8_t* start = font.cff.data() + font.charStringsData + font.charStrings.offsets[i];
        reader.setProgram(start, font.charStrings.offsets[i + 1] - font.charStrings.offsets[i]);
        ot::CharStringInterpreter interpreter(&reader, &glyph, &font.globalSubrs, &font.localSubrs);
        interpreter.nominalWidth = font.nominalWidth;
        ASSERT_TRUE(interpreter.run()) << "glyph " << i;

        std::vector<sx::Point> ours;
        for (const sx::Shape& shape : interpreter.layer()->shapes)
            for (const sx::Contour& contour : shape.contours)
                for (const sx::Node& node : contour.nodes)
                    ours.push_back(node.point);
        EXPECT_EQ(glyph.width, width) << "glyph " << i;
        ASSERT_EQ(ours.size(), points.size()) << "glyph " << i;
        for (size_t k = 0; k < ours.size(); ++k) {
            EXPECT_NEAR(ours[k].x, points[k].x, 1e-6) << "glyph " << i << " point " << k;
            EXPECT_NEAR(ours[k].y, points[k].y, 1e-6) << "glyph " << i << " point " << k;
        }
        ++checked;
    }
    EXPECT_GT(checked, 1000u);
}
