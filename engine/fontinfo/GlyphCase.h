#pragma once
// Letter case of engine glyphs: by their Unicode values first and, without
// them, by their names through the standard glyph-name list. Character
// properties come from ICU.

#include <cstdint>
#include <string>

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

// The name marks a small capital: its suffix (from the first ".") holds
// "small", "smcp" or "sc", or a name without "." of at least 5 characters
// holds "small". The suffix (up to the next "." after its first character;
// for a dotless name, from "small" on) goes to suffix when given, which is
// cleared first.
bool isSmallCapGlyph(const Glyph* glyph, std::string* suffix = nullptr);

// A Unicode value of the glyph is a decimal digit, else the code point of
// its name (with suffix rules) is.
bool isDigitGlyph(const Glyph* glyph);

// The code point attaches to others: a modifier letter or symbol, or a
// non-spacing, enclosing or spacing combining mark.
bool isMarkCodePoint(int32_t codePoint);

} // namespace sx
