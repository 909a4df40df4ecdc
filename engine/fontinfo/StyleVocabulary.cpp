#include "engine/fontinfo/StyleVocabulary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/model/names/GlyphNames.h"

namespace sx {
namespace {

// Compound words stand after their parts: the search runs from the last row,
// so "SemiBold" is found before "Bold".
const StyleVocabularyWord kSlopeWords[] = {
    {"Plain", 0}, {"Upright", 0}, {"Italic", -12}, {"Cursive", -12}, {"Kursiv", -12},
    {"Inclined", -12}, {"Oblique", 12}, {"Sloped", 12}, {"Slanted", 12},
};

const StyleVocabularyWord kWidthWords[] = {
    {"Compressed", 2}, {"Condensed", 3}, {"condensed", 3}, {"Narrow", 4}, {"Normal", 5},
    {"normal", 5}, {"Wide", 6}, {"Expanded", 7}, {"Extended", 7}, {"expanded", 7},
    {"Monospaced", 5},
    {"UltraCondensed", 1}, {"ExtraCondensed", 2}, {"SemiCondensed", 4}, {"SemiExpanded", 6},
    {"ExtraExpanded", 8}, {"UltraExpanded", 9},
    {"Ultra-condensed", 1}, {"ultra-condensed", 1}, {"Extra-condensed", 2},
    {"extra-condensed", 2}, {"Extra-narrow", 3}, {"Semi-condensed", 4}, {"semi-condensed", 4},
    {"Semi-expanded", 6}, {"Semi-extended", 6}, {"semi-expanded", 6}, {"Extra-expanded", 8},
    {"Extra-extended", 8}, {"extra-expanded", 8}, {"Ultra-expanded", 9}, {"Ultra-extended", 9},
    {"ultra-expanded", 9},
    {"Ultra Condensed", 1}, {"Ultra Compressed", 1}, {"Extra Condensed", 2},
    {"Extra Narrow", 3}, {"Semi Condensed", 4}, {"Semi Expanded", 6}, {"Semi Extended", 6},
    {"Extra Expanded", 8}, {"Extra Extended", 8}, {"Ultra Expanded", 9},
    {"Ultra Extended", 9},
    {"Mono UltCond", 1}, {"Mono ExtCond", 2}, {"Mono Cond", 3}, {"Mono SemCond", 4},
    {"Mono SemExp", 6}, {"Mono Exp", 7}, {"Mono ExtExp", 8}, {"Mono UltExp", 9},
};

const StyleVocabularyWord kWeightWords[] = {
    {"Thin", 100}, {"Light", 300}, {"Regular", 400}, {"Normal", 400}, {"Plain", 400},
    {"Book", 400}, {"News", 450}, {"Medium", 500}, {"Bold", 700}, {"Ultra", 800},
    {"Black", 900}, {"Heavy", 900}, {"Fat", 900},
    {"UltraThin", 100}, {"Extralight", 200}, {"ExtraLight", 200}, {"UltraLight", 200},
    {"SemiLight", 350}, {"SemiBold", 600}, {"DemiBold", 600}, {"Demibold", 600},
    {"Semibold", 600}, {"ExtraBold", 800}, {"Extrabold", 800}, {"UltraBold", 800},
    {"Ultrabold", 800}, {"ExtraBlack", 950}, {"UltraBlack", 950}, {"Ultrablack", 950},
    {"Ultra Thin", 100}, {"Ultra Light", 200}, {"Extra Light", 200}, {"Semi Light", 350},
    {"Demi Bold", 600}, {"Semi Bold", 600}, {"Extra Bold", 800}, {"Ultra Bold", 800},
    {"Extra Black", 950}, {"Ultra Black", 950},
};

const char* const kNameRecordKeys[] = {
    "copyright", "family", "subfamily", "uid", "full", "tt_version", "postscript",
    "trademark", "source", "designer", "description", "url_vendor", "url_designer",
    "license", "url_license", "reserved", "pref_family", "pref_subfamily", "compatible",
    "sample_text", "cid", "wws_family", "wws_subfamily",
};

struct WeightClassWord {
    uint32_t weightClass;
    const char* name;
};

const WeightClassWord kWeightClasses[] = {
    {100, "Thin"}, {200, "ExtraLight"}, {300, "Light"}, {400, "Regular"}, {450, "News"},
    {500, "Medium"}, {600, "SemiBold"}, {700, "Bold"}, {800, "ExtraBold"}, {850, "Heavy"},
    {900, "Black"}, {950, "ExtraBlack"},
};

// Width percentage of the whole classes 1 to 9.
const double kWidthPercent[] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};

double percentOfClass(int widthClass) { return kWidthPercent[widthClass - 1]; }

} // namespace

