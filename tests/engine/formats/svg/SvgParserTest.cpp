// The SVG font reader as the image resolver of its glyph drawings.

#include "engine/formats/svg/SvgParser.h"
#include "engine/formats/image/Png.h"
#include "engine/model/glyph/Bitmap.h"

#include "engine/fontinfo/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class SvgImageReference : public ScratchFolder {
protected:
    // A 2 x 1 picture as PNG bytes.
    std::string png(bool dataUri)
    {
        sx::Bitmap picture;
        picture.create(2, 1, 32);
        picture.setPixel(1, 0, sx::Color(1, 0, 0, 1));
        std::ostringstream out;
        sx::PngCodec codec;
        EXPECT_TRUE(sx::toPng(codec, dataUri, picture, out));
        return out.str();
    }
    sx::PngCodec codec;
};

} // namespace

TEST_F(SvgImageReference, FilesOpenBesideTheFont)
{
    write("images/glyph.png", png(false));
    const svg::Parser parser(root + "/font.svg");
    EXPECT_EQ(parser.baseUri(), root + "/font.svg");

    sx::Bitmap picture;
    ASSERT_TRUE(svg::loadImageReference("  images/glyph.png", parser.imageResolver(), codec, picture));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.pixel(1, 0).r, 1.0);

    // Without a resolver, a missing file or data that is no PNG: nothing.
    write("images/not.png", "GIF89a");
    for (const char* reference : {"images/missing.png", "images/not.png"}) {
        sx::Bitmap none;
        EXPECT_FALSE(svg::loadImageReference(reference, parser.imageResolver(), codec, none)) << reference;
        EXPECT_TRUE(none.isEmpty());
    }
    sx::Bitmap none;
    EXPECT_FALSE(svg::loadImageReference("images/glyph.png", nullptr, codec, none));
}

TEST_F(SvgImageReference, DataUrisNeedNoResolver)
{
    sx::Bitmap picture;
    ASSERT_TRUE(svg::loadImageReference("\n data:image/png;base64," + png(true).substr(22), nullptr, codec, picture));
    EXPECT_EQ(picture.width, 2);
    EXPECT_FALSE(svg::loadImageReference("data:image/png;base64,AAAA", nullptr, codec, picture));
    EXPECT_EQ(picture.width, 2);
}
