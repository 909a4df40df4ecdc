#pragma once
// The fixed table of Unicode ranges that the OS/2 fields ulUnicodeRange1..4
// declare, one row per named range: its bit in the 128-bit set, its code
// points and the count from which detection derives its threshold. Several
// rows share a bit; bits 8, 12, 14, 27, 53, 57, 58 and 123 to 127 have no
// row (57, "non-plane 0", is detected on its own).

#include <bitset>
#include <cstdint>
#include <string>

#include "engine/fontinfo/UnicodeRanges.h"

namespace sx {

class Font;

struct Os2UnicodeRange {
    int32_t bit;
    CodePointRange range;
    int32_t count; // detection needs count / divisor + 1 mapped code points
    const char* name;
};

// The OS/2 bit that says the font maps characters beyond the BMP.
constexpr int32_t kNonPlane0Bit = 57;

// 126.
int32_t unicodeRangeCount();
// The row of that index; null outside 0..count-1.
const Os2UnicodeRange* unicodeRangeRow(int32_t row);
// The row's bit, its name written into name; -1 for any other index, name
// left alone.
int32_t unicodeRangeAt(int32_t row, std::string& name);

// Clears the set, then, for a font, sets the bit of every row of which the
// font maps at least count / max(divisor, 1) + 1 code points, and bit 57
// when it maps any code point beyond the BMP. A null font leaves the set
// empty.
void detectUnicodeRanges(const Font* font, std::bitset<128>& ranges, int32_t divisor);

} // namespace sx
