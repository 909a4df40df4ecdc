#include "engine/model/FontTestGlyphs.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tCff.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tMaxp.h"

#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace sfnt_test;

namespace {

struct CffWriter {
    sx::Font font;
    ot::FontFile file;
    ot::tCff* cff = nullptr;

    explicit CffWriter(bool head = true, bool maxp = true)
    {
        if (head)
            file.addTable(std::make_unique<ot::tHead>(&file));
        if (maxp)
            file.addTable(std::make_unique<ot::tMaxp>(&file));
        cff = static_cast<ot::tCff*>(&file.addTable(std::make_unique<ot::tCff>(&file)));
        cff->postScriptName = "Test-Regular";
        cff->names.ffn = "Test Regular";
        cff->familyName = "Test";
    }
    void stage(sx::Glyph* g)
    {
        g->retain();
        cff->glyphs.push_back(g);
    }
    std::vector<uint8_t> write()
    {
        cff->update();
        return cff->bytes();
    }
};

// fontTools' view of a CFF table: glyph order, then the Top and Private
// DICT entries it decodes, one "key value" per line, sorted.
std::string fontToolsView(const std::vector<uint8_t>& bytes)
{
    ScratchFile table("cff.bin");
    writeFile(table.path, bytes);
    return runFontTools(
        "import io\n"
        "from fontTools.cffLib import CFFFontSet\n"
        "c = CFFFontSet(); c.decompile(io.BytesIO(open('" + table.path + "', 'rb').read()), None)\n"
        "top = c.topDictIndex[0]\n"
        "print(' '.join(top.charset[:6]), len(top.charset))\n"
        "for k in sorted(top.rawDict): print('top', k, top.rawDict[k])\n"
        "p = top.FDArray[0].Private if hasattr(top, 'FDArray') else top.Private\n"
        "for k in sorted(p.rawDict): print('private', k, p.rawDict[k])\n");
}

}  // namespace

TEST(CffTableWrite, FontToolsReadsTheDirectRoute)
{
    CffWriter w;
    w.stage(sxtest::addGlyph(w.font, "A", 600, {sxtest::rect(50, 0, 550, 700)}));
    w.stage(sxtest::addGlyph(w.font, "alpha.sc", 500, {sxtest::rect(10, -20, 400, 480)}));
    w.stage(sxtest::addGlyph(w.font, "B", 500, {}));
    w.cff->hinting.t1zones = {sx::Zone(0, 15, false), sx::Zone(700, 12, true)};
    w.cff->hinting.t1stemsV = {sx::Stem(80), sx::Stem(60)};
    w.cff->italicAngle = -12.5;
    const std::vector<uint8_t> bytes = w.write();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{1, 0, 4, 1}));
    const std::string view = fontToolsView(bytes);
    EXPECT_NE(view.find(".notdef A alpha.sc B 4\n"), std::string::npos) << view;
    EXPECT_NE(view.find("top FontBBox [10, -20, 550, 700]"), std::string::npos) << view;
    EXPECT_NE(view.find("top ItalicAngle -12.5"), std::string::npos) << view;
    EXPECT_NE(view.find("private BlueValues [-15, 0, 700, 712]"), std::string::npos) << view;
    EXPECT_NE(view.find("private StdVW 60"), std::string::npos) << view;
    EXPECT_NE(view.find("private StemSnapV [60, 80]"), std::string::npos) << view;
    EXPECT_NE(view.find("private Subrs"), std::string::npos) << view;
    for (const char* absent : {"BlueScale", "BlueShift", "BlueFuzz", "UnderlinePosition", "UnderlineThickness",
                               "FontMatrix", "StdHW"})
        EXPECT_EQ(view.find(absent), std::string::npos) << absent;
    // .notdef was made with half an em of width, the widths chosen cheaply.
    EXPECT_EQ(w.cff->glyphs[0]->name, ".notdef");
    EXPECT_EQ(w.cff->glyphs[0]->width, 500);
    EXPECT_EQ(static_cast<ot::tMaxp*>(w.file.table(ot::tags::maxp))->numGlyphs, 4);
    EXPECT_EQ(static_cast<ot::tHead*>(w.file.table(ot::tags::head))->xMax, 550);

    // Our reader agrees on names, widths and outlines' presence.
    ot::tCff back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.glyphs.size(), 4u);
    EXPECT_EQ(back.glyphs[1]->name, "A");
    EXPECT_EQ(back.glyphs[1]->width, 600);
    EXPECT_EQ(back.glyphs[2]->name, "alpha.sc");
    EXPECT_EQ(back.glyphs[3]->width, 500);
    EXPECT_EQ(back.italicAngle, -12.5);
    EXPECT_EQ(back.failedGlyphs, 0);
}

TEST(CffTableWrite, EqualWidthsAndCharsetFormats)
{
    CffWriter w;
    for (const char* name : {".notdef", "n391", "n392", "n393"})
        w.stage(sxtest::addGlyph(w.font, name, 500, {}));
    const std::vector<uint8_t> bytes = w.write();
    EXPECT_EQ(w.cff->defaultWidthX(), 500);
    EXPECT_EQ(w.cff->nominalWidthX(), 0);
    const std::string view = fontToolsView(bytes);
    EXPECT_NE(view.find("private defaultWidthX 500"), std::string::npos) << view;
    EXPECT_EQ(view.find("nominalWidthX"), std::string::npos) << view;
    // SIDs 391..393 in one range: format 1 (4 bytes) beats format 0 (7).
    ot::tCff back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.glyphs.size(), 4u);
    EXPECT_EQ(back.glyphs[3]->name, "n393");
    const std::string pattern{char(1), char(1), char(0x87), char(2)};
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(pattern), std::string::npos);
}

