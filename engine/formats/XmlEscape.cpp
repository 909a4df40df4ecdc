#include "engine/formats/XmlEscape.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fontinfo/BuiltinCodePages.h"
#include "engine/model/base/Utf.h"

namespace xml {

std::string escapeText(const std::string& text)
{
    std::u32string chars;
    if (sx::utf8ToUtf32(text, chars, sx::UtfMode::strict) != sx::UtfResult::ok) {
        chars.clear();
        const sx::BuiltinCodePage* cp1252 = sx::builtinCodePage(0);
        for (unsigned char c : text) {
            const int32_t u = sx::codePageUnicodeAt(cp1252, c);
            chars.push_back(u < 0 ? U' ' : char32_t(u));
        }
    }
    std::string out;
    for (char32_t c : chars) {
        switch (c) {
        case U'"': out += "&quot;"; break;
        case U'&': out += "&amp;"; break;
        case U'\'': out += "&#39;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        default:
            if (c < 128) {
                out += char(c);
            } else {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "&#x%x;", unsigned(c));
                out += buffer;
            }
        }
    }
    return out;
}

std::string escapeValue(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\n': out += "&#xA;"; break;
        case '\r': out += "&#xD;"; break;
        case '\t': out += "&#x9;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

namespace {

std::string attribute(const std::string& name, const std::string& valueText)
{
    std::string out;
    out.reserve(name.size() + valueText.size() + 4);
    out += ' ';
    out += name;
    out += "=\"";
    out += valueText;
    out += '"';
    return out;
}

} // namespace

std::string writeAttribute(const std::string& name, const std::string& text)
{
    return attribute(name, escapeValue(text));
}

std::string writeAttribute(const std::string& name, const char* text)
{
    return attribute(name, escapeValue(text ? std::string(text) : std::string()));
}

std::string writeAttribute(const std::string& name, int32_t value)
{
    return attribute(name, std::to_string(value));
}

std::string writeAttribute(const std::string& name, bool value)
{
    return attribute(name, value ? "true" : "false");
}

} // namespace xml

namespace sx {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

bool equalIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::string toLowerCopy(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

bool compareNoCase(const char* a, const char* b, size_t n)
{
    if (!a || !b)
        return false;
    size_t lengthA = std::strlen(a), lengthB = std::strlen(b);
    if (n != 0) {
        lengthA = std::min(lengthA, n);
        lengthB = std::min(lengthB, n);
    }
    if (lengthA != lengthB)
        return false;
    for (size_t i = 0; i < lengthA; ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

} // namespace sx
