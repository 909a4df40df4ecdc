// The engine's PNG pictures against Qt's own PNG reader and writer: images
// that Qt writes in every colour type decode to the pixels Qt reads back,
// and what the engine writes Qt reads as the picture it was.

#include "model/shape/ShapeEngine.h"

#include "engine/formats/image/Png.h"
#include "engine/model/glyph/Bitmap.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

namespace {

QByteArray qtPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QImage samples(QImage::Format format)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 36, y * 60, (x * y * 17) % 256, format == QImage::Format_ARGB32 ? (x + y) * 20 : 255));
    return image.convertToFormat(format);
}

void expectSameImage(const QImage& actual, const QImage& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < e.height(); ++y)
        for (int x = 0; x < e.width(); ++x)
            EXPECT_EQ(a.pixel(x, y), e.pixel(x, y)) << what << " at " << x << "," << y;
}

} // namespace

TEST(PicturePng, DecodesWhatQtWrites)
{
    QImage palette(6, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128), qRgba(0, 0, 0, 0)});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            palette.setPixel(x, y, uint((x + y) % 3));
    QImage mono(11, 3, QImage::Format_Mono);
    mono.fill(0);
    mono.setPixel(3, 1, 1);
    mono.setPixel(10, 2, 1);
    QImage deep(3, 2, QImage::Format_RGBA64);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            deep.setPixelColor(x, y, QColor(x * 100, y * 200, 7, 255 - x * 60)); // 8-bit exact values

    const struct {
        const char* what;
        QImage image;
    } cases[] = {
        {"RGBA", samples(QImage::Format_ARGB32)}, {"RGB", samples(QImage::Format_RGB32)},
        {"grey", samples(QImage::Format_Grayscale8)}, {"palette with alpha", palette},
        {"1-bit", mono},                          {"16-bit RGBA", deep},
    };
    for (const auto& c : cases) {
        const QByteArray png = qtPng(c.image);
        QImage qtRead;
        ASSERT_TRUE(qtRead.loadFromData(png, "PNG")) << c.what;
        sx::PngCodec codec;
        sx::Bitmap picture;
        ASSERT_TRUE(sx::decodePng(codec, reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size()), picture))
            << c.what;
        expectSameImage(pictureToImage(picture), qtRead, c.what);
    }
}

TEST(PicturePng, QtReadsWhatTheEngineWrites)
{
    sx::Bitmap colour;
    imageToPicture(samples(QImage::Format_ARGB32), colour);
    sx::Bitmap coverage;
    coverage.create(5, 3, 8);
    for (uint32_t i = 0; i < coverage.dataSize; ++i)
        coverage.data[i] = uint8_t(i * 17);
    sx::Bitmap ink;
    ink.create(10, 2, 1);
    ink.row(0)[0] = 0xA0;
    ink.row(1)[1] = 0x40;

    for (const sx::Bitmap* picture : {&colour, &coverage, &ink}) {
        sx::PngCodec codec;
        std::ostringstream out;
        ASSERT_TRUE(sx::toPng(codec, false, *picture, out));
        const std::string bytes = out.str();
        QImage qtRead;
        ASSERT_TRUE(qtRead.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()), "PNG"));
        expectSameImage(qtRead, pictureToImage(*picture), "engine PNG");
    }
}
