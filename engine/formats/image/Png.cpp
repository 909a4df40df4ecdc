#include "engine/formats/image/Png.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

#include <png.h>

#include "engine/formats/image/Base64.h"
#include "engine/model/glyph/Bitmap.h"

namespace sx {
namespace {

// Ancillary chunks (text, ICC profiles) are not needed here: a chunk that
// asks for more is an error, and a file with too many is refused.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxCachedChunks = 256;

const char kDataUriPrefix[] = "data:image/png";

// libpng reports errors by calling this; it never returns. The jump goes
// back to the setjmp of encodeInto or decodeInto, whose frames hold only
// trivially destructible objects: the C++ objects that own resources live
// in the caller, outside the jump.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

struct ReadSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (n > source->size - source->at)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

void writeToMemory(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        grown = false; // no exception may cross libpng's C frames
    }
    if (!grown)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* pixels = nullptr; // malloc'd, handed to the picture on success
    std::vector<png_bytep> rows;
    uint32_t width = 0, height = 0;
    ~Decoding()
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(pixels);
    }
};

bool decodeInto(Decoding& d, ReadSource& source)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_read_fn(d.png, &source, readFromMemory);
    png_set_user_limits(d.png, PngCodec::kMaxSide, PngCodec::kMaxSide);
    png_set_chunk_malloc_max(d.png, kMaxChunkBytes);
    png_set_chunk_cache_max(d.png, kMaxCachedChunks);
    png_read_info(d.png, d.info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // Everything becomes 8-bit r, g, b, a.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(d.png);
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(d.png);
    if (depth == 16)
        png_set_strip_16(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(d.png);
    png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);

    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint64_t total = rowBytes * height;
    if (width == 0 || height == 0 || png_get_rowbytes(d.png, d.info) != rowBytes ||
        total > std::numeric_limits<uint32_t>::max())
        return false;
    d.pixels = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (!d.pixels)
        return false;
    d.rows.resize(height);
    for (uint32_t y = 0; y < height; ++y)
        d.rows[y] = d.pixels + y * rowBytes;
    png_read_image(d.png, d.rows.data());
    d.width = width;
    d.height = height;
    return true;
}

struct Encoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Encoding() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The picture's row y in the PNG form that encodeInto chose for its format.
const uint8_t* pngRow(const Bitmap& picture, int32_t y, uint8_t* scratch)
{
    const uint8_t* row = picture.row(y);
    if (picture.bitsPerPixel == 32 || picture.bitsPerPixel == 24)
        return row;
    for (int32_t x = 0; x < picture.width; ++x) {
        uint8_t alpha = 0;
        if (picture.bitsPerPixel == 8)
            alpha = row[x];
        else
            alpha = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFF : 0;
        scratch[2 * x] = 0;
        scratch[2 * x + 1] = alpha;
    }
    return scratch;
}

bool encodeInto(Encoding& e, const Bitmap& picture, int32_t level, std::vector<uint8_t>& out, uint8_t* scratch)
{
    if (setjmp(png_jmpbuf(e.png)))
        return false;
    png_set_write_fn(e.png, &out, writeToMemory, flushNothing);
    png_set_compression_level(e.png, level < 0 ? 0 : level > 9 ? 9 : level);
    const int colorType = picture.bitsPerPixel == 32   ? PNG_COLOR_TYPE_RGB_ALPHA
                          : picture.bitsPerPixel == 24 ? PNG_COLOR_TYPE_RGB
                                                       : PNG_COLOR_TYPE_GRAY_ALPHA;
    png_set_IHDR(e.png, e.info, png_uint_32(picture.width), png_uint_32(picture.height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
    for (int32_t y = 0; y < picture.height; ++y)
        png_write_row(e.png, pngRow(picture, y, scratch));
    png_write_end(e.png, nullptr);
    return true;
}

// The stream's remaining bytes.
void readAll(std::istream& in, std::vector<uint8_t>& out)
{
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The PNG bytes of a data URI; false when the text is not one.
bool dataUriBytes(const std::vector<uint8_t>& text, std::vector<uint8_t>& out)
{
    std::string compact;
    compact.reserve(text.size());
    for (uint8_t c : text)
        if (c > ' ')
            compact.push_back(char(c));
    const size_t comma = compact.find(',');
    if (compact.compare(0, sizeof kDataUriPrefix - 1, kDataUriPrefix) != 0 || comma == std::string::npos ||
        compact.rfind("base64", comma) == std::string::npos)
        return false;
    out.clear();
    return decodeBase64(compact.data() + comma + 1, compact.data() + compact.size(), out);
}

} // namespace

bool toPng(PngCodec& codec, bool dataUri, const Bitmap& picture, std::ostream& out)
{
    if (!picture.isUsable() || !out.good())
        return false;
    codec.bytes_.clear();
    codec.row_.resize(size_t(picture.width) * 2);
    {
        Encoding e;
        e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!e.png || !(e.info = png_create_info_struct(e.png)))
            return false;
        if (!encodeInto(e, picture, codec.compressionLevel, codec.bytes_, codec.row_.data()))
            return false;
    }
    if (dataUri) {
        std::string text = "data:image/png;base64,";
        appendBase64(text, codec.bytes_.data(), codec.bytes_.size());
        out << text;
    } else {
        out.write(reinterpret_cast<const char*>(codec.bytes_.data()), std::streamsize(codec.bytes_.size()));
    }
    return out.good();
}

bool decodePng(PngCodec&, const uint8_t* data, size_t size, Bitmap& picture)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    Decoding d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!d.png || !(d.info = png_create_info_struct(d.png)))
        return false;
    ReadSource source{data, size, 0};
    if (!decodeInto(d, source))
        return false;
    const uint32_t rowBytes = d.width * 4;
    picture.adopt(int32_t(d.width), int32_t(d.height), int32_t(rowBytes), 32, rowBytes * d.height, d.pixels);
    d.pixels = nullptr;
    return true;
}

bool fromPngData(PngCodec& codec, int32_t mode, std::istream& in, Bitmap& picture)
{
    if (!in.good())
        return false;
    std::vector<uint8_t>& bytes = codec.bytes_;
    bytes.clear();
    switch (mode) {
    case pngBytes:
        readAll(in, bytes);
        break;
    case pngMimePart: {
        std::ostringstream decoded;
        if (!Base64Decoder().decode(Base64Decoder::mime, in, decoded))
            return false;
        const std::string text = decoded.str();
        bytes.assign(text.begin(), text.end());
        break;
    }
    case pngDataUri: {
        std::vector<uint8_t> text;
        readAll(in, text);
        if (!dataUriBytes(text, bytes))
            return false;
        break;
    }
    default:
        return false;
    }
    return decodePng(codec, bytes.data(), bytes.size(), picture);
}

} // namespace sx
