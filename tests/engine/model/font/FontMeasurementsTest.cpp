#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/CurveSegment.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/StyleMetrics.h"
#include "engine/model/FontTestGlyphs.h"

using sxtest::addGlyph;
using sxtest::polygon;
using sxtest::rect;

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

TEST(FontMeasurements, ItalicAngleFromTheLeftEdge)
{
    sx::Font empty;
    EXPECT_EQ(empty.estimateItalicAngle(), 0.0);

    sx::Font upright;
    addGlyph(upright, "I", 200, {rect(50, 0, 130, 600)});
    EXPECT_NEAR(upright.estimateItalicAngle(), 0.0, 1e-9);

    // The left edge moves 10 units right over a third of the 600 height.
    sx::Font italic;
    addGlyph(italic, "I", 200, {polygon({{50, 0}, {130, 0}, {160, 600}, {80, 600}})});
    EXPECT_NEAR(italic.estimateItalicAngle(), std::atan2(10.0, 200.0) * 180 / kPi, 1e-6);

    // bracketleft comes before I.
    addGlyph(italic, "bracketleft", 200, {rect(50, -100, 100, 500)});
    EXPECT_NEAR(italic.estimateItalicAngle(), 0.0, 1e-9);
}

TEST(FontMeasurements, CaretOffset)
{
    sx::Font font;
    EXPECT_EQ(font.estimateCaretOffset(0, 1000, ""), 0.0);
    EXPECT_NEAR(font.estimateCaretOffset(45, 1000, ""), 250.0, 1e-9);

    addGlyph(font, "O", 600, {rect(100, 0, 500, 700)});
    EXPECT_EQ(font.estimateCaretOffset(0, 1000, ""), 0.0);
    const double t = std::tan(10 * kPi / 180);
    // The box under (1, 0, t, 1): x from 100 to 500 + 700 t, against the advance 600.
    EXPECT_NEAR(font.estimateCaretOffset(10, 1000, ""), 350 * t, 1e-9);
}

TEST(FontMeasurements, Stems)
{
    sx::Font font;
    EXPECT_EQ(font.measureVerticalStem(0), 0.0);
    EXPECT_EQ(font.measureHorizontalStem(), 0.0);
    addGlyph(font, "I", 200, {rect(60, 0, 140, 700)});
    EXPECT_NEAR(font.measureVerticalStem(0), 80.0, 1e-9);
    EXPECT_NEAR(font.measureVerticalStem(60), 40.0, 1e-9);
    addGlyph(font, "H", 600, {rect(0, 0, 80, 700), rect(520, 0, 600, 700), rect(0, 320, 600, 380)});
    EXPECT_NEAR(font.measureHorizontalStem(), 60.0, 1e-9);
}

TEST(FontMeasurements, CurveTension)
{
    sx::Font none;
    EXPECT_EQ(none.estimateCurveTension(""), 0.6);

    // A cubic circle with the usual handle ratio.
    const double k = 0.5522847498;
    const double r = 100, cx = 200, cy = 200;
    sx::Contour circle;
    auto add = [&](int type, double x, double y) { circle.nodes.emplace_back(type, sx::Point(x, y)); };
    add(sx::Node::Move, cx - r, cy);
    add(sx::Node::Curve, cx - r, cy + k * r);
    add(sx::Node::Curve, cx - k * r, cy + r);
    add(sx::Node::On, cx, cy + r);
    add(sx::Node::Curve, cx + k * r, cy + r);
    add(sx::Node::Curve, cx + r, cy + k * r);
    add(sx::Node::On, cx + r, cy);
    add(sx::Node::Curve, cx + r, cy - k * r);
    add(sx::Node::Curve, cx + k * r, cy - r);
    add(sx::Node::On, cx, cy - r);
    add(sx::Node::Curve, cx - k * r, cy - r);
    add(sx::Node::Curve, cx - r, cy - k * r);
    sx::Font cubic;
    addGlyph(cubic, "O", 400, {circle});
    EXPECT_NEAR(cubic.estimateCurveTension(""), k, 1e-6);

    // A TrueType bowl: one quadratic point per quarter becomes the exact
    // cubic, whose handles reach two thirds of the way to the corner.
    sx::Contour quad;
    auto addq = [&](int type, double x, double y) { quad.nodes.emplace_back(type, sx::Point(x, y)); };
    addq(sx::Node::Move, 100, 200);
    addq(sx::Node::Off, 100, 300);
    addq(sx::Node::On, 200, 300);
    addq(sx::Node::Off, 300, 300);
    addq(sx::Node::On, 300, 200);
    addq(sx::Node::Off, 300, 100);
    addq(sx::Node::On, 200, 100);
    addq(sx::Node::Off, 100, 100);
    sx::Font tt;
    addGlyph(tt, "o", 400, {quad});
    EXPECT_NEAR(tt.estimateCurveTension(""), 2.0 / 3.0, 1e-9);

    // A layer without contours gives the default.
    sx::Font emptyO;
    addGlyph(emptyO, "O", 400, {});
    EXPECT_EQ(emptyO.estimateCurveTension(""), 0.6);
}

