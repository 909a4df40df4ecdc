#pragma once
// Letter case of engine glyphs: by their Unicode values first and, without
// them, by their names through the standard glyph-name list. Character
// properties come from ICU.

#include <cstdint>

namespace sx {

class Glyph;

// The glyph's first Unicode value; without values, the value of its name,
// else (with suffix rules) of the part before the first "." at position 1
// or later, else of the part before the first "_", else (with suffix rules)
// of the part before "small". -1 when unknown or for a null glyph.
int32_t glyphCodePoint(const Glyph* glyph, bool withSuffixRules);

// A Unicode value of the glyph is lowercase, else the code point of its
// name (no suffix rules) is.
bool isLowercaseGlyph(const Glyph* glyph);

// A Unicode value of the glyph is uppercase, else the code point of its
// name (no suffix rules) is; else the name up to its first "_" or "." is
// uppercase when it starts with an ASCII capital (a name starting "afii" of
// at least 5 characters is not).
bool isUppercaseGlyph(const Glyph* glyph);

// The code point attaches to others: a modifier letter or symbol, or a
// non-spacing, enclosing or spacing combining mark.
bool isMarkCodePoint(int32_t codePoint);

} // namespace sx
