#include "ui/text/GlyphRenderItem.h"

#include "ui/text/GlyphFixtures.h"

#include "engine/model/base/Matrix.h"
#include "engine/model/glyph/Bitmap.h"
#include "model/workspace/Preferences.h"

#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

GlyphRenderItems itemsOf(const EngineFont& font, const sx::Glyph* glyph, bool serviceLayers = false)
{
    GlyphRenderContext context;
    context.showServiceLayers = serviceLayers;
    GlyphRenderItems items;
    return glyphRenderItems(&context, items, font.face.get(), glyph, sx::Matrix());
}

sx::Shape& bodyShape(sx::Glyph* glyph)
{
    return glyph->sarnixData()->layerByName("Body", true)->shapes.front();
}

} // namespace

TEST(GlyphRenderItems, ComponentsComeFirstThroughTheirMatrixThenTheParent)
{
    EngineFont font;
    font.addGlyph("base", {engineRect(0, 0, 10, 10)});
    sx::Glyph* composite = font.addGlyph("comp", {engineRect(100, 0, 110, 10)});
    composite->components.emplace_back("base", sx::Matrix(2, 0, 0, 2, 50, 0));
    composite->components.emplace_back("missing", sx::Matrix());

    GlyphRenderItems items;
    glyphRenderItems(nullptr, items, font.face.get(), composite, sx::Matrix(1, 0, 0, 1, 0, 7));
    ASSERT_EQ(items.size(), 2u);  // the unknown component adds nothing
    EXPECT_EQ(items[0].transform.map(items[0].path).boundingRect(), QRectF(50, 7, 20, 20));
    EXPECT_EQ(items[1].transform.map(items[1].path).boundingRect(), QRectF(100, 7, 10, 10));
}

TEST(GlyphRenderItems, ComponentCyclesEnd)
{
    EngineFont font;
    sx::Glyph* a = font.addGlyph("a", {engineRect(0, 0, 10, 10)});
    sx::Glyph* b = font.addGlyph("b", {engineRect(0, 0, 5, 5)});
    a->components.emplace_back("b", sx::Matrix());
    b->components.emplace_back("a", sx::Matrix());
    a->components.emplace_back("a", sx::Matrix());
    const GlyphRenderItems items = itemsOf(font, a);
    EXPECT_EQ(items.size(), 2u);  // b's outline, then a's own
}

TEST(GlyphRenderItems, DefaultPenAndFillColours)
{
    const QPen pen = defaultOutlinePen();
    EXPECT_EQ(pen.color(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(pen.widthF(), 0.5);
    EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_DOUBLE_EQ(pen.miterLimit(), 3);
    EXPECT_TRUE(pen.isCosmetic());

    struct Case {
        sx::Color fill;
        QColor expected;
    };
    const Case cases[] = {
        {{-0.5, 1.5, 0.5, 1.0}, QColor(0, 255, 128, 255)},
        {{0.2, 0.0, 1.0, 0.25}, QColor(51, 0, 255, 64)},
    };
    for (const Case& c : cases) {
        EngineFont font;
        sx::Glyph* g = font.addGlyph("g", {engineRect(0, 0, 10, 10)});
        bodyShape(g).body = sx::Brush(sx::Brush::Solid, c.fill);
        const GlyphRenderItems items = itemsOf(font, g);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].brush.color(), c.expected);
        EXPECT_EQ(items[0].brush.style(), Qt::SolidPattern);
        // A closed unstroked outline has no pen.
        EXPECT_EQ(items[0].pen.style(), Qt::NoPen);
        EXPECT_FALSE(items[0].openContours);
    }
}

