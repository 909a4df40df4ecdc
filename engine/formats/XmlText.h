#pragma once

#include <string>

// Text helpers shared by the engine's XML and property-list writers.
namespace xml {

// The number as the engine's XML attributes show it: a whole value as its
// 32-bit integer ("%d"), anything else with "%f" less trailing zeros (the
// decimal point stays: 1.0000001 gives "1.").
std::string numberAttributeForm(double value);

// " name=\"value\"" with the value in attribute form, followed by the
// suffix inside the quotes when one is given.
std::string writeAttribute(const std::string& name, double value, const char* suffix = nullptr);

} // namespace xml
