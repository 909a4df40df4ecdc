#pragma once

#include <cstdint>
#include <string>

// Escaping of texts for the engine's XML and property-list writers, and the
// text and integer attribute forms (numbers: XmlText.h).
namespace xml {

// The value rule: ' " & < > as entities, line feed, carriage return and tab
// as character references, other bytes below 32 dropped; everything else
// (UTF-8 sequences included) copied.
std::string escapeValue(const std::string& text);

// " name=\"value\"" with the value escaped as escapeValue does (also & < >,
// so the result is always well-formed XML).
std::string writeAttribute(const std::string& name, const std::string& text);
std::string writeAttribute(const std::string& name, const char* text);
// " name=\"decimal\"".
std::string writeAttribute(const std::string& name, int32_t value);
// " name=\"true\"" or " name=\"false\"".
std::string writeAttribute(const std::string& name, bool value);

} // namespace xml

namespace sx {

// Same length and every byte equal after lower-casing ASCII letters.
bool equalIgnoreCase(const std::string& a, const std::string& b);

} // namespace sx
