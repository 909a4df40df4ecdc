#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace webfonts {

// Reads the rest of the stream into the bytes; false when the stream fails
// or holds more than the web-font size limit.
bool readSfntStream(std::istream& in, std::vector<uint8_t>& bytes);

// Writes the bytes to the stream; false when the stream fails. A failure is
// reported to the engine log with the format's name ("WOFF", "WOFF2", ...).
bool writeWebFont(std::ostream& out, const std::vector<uint8_t>& bytes, const char* format);

// Reports a font that could not be wrapped, with the reason.
void reportWebFontError(const char* format, const std::string& reason);

}  // namespace webfonts
