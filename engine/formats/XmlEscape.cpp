#include "engine/formats/XmlEscape.h"

namespace xml {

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

bool equalIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace sx
