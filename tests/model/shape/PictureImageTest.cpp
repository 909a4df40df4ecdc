#include "model/shape/ShapeEngine.h"

#include "engine/model/glyph/Bitmap.h"

#include <gtest/gtest.h>

TEST(PictureImage, DepthsBecomeInkImages)
{
    sx::Bitmap mono;
    mono.create(9, 2, 1);
    mono.row(0)[0] = 0x80;  // the leftmost pixel inked
    QImage image = pictureToImage(mono).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);

    sx::Bitmap coverage;
    coverage.create(3, 1, 8);
    coverage.row(0)[1] = 77;
    image = pictureToImage(coverage).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 0, 77));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    sx::Bitmap rgb;
    rgb.create(2, 2, 24);
    EXPECT_TRUE(pictureToImage(rgb).isNull());

    sx::Bitmap truncated;
    truncated.create(4, 4, 32);
    truncated.dataSize = 8;  // shorter than its rows claim
    EXPECT_TRUE(pictureToImage(truncated).isNull());
}

TEST(PictureImage, ImagesReadBackAsTheyLooked)
{
    // A 1-bit image in Qt's own colours (0 black, 1 white): its dark pixels
    // are the ink, stored as set bits, and read back as black on
    // transparent.
    QImage mono(8, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    mono.setPixel(2, 0, 0);
    sx::Bitmap picture;
    imageToPicture(mono, picture);
    EXPECT_EQ(picture.bitsPerPixel, 1);
    EXPECT_EQ(picture.row(0)[0], 0x20);
    QImage back = pictureToImage(picture).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back.pixel(2, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(back.pixel(3, 0)), 0);

    // A grey image is no coverage: it goes as 32 bits and keeps its colours.
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(255, 255, 255));
    grey.setPixel(1, 0, qRgb(0, 0, 0));
    imageToPicture(grey, picture);
    EXPECT_EQ(picture.bitsPerPixel, 32);
    back = pictureToImage(picture).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back.pixel(0, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), qRgba(0, 0, 0, 255));

    // Coverage on the black alpha ramp stays 8 bits, byte for byte.
    sx::Bitmap coverage;
    coverage.create(3, 1, 8);
    coverage.row(0)[2] = 140;
    imageToPicture(pictureToImage(coverage), picture);
    EXPECT_EQ(picture.bitsPerPixel, 8);
    EXPECT_EQ(picture.row(0)[2], 140);
}
