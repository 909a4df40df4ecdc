#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/model/font/FontFace.h"

namespace sx {
struct OTExportOptions;
struct EOTExportOptions;
}  // namespace sx

namespace eot {

// Writes a face as an Embedded OpenType file: the face goes through the
// OpenType writer (to `trueTypePath` as well, when one is given), or the
// sfnt is read from `in` when an input stream is given, and the result is
// wrapped by eot::encode.
class Writer {
public:
    Writer(const sx::FontFace& face, std::string trueTypePath, std::ostream* out, std::istream* in = nullptr,
           std::function<bool(int kind, int value)> progress = {});

    // True when the EOT file was written. A font whose embedding is
    // restricted ("EOT font does not allow embedding."), a font that cannot
    // be written, and an output that fails ("Could not write EOT file") give
    // false with the reason in the engine log, and nothing on the stream.
    // With `doCompression` the font data is compressed with MicroType
    // Express (flag 0x4); a font the compressor cannot take (no 'glyf', an
    // 'hdmx' table, damaged glyphs) is stored uncompressed, without the
    // flag, with a warning in the log.
    bool writeEotFile(const sx::OTExportOptions& options, const sx::EOTExportOptions& eot, bool sign);

private:
    bool fontData(const sx::OTExportOptions& options, bool sign, std::vector<uint8_t>& sfnt);

    sx::FontFace face_;
    std::string trueTypePath_;
    std::ostream* out_;
    std::istream* in_;
    std::function<bool(int, int)> progress_;
};

}  // namespace eot
