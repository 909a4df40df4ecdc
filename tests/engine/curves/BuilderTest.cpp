// Rebuilding engine objects from a walk: contours, shapes, layers, glyphs,
// fonts and the style's names, dimensions and flags.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/curves/Builder.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/Style.h"

namespace {

std::vector<sx::Point> positions(const sx::Contour& c)
{
    std::vector<sx::Point> out;
    for (const sx::Node& n : c.nodes)
        out.push_back(n.point);
    return out;
}

std::vector<int> types(const sx::Contour& c)
{
    std::vector<int> out;
    for (const sx::Node& n : c.nodes)
        out.push_back(n.type);
    return out;
}

// Builds one contour without an open shape; it stays current.
sx::Contour build(bool open, const std::vector<sx::Point>& points, bool closedByCurve = false)
{
    sx::Builder b;
    b.beginContour(open, -1);
    b.moveTo(points.front(), false);
    for (size_t i = 1; i < points.size(); ++i)
        b.lineTo(points[i], false);
    b.endContour(closedByCurve);
    return *b.currentContour();
}

// A builder that takes everything part by part and keeps the finished font.
class PartBuilder : public sx::Builder {
public:
    sx::Ref<sx::Font> done;
    bool copyGlyph(const sx::Glyph&) override { return false; }
    bool copyFont(const sx::Font&) override { return false; }
    void fontDone(sx::Font* font) override { done = sx::Ref<sx::Font>::share(font); }
};

sx::Glyph* glyphWithTwoLayers()
{
    sx::Glyph* g = new sx::Glyph("A");
    g->unicodes = {65};
    g->components.emplace_back("B", sx::Matrix(1, 0, 0, 1, 10, 0));
    sx::SarnixData* data = g->ensureSarnixData();
    data->layers.emplace_back("Body");
    sx::Contour c;
    c.nodes = {sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::Curve, {0, 50}),
               sx::Node(sx::Node::Curve, {50, 100}), sx::Node(sx::Node::On, {100, 100}),
               sx::Node(sx::Node::On, {100, 0})};
    c.nodes.back().name = "corner";
    data->layers.back().addContour(c);
    data->layers.back().hints.emplace_back(0, 20, true);
    data->layers.emplace_back("mask");
    data->layers.back().service = true;
    data->layers.back().addContour(c);
    return g;
}

} // namespace

TEST(Builder, DropTinySegmentsForLines)
{
    struct Case {
        double distance;
        size_t nodes;
    };
    for (const Case& k : {Case{0.09, 1}, Case{0.11, 2}}) {
        sx::Builder b;
        b.dropTinySegments = true;
        b.beginContour(true, -1);
        b.moveTo({0, 0}, false);
        b.lineTo({k.distance, 0}, false);
        EXPECT_EQ(b.currentContour()->nodes.size(), k.nodes) << k.distance;
    }
    // Without the flag nothing is dropped.
    sx::Builder b;
    b.beginContour(true, -1);
    b.moveTo({0, 0}, false);
    b.lineTo({0.01, 0}, false);
    EXPECT_EQ(b.currentContour()->nodes.size(), 2u);
}

TEST(Builder, DropTinySegmentsForCurves)
{
    sx::Builder b;
    b.dropTinySegments = true;
    b.beginContour(true, -1);
    b.moveTo({0, 0}, false);
    // Control polygon and chord both well under 0.1: dropped.
    b.curveTo({0.01, 0.01}, {0.02, 0.01}, {0.03, 0}, true);
    EXPECT_EQ(b.currentContour()->nodes.size(), 1u);
    // A straight curve becomes one on-curve node with the smooth flag.
    b.curveTo({10, 0}, {20, 0}, {30, 0}, true);
    ASSERT_EQ(b.currentContour()->nodes.size(), 2u);
    EXPECT_EQ(b.currentContour()->nodes.back().type, sx::Node::On);
    EXPECT_TRUE(b.currentContour()->nodes.back().smooth);
    // A real curve keeps its two controls (smooth false) and its end node.
    b.curveTo({30, 20}, {50, 20}, {50, 0}, true);
    EXPECT_EQ(types(*b.currentContour()), (std::vector<int>{0, 1, 3, 3, 1}));
    EXPECT_FALSE(std::next(b.currentContour()->nodes.begin(), 2)->smooth);
    EXPECT_TRUE(b.currentContour()->nodes.back().smooth);
}

