#pragma once

#include <cstdint>
#include <string>

// Numbers in the engine's text data files, read the same way whatever
// locale the application runs in.
namespace sx {

// An integer at the start of the text after blanks and control bytes, in
// the given base (0: C notation, decimal, 0x hexadecimal or 0 octal); false
// when there is none or it does not fit 32 bits. end receives the position
// after the number.
bool parseInteger(const std::string& text, int base, size_t& end, int32_t& value);

// A real number at the start of the text (an optional sign, digits, a
// decimal point and an exponent); false when there is none. end receives
// the position after the number.
bool parseReal(const std::string& text, size_t& end, double& value);

} // namespace sx