TEST(GlyphRenderItems, StrokedShapesGetTheirPenAndStrokeOutline)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("g", {engineRect(0, 0, 100, 100)});
    sx::Shape& shape = bodyShape(g);
    shape.pen = sx::Brush(sx::Brush::Solid, sx::Color(1, 0, 0, 0.5));
    shape.pen.size = sx::Point(3, 4);
    GlyphRenderItems items = itemsOf(font, g);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pen.color(), QColor(255, 0, 0, 128));
    EXPECT_DOUBLE_EQ(items[0].pen.widthF(), 5);
    EXPECT_EQ(items[0].pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(items[0].pen.joinStyle(), Qt::MiterJoin);

    // A stroke width of 10 makes the outline a filled band around the square.
    shape.width = 10;
    items = itemsOf(font, g);
    ASSERT_EQ(items.size(), 1u);
    const QPainterPath& band = items[0].path;
    EXPECT_TRUE(band.contains(QPointF(0, 50)));
    EXPECT_TRUE(band.contains(QPointF(-4, 50)));
    EXPECT_FALSE(band.contains(QPointF(50, 50)));
    EXPECT_FALSE(band.contains(QPointF(-6, 50)));
}

TEST(GlyphRenderItems, CapAndJoinIndexesOfStrokeOutlines)
{
    // An open horizontal line stroked 10 wide: a flat cap ends at the end
    // point, square and round ones reach 5 beyond it.
    struct Case {
        int cap;
        bool beyondEnd;
        bool corner;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        sx::Shape shape;
        shape.addContour(engineContour({{0, 0}, {100, 0}}, true));
        shape.width = 10;
        shape.cap_type = c.cap;
        QPainterPath path;
        EXPECT_FALSE(buildContourPath(path, shape, QTransform(), true));
        EXPECT_EQ(path.contains(QPointF(103, 0)), c.beyondEnd) << c.cap;
        EXPECT_EQ(path.contains(QPointF(104.5, 4.5)), c.corner) << c.cap;
    }
    // Join 0 bevels, 2 mitres (limit 3) the corner of an L.
    for (int join : {0, 2}) {
        sx::Shape shape;
        shape.addContour(engineContour({{0, 0}, {100, 0}, {100, 100}}, true));
        shape.width = 10;
        shape.join_type = join;
        QPainterPath path;
        buildContourPath(path, shape, QTransform(), true);
        EXPECT_EQ(path.contains(QPointF(104.5, -4.5)), join == 2) << join;
    }
}

TEST(GlyphRenderItems, QuadraticOffCurvesMeetAtTheirMidpoint)
{
    sx::Shape shape;
    sx::Contour c;
    c.nodes.emplace_back(sx::Node::Move, sx::Point{0, 0});
    c.nodes.emplace_back(sx::Node::Off, sx::Point{0, 100});
    c.nodes.emplace_back(sx::Node::Off, sx::Point{100, 100});
    c.nodes.emplace_back(sx::Node::On, sx::Point{100, 0});
    shape.addContour(c);
    QPainterPath path;
    EXPECT_FALSE(buildContourPath(path, shape, QTransform::fromTranslate(10, 0), false));
    // Move, a curve to the midpoint (60, 100), a curve to (110, 0), close.
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(10, 0));
    bool throughMidpoint = false;
    for (int i = 0; i < path.elementCount(); ++i)
        throughMidpoint = throughMidpoint || QPointF(path.elementAt(i)) == QPointF(60, 100);
    EXPECT_TRUE(throughMidpoint);
    EXPECT_TRUE(path.contains(QPointF(60, 99)));
    EXPECT_FALSE(path.contains(QPointF(12, 90)));

    // A cubic with one control point ends on the node itself.
    sx::Shape cubic;
    sx::Contour k;
    k.nodes.emplace_back(sx::Node::Move, sx::Point{0, 0});
    k.nodes.emplace_back(sx::Node::Curve, sx::Point{0, 100});
    k.nodes.emplace_back(sx::Node::On, sx::Point{100, 100});
    k.open = true;
    cubic.addContour(k);
    QPainterPath open;
    EXPECT_TRUE(buildContourPath(open, cubic, QTransform(), true));
    EXPECT_EQ(open.elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_EQ(QPointF(open.elementAt(2)), QPointF(100, 100));
}