TEST(Builder, EndContourRemovesOnlyTheClosingDuplicate)
{
    const sx::Point A(0, 0), B(100, 0), C(100, 100);
    EXPECT_EQ(positions(build(false, {A, B, C, A})), (std::vector<sx::Point>{A, B, C}));
    EXPECT_EQ(positions(build(true, {A, B, C, A})), (std::vector<sx::Point>{A, B, C, A}));
    EXPECT_EQ(positions(build(false, {A, A})), (std::vector<sx::Point>{A, A}));
    EXPECT_EQ(positions(build(false, {A, B, C})), (std::vector<sx::Point>{A, B, C}));

    // The closing cubic's copy of the start is removed, its controls stay.
    sx::Builder b;
    b.beginContour(false, -1);
    b.lineTo(A, false); // the first node becomes a move whatever it was
    b.lineTo(B, false);
    b.curveTo({100, 50}, {50, 100}, A, false);
    b.endContour(true);
    EXPECT_EQ(types(*b.currentContour()), (std::vector<int>{0, 1, 3, 3}));
}

TEST(Builder, ContoursGoIntoAnOpenShape)
{
    sx::Builder b;
    EXPECT_FALSE(b.endContour(false)); // nothing current: nothing happens
    b.beginShape("", 0, false);
    for (int i = 0; i < 2; ++i) {
        b.beginContour(false, -1);
        b.moveTo({0, 0}, false);
        b.lineTo({10, double(i)}, false);
        b.nodeName("n" + std::to_string(i));
        b.endContour(false);
        EXPECT_EQ(b.currentContour(), nullptr);
    }
    ASSERT_EQ(b.currentShape()->contours.size(), 2u);
    EXPECT_EQ(b.currentShape()->contours.back().nodes.back().name, "n1");
}


// A long contour-only walk keeps nothing but the contour in hand: the last
// finished contour stays current and each beginContour replaces it.
TEST(Builder, ContoursWithoutAShapeAreNotAccumulated)
{
    sx::Builder b;
    for (int i = 0; i < 1000; ++i) {
        b.beginContour(false, -1);
        b.moveTo({0, 0}, false);
        b.lineTo({10, double(i)}, false);
        b.lineTo({20, double(i)}, false);
        b.endContour(false);
    }
    ASSERT_NE(b.currentContour(), nullptr);
    EXPECT_EQ(b.currentContour()->nodes.size(), 3u);
    EXPECT_EQ(std::next(b.currentContour()->nodes.begin())->point, sx::Point(10, 999));
    EXPECT_EQ(b.currentShape(), nullptr);

    // Opened afterwards, a shape collects only what follows.
    b.beginShape("", 0, false);
    b.beginContour(true, -1);
    b.moveTo({1, 1}, false);
    b.endContour(false);
    EXPECT_EQ(b.currentShape()->contours.size(), 1u);
}
TEST(Builder, GuidesHintsAndBrush)
{
    struct GuideCounter : sx::Builder {
        int guides = 0;
        void addGuide(const sx::Point& a, const sx::Point& b, const std::string& n, const sx::Color& c) override
        {
            ++guides;
            sx::Builder::addGuide(a, b, n, c);
        }
    } b;
    b.beginLayer("Body", true, false, 0);
    b.addHorizontalGuide(500, "x", sx::Color(1, 0, 0, 1));
    b.addVerticalGuide(250, "v", sx::Color());
    b.addHint(10, 80, true);
    b.addHintCommand(1, 0);
    EXPECT_EQ(b.guides, 2);
    const sx::Layer& layer = *b.currentLayer();
    ASSERT_EQ(layer.guides.size(), 2u);
    EXPECT_EQ(layer.guides[0].p0, sx::Point(0, 500));
    EXPECT_EQ(layer.guides[0].p1, sx::Point(1000, 500));
    EXPECT_EQ(layer.guides[0].color, sx::Color(1, 0, 0, 1));
    EXPECT_EQ(layer.guides[1].p0, sx::Point(250, 0));
    EXPECT_EQ(layer.guides[1].p1, sx::Point(250, 1000));
    ASSERT_EQ(layer.hints.size(), 1u);
    EXPECT_TRUE(layer.hints[0].horizontal);
    EXPECT_EQ(layer.hints[0].dv, 80);
    ASSERT_EQ(layer.hintsProgram.size(), 1u);
    EXPECT_EQ(layer.hintsProgram.front().subrIndex, -1);

    EXPECT_TRUE(b.beginBrush(2));
    b.setBrushSize({3, 0});
    b.setColor(sx::Color(0, 0, 1, 1));
    EXPECT_EQ(b.openBrush()->kind, 2);
    EXPECT_EQ(b.openBrush()->size, sx::Point(3, 0));
    EXPECT_EQ(b.openBrush()->solid, sx::Color(0, 0, 1, 1));
}

