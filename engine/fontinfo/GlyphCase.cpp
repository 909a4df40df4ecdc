#include "engine/fontinfo/GlyphCase.h"

#include <string>

#include <unicode/uchar.h>

#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"

namespace sx {

namespace {

bool known(int32_t u)
{
    return u != -1 && u != 0xFFFF;
}

int32_t nameValue(const std::string& name)
{
    return GlyphNames::global().unicodeOf(name);
}


} // namespace

int32_t glyphCodePoint(const Glyph* glyph, bool withSuffixRules)
{
    if (!glyph)
        return -1;
    if (!glyph->unicodes.empty())
        return glyph->unicodes.front();
    const std::string& name = glyph->name;
    if (name.empty())
        return -1;
    int32_t u = nameValue(name);
    if (known(u))
        return u;
    if (withSuffixRules) {
        const size_t dot = name.find('.');
        if (dot != std::string::npos && dot >= 1) {
            const int32_t v = nameValue(name.substr(0, dot));
            if (known(v))
                return v;
        }
    }
    const size_t underscore = name.find('_');
    if (underscore != std::string::npos && underscore >= 1)
        u = nameValue(name.substr(0, underscore));
    if (!known(u) && withSuffixRules && name.size() > 4) {
        const size_t small = name.find("small");
        if (small != std::string::npos && small >= 1)
            u = nameValue(name.substr(0, small));
    }
    return u;
}

bool isLowercaseGlyph(const Glyph* glyph)
{
    if (!glyph)
        return false;
    for (int32_t u : glyph->unicodes)
        if (u >= 0 && u_isULowercase(u))
            return true;
    const int32_t u = glyphCodePoint(glyph, false);
    return known(u) && u >= 0 && u_isULowercase(u);
}

bool isUppercaseGlyph(const Glyph* glyph)
{
    if (!glyph)
        return false;
    for (int32_t u : glyph->unicodes)
        if (u >= 0 && u_isUUppercase(u))
            return true;
    const int32_t u = glyphCodePoint(glyph, false);
    if (known(u) && u >= 0)
        return u_isUUppercase(u);
    const std::string& name = glyph->name;
    const std::string base = name.substr(0, name.find_first_of("_."));
    if (base.size() >= 5 && base.compare(0, 4, "afii") == 0)
        return false;
    return !base.empty() && base[0] >= 'A' && base[0] <= 'Z';
}

bool isSmallCapGlyph(const Glyph* glyph, std::string* suffix)
{
    if (suffix)
        suffix->clear();
    if (!glyph || glyph->name.empty())
        return false;
    const std::string& name = glyph->name;
    const size_t dot = name.find('.');
    if (dot != std::string::npos) {
        const std::string tail = name.substr(dot);
        if (suffix)
            *suffix = tail.substr(0, tail.find('.', 1));
        return tail.find("small") != std::string::npos || tail.find("smcp") != std::string::npos
            || tail.find("sc") != std::string::npos;
    }
    const size_t small = name.size() >= 5 ? name.find("small") : std::string::npos;
    if (small == std::string::npos)
        return false;
    if (suffix)
        *suffix = name.substr(small);
    return true;
}

bool isDigitGlyph(const Glyph* glyph)
{
    if (!glyph)
        return false;
    for (int32_t u : glyph->unicodes)
        if (u >= 0 && u_isdigit(u))
            return true;
    const int32_t u = glyphCodePoint(glyph, true);
    return known(u) && u >= 0 && u_isdigit(u);
}

bool isMarkCodePoint(int32_t codePoint)
{
    if (codePoint < 0)
        return false;
    switch (u_charType(UChar32(codePoint))) {
    case U_MODIFIER_LETTER:
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_MODIFIER_SYMBOL:
        return true;
    default:
        return false;
    }
}

} // namespace sx