std::string widthClassName(uint32_t widthClass, bool monospaced)
{
    static const char* const kNames[] = {
        "UltraCondensed", "ExtraCondensed", "Condensed", "SemiCondensed", "Normal",
        "SemiExpanded", "Expanded", "ExtraExpanded", "UltraExpanded",
    };
    static const char* const kMonoNames[] = {
        "Mono UltCond", "Mono ExtCond", "Mono Cond", "Mono SemCond", "Monospaced",
        "Mono SemExp", "Mono Exp", "Mono ExtExp", "Mono UltExp",
    };
    if (widthClass == 0)
        return kNames[0];
    if (widthClass > 9)
        return {};
    return monospaced ? kMonoNames[widthClass - 1] : kNames[widthClass - 1];
}

std::string weightClassName(uint32_t weightClass)
{
    const size_t count = std::size(kWeightClasses);
    for (size_t i = 0; i + 1 < count; ++i) {
        const uint32_t halfWay = (kWeightClasses[i].weightClass + kWeightClasses[i + 1].weightClass) / 2;
        if (weightClass <= halfWay)
            return kWeightClasses[i].name;
    }
    return kWeightClasses[count - 1].name;
}

int64_t findWordInStyleName(const StyleVocabularyWord* table, size_t rowCount,
                            const std::string& styleName, uint64_t& length, int32_t& value)
{
    length = 0;
    value = 0;
    if (styleName.empty())
        return -1;
    for (size_t row = rowCount; row-- > 0;) {
        const size_t position = styleName.find(table[row].word);
        if (position != std::string::npos) {
            length = std::char_traits<char>::length(table[row].word);
            value = table[row].value;
            return static_cast<int64_t>(position);
        }
    }
    return -1;
}

int64_t findSlopeInStyleName(const std::string& styleName, uint64_t& length, int32_t& value)
{
    return findWordInStyleName(kSlopeWords, std::size(kSlopeWords), styleName, length, value);
}

int64_t findWidthInStyleName(const std::string& styleName, uint64_t& length, int32_t& value)
{
    return findWordInStyleName(kWidthWords, std::size(kWidthWords), styleName, length, value);
}

int64_t findWeightInStyleName(const std::string& styleName, uint64_t& length, int32_t& value)
{
    return findWordInStyleName(kWeightWords, std::size(kWeightWords), styleName, length, value);
}

std::string nameRecordKey(uint32_t nameId)
{
    return nameId < std::size(kNameRecordKeys) ? kNameRecordKeys[nameId] : std::string();
}

int32_t nameRecordId(const std::string& key)
{
    for (size_t id = 0; id < std::size(kNameRecordKeys); ++id)
        if (key == kNameRecordKeys[id])
            return static_cast<int32_t>(id);
    return -1;
}

double widthPercentToClass(double percentage)
{
    int c = 2;
    while (c < 9 && percentOfClass(c) < percentage)
        ++c;
    const double low = percentOfClass(c - 1), high = percentOfClass(c);
    const double widthClass = (c - 1) + (percentage - low) / (high - low);
    return std::clamp(widthClass, 1.0, 9.0);
}

double widthClassToPercent(double widthClass)
{
    if (widthClass <= 1)
        return percentOfClass(1);
    if (widthClass >= 9)
        return percentOfClass(9);
    const int a = int(std::floor(widthClass));
    const int b = int(std::ceil(widthClass));
    if (a == b)
        return percentOfClass(a);
    return percentOfClass(a) + (widthClass - a) * (percentOfClass(b) - percentOfClass(a));
}

std::string glyphNameForCode(uint64_t codePoint, bool useStandardNames)
{
    if (useStandardNames && codePoint <= uint64_t(INT32_MAX))
        return GlyphNames::global().nameOf(int32_t(codePoint));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, codePoint <= 0xFFFF ? "uni%.4llX" : "u%.6llX",
                  static_cast<unsigned long long>(codePoint));
    return buffer;
}

} // namespace sx
