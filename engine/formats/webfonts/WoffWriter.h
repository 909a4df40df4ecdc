#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace woff {

// Wraps an sfnt as a WOFF 1.0 file: the "wOFF" header with the font's
// flavour and sizes, one 20-byte entry per table sorted by tag, each table
// zlib-compressed only when that makes it smaller and padded to 4 bytes, then
// the zlib-compressed extended metadata and the private data, each starting
// on a 4-byte boundary. The version fields take the 'head' font revision.
class Opentype2Woff {
public:
    // Reads the whole sfnt from the stream (at most 256 MiB); a stream that
    // is not a readable font makes write() fail.
    explicit Opentype2Woff(std::istream& in);
    explicit Opentype2Woff(std::vector<uint8_t> sfnt);

    // Writes the WOFF file; metadata is the uncompressed XML, either block
    // may be absent. `flags` is reserved (0). False when the input is not a
    // font or the output fails; the reason goes to the engine log.
    bool write(std::ostream& out, const std::vector<uint8_t>* metadata = nullptr,
               const std::vector<uint8_t>* privateData = nullptr, int flags = 0);

    // The same into memory; throws ot::Exception when the input is not a font.
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& sfnt, const std::vector<uint8_t>* metadata,
                                       const std::vector<uint8_t>* privateData);

private:
    std::vector<uint8_t> sfnt_;
    bool readable_ = true;
};

}  // namespace woff