TEST(CffTableWrite, ManyGlyphsAreCidKeyed)
{
    CffWriter w;
    for (int i = 0; i < 10001; ++i)
        w.stage(sxtest::addGlyph(w.font, i ? "g" + std::to_string(i) : ".notdef", 500 + i % 3, {}));
    const std::vector<uint8_t> bytes = w.write();
    EXPECT_TRUE(w.cff->cidKeyed);
    const std::string view = fontToolsView(bytes);
    EXPECT_NE(view.find("top ROS ('Adobe', 'GB1', 5)"), std::string::npos) << view.substr(0, 400);
    EXPECT_NE(view.find("top CIDCount 10001"), std::string::npos);
    EXPECT_NE(view.find(".notdef cid00001 cid00002"), std::string::npos) << view.substr(0, 200);
    ot::tCff back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.glyphs.size(), 10001u);
    EXPECT_TRUE(back.cidKeyed);
    EXPECT_EQ(back.glyphs[10000]->name, "cid10000");
    EXPECT_EQ(back.glyphs[10000]->width, 501);
}

TEST(CffTableWrite, MissingTablesGiveTheirCodes)
{
    CffWriter noMaxp(true, false);
    try {
        noMaxp.write();
        ADD_FAILURE();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), 12);
    }
    CffWriter noHead(false, true);
    try {
        noHead.write();
        ADD_FAILURE();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), 10);
    }
}

TEST(CffTableWrite, BuilderRouteGetsTheType1ProgramAndItsFlags)
{
    struct Call {
        std::string program;
        uint32_t flags = 0;
    };
    auto run = [](CffWriter& w, std::vector<uint8_t> answer, Call& call) {
        ot::setCffBuilder([&call, answer](const std::vector<uint8_t>& type1, uint32_t flags) {
            call.program.assign(type1.begin(), type1.end());
            call.flags = flags;
            return answer;
        });
        std::vector<uint8_t> bytes = w.write();
        ot::setCffBuilder(nullptr);
        return bytes;
    };

    CffWriter simple;
    simple.stage(sxtest::addGlyph(simple.font, "A", 600, {sxtest::rect(50, 0, 550, 700)}));
    Call call;
    EXPECT_EQ(run(simple, {1, 2, 3}, call), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(simple.cff->writtenByBuilder());
    EXPECT_EQ(call.flags, ot::tCff::kBuilderSubroutinize);
    // A plain-text Type 1 program of the staged font.
    EXPECT_EQ(call.program.rfind("%!PS-AdobeFont-1.0: Test-Regular ", 0), 0u);
    EXPECT_NE(call.program.find("/FontBBox {50 0 550 700} readonly def"), std::string::npos);
    EXPECT_EQ(static_cast<ot::tHead*>(simple.file.table(ot::tags::head))->yMax, 700);

    // Without subroutinizing, or with a glyph of 50 contours, the plain flags.
    CffWriter plain;
    sx::OTExportOptions options;
    options.subrize = false;
    plain.file.exportOptions = &options;
    plain.stage(sxtest::addGlyph(plain.font, "A", 600, {sxtest::rect(50, 0, 550, 700)}));
    run(plain, {1}, call);
    EXPECT_EQ(call.flags, ot::tCff::kBuilderPlain);
    CffWriter dense;
    sx::Glyph* dots = sxtest::addGlyph(dense.font, "dots", 600, {});
    for (int i = 0; i < 50; ++i)
        dots->activeLayer()->addContour(sxtest::rect(i * 10, 0, i * 10 + 5, 5));
    dense.stage(dots);
    run(dense, {1}, call);
    EXPECT_EQ(call.flags, ot::tCff::kBuilderPlain);

    // An empty result leaves the table to the direct route, fully prepared.
    CffWriter failing;
    failing.stage(sxtest::addGlyph(failing.font, "A", 600, {sxtest::rect(50, 0, 550, 700)}));
    const std::vector<uint8_t> direct = run(failing, {}, call);
    EXPECT_FALSE(failing.cff->writtenByBuilder());
    EXPECT_NE(fontToolsView(direct).find(".notdef A 2\n"), std::string::npos);
    // With no builder registered it is never asked.
    CffWriter alone;
    alone.stage(sxtest::addGlyph(alone.font, "A", 600, {}));
    alone.write();
    EXPECT_EQ(alone.cff->builderFlags(), 0u);
}

TEST(CffTableWrite, BigFontsShowTheirPreparation)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    CffWriter w;
    for (int i = 0; i < 10001; ++i)
        w.stage(sxtest::addGlyph(w.font, i ? "g" + std::to_string(i) : ".notdef", 500, {}));
    w.write();
    sx::setLogStream(nullptr);
    EXPECT_EQ(log.str(), "Preparing glyphs  : -----------\n");

    std::ostringstream quiet;
    sx::setLogStream(&quiet);
    CffWriter small;
    small.stage(sxtest::addGlyph(small.font, "A", 500, {}));
    small.write();
    sx::setLogStream(nullptr);
    EXPECT_EQ(quiet.str(), "");
}
