// The glyph definition table: fontTools reads back what is written, the
// binary forms chosen, the feature text, and the moves between the table
// and the font's glyphs.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/FeaExportOptions.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/GDefTableData.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using namespace layouttest;

namespace {

const char* kGlyphs = ".notdef a b c f i f_i f_f_i acute grave";

std::string written(const GDefTableData& gdef, const GlyphIndexMap& map)
{
    std::stringstream out;
    ot::Stream stream(nullptr, &out);
    gdef.writeBinary(stream, map);
    return out.str();
}

void read(GDefTableData& gdef, const std::string& bytes, const GlyphIndexMap& map)
{
    std::istringstream in(bytes);
    ot::Stream stream(&in, nullptr);
    gdef.readBinary(stream, map);
}

// fontTools' view of a GDEF table: classes, attachment points, carets,
// mark classes and the version.
std::string describe(const std::string& bytes, const std::vector<std::string>& glyphs)
{
    sfnt_test::ScratchFile file("gdef.bin");
    std::ofstream(file.path, std::ios::binary) << bytes;
    std::string names;
    for (const std::string& g : glyphs)
        names += g + " ";
    return sfnt_test::runFontTools(
        "from fontTools.ttLib import TTFont, newTable\n"
        "f = TTFont(); f.setGlyphOrder('''" + names + "'''.split())\n"
        "t = newTable('GDEF'); t.decompile(open('" + file.path + "', 'rb').read(), f); t = t.table\n"
        "def cd(c): return sorted(c.classDefs.items()) if c else []\n"
        "att = {}\n"
        "if t.AttachList:\n"
        "    for g, p in zip(t.AttachList.Coverage.glyphs, t.AttachList.AttachPoint): att[g] = p.PointIndex\n"
        "car = {}\n"
        "if t.LigCaretList:\n"
        "    for g, l in zip(t.LigCaretList.Coverage.glyphs, t.LigCaretList.LigGlyph):\n"
        "        car[g] = [(c.Format, getattr(c, 'Coordinate', None), getattr(c, 'CaretValuePoint', None))"
        " for c in l.CaretValue]\n"
        "print(hex(t.Version), cd(t.GlyphClassDef), sorted(att.items()), sorted(car.items()),"
        " cd(t.MarkAttachClassDef), end='')\n");
}

sx::Glyph* add(sx::Font& font, const char* name)
{
    sx::Glyph* g = new sx::Glyph(name);
    font.appendGlyph(g);
    return g;
}

} // namespace

TEST(GDefTableData, TablesOfFeaLibReadAndWrittenBackSayTheSame)
{
    const std::string fea =
        "@M = [acute grave];\n"
        "table GDEF { GlyphClassDef [a b c], [f_i f_f_i], [acute grave], ;\n"
        "  Attach a 1 2; Attach c 3;\n"
        "  LigatureCaretByPos f_i 300; LigatureCaretByIndex f_f_i 12 14; } GDEF;\n"
        "lookup L { lookupflag MarkAttachmentType [acute]; sub a by b; } L;\n"
        "lookup F { lookupflag UseMarkFilteringSet [grave]; sub b by c; } F;\n"
        "feature liga { lookup L; lookup F; } liga;\n";
    const layout_oracle::Table original = layout_oracle::fromFea(kGlyphs, fea, "GDEF");
    const GlyphIndexMap map = layout_oracle::mapOf(original.glyphs);
    FeaBinData data;
    std::istringstream in(original.bytes);
    ot::Stream input(&in, nullptr);
    ASSERT_TRUE(data.readTable(input, kGDEF, map));
    EXPECT_EQ(data.gdef.minorVersion, 2);  // mark glyph sets: read past, not kept
    const std::string back = written(data.gdef, map);
    layout_oracle::keep("gdef", "GDEF", back, original.glyphs);
    const std::string before = describe(original.bytes, original.glyphs);
    const std::string after = describe(back, original.glyphs);
    ASSERT_EQ(before.substr(0, 10), "0x10002 [(");
    EXPECT_EQ(after.substr(0, 10), "0x10000 [(");
    EXPECT_EQ(after.substr(8), before.substr(8));

    // Reading again into the filled object gives the same, not twice as much.
    read(data.gdef, original.bytes, map);
    EXPECT_EQ(written(data.gdef, map), back);
}

TEST(GDefTableData, ListsAndCaretsTakeTheirBinaryForms)
{
    const GlyphIndexMap map = layout_oracle::mapOf({".notdef", "a", "b", "c", "f_i"});
    GDefTableData gdef;
    // An AttachList whose GlyphCount is 0 leaves no glyph.
    read(gdef, bytesOf({1, 0, 0, 12, 0, 0, 4, 0, 1, 1, 1}), map);
    EXPECT_TRUE(gdef.attachGlyphs.empty());
    EXPECT_TRUE(gdef.isEmpty());

    // Three attachment glyphs, two point lists: two entries; a glyph the
    // map does not know is left out, not written as glyph 0.
    gdef.attachGlyphs = ids({"b", "a", "c"});
    gdef.attachPoints = {{5}, {7, 8}};
    gdef.caretGlyphs = ids({"f_i", "unknown"});
    CaretValue plain, delta, point;
    plain.coordinate = 300;
    delta.coordinate = 400;
    delta.device.deltas = {{11, 1}};
    point.coordinate = 500;
    point.pointIndex = 7;
    point.device.deltas = {{12, -1}};
    gdef.carets = {{plain, delta, point}, {plain}};
    EXPECT_EQ(describe(written(gdef, map), {".notdef", "a", "b", "c", "f_i"}),
              "0x10000 [] [('a', [7, 8]), ('b', [5])] [('f_i', [(1, 300, None), (3, 400, None), "
              "(2, None, 7)])] []");
}

