#include "engine/formats/webfonts/Woff2Reader.h"

#include <cstring>

#include <woff2/decode.h>
#include <woff2/output.h>

#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

namespace woff2 {

bool isWoff2(const uint8_t* data, size_t size)
{
    return size >= 4 && std::memcmp(data, "wOF2", 4) == 0;
}

std::vector<uint8_t> decode(const uint8_t* data, size_t size)
{
    if (!isWoff2(data, size))
        throw ot::Exception(ot::error::kBadMagic);
    // The header's total size (capped) bounds the output: libwoff2 writes
    // straight into one buffer and fails rather than pass its end.
    const size_t total = ComputeWOFF2FinalSize(data, size);
    if (total == 0 || total > webfonts::kMaxSfntSize)
        throw ot::Exception(ot::error::kMalformed);
    std::vector<uint8_t> sfnt(total);
    WOFF2MemoryOut out(sfnt.data(), sfnt.size());
    if (!ConvertWOFF2ToTTF(data, size, &out))
        throw ot::Exception(ot::error::kMalformed);
    sfnt.resize(out.Size());
    return sfnt;
}

}  // namespace woff2
