#pragma once

#include <cstdint>
#include <string>

namespace sx {

class Style;

// Derives the names of a style from its family name and its weight, width
// and slope words: style name, PostScript name, full name, style-group
// (style-linking) family name and style-linking value, each within a length
// limit (callers pass 31, and 29 for the PostScript name).
class FontNames {
public:
    std::string family;
    std::string style;      // the style name as given
    std::string styleGroup; // style-linking family name as given
    std::string postScript;
    std::string full;
    std::string weight;     // a word of the weight table after normalising
    std::string width;      // a word of the width table, or empty
    std::string slope;      // "Plain", "Italic" or a word of the slope table
    std::string custom;     // the rest of the style name
    int32_t flags = 0;      // bit 0 italic, bit 1 bold
    double weightClass = 0;
    double widthClass = 0;
    bool monospaced = false;

    // Empty record, or the names, words and classes of a style, normalised.
    explicit FontNames(const Style* source = nullptr);

    // Replaces words that are not in the tables by words derived from the
    // classes and flags; clears custom words that are one table word.
    void normalize();

    std::string weightNameFromClass() const;
    std::string widthNameFromClass() const;
    std::string slopeNameFromFlags() const;

    // Weight, width and slope parts (default words left out) and the custom
    // words, "Regular" when nothing applies; abbreviated at most twice to fit.
    // Fills in empty weight, width and slope words.
    std::string styleName(int32_t maxLength);
    // Family and style letters joined by "-", cut to maxLength.
    std::string postScriptName(int32_t maxLength) const;
    // Family and style joined by a space, cut to maxLength.
    std::string fullName(int32_t maxLength) const;
    // Family with the short (or shortest) forms of the non-linking words;
    // never cut, so it may exceed maxLength.
    std::string linkedFamilyName(int32_t maxLength, bool withSlope) const;
    // 0 regular, 1 italic, 2 bold, 3 bold italic.
    int32_t styleLinkValue() const;
};

// The text without the characters that are not in allowed.
std::string keepChars(const std::string& text, const std::string& allowed);

} // namespace sx
