#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace sx {

// Named values as a property-list dictionary:
//   <name>
//     <key>escaped key</key>
//     <string>escaped value</string>     (or <boolean>, <integer>, <real>)
//   </name>
// one element a line, entries in key order; an empty map writes nothing.
// Reals are written in the shortest form that reads back as the same value.
void writePlistStrings(const std::string& name, std::ostream& out, const std::map<std::string, std::string>& map);
void writePlistBooleans(const std::string& name, std::ostream& out, const std::map<std::string, bool>& map);
void writePlistIntegers(const std::string& name, std::ostream& out, const std::map<std::string, int32_t>& map);
void writePlistReals(const std::string& name, std::ostream& out, const std::map<std::string, double>& map);

// The shortest decimal text that reads back as the same double, independent
// of the locale ("0.1", "-12.5", "1e+300", "nan", "inf").
std::string roundTripReal(double value);

} // namespace sx
