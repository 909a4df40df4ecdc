#pragma once

#include <string>

namespace sx {

// False when the text does not begin with the prefix; otherwise true, with
// the rest of the text after the prefix, stripped of leading and trailing
// characters of code 32 or below, in rest.
bool stripNamePrefix(const std::string& text, const std::string& prefix, std::string& rest);

} // namespace sx
