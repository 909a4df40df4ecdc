#include "engine/fontinfo/ScanConverter.h"
#include "engine/fontinfo/SidebearingEstimate.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace sx;

namespace {

Contour polygonContour(std::initializer_list<Point> points, bool open = false)
{
    Contour contour(open);
    for (const Point& p : points)
        contour.nodes.emplace_back(Node::On, p);
    return contour;
}

// A font of 1000 units per em holding its glyphs.
struct MeasureFont {
    Ref<Style> style = Ref<Style>::adopt(new Style);
    Ref<Font> font = Ref<Font>::adopt(new Font);
    FontFace face{style.get(), font.get()};

    MeasureFont() { style->metrics.upm = 1000; }

    Glyph* add(const std::string& name, std::initializer_list<Contour> contours)
    {
        auto* glyph = new Glyph(name);
        Shape& shape = glyph->ensureSarnixData()->ensureLayer("Body").shapes.emplace_back();
        for (const Contour& c : contours)
            shape.contours.push_back(c);
        font->addGlyph(glyph);
        return glyph;
    }
};

InkRaster rasterOf(int32_t width, std::initializer_list<std::pair<int, int>> runs)
{
    InkRaster raster;
    raster.width = width;
    raster.height = int32_t(runs.size());
    raster.ink.assign(size_t(width) * runs.size(), 0);
    int row = 0;
    for (const auto& run : runs) {
        for (int x = run.first; x >= 0 && x <= run.second; ++x)
            raster.ink[size_t(row) * size_t(width) + size_t(x)] = 1;
        ++row;
    }
    return raster;
}

} // namespace

TEST(ScanConverter, RendersClosedContoursOfShapesAndComponentsAtTheirPlaces)
{
    MeasureFont f;
    // 300 x 200 units at 100 px/em: 30 x 20 pixels, every one inked.
    Glyph* block = f.add("block", {polygonContour({{100, 0}, {400, 0}, {400, 200}, {100, 200}})});
    ScanConverter converter;
    PixelBox box;
    InkRaster raster;
    converter.renderGlyph(block, &f.face, 100, box, raster);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, 30);
    EXPECT_EQ(box.height, 20);
    ASSERT_EQ(raster.width, 30);
    ASSERT_EQ(raster.height, 20);
    EXPECT_EQ(std::count(raster.ink.begin(), raster.ink.end(), 1), 600);

    // A glyph made of the block as a component that names itself too: the
    // self reference is passed over, the block drawn once.
    Glyph* composite = f.add("composite", {});
    composite->components.emplace_back("block", Matrix(1, 0, 0, 1, 0, -100));
    composite->components.emplace_back("composite");
    converter.renderGlyph(composite, &f.face, 100, box, raster);
    EXPECT_EQ(box.y, -10);
    EXPECT_EQ(std::count(raster.ink.begin(), raster.ink.end(), 1), 600);

    // Open contours and outlines without contours leave the raster empty.
    Glyph* open = f.add("open", {polygonContour({{0, 0}, {300, 0}, {300, 300}}, true)});
    converter.renderGlyph(open, &f.face, 100, box, raster);
    EXPECT_TRUE(raster.isEmpty());
    Glyph* space = f.add("space", {});
    box = PixelBox{0, 0, -1, -1};
    converter.renderGlyph(space, &f.face, 100, box, raster);
    EXPECT_TRUE(raster.isEmpty());
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.height, 0);
    converter.renderGlyph(nullptr, &f.face, 100, box, raster);
    EXPECT_TRUE(raster.isEmpty());

    // An outline far larger than the em is not rendered at all.
    Glyph* huge = f.add("huge", {polygonContour({{0, 0}, {1e7, 0}, {1e7, 10}, {0, 10}})});
    converter.renderGlyph(huge, &f.face, 100, box, raster);
    EXPECT_TRUE(raster.isEmpty());
}

TEST(ScanConverter, ComponentCyclesEnd)
{
    MeasureFont f;
    Glyph* a = f.add("a", {polygonContour({{0, 0}, {100, 0}, {100, 100}, {0, 100}})});
    Glyph* b = f.add("b", {});
    a->components.emplace_back("b");
    b->components.emplace_back("a");
    ScanConverter converter;
    PixelBox box;
    InkRaster raster;
    converter.renderGlyph(b, &f.face, 100, box, raster);
    EXPECT_FALSE(raster.isEmpty());
}

