#include "ui/text/SxDrawer.h"
#include "ui/text/SxDrawerStyle.h"

#include "ui/text/GlyphFixtures.h"

#include "engine/model/outline/Node.h"
#include "model/workspace/Preferences.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Draws the glyph into a 200 x 200 image with the style, y flipped so that
// the baseline is at the bottom.
QImage drawn(EngineFont& font, sx::Glyph* glyph, SxDrawerStyle& style, const QTransform& drawer = QTransform())
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SxDrawer d;
    d.painter = &painter;
    d.style = &style;
    d.transform = drawer.isIdentity() ? QTransform(1, 0, 0, -1, 0, 200) : drawer;
    d.setGlyph(font.face.get(), glyph, nullptr);
    d.drawGlyph();
    return image;
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

} // namespace

TEST(SxDrawerStyle, ConstructionAndScaleTables)
{
    SxDrawerStyle style;
    EXPECT_EQ(style.blackPen.color(), QColor(Qt::black));
    EXPECT_EQ(style.fillBrush.style(), Qt::NoBrush);
    EXPECT_DOUBLE_EQ(style.nodeSize, 2.0);
    EXPECT_DOUBLE_EQ(style.markerSize, 40.0);
    EXPECT_TRUE(style.showNodes);
    EXPECT_TRUE(style.showFill);
    EXPECT_FALSE(style.paintGlyph);
    EXPECT_TRUE(style.showGrid());
    EXPECT_TRUE(style.transform.isIdentity());

    style.setScale(2);
    struct PenCase {
        const QPen& pen;
        QColor color;
        double width;
        bool cosmetic;
    };
    const PenCase pens[] = {
        {style.thinPen, QColor(0, 0, 0, 40), 1.0, false},
        {style.hairlinePen, QColor(0, 0, 0, 80), 1.0, true},
        {style.highlightPen, QColor(50, 50, 255, 80), 4.0, false},
        {style.guidePen, QColor(0, 0, 255, 20), 1.0, false},
        {style.selectedNodePen, QColor(0, 0, 128, 80), 1.0, false},
        {style.handlePen, QColor(128, 128, 128, 60), 1.4, false},
        {style.markPen, QColor(Qt::red), 1.0, true},
        {style.outlinePen, QColor(Qt::gray), 1.0, true},
    };
    for (const PenCase& c : pens) {
        EXPECT_EQ(c.pen.color(), c.color) << c.color.name(QColor::HexArgb).toStdString();
        EXPECT_DOUBLE_EQ(c.pen.widthF(), c.width) << c.color.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(c.pen.isCosmetic(), c.cosmetic) << c.color.name(QColor::HexArgb).toStdString();
    }
    EXPECT_EQ(style.highlightPen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(style.thinPen.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(style.coordinatesPen.color(), QColor(128, 140, 140, 200));
    EXPECT_EQ(style.selectedNodeBrush.color(), QColor(0, 128, 255, 128));
    EXPECT_EQ(style.nodeBrush.color(), QColor(140, 140, 140, 60));
    EXPECT_EQ(style.nodePen.color(), QColor(Qt::transparent));
    EXPECT_DOUBLE_EQ(style.labelFont.pointSizeF(), 8);
    EXPECT_DOUBLE_EQ(style.nodeSize, 4);
    EXPECT_DOUBLE_EQ(style.markerSize, 12);

    // The paragraph block's scale 0 keeps a visible hairline.
    style.setScale(0);
    EXPECT_DOUBLE_EQ(style.hairlinePen.widthF(), 0.5);
}

TEST(SxDrawerStyle, PresetColumns)
{
    // showNodes, showControlPoints, editMode, showFill, 5, 6, 7,
    // showCoordinates, 9, showServiceLayers, 16.
    auto column = [](const SxDrawerStyle& s) {
        return std::vector<bool>{s.showNodes, s.showControlPoints, s.editMode, s.showFill, s.option5, s.option6,
                                 s.option7, s.showCoordinates, s.option9, s.showServiceLayers, s.option16};
    };
    SxDrawerStyle reset;
    reset.reset();
    EXPECT_EQ(column(reset), (std::vector<bool>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(reset.outlinePen.style(), Qt::NoPen);
    EXPECT_EQ(reset.fillBrush.color(), QColor(Qt::black));

    SxDrawerStyle cached;
    cached.setPreviewPreset(true);
    EXPECT_EQ(column(cached), (std::vector<bool>{0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}));
    SxDrawerStyle fresh;
    fresh.setPreviewPreset(false);
    EXPECT_TRUE(fresh.showFill);

    SxDrawerStyle edit;
    edit.showCoordinates = true;
    edit.setEditPreset();
    EXPECT_EQ(column(edit), (std::vector<bool>{1, 1, 1, 1, 1, 1, 1, 1, 0 + 1, 1, 1}));
    // Bytes the presets leave alone.
    edit.paintGlyph = true;
    edit.overrideColors = true;
    edit.reset();
    EXPECT_TRUE(edit.paintGlyph);
    EXPECT_TRUE(edit.overrideColors);
}

TEST(SxDrawer, PaintsNothingUntilPaintGlyphIsSet)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("square", {engineRect(50, 50, 150, 150)});
    SxDrawerStyle style;
    style.reset();
    EXPECT_EQ(inkedPixels(drawn(font, g, style)), 0);
    style.paintGlyph = true;
    const QImage image = drawn(font, g, style);
    // Inside the outline black, outside transparent (y flipped: glyph y 60
    // is image row 140).
    EXPECT_EQ(at(image, 100, 100), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(at(image, 60, 140)), 255);
    EXPECT_EQ(qAlpha(at(image, 40, 100)), 0);
    EXPECT_EQ(qAlpha(at(image, 100, 20)), 0);
}

TEST(SxDrawer, MirroredGlyphStaysInItsAdvanceBox)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("left", {engineRect(10, 0, 40, 100)}, 100);
    SxDrawerStyle style;
    style.reset();
    style.paintGlyph = true;
    style.transform = QTransform(-1, 0, 0, 1, 0, 0);
    const QImage image = drawn(font, g, style);
    // x becomes 100 - x: the bar lies at 60..90.
    EXPECT_EQ(qAlpha(at(image, 75, 150)), 255);
    EXPECT_EQ(qAlpha(at(image, 25, 150)), 0);
    EXPECT_EQ(inkedPixels(image), 30 * 100);
}

TEST(SxDrawer, OverrideColorsRecoloursOnlyDefaultBlack)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("two", {engineRect(10, 10, 60, 60)});
    sx::Shape red;
    red.addContour(engineRect(100, 10, 150, 60));
    red.body = sx::Brush(sx::Brush::Solid, sx::Color(1, 0, 0, 1));
    g->sarnixData()->layerByName("Body", true)->shapes.push_back(red);

    SxDrawerStyle style;
    style.reset();
    style.paintGlyph = true;
    style.overrideColors = true;
    style.fillBrush = QBrush(QColor(0, 0, 255));
    const QImage image = drawn(font, g, style);
    EXPECT_EQ(at(image, 35, 165), qRgba(0, 0, 255, 255));
    EXPECT_EQ(at(image, 125, 165), qRgba(255, 0, 0, 255));
}

TEST(SxDrawer, OpenContoursAreFilledOnlyWhenAsked)
{
    EngineFont font;
    // An open "L" shape whose closure would enclose the lower left.
    sx::Glyph* g = font.addGlyph("open", {engineContour({{20, 20}, {180, 20}, {180, 180}}, true)});
    SxDrawerStyle style;
    style.reset();
    style.paintGlyph = true;
    const QPoint inside(150, 200 - 60);
    EXPECT_EQ(qAlpha(at(drawn(font, g, style), inside.x(), inside.y())), 0);
    bxPreferences::setEditorFillOpenContours(true);
    EXPECT_EQ(qAlpha(at(drawn(font, g, style), inside.x(), inside.y())), 255);
    bxPreferences::setDefaults();
}

TEST(SxDrawer, NonCosmeticPenWidthsScaleWithTheTransform)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("line", {engineContour({{10, 50}, {90, 50}}, true)});
    sx::Shape& shape = g->sarnixData()->layerByName("Body", true)->shapes.front();
    shape.pen = sx::Brush(sx::Brush::Solid, sx::Color(0, 0, 0, 1));
    shape.pen.size = sx::Point(4, 0);
    SxDrawerStyle style;
    style.reset();
    style.paintGlyph = true;
    // At scale 2 a pen of 4 units covers 8 pixels across the line (y 100).
    const QImage image = drawn(font, g, style, QTransform(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(qAlpha(at(image, 100, 97)), 255);
    EXPECT_EQ(qAlpha(at(image, 100, 102)), 255);
    EXPECT_EQ(qAlpha(at(image, 100, 106)), 0);
}

TEST(SxDrawer, NodesAndHandleLines)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("g", {});
    SxDrawerStyle style;
    style.reset();
    QImage image(60, 60, QImage::Format_ARGB32);
    auto paint = [&](auto f) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SxDrawer d;
        d.painter = &painter;
        d.style = &style;
        d.setGlyph(font.face.get(), g, nullptr);
        f(d);
    };
    const sx::Node node(sx::Node::On, sx::Point{12.5, -3});
    auto both = [&](SxDrawer& d) {
        d.drawNode(QPointF(10, 10), true, &node);
        d.drawNode(QPointF(40, 10), false, &node);
        d.drawHandleLine(QPointF(0, 50), QPointF(59, 50));
    };
    paint(both);
    EXPECT_EQ(inkedPixels(image, 0), 0);  // showNodes off after reset

    style.showNodes = true;
    style.nodeSize = 4;
    paint(both);
    EXPECT_GT(qAlpha(image.pixel(10, 10)), 0);  // the selected node
    EXPECT_EQ(qAlpha(image.pixel(40, 10)), 0);  // others need control points
    EXPECT_EQ(qAlpha(image.pixel(30, 50)), 0);

    style.showControlPoints = true;
    paint(both);
    EXPECT_GT(qAlpha(image.pixel(40, 10)), 0);
    EXPECT_GT(qAlpha(image.pixel(30, 50)), 0);

    // Coordinate labels start at (+1.5, -1.5) node sizes from the centre.
    style.showCoordinates = true;
    style.showControlPoints = false;
    paint([&](SxDrawer& d) { d.drawNode(QPointF(10, 40), true, &node); });
    int labelInk = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 16; x < 60; ++x)
            labelInk += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(labelInk, 0);
}
