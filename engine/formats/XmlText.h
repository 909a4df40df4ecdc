#pragma once

#include <cstdint>
#include <string>

// Text helpers shared by the engine's XML and property-list writers.
namespace xml {

// The number as the engine's XML attributes show it: a whole value that
// fits 32 bits as that integer ("%d"), a larger whole value with all its
// digits, anything else with "%f" less trailing zeros (the
// decimal point stays: 1.0000001 gives "1.").
std::string numberAttributeForm(double value);

// The attribute form with the given number of decimals ("%.*f"; six when
// decimals is 0): 3.14159 with 2 gives "3.14", 2.50 with 3 "2.5", 0.0004
// with 3 "0.".
std::string formatNumber(double value, uint32_t decimals);

// " name=\"value\"" with the value in attribute form, followed by the
// suffix inside the quotes when one is given.
std::string writeAttribute(const std::string& name, double value, const char* suffix = nullptr);

} // namespace xml
