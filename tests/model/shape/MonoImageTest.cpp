#include "model/shape/MonoImage.h"

#include "model/shape/Shape.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

QImage mono(int w, int h, bool set = false)
{
    QImage image(w, h, QImage::Format_Mono);
    image.fill(set ? 1 : 0);
    return image;
}

TEST(MonoImageDifference, CountsDifferingPixels)
{
    QImage a = mono(16, 8);
    EXPECT_EQ(monoImageDifference(a, a, QRect(0, 0, 16, 8), QRect(0, 0, 16, 8), false), 0.0);
    QImage b = a.copy();
    for (int x = 0; x < 16; ++x)
        b.setPixel(x, 0, 1);  // one row of 8 differs
    EXPECT_DOUBLE_EQ(monoImageDifference(a, b, QRect(0, 0, 16, 8), QRect(0, 0, 16, 8), false), 16.0 / 128.0);
}

TEST(MonoImageDifference, RefusesWhatItCannotCompare)
{
    const QImage a = mono(16, 16);
    struct Case {
        QImage b;
        QRect rb;
        bool stretch;
        double expected;
    };
    const Case cases[] = {
        {mono(16, 16), QRect(0, 0, 13, 16), false, -1.0},  // widths differ by 3
        {mono(16, 16), QRect(0, 0, 16, 19), false, -1.0},  // heights differ by 3
        {mono(16, 16), QRect(0, 0, 13, 16), true, 0.0},    // stretch compares anyway
        {mono(16, 16), QRect(0, 0, 14, 16), false, 0.0},   // within 2 pixels
        {QImage(16, 16, QImage::Format_RGB32), QRect(0, 0, 16, 16), false, -1.0},  // not one bit
        {QImage(), QRect(0, 0, 16, 16), false, -1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monoImageDifference(a, c.b, QRect(0, 0, 16, 16), c.rb, c.stretch), c.expected);
    EXPECT_EQ(monoImageDifference(a, a, QRect(), QRect(), false), -1.0);  // nothing to compare
}

TEST(MonoImageDifference, StaysInsideTheSmallerImage)
{
    // The rectangles claim 64 x 64 while b holds only 8 x 8: only 8 x 8 is read.
    const QImage a = mono(64, 64);
    const QImage b = mono(8, 8, true);
    EXPECT_DOUBLE_EQ(monoImageDifference(a, b, QRect(0, 0, 64, 64), QRect(0, 0, 64, 64), true), 1.0);
    EXPECT_DOUBLE_EQ(monoImageDifference(b, a, QRect(0, 0, 64, 64), QRect(0, 0, 64, 64), true), 1.0);
}

TEST(ShapeLikeness, RendersAndComparesOutlines)
{
    bxShape a = bxShape::create();
    a.addContour(square(0, 0, 100));
    bxShape b = bxShape::create();
    b.addContour(square(500, 500, 50));  // the same outline, smaller and elsewhere
    bxShape tri = bxShape::create();
    tri.addContour(polygon({{0, 0}, {100, 0}, {0, 100}}));

    EXPECT_EQ(a.similarity(b, 32, true), 0.0);
    const double d = a.similarity(tri, 32, true);
    EXPECT_GT(d, 0.3);
    EXPECT_LT(d, 0.7);

    QImage image(32, 32, QImage::Format_Mono);
    QRect rect;
    ASSERT_TRUE(a.renderToImage(image, rect, true));
    EXPECT_EQ(rect, QRect(0, 0, 32, 32));
    EXPECT_EQ(image.format(), QImage::Format_Mono);
    EXPECT_EQ(b.similarityToImage(image, rect, true), 0.0);

    QImage none;
    EXPECT_FALSE(a.renderToImage(none, rect, true));
    bxShape empty = bxShape::create();
    EXPECT_EQ(empty.similarity(a, 32, true), -1.0);
    for (bxShape* s : {&a, &b, &tri, &empty})
        s->release();
}

} // namespace