// Walking a glyph part by part used to drop every layer in endLayer.
TEST(Builder, GlyphRebuildsWithAllItsLayers)
{
    sx::Ref<sx::Glyph> source = sx::Ref<sx::Glyph>::adopt(glyphWithTwoLayers());
    for (bool partByPart : {false, true}) {
        sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
        font->appendGlyph(new sx::Glyph("first"));
        PartBuilder part;
        sx::Builder whole;
        sx::Builder& b = partByPart ? static_cast<sx::Builder&>(part) : whole;
        b.setFont(font.get());
        source->applyTransfer(b);

        ASSERT_EQ(font->glyphCount(), 2) << partByPart;
        const sx::Glyph* g = font->glyphAt(1);
        EXPECT_EQ(g->index, 1);
        EXPECT_EQ(g->name, "A");
        EXPECT_EQ(g->unicodes, std::vector<int32_t>{65});
        ASSERT_EQ(g->components.size(), 1u);
        EXPECT_EQ(g->components.front().matrix.xOffset, 10);
        const sx::SarnixData* data = g->sarnixData();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->layers.size(), 2u) << partByPart;
        const sx::Layer& body = data->layers.front();
        EXPECT_EQ(body.name, "Body");
        EXPECT_EQ(data->layers.back().name, "mask");
        ASSERT_EQ(body.shapes.size(), 1u);
        const sx::Contour& c = body.shapes.front().contours.front();
        EXPECT_EQ(types(c), (std::vector<int>{0, 3, 3, 1, 1}));
        EXPECT_EQ(c.nodes.back().name, "corner");
        EXPECT_EQ(body.hints.size(), 1u);
    }
}

TEST(Builder, FontRebuildsPartByPart)
{
    sx::Ref<sx::Font> source = sx::Ref<sx::Font>::adopt(new sx::Font());
    source->name = "Demo";
    source->points = {{5, 6}};
    source->masterLayer.guides.push_back(sx::Guide{{0, 700}, {1000, 700}, "cap", {}, 0});
    source->appendGlyph(glyphWithTwoLayers());
    source->appendGlyph(new sx::Glyph("B"));

    PartBuilder b;
    source->applyTransfer(b);
    ASSERT_TRUE(b.done);
    EXPECT_EQ(b.font(), nullptr); // an owned font is let go after endFont
    const sx::Font& f = *b.done;
    EXPECT_EQ(f.name, "Demo");
    ASSERT_EQ(f.glyphCount(), 2);
    EXPECT_EQ(f.glyphAt(0)->name, "A");
    EXPECT_EQ(f.glyphAt(1)->index, 1);
    EXPECT_EQ(f.glyphAt(0)->sarnixData()->layers.size(), 2u);
    // With no glyph open the finished layer is the font's master layer.
    ASSERT_EQ(f.masterLayer.guides.size(), 1u);
    EXPECT_EQ(f.masterLayer.guides[0].name, "cap");
    ASSERT_NE(b.points(), nullptr);
    EXPECT_EQ(b.points()->size(), 1u);

    // The plain builder takes the whole font through copyFont.
    struct Keeper : sx::Builder {
        sx::Ref<sx::Font> done;
        void fontDone(sx::Font* font) override { done = sx::Ref<sx::Font>::share(font); }
    } k;
    source->applyTransfer(k);
    ASSERT_TRUE(k.done);
    EXPECT_EQ(k.done->glyphCount(), 2);
    // A font copy lists the same glyphs, each with a reference of its own.
    EXPECT_EQ(k.done->glyphAt(0), source->glyphAt(0));
    EXPECT_EQ(source->glyphAt(0)->refCount(), 2);
    EXPECT_EQ(k.done->glyphAt(0)->sarnixData()->layers.size(), 2u);
}

TEST(Builder, CallersFontAndStyleAreNeverDestroyed)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style());
    {
        sx::Builder b;
        EXPECT_TRUE(b.ownsFontAndStyle());
        b.setFont(font.get());
        b.setStyle(style.get());
        EXPECT_FALSE(b.ownsFontAndStyle());
        EXPECT_TRUE(b.beginFont("Kept", 0));
        b.endFont();
        EXPECT_EQ(b.font(), font.get());
    }
    EXPECT_EQ(font->refCount(), 1);
    EXPECT_EQ(style->refCount(), 1);
    EXPECT_EQ(font->name, "Kept");
}

