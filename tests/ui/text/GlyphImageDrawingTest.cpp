#include "ui/text/SxDrawer.h"

#include "ui/text/GlyphFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fixtures;

TEST(GlyphImageDrawing, EmptyGlyphsAndMissingArgumentsGiveFalse)
{
    EngineFont font;
    sx::Glyph* empty = font.addGlyph("space", {});
    sx::Shape shape;
    EXPECT_FALSE(drawGlyphImage(shape, font.face.get(), empty, 100));
    EXPECT_FALSE(drawGlyphImage(shape, nullptr, empty, 100));
    EXPECT_FALSE(drawGlyphImage(shape, font.face.get(), nullptr, 100));
    EXPECT_TRUE(shape.picture.isEmpty());
}

TEST(GlyphImageDrawing, PictureCoversTheInkWithAOnePixelMargin)
{
    EngineFont font;
    AppGlyph app(font);
    // 1000 x 500 units at 100 pixels per em of 1000: 100 x 50 pixels.
    app.glyph.glyphImpl()->setActiveLayer(app.addLayer(QStringLiteral("Body"), 200, -100, 1000));
    app.glyph.glyphImpl()->layers().first().shapes().first().setTransform(QTransform::fromScale(1, 0.5));

    sx::Shape shape;
    ASSERT_TRUE(drawGlyphImage(shape, font.face.get(), app.engine, 100));
    EXPECT_EQ(shape.picture.width, 103);
    EXPECT_EQ(shape.picture.height, 53);
    EXPECT_EQ(shape.picture.bitsPerPixel, 32);

    // The transform takes picture pixels back to font units: the drawing
    // transform was (0.1, 0, 0, -0.1, 1 - 20, 45 + 1).
    const sx::Matrix& m = shape.matrix;
    EXPECT_DOUBLE_EQ(m.xScale, 10);
    EXPECT_DOUBLE_EQ(m.yScale, -10);
    EXPECT_NEAR(m.xOffset, 190, 1e-9);
    EXPECT_NEAR(m.yOffset, 460, 1e-9);

    // Ink inside, the margin clear; the bytes are in r, g, b, a order.
    const sx::Color inside = shape.picture.pixel(50, 26);
    EXPECT_DOUBLE_EQ(inside.a, 1.0);
    EXPECT_DOUBLE_EQ(inside.r, 0.0);
    EXPECT_DOUBLE_EQ(shape.picture.pixel(0, 0).a, 0.0);
    EXPECT_DOUBLE_EQ(shape.picture.pixel(102, 52).a, 0.0);
}

TEST(GlyphImageDrawing, ColoursKeepTheEngineByteOrder)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("red", {engineRect(0, 0, 500, 500)});
    g->sarnixData()->layerByName("Body", true)->shapes.front().body =
        sx::Brush(sx::Brush::Solid, sx::Color(1, 0, 0, 1));
    sx::Shape shape;
    ASSERT_TRUE(drawGlyphImage(shape, font.face.get(), g, 100));
    EXPECT_EQ(shape.picture.width, 53);
    const sx::Color c = shape.picture.pixel(25, 25);
    EXPECT_DOUBLE_EQ(c.r, 1.0);
    EXPECT_DOUBLE_EQ(c.b, 0.0);
}

TEST(GlyphImageDrawing, HugeSizesAreCapped)
{
    EngineFont font;
    sx::Glyph* g = font.addGlyph("big", {engineRect(0, 0, 1000, 0.01)});
    sx::Shape shape;
    ASSERT_TRUE(drawGlyphImage(shape, font.face.get(), g, 1e7));
    EXPECT_EQ(shape.picture.width, kMaxGlyphImageSide);
    EXPECT_FALSE(drawGlyphImage(shape, font.face.get(), g, std::numeric_limits<double>::infinity()));
}
