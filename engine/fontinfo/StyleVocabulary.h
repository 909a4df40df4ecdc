#pragma once

#include <cstdint>
#include <string>

// Weight, width and slope words of style names, and the short keys of the
// OpenType name table records. Stateless; the word lists are constants.
namespace sx {

// "UltraCondensed" .. "UltraExpanded" for classes 1 to 9 ("Mono ..." forms
// when monospaced); class 0 gives "UltraCondensed", classes above 9 "".
std::string widthClassName(uint32_t widthClass, bool monospaced);

// The word of the nearest weight class (100 "Thin" .. 950 "ExtraBlack");
// a value half-way between two classes takes the lower one.
std::string weightClassName(uint32_t weightClass);

// Searches a style name for a slope, width or weight word (case-sensitive
// substring, compound words first). Returns the byte position or -1; length
// and value receive the word's length and meaning (0 when nothing is found).
int64_t findSlopeInStyleName(const std::string& styleName, uint64_t& length, int32_t& value);
int64_t findWidthInStyleName(const std::string& styleName, uint64_t& length, int32_t& value);
int64_t findWeightInStyleName(const std::string& styleName, uint64_t& length, int32_t& value);

// One row of a word list searched by findWordInStyleName.
struct StyleVocabularyWord {
    const char* word;
    int32_t value;
};

// The search shared by the three finders: rows from the last to the first,
// the first row whose word occurs in the style name wins.
int64_t findWordInStyleName(const StyleVocabularyWord* table, size_t rowCount,
                            const std::string& styleName, uint64_t& length, int32_t& value);

// Width class 1 .. 9 of a width percentage, linear between the OpenType
// breakpoints (50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200), not rounded.
double widthPercentToClass(double percentage);
// Width percentage 50 .. 200 of a (possibly fractional) width class.
double widthClassToPercent(double widthClass);

// Key of an OpenType name id ("copyright" for 0 .. "wws_subfamily" for 22);
// empty above 22.
std::string nameRecordKey(uint32_t nameId);

// Name id of a key (exact, case-sensitive), -1 when it is none of the 23.
int32_t nameRecordId(const std::string& key);

// A glyph name for a code point: the standard name (which itself falls back
// to a uni or u name) when useStandardNames is set, else "uni%.4X" up to
// 0xFFFF and "u%.6X" above.
std::string glyphNameForCode(uint64_t codePoint, bool useStandardNames);

} // namespace sx
