#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <cstring>
#include <sstream>

#include "engine/curves/Transfer.h"
#include "engine/model/glyph/Bitmap.h"
#include "engine/model/glyph/Rendered.h"

using sx::Bitmap;
using sx::Color;

namespace {

bool allZero(const Bitmap& b)
{
    for (uint32_t i = 0; i < b.dataSize; ++i)
        if (b.data[i] != 0)
            return false;
    return true;
}

Bitmap inked1Bit(int w, int h)
{
    Bitmap b;
    b.create(w, h, 1);
    b.fill(Color(0, 0, 0, 1));
    return b;
}

uint8_t* mallocBytes(size_t n, uint8_t value)
{
    auto* p = static_cast<uint8_t*>(std::malloc(n));
    std::memset(p, value, n);
    return p;
}

} // namespace

TEST(BitmapTest, CreateComputesRowsAndSizes)
{
    struct Case {
        int w, h, bpp, bpl;
        uint32_t size;
    };
    for (const Case& c : {Case{10, 3, 1, 2, 6}, Case{10, 3, 24, 30, 90}, Case{10, 3, 8, 10, 30},
                          Case{10, 3, 32, 40, 120}, Case{8, 1, 1, 1, 1}, Case{9, 1, 1, 2, 2}}) {
        Bitmap b;
        b.create(c.w, c.h, c.bpp);
        EXPECT_EQ(b.bytesPerLine, c.bpl) << c.w << "x" << c.h << "@" << c.bpp;
        EXPECT_EQ(b.dataSize, c.size);
        EXPECT_TRUE(b.ownsData);
        EXPECT_TRUE(allZero(b));
    }
}

TEST(BitmapTest, CreateRefusesDegenerateSizesAndClears)
{
    for (auto args : {std::make_tuple(0, 5, 8), std::make_tuple(5, -1, 8), std::make_tuple(5, 5, 3),
                      std::make_tuple(100000, 100000, 32)}) {
        Bitmap b;
        b.create(4, 4, 8);
        b.create(std::get<0>(args), std::get<1>(args), std::get<2>(args));
        EXPECT_TRUE(b.isEmpty());
        EXPECT_EQ(b.bitsPerPixel, 32);
        EXPECT_EQ(b.width, 0);
        EXPECT_FALSE(b.ownsData);
    }
}

TEST(BitmapTest, CreateReusesAnOwnedBufferOfTheSameSizeOnly)
{
    Bitmap b;
    b.create(4, 4, 8);
    uint8_t* first = b.data;
    b.data[3] = 9;
    b.create(2, 8, 8); // same 16 bytes
    EXPECT_EQ(b.data, first);
    EXPECT_EQ(b.data[3], 0);

    // A shared buffer is never written by create.
    Bitmap owner;
    owner.create(4, 4, 8);
    owner.data[0] = 7;
    Bitmap view;
    view.share(owner);
    view.create(4, 4, 8);
    EXPECT_NE(view.data, owner.data);
    EXPECT_EQ(owner.data[0], 7);
}

TEST(BitmapTest, PixelsRoundTripInEveryFormat)
{
    const Color c(0.2, 0.4, 0.6, 0.8);
    struct Case {
        int bpp;
        Color expect;
    };
    for (const Case& k : {Case{1, Color(0, 0, 0, 1)}, Case{8, Color(0, 0, 0, 204 / 255.0)},
                          Case{24, Color(51 / 255.0, 102 / 255.0, 153 / 255.0, 1)},
                          Case{32, Color(51 / 255.0, 102 / 255.0, 153 / 255.0, 204 / 255.0)}}) {
        Bitmap b;
        b.create(11, 3, k.bpp);
        b.setPixel(9, 2, c);
        EXPECT_EQ(b.pixel(9, 2), k.expect) << k.bpp;
        // 24-bit pixels have no alpha: a blank one is opaque black.
        EXPECT_EQ(b.pixel(8, 2), k.bpp == 24 ? Color(0, 0, 0, 1) : Color()) << k.bpp;
        EXPECT_FALSE(b.emptyRow(2, 0, 11)) << k.bpp;
        EXPECT_EQ(b.emptyRow(2, 0, 9), k.bpp != 24) << k.bpp; // 24-bit counts any pixel
        EXPECT_TRUE(b.emptyRow(2, 5, 5));
        // Outside: neutral.
        b.setPixel(-1, 0, c);
        b.setPixel(11, 0, c);
        EXPECT_EQ(b.pixel(11, 0), Color());
        EXPECT_EQ(b.pixel(0, 3), Color());
    }
    Bitmap one;
    one.create(9, 1, 1);
    one.setPixel(0, 0, Color(0, 0, 0, 1));
    one.setPixel(8, 0, Color(0, 0, 0, 1));
    EXPECT_EQ(one.data[0], 0x80);
    EXPECT_EQ(one.data[1], 0x80);
    one.setPixel(0, 0, Color(0, 0, 0, 0.49));
    EXPECT_EQ(one.data[0], 0x00);
}