TEST(GlyphProfile, RowsCountWhiteAndInkAndEmptyRowsTakeTheirNeighbours)
{
    // Box 10 wide: 11 pixels scanned. Rows from the bottom: ink 3..7, no ink
    // (gap), ink reaching the last scanned pixel; the top row lies above the
    // raster and is never scanned.
    const InkRaster raster = rasterOf(11, {{3, 7}, {-1, -1}, {4, 10}});
    GlyphProfile profile(PixelBox{0, 0, 10, 3}, raster);
    ASSERT_EQ(profile.rows().size(), 4u);
    profile.measure();
    const auto& rows = profile.rows();
    EXPECT_EQ(rows[0].left, 3);
    EXPECT_EQ(rows[0].right, 4);
    EXPECT_EQ(rows[0].ink, 5);
    EXPECT_EQ(rows[1].left, 3);  // the gap repeats the row below it
    EXPECT_EQ(rows[1].right, 4);
    EXPECT_EQ(rows[2].left, 4);
    EXPECT_EQ(rows[2].right, 0);
    EXPECT_EQ(rows[3].ink, 0);
    EXPECT_EQ(rows[3].left, 0);
}

TEST(GlyphProfile, StraighteningCapsAConcaveSide)
{
    // A C-like left side: deep white in the middle rows.
    const InkRaster raster =
        rasterOf(20, {{0, 19}, {0, 19}, {0, 19}, {15, 19}, {15, 19}, {15, 19}, {0, 19}, {0, 19}, {0, 19}});
    GlyphProfile profile(PixelBox{0, 0, 19, 9}, raster);
    profile.measure();
    EXPECT_EQ(profile.rows()[4].left, 15);
    const double before = profile.leftSum();
    profile.straightenLeft(0);
    // The ramp runs from the lower third's average (5) to the upper
    // third's (0): row 4 of 10 is capped at 5 - 2.
    EXPECT_EQ(profile.rows()[4].left, 3);
    EXPECT_LT(profile.leftSum(), before);

    // Fewer than three rows stay as they are.
    const InkRaster flat = rasterOf(5, {{2, 4}});
    GlyphProfile low(PixelBox{0, 0, 4, 1}, flat);
    low.measure();
    low.straightenLeft(0);
    EXPECT_EQ(low.rows()[0].left, 2);
}

TEST(SidebearingEstimate, OpenSidesGetSmallerBearings)
{
    MeasureFont f;
    // A bar and a "[" of the same box: the bracket's right side is mostly
    // white, so its right bearing shrinks; both left sides are solid.
    Glyph* bar = f.add("bar", {polygonContour({{0, 0}, {400, 0}, {400, 600}, {0, 600}})});
    Glyph* bracket = f.add("bracket", {polygonContour({{0, 0}, {400, 0}, {400, 100}, {100, 100}, {100, 500},
                                                       {400, 500}, {400, 600}, {0, 600}})});
    ScanConverter converter;
    const SpacingOptions options;
    double left = -1, right = -1, advance = -1;
    ASSERT_TRUE(estimateSidebearings(converter, left, right, advance, bar, &f.face, options));
    EXPECT_NEAR(left, 50, 1e-9);
    // The measurement counts two pixels of white after the last ink column
    // in each of the 60 scanned rows of 61 (41 pixels wide).
    const double q = 0.55 * 2 * 60 / (41.0 * 61);
    EXPECT_NEAR(right, (0.3 - q) / 0.3 * (0.3 - q) / 0.3 * 50, 1e-9);
    EXPECT_NEAR(advance, left + right + 400, 1e-9);

    double bracketLeft = 0, bracketRight = 0;
    ASSERT_TRUE(estimateSidebearings(converter, bracketLeft, bracketRight, advance, bracket, &f.face, options));
    EXPECT_NEAR(bracketLeft, 50, 1e-9);
    EXPECT_LT(bracketRight, right);

    // Nothing to render: false, nothing written.
    Glyph* space = f.add("space", {});
    left = right = advance = -1;
    EXPECT_FALSE(estimateSidebearings(converter, left, right, advance, space, &f.face, options));
    EXPECT_FALSE(estimateSidebearings(converter, left, right, advance, nullptr, &f.face, options));
    EXPECT_EQ(left, -1);
    EXPECT_EQ(right, -1);
    EXPECT_EQ(advance, -1);
}
