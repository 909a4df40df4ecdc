#include "engine/model/base/PlistWriter.h"

#include "engine/formats/XmlEscape.h"

#include <charconv>
#include <cmath>

namespace sx {

namespace {

template <class Map, class ValueText>
void writeDictionary(const std::string& name, std::ostream& out, const Map& map, const char* tag, ValueText valueText)
{
    if (map.empty())
        return;
    out << '<' << name << ">\n";
    for (const auto& entry : map) {
        // Keys are glyph names and other free texts: escape them like values.
        out << "  <key>" << xml::escapeValue(entry.first) << "</key>\n";
        out << "  <" << tag << '>' << valueText(entry.second) << "</" << tag << ">\n";
    }
    out << "</" << name << ">\n";
}

} // namespace

std::string roundTripReal(double value)
{
    if (std::isnan(value))
        return "nan";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writePlistStrings(const std::string& name, std::ostream& out, const std::map<std::string, std::string>& map)
{
    writeDictionary(name, out, map, "string", [](const std::string& v) { return xml::escapeValue(v); });
}

void writePlistBooleans(const std::string& name, std::ostream& out, const std::map<std::string, bool>& map)
{
    writeDictionary(name, out, map, "boolean", [](bool v) { return std::string(v ? "true" : "false"); });
}

void writePlistIntegers(const std::string& name, std::ostream& out, const std::map<std::string, int32_t>& map)
{
    writeDictionary(name, out, map, "integer", [](int32_t v) { return std::to_string(v); });
}

void writePlistReals(const std::string& name, std::ostream& out, const std::map<std::string, double>& map)
{
    writeDictionary(name, out, map, "real", roundTripReal);
}

} // namespace sx
