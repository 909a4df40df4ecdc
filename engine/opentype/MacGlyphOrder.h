#pragma once

#include <cstddef>
#include <string>

namespace ot {

// The 258 standard Macintosh glyph names that 'post' version 2.0 refers to
// by index 0 to 257.
constexpr size_t kMacGlyphCount = 258;
const char* macGlyphName(size_t index);
// The index of a standard name, or -1.
int macGlyphIndex(const std::string& name);

}  // namespace ot
