#include "engine/formats/webfonts/MtxEncoder.h"

#include <algorithm>
#include <string>

#include "engine/formats/webfonts/MtxCompactFont.h"
#include "engine/formats/webfonts/MtxLzcomp.h"
#include "engine/opentype/Exception.h"

namespace mtx {

namespace {

constexpr size_t kHeaderSize = 10;

void put24(std::vector<uint8_t>& out, size_t at, size_t v)
{
    out[at] = uint8_t(v >> 16);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v);
}

}  // namespace

std::vector<uint8_t> compress(const std::vector<uint8_t>& sfnt)
{
    CompactFont font;
    try {
        font = compactFont(sfnt);
    } catch (const ot::Exception& e) {
        throw EncodeError(std::string("the font data does not read: ") + e.what());
    }
    std::vector<uint8_t> out(kHeaderSize);
    out[0] = 3;
    size_t copyLimit = 0;
    size_t offsets[3] = {};
    int block = 0;
    for (const std::vector<uint8_t>* data : {&font.font, &font.push, &font.code}) {
        copyLimit = std::max(copyLimit, data->size());
        offsets[block++] = out.size();
        const std::vector<uint8_t> packed = lzcompCompress(data->data(), data->size());
        out.insert(out.end(), packed.begin(), packed.end());
    }
    if (out.size() > kMaxLzcompInput)
        throw EncodeError("the compressed font is too large for MicroType Express");
    put24(out, 1, copyLimit);
    put24(out, 4, offsets[1]);
    put24(out, 7, offsets[2]);
    return out;
}

}  // namespace mtx