TEST(BitmapTest, FillCoversEveryRow)
{
    Bitmap b;
    b.create(3, 4, 32);
    b.fill(Color(1, 0, 0.5, 1));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(b.pixel(x, y), Color(1, 0, 128 / 255.0, 1)) << x << "," << y;

    Bitmap g;
    g.create(5, 3, 8);
    g.fill(Color(0, 0, 0, 1));
    for (uint32_t i = 0; i < g.dataSize; ++i)
        EXPECT_EQ(g.data[i], 255) << i;
    const Bitmap mono = inked1Bit(10, 3);
    for (uint32_t i = 0; i < mono.dataSize; ++i)
        EXPECT_EQ(mono.data[i], 0xFF) << i;
}

TEST(BitmapTest, UndersizedDataIsTreatedAsEmpty)
{
    // Claims 4 rows of 4 bytes but holds 8 bytes.
    Bitmap b(4, 4, 4, 8, 8, mallocBytes(8, 0x11));
    EXPECT_FALSE(b.isUsable());
    EXPECT_EQ(b.row(0), nullptr);
    EXPECT_EQ(b.pixel(0, 3), Color());
    b.setPixel(0, 3, Color(0, 0, 0, 1));
    b.fill(Color(0, 0, 0, 1));
    b.flipVertically();
    EXPECT_EQ(b.data[0], 0x11);

    Bitmap copy(b);
    EXPECT_TRUE(copy.isEmpty());
    Bitmap region;
    region.copyRegion(b, 0, 0, 4, 4);
    EXPECT_TRUE(region.isEmpty());

    // Rows shorter than the width demands are refused too.
    Bitmap shortRows;
    shortRows.adopt(8, 2, 1, 8, 64, mallocBytes(64, 0));
    EXPECT_FALSE(shortRows.isUsable());
    // And so is a buffer without data whatever its size fields say.
    Bitmap noData;
    noData.width = 4;
    noData.height = 4;
    noData.bytesPerLine = 4;
    noData.dataSize = 16;
    EXPECT_FALSE(noData.isUsable());
    Bitmap fromNoData(noData);
    EXPECT_TRUE(fromNoData.isEmpty());
}

TEST(BitmapTest, AssignCopyAndShare)
{
    Bitmap src;
    src.create(5, 2, 24);
    src.setPixel(4, 1, Color(1, 1, 1, 1));
    Bitmap copy(src);
    EXPECT_NE(copy.data, src.data);
    EXPECT_EQ(copy.pixel(4, 1), Color(1, 1, 1, 1));
    EXPECT_EQ(copy.bytesPerLine, 15);

    Bitmap view;
    view.share(src);
    EXPECT_EQ(view.data, src.data);
    EXPECT_FALSE(view.ownsData);
    // Copying the view into its owner keeps the pixels.
    src.copyFrom(view);
    EXPECT_EQ(src.pixel(4, 1), Color(1, 1, 1, 1));

    Bitmap assigned;
    assigned = src;
    EXPECT_EQ(assigned.pixel(4, 1), Color(1, 1, 1, 1));
    assigned = assigned;
    EXPECT_EQ(assigned.pixel(4, 1), Color(1, 1, 1, 1));

    Bitmap empty;
    assigned.copyFrom(empty);
    EXPECT_TRUE(assigned.isEmpty());
}

TEST(BitmapTest, CopyDataReplacesBytesOnly)
{
    Bitmap b;
    b.create(2, 2, 8);
    uint8_t* buf = b.data;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    b.copyData(bytes, 4);
    EXPECT_EQ(b.data, buf); // same-size owned buffer reused
    EXPECT_EQ(b.pixel(1, 1), Color(0, 0, 0, 4 / 255.0));
    const uint8_t more[6] = {9, 9, 9, 9, 9, 9};
    b.copyData(more, 6);
    EXPECT_EQ(b.dataSize, 6u);
    EXPECT_EQ(b.width, 2);
    b.copyData(more, 0);
    EXPECT_TRUE(b.isEmpty());
}

