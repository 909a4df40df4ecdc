#include "engine/formats/webfonts/Woff2Reader.h"

#include <cstring>
#include <string>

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
    std::string buffer;
    WOFF2StringOut out(&buffer);
    out.SetMaxSize(webfonts::kMaxSfntSize);
    if (!ConvertWOFF2ToTTF(data, size, &out))
        throw ot::Exception(ot::error::kMalformed);
    buffer.resize(out.Size());
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

}  // namespace woff2
