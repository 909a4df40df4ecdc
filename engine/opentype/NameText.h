#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ot {

// Text conversions of the 'name' table. Decoding never fails: an unpaired
// surrogate, an odd trailing byte or a malformed UTF-8 sequence becomes
// U+FFFD, and a character Mac Roman lacks becomes '?'.

std::string utf16BEToUtf8(const uint8_t* data, size_t size);
std::vector<uint8_t> utf8ToUtf16BE(const std::string& text);

std::string macRomanToUtf8(const uint8_t* data, size_t size);
std::vector<uint8_t> utf8ToMacRoman(const std::string& text);

// The code points of a UTF-8 text (malformed sequences as U+FFFD).
std::u32string utf8ToCodePoints(const std::string& text);
void appendUtf8(std::string& out, char32_t c);

}  // namespace ot
