#pragma once

#include <string>
#include <vector>

namespace sx {

// Clears out and appends every maximal run of characters of the text that
// holds none of the delimiter characters, in order; empty runs are dropped.
void splitAtChars(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);

} // namespace sx
