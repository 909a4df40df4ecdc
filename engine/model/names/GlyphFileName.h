#pragma once

#include <set>
#include <string>

namespace sx {

// A file name for a glyph that is safe on every file system and differs
// from every name in used (when given): ASCII letters, digits and
// underscores only, lower case, an underscore after each capital
// (Aacute -> a_acute, a.sc -> a_sc), every other byte an underscore. A long
// name is cut to 26 characters ending in the name's CRC-32 in hexadecimal,
// then a counter where needed. An empty name gets the current time in
// hexadecimal seconds, with a counter when used already holds it. The caller
// adds the result to used.
std::string makeFileName(const std::string& name, const std::set<std::string>* used);

// Longest file name made from a glyph name.
constexpr size_t kMaxGlyphFileName = 26;

} // namespace sx
