#pragma once

#include <string>

#include "engine/formats/Uri.h"

namespace sx {
class Bitmap;
class PngCodec;
} // namespace sx

namespace svg {

// The SVG font reader. Its base is the location of the font file, so that
// the images that glyph drawings name by relative path open beside the
// font: the reader is the image resolver of its picture import.
class Parser : public xml::UriReader {
public:
    explicit Parser(const std::string& fontPath);
    ~Parser() override;

    // What picture import opens image files through: this reader.
    const xml::UriReader* imageResolver() const { return this; }
};

// The picture an image element's reference names (leading blanks skipped):
// "data:..." is decoded as a Base64 PNG data URI; anything else is a file
// opened through the resolver and decoded as PNG. False, the picture
// unchanged, without a resolver, when the file does not open or the data is
// not a PNG image.
bool loadImageReference(const std::string& reference, const xml::UriReader* resolver, sx::PngCodec& codec,
                        sx::Bitmap& picture);

} // namespace svg
