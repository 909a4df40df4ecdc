#include "engine/formats/webfonts/EotReader.h"

// libeot is a C library whose headers declare no C linkage.
extern "C" {
#include <libeot/libeot.h>
}

#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

namespace eot {

namespace {

constexpr size_t kFixedHeader = 82;  // through the Reserved4 field, before the names

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

bool isEot(const uint8_t* data, size_t size)
{
    return size >= kFixedHeader && data[34] == 0x4C && data[35] == 0x50;
}

std::vector<uint8_t> decode(const uint8_t* data, size_t size)
{
    if (!isEot(data, size))
        throw ot::Exception(ot::error::kBadMagic);
    const uint32_t eotSize = le32(data);
    const uint32_t fontDataSize = le32(data + 4);
    if (eotSize > size || fontDataSize > size - kFixedHeader || size > UINT32_MAX)
        throw ot::Exception(ot::error::kMalformed);

    EOTMetadata metadata{};
    uint8_t* font = nullptr;
    unsigned fontSize = 0;
    const EOTError result = EOT2ttf_buffer(data, unsigned(size), &metadata, &font, &fontSize);
    EOTfreeMetadata(&metadata);
    std::vector<uint8_t> out;
    const bool ok = (result == EOT_SUCCESS || result >= EOT_WARN) && font && fontSize > 0 &&
                    fontSize <= webfonts::kMaxSfntSize;
    if (ok)
        out.assign(font, font + fontSize);
    if (font)
        EOTfreeBuffer(font);
    if (!ok)
        throw ot::Exception(ot::error::kMalformed);
    return out;
}

}  // namespace eot