TEST(GDefTableData, FeatureText)
{
    GDefTableData gdef;
    EXPECT_TRUE([&] {
        std::ostringstream out;
        gdef.writeFea(nullptr, out);
        return out.str().empty();
    }());
    GlyphIdList bases;
    for (int i = 0; i < 12; ++i) {
        bases.push_back(gid("g" + std::to_string(i)));
        gdef.glyphClasses.addGlyph(bases.back(), 1);
    }
    gdef.glyphClasses.addGlyph(gid("acute"), 3);
    gdef.attachGlyphs = ids({"a"});
    gdef.attachPoints = {{1, 2}};
    gdef.caretGlyphs = ids({"f_i"});
    CaretValue p300, p600, i12;
    p300.coordinate = 300;
    p600.coordinate = 600;
    i12.pointIndex = 12;
    gdef.carets = {{p300, i12, p600}};
    sxOpt_OTExportFeaFile options;
    std::ostringstream out;
    gdef.writeFea(&options, out);
    EXPECT_EQ(out.str(),
              "\n#\n# GDEF table classes definitions\n#\n"
              "\n@BASE = [g0 g1 g2 g3 g4 g5 g6 g7 g8 g9 \n    g10 g11];\n"
              "\n@MARKS = [acute];\n"
              "\ntable GDEF {\n"
              "    GlyphClassDef @BASE, , @MARKS, ;\n"
              "\n    Attach a 1 2;\n"
              "\n    LigatureCaretByIndex f_i 12;\n    LigatureCaretByPos f_i 300 600;\n\n"
              "} GDEF;\n");
}

TEST(GDefTableData, MovesClassesCaretsAndMarkClassesBetweenTableAndGlyphs)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    sx::Glyph* a = add(*font, "a");
    sx::Glyph* fi = add(*font, "f_i");
    sx::Glyph* acute = add(*font, "acute");
    a->otInfo.glyphClass = 1;
    fi->otInfo.glyphClass = 2;
    acute->otInfo.glyphClass = 3;
    acute->otInfo.markClass = 2;
    sx::Caret caret;
    caret.value.coordinate = -40.7;
    caret.value.deviceTable = {11, 1};
    fi->carets = {caret};
    caret.value.coordinate = 249.5;
    caret.value.deviceTable.clear();
    fi->carets.push_back(caret);

    GDefTableData gdef;
    gdef.attachGlyphs = ids({"a"});
    gdef.attachPoints = {{3}};
    gdef.fillFromFont(*font);
    EXPECT_EQ(namesOf(gdef.glyphClasses.glyphsOf(2)), "f_i");
    EXPECT_EQ(namesOf(gdef.markClasses.glyphsOf(2)), "acute");
    ASSERT_EQ(gdef.carets.size(), 1u);
    EXPECT_EQ(gdef.carets[0][0].coordinate, -41);  // rounded, not cut
    EXPECT_EQ(gdef.carets[0][1].coordinate, 250);
    EXPECT_EQ(gdef.carets[0][0].device.deltas.size(), 1u);
    EXPECT_EQ(gdef.attachGlyphs.size(), 1u);  // not the glyphs' to change

    // Applying resets every glyph first.
    a->otInfo.glyphClass = 4;
    acute->otInfo.markClass = 9;
    fi->carets.clear();
    sx::Glyph* b = add(*font, "b");
    b->otInfo.glyphClass = 1;
    gdef.applyToFont(*font);
    EXPECT_EQ(a->otInfo.glyphClass, 1);
    EXPECT_EQ(b->otInfo.glyphClass, 0);
    EXPECT_EQ(acute->otInfo.markClass, 2);
    ASSERT_EQ(fi->carets.size(), 2u);
    EXPECT_EQ(fi->carets[0].value.coordinate, -41);
    EXPECT_EQ(fi->carets[0].value.deviceTable, (std::vector<int32_t>{11, 1}));

    // The holder writes a copy filled from the glyphs, without glyphs the
    // font's order lacks; an empty copy is not written.
    FeaBinData data(font.get());
    data.gdef.attachGlyphs = ids({"a", "gone"});
    data.gdef.attachPoints = {{3}, {4}};
    const GlyphIndexMap map = layout_oracle::mapOf({".notdef", "a", "f_i", "acute", "b"});
    std::stringstream out;
    ot::Stream stream(nullptr, &out);
    ASSERT_TRUE(data.writeTable(stream, kGDEF, map));
    EXPECT_EQ(data.gdef.attachGlyphs.size(), 2u);  // its own object is untouched
    EXPECT_EQ(describe(out.str(), {".notdef", "a", "f_i", "acute", "b"}),
              "0x10000 [('a', 1), ('acute', 3), ('f_i', 2)] [('a', [3])] "
              "[('f_i', [(3, -41, None), (1, 250, None)])] [('acute', 2)]");
    for (sx::Glyph* g : font->glyphs())
        g->otInfo = {}, g->carets.clear();
    FeaBinData empty(font.get());
    EXPECT_FALSE(empty.writeTable(stream, kGDEF, map));
}
