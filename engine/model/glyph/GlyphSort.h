#pragma once
// The comparisons behind the glyph sort orders of the engine font: by name,
// and by first Unicode value then name. Missing glyphs go last; glyphs
// without Unicode values follow those with values; empty names follow
// every non-empty name. Names compare byte by byte.

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

class Glyph;

// a before b by name.
bool glyphNameLess(const Glyph* a, const Glyph* b);
// a before b by first Unicode value, then (both without) by name.
bool glyphUnicodeLess(const Glyph* a, const Glyph* b);

// Sorts the glyphs stably as glyphNameLess (SortByName) or glyphUnicodeLess
// (SortByUnicode) would, comparing keys taken once per glyph; other methods
// leave the range as it is.
void stableSortGlyphs(std::vector<Glyph*>::iterator first, std::vector<Glyph*>::iterator last, int32_t method);

// True when name equals one of the first count names; false for a missing
// array and an empty name.
bool nameIsOneOf(const std::string& name, const char* const* names, int count);

} // namespace sx
