#pragma once
// PNG pictures of the engine (glyph images of UFO sources, SVG and bitmap
// tables) through libpng. Decoded pictures are 32 bits per pixel, rows of
// width x 4 bytes in r, g, b, a order from the top.

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace sx {

class Bitmap;

// The scratch state of PNG encoding and decoding, kept by a reader or
// writer for its whole life so that its buffers are reused.
class PngCodec {
public:
    // Decoding refuses images wider or taller than this before allocating.
    static constexpr uint32_t kMaxSide = 16384;

    // zlib's level, 0 to 9.
    int32_t compressionLevel = 6;

private:
    friend bool toPng(PngCodec&, bool, const Bitmap&, std::ostream&);
    friend bool decodePng(PngCodec&, const uint8_t*, size_t, Bitmap&);
    friend bool fromPngData(PngCodec&, int32_t, std::istream&, Bitmap&);
    std::vector<uint8_t> bytes_; // encoded or read bytes
    std::vector<uint8_t> row_;   // one converted row while encoding
};

// How fromPngData reads its stream.
enum PngInput : int32_t {
    pngBytes = 0,   // the PNG file's bytes
    pngMimePart = 1, // a MIME part: headers, an empty line, Base64 lines
    pngDataUri = 2, // "data:image/png;base64,...", blanks anywhere ignored
};

// Writes the picture as PNG into the stream: its bytes, or with dataUri
// the text "data:image/png;base64," and the Base64 of them on one line.
// 32-bit pictures become RGBA, 24-bit RGB, and 1- and 8-bit pictures grey
// with alpha (black ink, its coverage as alpha). False for a picture without
// usable pixels or when encoding or writing fails.
bool toPng(PngCodec& codec, bool dataUri, const Bitmap& picture, std::ostream& out);

// Decodes PNG bytes into the picture (32 bits per pixel). False, the
// picture unchanged, for data that is not a whole PNG image, an image wider
// or taller than kMaxSide, or a size beyond 32 bits.
bool decodePng(PngCodec& codec, const uint8_t* data, size_t size, Bitmap& picture);

// Reads the stream from its position in the given form (PngInput) and
// decodes the PNG into the picture. False, the picture unchanged, when the
// stream is not good, the text is not of that form, or decodePng fails.
bool fromPngData(PngCodec& codec, int32_t mode, std::istream& in, Bitmap& picture);

} // namespace sx
