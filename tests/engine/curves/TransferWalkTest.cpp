// The transfer protocol's defaults and the walk order of fonts, styles,
// glyphs, TrueType data, layers and shapes.

#include <gtest/gtest.h>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/curves/RecordingTransfer.h"

using sxtest::RecordingTransfer;

namespace {

sx::Contour triangle()
{
    sx::Contour c;
    c.nodes = {sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::On, {10, 0}), sx::Node(sx::Node::On, {0, 10})};
    return c;
}

const char* const kTriangleCalls =
    "beginContour 0 3; moveTo (0,0); lineTo (10,0); lineTo (0,10); closePath; endContour 0";

} // namespace

TEST(TransferProtocol, BoolOperationsDefaultToFalseAndOthersDoNothing)
{
    sx::Transfer t;
    sx::Glyph glyph;
    sx::Font font;
    sx::Style* style = new sx::Style();
    EXPECT_FALSE(t.beginBrush(1));
    EXPECT_FALSE(t.beginContour(false, 3));
    EXPECT_FALSE(t.beginShape("s", 1, false));
    EXPECT_FALSE(t.beginLayer("Body", true, false, 1));
    EXPECT_FALSE(t.beginGlyph("a", -1));
    EXPECT_FALSE(t.copyGlyph(glyph));
    EXPECT_FALSE(t.beginFont("F", 0));
    EXPECT_FALSE(t.copyFont(font));
    EXPECT_FALSE(t.beginStyle("Regular"));
    EXPECT_FALSE(t.copyStyle(*style));
    EXPECT_FALSE(t.endContour(true));
    style->release();

    // A walk into the base transfer stops at the first begin.
    sx::Shape shape;
    shape.contours.push_back(triangle());
    EXPECT_FALSE(shape.applyTransfer(t));
}

TEST(TransferProtocol, ShapeWalkOrder)
{
    sx::Shape shape;
    shape.name = "s";
    shape.matrix = sx::Matrix(2, 0, 0, 1, 0, 5);
    shape.opacity = 0.5;
    shape.contours.push_back(triangle());
    RecordingTransfer rec;
    EXPECT_TRUE(shape.applyTransfer(rec));
    EXPECT_EQ(rec.joined(), std::string("beginShape s 1 0; setPen 0; setBody 1; setMatrix 2 5; setOpacity 0.5; ")
                                + kTriangleCalls + "; endShape");

    // Identity matrix and opacity 1 are not sent; a refused shape sends nothing more.
    sx::Shape plain;
    RecordingTransfer rec2;
    plain.applyTransfer(rec2);
    EXPECT_EQ(rec2.joined(), "beginShape  0 0; setPen 0; setBody 1; endShape");
    RecordingTransfer refusing;
    refusing.acceptShape = false;
    EXPECT_FALSE(shape.applyTransfer(refusing));
    EXPECT_EQ(refusing.joined(), "beginShape s 1 0");
}

TEST(TransferProtocol, LayerWalkOrder)
{
    sx::Layer layer("Body");
    layer.matrix = sx::Matrix(1, 0, 0, 1, 0, 100);
    layer.opacity = 0.25;
    layer.shapes.emplace_back();
    layer.guides.push_back(sx::Guide{{0, 500}, {1000, 500}, "xh", {}, 0});
    layer.hints.emplace_back(20, 80, true);
    layer.anchors.emplace_back("top", 250, 700);
    RecordingTransfer rec;
    layer.applyTransfer(rec);
    EXPECT_EQ(rec.joined(),
              "beginLayer Body 1 0 1; setMatrix 1 100; setOpacity 0.25; beginShape  0 0; setPen 0; setBody 1; "
              "endShape; addGuide (0,500)(1000,500) xh; addHint 20 80 1; addAnchor top; endLayer");

    RecordingTransfer refusing;
    refusing.acceptLayer = false;
    EXPECT_FALSE(layer.applyTransfer(refusing));
    EXPECT_EQ(refusing.joined(), "beginLayer Body 1 0 1");
}

TEST(TransferProtocol, GlyphWalkOrderAndSkips)
{
    sx::Glyph glyph("A");
    glyph.unicodes = {65, 0x391};
    glyph.tags["k"] = "v";
    glyph.components.emplace_back("B");
    sx::SarnixData* data = glyph.ensureSarnixData();
    data->layers.emplace_back("Body");
    data->layers.emplace_back("mask");

    RecordingTransfer rec;
    glyph.applyTransfer(rec);
    EXPECT_EQ(rec.joined(), "beginGlyph A -1; copyGlyph; addUnicode 65; addUnicode 913; addTag k=v; "
                            "addComponent B; beginLayer Body 1 0 0; endLayer; beginLayer mask 1 0 0; endLayer; "
                            "endGlyph");

    // A copy that answers true skips the parts but still ends the glyph.
    RecordingTransfer copying;
    copying.copyGlyphAnswer = true;
    glyph.applyTransfer(copying);
    EXPECT_EQ(copying.joined(), "beginGlyph A -1; copyGlyph; endGlyph");

    // A begin that answers false skips the glyph and its end.
    RecordingTransfer refusing;
    refusing.acceptGlyph = false;
    glyph.applyTransfer(refusing);
    EXPECT_EQ(refusing.joined(), "beginGlyph A -1");
}

