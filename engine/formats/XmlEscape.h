#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Escaping of texts for the engine's XML and property-list writers, and the
// text and integer attribute forms (numbers: XmlText.h).
namespace xml {

// The value rule: ' " & < > as entities, line feed, carriage return and tab
// as character references, other bytes below 32 dropped; everything else
// (UTF-8 sequences included) copied.
std::string escapeValue(const std::string& text);

// The text rule: a text that is not UTF-8 is read as Windows 1252 (the
// first built-in code page; bytes without a character become blanks);
// " & ' < > become entities; when the text holds characters beyond ASCII,
// every one of them becomes "&#x" + lower-case hex + ";".
std::string escapeText(const std::string& text);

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

// A copy with ASCII letters lower-cased; other bytes stay (the C locale's
// lower-casing, whatever locale the application sets).
std::string toLowerCopy(const std::string& text);

// Both strings given and, each first cut to n characters when n is not 0,
// of the same length and equal ignoring ASCII case.
bool compareNoCase(const char* a, const char* b, size_t n);

} // namespace sx
