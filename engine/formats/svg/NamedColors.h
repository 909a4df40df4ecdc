#pragma once

#include <cstdint>
#include <string>

namespace svg {

// One of the 147 colour keywords of SVG 1.1 (CSS 3's, "grey" spellings
// included), channels 0 to 255.
struct NamedColor {
    const char* name; // lower case, at most kMaxNamedColorLength characters
    int32_t red;
    int32_t green;
    int32_t blue;
};

constexpr size_t kMaxNamedColorLength = 21;
constexpr size_t kNamedColorCount = 147;

// The keyword's colour, letter case ignored. Throws SvgParserException
// InvalidValue for a name longer than kMaxNamedColorLength or one that is
// not a keyword.
const NamedColor& lookupNamedColor(const std::string& name);

// The table in alphabetical order, kNamedColorCount entries.
const NamedColor* namedColors();

} // namespace svg
