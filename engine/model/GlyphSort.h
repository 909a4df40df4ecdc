#pragma once
// The comparisons behind the glyph sort orders of the engine font: by name,
// and by first Unicode value then name. Missing glyphs go last; glyphs
// without Unicode values follow those with values; empty names follow
// every non-empty name. Names compare byte by byte.

#include <cstdint>
#include <string>

namespace sx {

class Font;
class Glyph;

// a before b by name.
bool glyphNameLess(const Glyph* a, const Glyph* b);
// a before b by first Unicode value, then (both without) by name.
bool glyphUnicodeLess(const Glyph* a, const Glyph* b);

// The same rules on list positions of a font (a position outside the list
// is a missing glyph).
bool glyphNameLessAt(const Font& font, int32_t a, int32_t b);
bool glyphUnicodeLessAt(const Font& font, int32_t a, int32_t b);

// True when name equals one of the first count names; false for a missing
// array and an empty name.
bool nameIsOneOf(const std::string& name, const char* const* names, int count);

} // namespace sx
