// Unique short names of design axes, as location names use them.
#include <string>

#include "engine/fontinfo/Axes.h"
#include "engine/formats/XmlEscape.h"

namespace sx {
namespace {

// The first `count` characters of a UTF-8 text, never cutting a character.
std::string firstCharacters(const std::string& text, size_t count)
{
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

std::string usualAbbreviation(const std::string& lower)
{
    static const char* const kUsual[][2] = {
        {"width", "wd"}, {"weight", "wt"}, {"optical", "op"}, {"slant", "sl"}, {"italic", "it"}, {"serif", "sr"},
    };
    for (const auto& usual : kUsual)
        if (lower == usual[0])
            return usual[1];
    return firstCharacters(lower, 2);
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

std::string Axes::makeShortName(const std::string& name, const std::string& preferred)
{
    const std::string lower = toLowerCopy(name);
    if (lower.size() <= 2)
        return lower;
    const auto known = nameToShort.find(lower);
    if (known != nameToShort.end())
        return known->second;

    std::string candidate = preferred.empty() ? usualAbbreviation(lower) : firstCharacters(preferred, 2);
    std::string compact;
    for (char c : lower)
        if (static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) <= 0x7F)
            compact += c;
    // Pairs of the name's characters in order: (0,1) .. (0,n-1), (1,0) ..
    // (n-1,n-1), doubled letters included.
    const size_t n = compact.size();
    for (size_t i = 0, j = 1; shortToName.count(candidate) != 0 && i < n && j < n;) {
        candidate = {compact[i], compact[j]};
        if (++j == n) {
            ++i;
            j = 0;
        }
    }
    // Every pair taken (or no ASCII character to pair): a letter and the
    // first number that makes the name free.
    if (shortToName.count(candidate) != 0) {
        const char letter = n > 0 && isAsciiLetter(compact[0]) ? compact[0] : 'x';
        for (int number = 1;; ++number) {
            candidate = letter + std::to_string(number);
            if (shortToName.count(candidate) == 0)
                break;
        }
    }
    nameToShort[lower] = candidate;
    shortToName[candidate] = lower;
    return candidate;
}

void Axes::ensureShortName(int32_t axisIndex)
{
    if (axisIndex >= 0 && size_t(axisIndex) < axes.size())
        axes[size_t(axisIndex)].ensureShortName(*this);
}

} // namespace sx
