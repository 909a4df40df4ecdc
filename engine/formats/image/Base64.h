#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) as the image helpers use
// it: PNG pictures inside UFO libs, SVG data URIs and MIME parts.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace sx {

// Appends the Base64 form of the bytes, padded, without line breaks.
void appendBase64(std::string& out, const uint8_t* data, size_t size);

// Decodes the characters, skipping bytes up to the blank (line ends, tabs);
// the first "=" ends the data. Appends to out; false at any other byte
// outside the alphabet (what came before it stays in out).
bool decodeBase64(const char* begin, const char* end, std::vector<uint8_t>& out);

// Writes the prefix when there is one (followed by a carriage return and
// line feed when lineLength is above 0), then the input's bytes in Base64,
// ending every lineLength characters and the last line with a carriage
// return and line feed; a lineLength of 0 or less writes one unbroken line
// with no line end. False when reading the input or writing fails.
bool writeBase64(std::istream& in, std::ostream& out, int32_t lineLength, const std::string& prefix);

// Line-by-line decoder of Base64 text.
class Base64Decoder {
public:
    enum Mode : int32_t {
        // Every line is Base64.
        plain = 0,
        // A MIME part: header lines ("Content-Type: ...",
        // "Content-transfer-encoding: base64") up to an empty line, then the
        // Base64 body. A transfer encoding other than base64 is refused.
        mime = 1,
    };

    // Reads the input line by line, drops each line's leading bytes below
    // "!", and writes the decoded bytes to out. False when nothing was
    // decoded, a line holds a byte outside the alphabet, or writing fails.
    bool decode(int32_t mode, std::istream& in, std::ostream& out);
};

} // namespace sx
