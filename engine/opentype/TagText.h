#pragma once

#include <cstdint>
#include <string>

// Four-byte OpenType tags held as their bytes in file order (the layout of
// TableTags.h), and their text forms.
namespace sx {

// The tag becomes zero, then takes the first min(strlen(text), 4) characters.
void makeTag(uint32_t& tag, const char* text);
// The same from a string (its first min(size, 4) bytes).
void makeTagFromString(uint32_t& tag, const std::string& text);
uint32_t makeTagFromString(const std::string& text);

} // namespace sx

namespace ot {

// Whether the tag's first four characters equal text's; comparison stops at
// a zero byte.
bool tagEquals(uint32_t tag, const char* text);
// Order of the tags read as big-endian numbers (table directory order).
bool tagLess(uint32_t a, uint32_t b);
bool tagGreater(uint32_t a, uint32_t b);
// The tag's characters up to its first zero byte.
std::string tagToString(uint32_t tag);
// Exactly four characters, zero bytes included; null gives "".
std::string tagToStdString(const uint32_t* tag);

// 16.16 fixed: floor(x) in the high half, the fraction truncated to 1/65536
// in the low half (two's complement for negative values).
int32_t toFixed(double x);
// 2.14 fixed: x * 16384 rounded half away from zero, kept within -32768..32767.
int16_t toF2Dot14(double x);

} // namespace ot
