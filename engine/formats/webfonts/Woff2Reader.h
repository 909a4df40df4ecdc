#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace woff2 {

// True when the data starts with the WOFF2 signature "wOF2".
bool isWoff2(const uint8_t* data, size_t size);

// Unpacks a WOFF2 file (Brotli and the glyf/loca and hmtx transforms,
// through the system's libwoff2dec) into the sfnt or collection it wraps,
// never growing the output beyond 256 MiB. Throws ot::Exception when the
// file does not decode.
std::vector<uint8_t> decode(const uint8_t* data, size_t size);

}  // namespace woff2