TEST(GlyphRenderItems, OpenAndClosedContoursGiveTwoItemsThePictureOnTheFirst)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("g", {engineRect(0, 0, 10, 10), engineContour({{0, 20}, {10, 30}}, true)});
    bodyShape(g).picture.create(2, 2, 32);

    for (bool fillOpen : {false, true}) {
        bxPreferences::setEditorFillOpenContours(fillOpen);
        const GlyphRenderItems items = itemsOf(font, g);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_FALSE(items[0].image.isNull());
        EXPECT_TRUE(items[1].image.isNull());
        EXPECT_FALSE(items[0].openContours);
        EXPECT_TRUE(items[1].openContours);
        // The open item keeps its default pen and loses its fill, or is
        // filled without the outline pen.
        EXPECT_EQ(items[1].pen.style() == Qt::NoPen, fillOpen);
        EXPECT_EQ(items[1].brush.style() == Qt::NoBrush, !fillOpen);
    }
    bxPreferences::setDefaults();
}

TEST(GlyphRenderItems, PicturesBecomeImagesByDepth)
{
    struct Case {
        int bits;
        bool image;
        QRgb inkPixel;
    };
    const Case cases[] = {
        {1, true, qRgba(0, 0, 0, 255)},
        {8, true, qRgba(0, 0, 0, 200)},
        {32, true, qRgba(30, 20, 10, 255)},  // stored in the engine's r, g, b, a order
        {24, false, 0},
    };
    for (const Case& c : cases) {
        EngineFont font;
        sx::Glyph* g = font.addGlyph("g", {});
        sx::Shape shape;
        shape.picture.create(4, 2, c.bits);
        uint8_t* row = shape.picture.row(0);
        if (c.bits == 1)
            row[0] = 0x80;
        else if (c.bits == 8)
            row[0] = 200;
        else if (c.bits == 32) {
            row[0] = 30;
            row[1] = 20;
            row[2] = 10;
            row[3] = 255;
        }
        g->sarnixData()->layerByName("Body", true)->shapes.push_back(shape);
        const GlyphRenderItems items = itemsOf(font, g);
        ASSERT_EQ(items.size(), c.image ? 1u : 0u) << c.bits;
        if (!c.image)
            continue;
        const QImage image = items[0].image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(0, 0), c.inkPixel) << c.bits;
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << c.bits;
    }
}

TEST(GlyphRenderItems, SvgShapesGiveOneItemWithTheirOwnRenderer)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("g", {engineRect(0, 0, 10, 10)});
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>";
    bodyShape(g).pictureBytes.assign(svg.begin(), svg.end());
    GlyphRenderItems items = itemsOf(font, g);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].svgRenderer);
    EXPECT_TRUE(items[0].svgRenderer->isValid());
    EXPECT_TRUE(items[0].path.isEmpty());

    const std::string broken = "<svg";
    bodyShape(g).pictureBytes.assign(broken.begin(), broken.end());
    items = itemsOf(font, g);
    EXPECT_TRUE(items.empty());
}

TEST(GlyphRenderItems, EngineLayersByVisibilityActivityAndService)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("g", {engineRect(0, 0, 10, 10)});
    sx::SarnixData* data = g->sarnixData();
    auto addLayer = [&](const char* name, bool visible, bool active, bool service) {
        sx::Layer& l = data->ensureLayer(name);
        l.visible = visible;
        l.active = active;
        l.service = service;
        l.opacity = 0.5;
        sx::Shape s;
        s.addContour(engineRect(0, 0, 1, 1));
        s.opacity = 0.5;
        l.shapes.push_back(s);
    };
    addLayer("hidden", false, false, false);
    addLayer("activeHidden", false, true, false);
    addLayer("mask", true, false, true);
    const GlyphRenderItems items = itemsOf(font, g, true);
    ASSERT_EQ(items.size(), 2u);  // Body and the active one; service layers never
    EXPECT_DOUBLE_EQ(items[1].opacity, 0.25);
}