TEST(Builder, NameKeysAndIds)
{
    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style());
    sx::Builder b;
    b.setStyle(style.get());
    const sx::Style::Names& n = style->names;
    struct Case {
        const char* key;
        int id;
        const std::string* field;
    };
    const Case cases[] = {
        {"TFN", 0, &n.tfn}, {"TSN", 1, &n.tsn}, {"SGN", 2, &n.sgn}, {"SLN", 3, &n.sln},
        {"FFN", 4, &n.ffn}, {"PSN", 5, &n.psn}, {"MSN", 7, &n.msn}, {"MRN", 8, &n.mrn},
        {"width_name", 9, &n.width}, {"weight_name", 10, &n.weight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.nameKeys().at(c.key), c.id);
        b.setNameByKey(c.key, std::string("k") + c.key);
        EXPECT_EQ(*c.field, std::string("k") + c.key);
        b.setName(c.id, std::string("i") + c.key);
        EXPECT_EQ(*c.field, std::string("i") + c.key);
    }
    b.setName(11, "Oblique");
    b.setName(12, "Rounded");
    EXPECT_EQ(n.slope, "Oblique");
    EXPECT_EQ(n.other, "Rounded");

    // Ids 13 to 26 fill the keyed strings; the key route gives the same.
    b.setName(13, "Version 2.000");
    EXPECT_EQ(n.info.at("version"), "Version 2.000");
    b.setNameByKey("version", "Version 3.000");
    EXPECT_EQ(n.info.at("version"), "Version 3.000");
    b.setName(22, "copr");
    b.setName(23, "lic");
    b.setName(26, "https://l");
    EXPECT_EQ(n.info.at("copyright"), "copr");
    EXPECT_EQ(n.info.at("license"), "lic");
    EXPECT_EQ(n.info.at("url_license"), "https://l");

    // Id 6 ("OFN") and unknown ids change nothing.
    const sx::Style::Names before = n;
    b.setName(6, "x");
    b.setNameByKey("OFN", "x");
    b.setName(27, "x");
    b.setName(-1, "x");
    EXPECT_EQ(n.info, before.info);
    EXPECT_EQ(n.tfn, before.tfn);
    EXPECT_EQ(n.other, before.other);

    // A name record keeps the first text of its key.
    b.setNameRecord("family", "Eins", 1031);
    b.setNameRecord("family", "Zwei", 1031);
    EXPECT_EQ(n.translated.at({"family", 1031}), "Eins");

    // Without a style nothing is stored (and nothing breaks).
    sx::Builder empty;
    empty.setName(0, "x");
    empty.setDimension(0, 1);
    empty.setFlagByKey("bold", 1);
}

TEST(Builder, DimensionsAndFlags)
{
    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style());
    sx::Builder b;
    b.setStyle(style.get());
    const sx::Style::Metrics& m = style->metrics;
    const std::pair<const char*, const double*> keys[] = {
        {"upm", &m.upm}, {"ascender", &m.ascender}, {"descender", &m.descender},
        {"line_gap", &m.lineGap}, {"safe_top", &m.safeTop}, {"safe_bottom", &m.safeBottom},
        {"x_height", &m.xHeight}, {"caps_height", &m.capsHeight}, {"italic_angle", &m.italicAngle},
        {"weight", &m.weight}, {"width", &m.width}, {"underline_position", &m.underlinePosition},
        {"underline_thickness", &m.underlineThickness},
    };
    int id = 0;
    for (const auto& [key, field] : keys) {
        EXPECT_EQ(b.dimensionKeys().at(key), id);
        b.setDimension(id, 1000 + id);
        EXPECT_EQ(*field, 1000 + id) << key;
        b.setDimensionByKey(key, 2000 + id);
        EXPECT_EQ(*field, 2000 + id) << key;
        ++id;
    }
    b.setDimension(13, 5);
    b.setDimensionByKey("stem", 88);
    EXPECT_EQ(m.custom.at("stem"), 88);

    b.setFlag(0, true);
    b.setFlagByKey("italic", 1);
    b.setFlagByKey("monospaced", 1);
    b.setFlag(3, true); // ignored
    EXPECT_TRUE(style->flags.bold);
    EXPECT_TRUE(style->flags.italic);
    EXPECT_TRUE(style->flags.monospaced);
    b.setFlagByKey("year", 2024);
    EXPECT_EQ(style->values.at("year"), 2024);

    // A style walked into a builder is skipped (beginStyle answers false).
    sx::Ref<sx::Style> other = sx::Ref<sx::Style>::adopt(new sx::Style());
    other->names.tfn = "Other";
    EXPECT_FALSE(other->applyTransfer(b));
    EXPECT_TRUE(style->names.tfn.empty());
}
