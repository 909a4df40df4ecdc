#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace woff2 {

// Wraps an sfnt or a collection as a WOFF2 file through the system's
// libwoff2enc (Brotli, with the glyf/loca transform), with the optional
// extended metadata. WOFF2 has room for private data only after the
// compressed stream, which this encoder cannot place, so a request with
// private data is refused rather than silently dropped.
class Opentype2Woff2 {
public:
    // Reads the sfnt from `in` (at most 256 MiB) and writes the WOFF2 file to
    // `out`; metadata is the uncompressed XML. `flags` is reserved (0). False,
    // with the reason in the engine log and nothing written, when the input
    // is not a font, private data was given, or the output fails.
    bool write(std::istream& in, std::ostream& out, const std::vector<uint8_t>* metadata = nullptr,
               const std::vector<uint8_t>* privateData = nullptr, int flags = 0);

    // The same in memory; throws ot::Exception when the input is not a font
    // or the encoder fails.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& sfnt, const std::vector<uint8_t>* metadata);
};

}  // namespace woff2