TEST(BitmapTest, CopyRegionClipsToTheSource)
{
    for (int bpp : {1, 8, 32}) {
        Bitmap src;
        src.create(10, 10, bpp);
        src.setPixel(0, 0, Color(1, 1, 1, 1));
        src.setPixel(4, 4, Color(1, 1, 1, 1));
        Bitmap out;
        out.copyRegion(src, -5, -5, 10, 10);
        EXPECT_EQ(out.width, 5) << bpp;
        EXPECT_EQ(out.height, 5) << bpp;
        EXPECT_EQ(out.pixel(0, 0).a, 1.0) << bpp;
        EXPECT_EQ(out.pixel(4, 4).a, 1.0) << bpp;
        EXPECT_EQ(out.pixel(1, 1).a, 0.0) << bpp;

        Bitmap inner;
        inner.copyRegion(src, 4, 4, 100, 2);
        EXPECT_EQ(inner.width, 6) << bpp;
        EXPECT_EQ(inner.height, 2) << bpp;
        EXPECT_EQ(inner.pixel(0, 0).a, 1.0) << bpp;

        Bitmap outside;
        outside.copyRegion(src, 10, 0, 5, 5);
        EXPECT_TRUE(outside.isEmpty());
        outside.copyRegion(src, 2147483600, 0, 2147483600, 5); // no overflow
        EXPECT_TRUE(outside.isEmpty());
    }
}

TEST(BitmapTest, DownsampleAveragesInkedBlocks)
{
    Bitmap out;
    out.downsample(inked1Bit(8, 8), 8);
    ASSERT_EQ(out.width, 1);
    ASSERT_EQ(out.height, 1);
    EXPECT_EQ(out.bitsPerPixel, 8);
    EXPECT_EQ(out.data[0], 255);

    out.downsample(inked1Bit(8, 8), 4);
    ASSERT_EQ(out.dataSize, 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.data[i], 255);

    // Half of a 4x4 block inked: 8 * 255 / 16 = 127.5, rounded up.
    Bitmap half;
    half.create(4, 4, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            half.setPixel(x, y, Color(0, 0, 0, 1));
    out.downsample(half, 4);
    EXPECT_EQ(out.data[0], 128);

    out.downsample(inked1Bit(8, 8), 2);
    EXPECT_EQ(out.width, 4);
    EXPECT_TRUE(allZero(out));
    out.downsample(inked1Bit(8, 8), 1);
    EXPECT_EQ(out.bitsPerPixel, 1);
    EXPECT_EQ(out.data[7], 0xFF);
    out.downsample(inked1Bit(8, 8), 0);
    EXPECT_TRUE(out.isEmpty());
    out.downsample(inked1Bit(3, 3), 4);
    EXPECT_TRUE(out.isEmpty());
}

TEST(BitmapTest, FlipSwapsRows)
{
    Bitmap b;
    b.create(1, 3, 8);
    b.data[0] = 1;
    b.data[1] = 2;
    b.data[2] = 3;
    b.flipVertically();
    EXPECT_EQ(b.data[0], 3);
    EXPECT_EQ(b.data[1], 2);
    EXPECT_EQ(b.data[2], 1);
}

TEST(BitmapTest, DumpShowsAtMostTwentyByTwentyCells)
{
    Bitmap b;
    b.create(3, 2, 8);
    b.setPixel(0, 0, Color(0, 0, 0, 128 / 255.0));
    b.setPixel(1, 0, Color(0, 0, 0, 127 / 255.0));
    std::ostringstream out;
    b.dump(out);
    EXPECT_EQ(out.str(), "Picture: 3 x 2, BPP = 8\n[]    \n      \n");

    Bitmap big;
    big.create(30, 25, 1);
    big.fill(Color(0, 0, 0, 1));
    std::ostringstream bigOut;
    big.dump(bigOut);
    std::istringstream lines(bigOut.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Picture: 30 x 25, BPP = 1");
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(line.size(), 40u);
    }
    EXPECT_EQ(rows, 20);

    sx::Rendered r;
    r.rendered = 3;
    r.metrics = sx::Point(12.5, 0);
    r.position = sx::Point(-1, 2);
    std::ostringstream rOut;
    r.dump(rOut);
    EXPECT_EQ(rOut.str(), "Rendered: 3\nMetrics: 12.5\nPosition: -1, 2\nPicture: 0 x 0, BPP = 32\n");
}

TEST(BitmapTest, ApplyToHandsOnlyNonEmptyPictures)
{
    struct Probe : sx::Transfer {
        int pictures = 0;
        void setPicture(const Bitmap&) override { ++pictures; }
    } probe;
    Bitmap().applyTo(probe);
    EXPECT_EQ(probe.pictures, 0);
    Bitmap b;
    b.create(1, 1, 8);
    b.applyTo(probe);
    EXPECT_EQ(probe.pictures, 1);
}

TEST(BitmapTest, ColorChannelToByte)
{
    EXPECT_EQ(sx::colorChannelToByte(-1), 0);
    EXPECT_EQ(sx::colorChannelToByte(2), 255);
    EXPECT_EQ(sx::colorChannelToByte(0.5), 128); // 127.5 rounds away from zero
    EXPECT_EQ(sx::colorChannelToByte(NAN), 0);
}
