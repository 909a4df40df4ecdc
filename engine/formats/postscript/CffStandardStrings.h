#pragma once

#include <cstdint>
#include <string>

namespace ot {

// The 391 strings every CFF font shares (SIDs 0 .. 390).
constexpr uint32_t kCffStandardStringCount = 391;

// The standard string of a SID below kCffStandardStringCount; null above.
const char* cffStandardString(uint32_t sid);

// The predefined charsets of a CFF font: 0 ISOAdobe, 1 Expert, 2
// ExpertSubset. The SID of glyph `glyph` (0 for .notdef and beyond the
// charset), and the number of glyphs the charset covers.
uint16_t cffPredefinedCharsetSid(int charset, uint32_t glyph);
uint32_t cffPredefinedCharsetSize(int charset);

}  // namespace ot
