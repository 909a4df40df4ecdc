// Decodes untrusted bytes as a PNG picture in the form the first byte picks
// (PNG bytes, a MIME part or a data URI). A decoded picture must be
// 32-bit, of a size within the codec's limit, and must come back through
// the encoder and the decoder unchanged.
#include "engine/formats/image/Png.h"
#include "engine/model/glyph/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static sx::PngCodec codec;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    sx::Bitmap picture;
    if (!sx::fromPngData(codec, data[0] % 3, in, picture))
        return 0;
    if (picture.bitsPerPixel != 32 || picture.width < 1 || picture.height < 1 ||
        uint32_t(picture.width) > sx::PngCodec::kMaxSide || uint32_t(picture.height) > sx::PngCodec::kMaxSide ||
        !picture.isUsable())
        std::abort();
    std::stringstream png;
    if (!sx::toPng(codec, false, picture, png))
        std::abort();
    sx::Bitmap back;
    if (!sx::fromPngData(codec, sx::pngBytes, png, back) || back.dataSize != picture.dataSize ||
        std::memcmp(back.data, picture.data, picture.dataSize) != 0)
        std::abort();
    return 0;
}
