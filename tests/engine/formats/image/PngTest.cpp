// PNG pictures: round trips in every picture format, the three input forms,
// and hostile headers and truncations.

#include "engine/formats/image/Png.h"
#include "engine/model/glyph/Bitmap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

sx::Bitmap pattern(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    sx::Bitmap picture;
    picture.create(width, height, bitsPerPixel);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.setPixel(x, y, sx::Color((x * 40 % 256) / 255.0, (y * 90 % 256) / 255.0, ((x + y) % 3) / 2.0,
                                             (x + y) % 2 ? 1.0 : (x * 50 % 256) / 255.0));
    return picture;
}

std::string pngOf(const sx::Bitmap& picture, bool dataUri = false)
{
    sx::PngCodec codec;
    std::ostringstream out;
    EXPECT_TRUE(sx::toPng(codec, dataUri, picture, out));
    return out.str();
}

bool read(int32_t mode, const std::string& data, sx::Bitmap& picture)
{
    sx::PngCodec codec;
    std::istringstream in(data);
    return sx::fromPngData(codec, mode, in, picture);
}

void expectSamePixels(const sx::Bitmap& a, const sx::Bitmap& b)
{
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) {
            const sx::Color p = a.pixel(x, y), q = b.pixel(x, y);
            EXPECT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) << x << "," << y;
        }
}

// PNG chunks of a file: a CRC-correct chunk of the given type and data.
void appendChunk(std::string& file, const char* type, const std::string& data);

std::string pngHeader(uint32_t width, uint32_t height)
{
    std::string file("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8)
            ihdr += char(v >> s);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    appendChunk(file, "IHDR", ihdr);
    return file;
}

uint32_t crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char ch : bytes) {
        crc ^= ch;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void appendChunk(std::string& file, const char* type, const std::string& data)
{
    for (int s = 24; s >= 0; s -= 8)
        file += char(uint32_t(data.size()) >> s);
    const std::string body = type + data;
    file += body;
    const uint32_t crc = crc32(body);
    for (int s = 24; s >= 0; s -= 8)
        file += char(crc >> s);
}

} // namespace

TEST(Png, RoundTripsEveryPictureFormat)
{
    for (int32_t bpp : {32, 24, 8, 1}) {
        const sx::Bitmap picture = pattern(bpp == 1 ? 13 : 3, 2, bpp);
        sx::Bitmap back;
        ASSERT_TRUE(read(sx::pngBytes, pngOf(picture), back)) << bpp;
        EXPECT_EQ(back.bitsPerPixel, 32);
        EXPECT_EQ(back.bytesPerLine, back.width * 4);
        expectSamePixels(back, picture);
    }
}

TEST(Png, ThreeByTwoKeepsEveryByte)
{
    sx::Bitmap picture;
    picture.create(3, 2, 32);
    for (uint32_t i = 0; i < picture.dataSize; ++i)
        picture.data[i] = uint8_t(i * 11 + 1);
    sx::Bitmap back;
    ASSERT_TRUE(read(sx::pngBytes, pngOf(picture), back));
    ASSERT_EQ(back.dataSize, 24u);
    EXPECT_EQ(std::vector<uint8_t>(back.data, back.data + 24), std::vector<uint8_t>(picture.data, picture.data + 24));
}

TEST(Png, DataUriAndMimeForms)
{
    const sx::Bitmap picture = pattern(4, 3, 32);
    const std::string uri = pngOf(picture, true);
    ASSERT_EQ(uri.compare(0, 22, "data:image/png;base64,"), 0);

    // Blanks and line breaks anywhere in the URI are ignored.
    std::string spaced = "  data: image/png ;\n base64 ,";
    for (size_t i = 22; i < uri.size(); ++i)
        spaced += uri.substr(i, 1) + (i % 9 ? "" : " \r\n");
    sx::Bitmap back;
    ASSERT_TRUE(read(sx::pngDataUri, spaced, back));
    expectSamePixels(back, picture);

    std::string mime = "Content-Type: image/png; charset=US-ASCII; name=default\r\n"
                       "Content-transfer-encoding: base64\r\n\r\n";
    for (size_t i = 22; i < uri.size(); i += 72)
        mime += uri.substr(i, 72) + "\r\n";
    sx::Bitmap fromMime;
    ASSERT_TRUE(read(sx::pngMimePart, mime, fromMime));
    expectSamePixels(fromMime, picture);

    // Not data URIs of a Base64 PNG.
    for (const std::string& bad : {std::string("data:image/jpeg;base64,") + uri.substr(22),
                                   std::string("data:image/png,") + uri.substr(22), uri.substr(22)})
        EXPECT_FALSE(read(sx::pngDataUri, bad, back)) << bad.substr(0, 30);
}

TEST(Png, RefusedInputLeavesThePictureAlone)
{
    const sx::Bitmap original = pattern(2, 2, 32);
    const std::string good = pngOf(original);

    std::string oversized = pngHeader(100000, 100000);
    std::string wide = pngHeader(sx::PngCodec::kMaxSide + 1, 1);
    std::string noData = pngHeader(2, 2);
    appendChunk(noData, "IEND", "");
    std::string badCrc = good;
    badCrc[20] ^= 1; // inside IHDR
    const std::vector<std::string> cases = {
        "", "not a png", good.substr(0, 8), good.substr(0, good.size() / 2), oversized, wide, noData, badCrc,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        sx::Bitmap picture = pattern(2, 2, 32);
        EXPECT_FALSE(read(sx::pngBytes, cases[i], picture)) << i;
        expectSamePixels(picture, original);
    }

    sx::Bitmap picture;
    EXPECT_FALSE(read(7, good, picture)); // no such mode
    std::istringstream failed(good);
    failed.setstate(std::ios::failbit);
    sx::PngCodec codec;
    EXPECT_FALSE(sx::fromPngData(codec, sx::pngBytes, failed, picture));
    EXPECT_TRUE(picture.isEmpty());

    // Nothing to encode.
    std::ostringstream out;
    EXPECT_FALSE(sx::toPng(codec, false, sx::Bitmap(), out));
    EXPECT_TRUE(out.str().empty());
}

TEST(Png, CodecIsReusable)
{
    sx::PngCodec codec;
    for (int32_t size : {5, 1, 9}) {
        const sx::Bitmap picture = pattern(size, size, 32);
        std::stringstream io;
        ASSERT_TRUE(sx::toPng(codec, false, picture, io));
        sx::Bitmap back;
        ASSERT_TRUE(sx::fromPngData(codec, sx::pngBytes, io, back));
        expectSamePixels(back, picture);
    }
}