TEST(FontMeasurements, CurveTensionOfAnArcOfSeveralCurves)
{
    // The quarter from the left extreme to the top is split in two cubics;
    // the fit across both gives back about the circle's ratio.
    const double k = 0.5522847498;
    sx::Contour c;
    auto add = [&](int type, double x, double y) { c.nodes.emplace_back(type, sx::Point(x, y)); };
    const sx::CurveSegment quarter({100, 200}, {100, 200 + k * 100}, {200 - k * 100, 300}, {200, 300});
    const sx::CurveSegment a = quarter.segment(0, 0.5), b = quarter.segment(0.5, 1);
    add(sx::Node::Move, 100, 200);
    add(sx::Node::Curve, a.q1.x, a.q1.y);
    add(sx::Node::Curve, a.q2.x, a.q2.y);
    add(sx::Node::On, a.q3.x, a.q3.y);
    add(sx::Node::Curve, b.q1.x, b.q1.y);
    add(sx::Node::Curve, b.q2.x, b.q2.y);
    add(sx::Node::On, 200, 300);
    add(sx::Node::On, 300, 300);
    add(sx::Node::On, 300, 100);
    add(sx::Node::On, 100, 100);
    sx::Font font;
    addGlyph(font, "O", 400, {c});
    EXPECT_NEAR(font.estimateCurveTension(""), k, 0.01);
}

TEST(FontMeasurements, VerticalDimensionsFromReferenceGlyphs)
{
    sx::FontDimensions d;
    d.ascender = 777;
    d.descender = -222;
    EXPECT_EQ(d.estimateAscender(nullptr), 777);
    sx::Font font;
    EXPECT_EQ(d.estimateAscender(&font), 777);
    EXPECT_EQ(d.estimateDescender(&font), -222);
    addGlyph(font, "b", 500, {rect(50, 0, 450, 710)});
    EXPECT_EQ(d.estimateAscender(&font), 710);
    addGlyph(font, "h", 500, {rect(50, 0, 450, 720)});
    EXPECT_EQ(d.estimateAscender(&font), 720); // h before b
    addGlyph(font, "q", 500, {rect(50, -190, 450, 500)});
    EXPECT_EQ(d.estimateDescender(&font), -190);
    addGlyph(font, "I", 200, {rect(50, 0, 150, 690)});
    EXPECT_EQ(d.estimateCapsHeight(&font), 690);
    addGlyph(font, "x", 500, {}); // no outline: no valid box
    EXPECT_EQ(d.estimateXHeight(&font), 0);
    d.upm = 2048;
    EXPECT_NEAR(d.fifthOfEm(), 409.6, 1e-9);
    d.upm = -5;
    EXPECT_EQ(d.fifthOfEm(), 0);
}

TEST(FontMeasurements, ComponentsForUnicodeDecompositionAndNames)
{
    sx::Font font;
    sx::Glyph* A = addGlyph(font, "A", 600, {rect(0, 0, 600, 700)}, 0x41);
    sx::Glyph* acute = addGlyph(font, "acute", 300, {rect(100, 500, 200, 600)}, 0xB4);
    sx::Glyph* f = addGlyph(font, "f", 400, {rect(0, 0, 300, 700)});
    sx::Glyph* i = addGlyph(font, "i", 300, {rect(50, 0, 250, 500)});

    std::vector<sx::Glyph*> glyphs;
    std::vector<sx::Point> offsets;
    double width = -1;
    ASSERT_TRUE(font.componentsFor(0x41, {}, "", nullptr, glyphs, offsets, width));
    EXPECT_EQ(glyphs, (std::vector<sx::Glyph*>{A}));
    EXPECT_EQ(width, 600);

    ASSERT_TRUE(font.componentsFor(0xC1, {0x41, 0xB4, 0x999}, "", nullptr, glyphs, offsets, width));
    EXPECT_EQ(glyphs, (std::vector<sx::Glyph*>{A, acute}));
    EXPECT_EQ(offsets, (std::vector<sx::Point>{{0, 0}, {150, 0}})); // (600 - 300) / 2
    EXPECT_FALSE(font.componentsFor(0xC1, {0x999, 0xB4}, "", nullptr, glyphs, offsets, width));

    ASSERT_TRUE(font.componentsFor(-1, {}, "A+acute", nullptr, glyphs, offsets, width));
    EXPECT_EQ(offsets, (std::vector<sx::Point>{{0, 0}, {150, 0}}));
    EXPECT_EQ(width, 600);

    ASSERT_TRUE(font.componentsFor(-1, {}, "f_i", nullptr, glyphs, offsets, width));
    EXPECT_EQ(glyphs, (std::vector<sx::Glyph*>{f, i}));
    EXPECT_EQ(offsets, (std::vector<sx::Point>{{0, 0}, {400, 0}}));
    EXPECT_EQ(width, 700);

    // A mark after a ligature part sits on that part.
    ASSERT_TRUE(font.componentsFor(-1, {}, "f_A+acute_i", nullptr, glyphs, offsets, width));
    EXPECT_EQ(offsets, (std::vector<sx::Point>{{0, 0}, {400, 0}, {550, 0}, {1000, 0}}));
    EXPECT_EQ(width, 1300);

    ASSERT_TRUE(font.componentsFor(-1, {}, "f.alt", nullptr, glyphs, offsets, width));
    EXPECT_EQ(glyphs, (std::vector<sx::Glyph*>{f}));
    EXPECT_FALSE(font.componentsFor(-1, {}, "nothing", nullptr, glyphs, offsets, width));
    EXPECT_FALSE(font.componentsFor(-1, {}, "", nullptr, glyphs, offsets, width));
    EXPECT_TRUE(glyphs.empty());
    EXPECT_EQ(width, 0);

    // A measuring routine replaces the layer box.
    auto wide = [](const sx::Font&, const sx::Glyph&, const sx::Matrix&, const std::string&) {
        return sx::Rect(0, 0, 500, 10);
    };
    ASSERT_TRUE(font.componentsFor(-1, {}, "A+acute", wide, glyphs, offsets, width));
    EXPECT_EQ(offsets.back(), sx::Point(50, 0));
}
