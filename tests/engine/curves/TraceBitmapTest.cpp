#include "engine/curves/TraceBitmap.h"
#include "engine/model/glyph/Bitmap.h"
#include "engine/model/outline/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 1-bit picture from rows of '#' (ink) and '.', top row first.
sx::Bitmap picture(const std::vector<std::string>& rows)
{
    sx::Bitmap b;
    b.create(int32_t(rows[0].size()), int32_t(rows.size()), 1);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#')
                b.setPixel(int32_t(x), int32_t(y), sx::Color(0, 0, 0, 1));
    return b;
}

double contourArea(const sx::Contour& c)
{
    sx::Shape s;
    s.addContour(c);
    return s.area();
}

} // namespace

TEST(TraceBitmap, RingGivesAnOuterAndAReversedInnerPolygon)
{
    sx::Shape shape;
    ASSERT_TRUE(sx::traceBitmap(sx::TracerOptions(), shape,
                                picture({"#####", "#...#", "#...#", "#####"})));
    ASSERT_EQ(shape.contours.size(), 2u);
    const sx::Contour& outer = shape.contours.front();
    const sx::Contour& inner = shape.contours.back();
    // Straight runs of pixel edges are one line each: four corners.
    EXPECT_EQ(outer.nodes.size(), 4u);
    EXPECT_EQ(inner.nodes.size(), 4u);
    EXPECT_EQ(outer.nodes.front().type, sx::Node::Move);
    EXPECT_DOUBLE_EQ(contourArea(outer), 20);  // counter-clockwise, y up
    EXPECT_DOUBLE_EQ(contourArea(inner), -6);  // the hole runs the other way
    EXPECT_DOUBLE_EQ(shape.area(), 14);        // the ink pixels
    // The top row of the picture is at the top: the hole spans y 1..3.
    const sx::Rect box = shape.boundingBox(sx::Matrix(), false);
    EXPECT_EQ(box.yMax, 4);
    EXPECT_EQ(box.xMax, 5);
}

TEST(TraceBitmap, DiagonalNeighboursStaySeparateAndNotchesKeepTheirCorners)
{
    sx::Shape diagonal;
    ASSERT_TRUE(sx::traceBitmap(sx::TracerOptions(), diagonal, picture({"#.", ".#"})));
    ASSERT_EQ(diagonal.contours.size(), 2u);
    for (const sx::Contour& c : diagonal.contours)
        EXPECT_DOUBLE_EQ(contourArea(c), 1);

    sx::Shape ell;
    ASSERT_TRUE(sx::traceBitmap(sx::TracerOptions(), ell, picture({"#..", "#..", "###"})));
    ASSERT_EQ(ell.contours.size(), 1u);
    EXPECT_EQ(ell.contours.front().nodes.size(), 6u);
    EXPECT_DOUBLE_EQ(ell.area(), 5);
}

TEST(TraceBitmap, OtherPixelFormatsUseCoverageAndDarkness)
{
    sx::Bitmap grey;
    grey.create(3, 1, 8);
    grey.setPixel(0, 0, sx::Color(0, 0, 0, 0.9)); // ink
    grey.setPixel(1, 0, sx::Color(0, 0, 0, 0.2)); // too faint
    grey.setPixel(2, 0, sx::Color(0, 0, 0, 0.6)); // ink
    sx::Shape shape;
    ASSERT_TRUE(sx::traceBitmap(sx::TracerOptions(), shape, grey));
    EXPECT_EQ(shape.contours.size(), 2u);

    sx::Bitmap rgb;
    rgb.create(2, 1, 24);
    rgb.fill(sx::Color(1, 1, 1, 1));
    rgb.setPixel(1, 0, sx::Color(0.1, 0.1, 0.1, 1));
    sx::Shape dark;
    ASSERT_TRUE(sx::traceBitmap(sx::TracerOptions(), dark, rgb));
    ASSERT_EQ(dark.contours.size(), 1u);
    EXPECT_DOUBLE_EQ(dark.boundingBox(sx::Matrix(), false).xMin, 1);
}

TEST(TraceBitmap, EmptyOrOversizedPicturesFailAndBlankOnesTraceToNothing)
{
    sx::Shape shape;
    EXPECT_FALSE(sx::traceBitmap(sx::TracerOptions(), shape, sx::Bitmap()));
    sx::Bitmap wide;
    wide.create(sx::kMaxTraceSide + 1, 1, 1);
    EXPECT_FALSE(sx::traceBitmap(sx::TracerOptions(), shape, wide));
    // A header claiming more rows than its bytes hold is not read.
    sx::Bitmap lying = picture({"##", "##"});
    lying.height = 1000;
    EXPECT_FALSE(sx::traceBitmap(sx::TracerOptions(), shape, lying));
    EXPECT_TRUE(sx::traceBitmap(sx::TracerOptions(), shape, picture({"...", "..."})));
    EXPECT_TRUE(shape.contours.empty());
}