TEST(TransferProtocol, TrueTypeDataWalkOrder)
{
    sx::Glyph glyph("o");
    sx::Layer& body = glyph.ensureSarnixData()->ensureLayer("Body");
    body.hints.emplace_back(0, 20, false);

    sx::TrueTypeData tt;
    tt.advanceWidth = 600;
    tt.outlineState = 1;
    tt.points = {{0, 0, 1}, {100, 0, 0}, {100, 100, 1}, {10, 10, 1}, {20, 10, 1}, {20, 20, 1}};
    tt.endpoint = {2, 5};

    RecordingTransfer rec;
    tt.applyTransfer(rec, &glyph);
    EXPECT_EQ(rec.joined(),
              "beginGlyph ttdata 1; setAdvance (600,0); beginLayer Body 1 0 1; beginShape  2 0; "
              "beginContour 0 -1; moveTo (0,0); quadTo (100,0); lineTo (100,100); endContour 0; "
              "beginContour 0 -1; moveTo (10,10); lineTo (20,10); lineTo (20,20); endContour 0; "
              "endShape; addHint 0 20 0; endLayer; endGlyph");

    // A refused layer skips the outline, the hints and endLayer, not endGlyph.
    RecordingTransfer refusing;
    refusing.acceptLayer = false;
    tt.applyTransfer(refusing, &glyph);
    EXPECT_EQ(refusing.joined(), "beginGlyph ttdata 1; setAdvance (600,0); beginLayer Body 1 0 1; endGlyph");
}

TEST(TransferProtocol, StyleWalkOrder)
{
    sx::Style* style = new sx::Style();
    style->name = "Bold";
    style->names.tfn = "Fam";
    style->names.weight = "Bold";
    style->names.width = "Normal";
    style->names.slope = "Italic";
    style->names.info["version"] = "1.0";
    style->flags.bold = true;
    style->flags.embedding = 1;
    style->flags.noSubsetting = true;

    RecordingTransfer rec;
    EXPECT_TRUE(style->applyTransfer(rec));
    std::vector<std::string> names, dimensions;
    for (const std::string& c : rec.calls) {
        if (c.rfind("setName ", 0) == 0)
            names.push_back(c);
        if (c.rfind("setDimension ", 0) == 0)
            dimensions.push_back(c.substr(0, c.find(' ', 13)));
    }
    // Storage order: weight (10) before width (9) before slope (11).
    EXPECT_EQ(names, (std::vector<std::string>{"setName 0 Fam", "setName 10 Bold", "setName 9 Normal",
                                               "setName 11 Italic"}));
    // Caps height (7) before x height (6), width (10) before weight (9).
    EXPECT_EQ(dimensions, (std::vector<std::string>{
                              "setDimension 0", "setDimension 1", "setDimension 2", "setDimension 3",
                              "setDimension 4", "setDimension 5", "setDimension 7", "setDimension 6",
                              "setDimension 10", "setDimension 9", "setDimension 8", "setDimension 11",
                              "setDimension 12"}));
    EXPECT_EQ(rec.calls.front(), "beginStyle Bold");
    EXPECT_EQ(rec.calls.back(), "endStyle");
    const std::string all = rec.joined();
    EXPECT_NE(all.find("setNameByKey version=1.0"), std::string::npos);
    // Embedding code 1 gives 2, plus 0x100 for the first flag.
    EXPECT_NE(all.find("setFlag 0 1; setFlag 1 0; setFlag 2 0; setSelectionBits 258 10"), std::string::npos);
    EXPECT_LT(all.find("setName 0"), all.find("setDimension 0"));
    EXPECT_LT(all.find("setDimension 12"), all.find("setFlag 0"));

    RecordingTransfer copying;
    copying.copyStyleAnswer = true;
    style->applyTransfer(copying);
    EXPECT_EQ(copying.joined(), "beginStyle Bold; copyStyle; endStyle");
    RecordingTransfer refusing;
    refusing.acceptStyle = false;
    EXPECT_FALSE(style->applyTransfer(refusing));
    EXPECT_EQ(refusing.joined(), "beginStyle Bold");
    style->release();
}

TEST(TransferProtocol, FontWalkOrder)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    font->name = "F";
    font->points = {{1, 2}, {3, 4}};
    font->tables["glyf"] = {1, 2, 3};
    font->tables["cvt "] = {9};
    font->hinting.stemsH.emplace_back(80);
    font->hinting.stemsV.emplace_back(0); // no width: not sent
    font->hinting.zones.emplace_back(500, 12, true);
    font->masterLayer.name = "master";
    font->appendGlyph(new sx::Glyph("a"));
    font->appendGlyph(nullptr);
    font->appendGlyph(new sx::Glyph("b"));

    RecordingTransfer rec;
    font->applyTransfer(rec);
    EXPECT_EQ(rec.joined(), "beginFont F 3; copyFont; setPoints 2; addTable cvt  1; addTable glyf 3; "
                            "addStem 80 10; addZone 500 12 00; beginLayer master 1 1 0; endLayer; " // the master layer is locked
                            "beginGlyph a -1; copyGlyph; endGlyph; beginGlyph b -1; copyGlyph; endGlyph; endFont");

    RecordingTransfer copying;
    copying.copyFontAnswer = true;
    font->applyTransfer(copying);
    EXPECT_EQ(copying.joined(), "beginFont F 3; copyFont; endFont");
    RecordingTransfer refusing;
    refusing.acceptFont = false;
    font->applyTransfer(refusing);
    EXPECT_EQ(refusing.joined(), "beginFont F 3");
}
