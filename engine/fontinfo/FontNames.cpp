#include "engine/fontinfo/FontNames.h"

#include <algorithm>
#include <vector>

#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/fontinfo/StyleWords.h"
#include "engine/formats/XmlEscape.h"
#include "engine/model/font/Style.h"

namespace sx {
namespace {

const char kPostScriptChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

void appendWord(std::string& result, const std::string& word)
{
    if (word.empty())
        return;
    if (!result.empty())
        result += ' ';
    result += word;
}

std::string cut(const std::string& text, int32_t maxLength)
{
    return text.substr(0, static_cast<size_t>(std::max<int32_t>(maxLength, 0)));
}

bool tooLong(const std::string& text, int32_t maxLength)
{
    return static_cast<int64_t>(text.size()) > maxLength;
}

// Form `column` of the word's row when the word is in the table and the row
// passes keep; else empty.
template <class Keep>
std::string formOf(const StyleWordTable& table, const std::string& word, int column, Keep keep)
{
    const auto match = findStyleWord(table, word);
    if (!match || !keep(table[match->row]))
        return {};
    return table[match->row].forms[column];
}

} // namespace

std::string keepChars(const std::string& text, const std::string& allowed)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (allowed.find(c) != std::string::npos)
            out += c;
    return out;
}

FontNames::FontNames(const Style* source)
{
    if (!source)
        return;
    family = source->names.tfn;
    style = source->names.tsn;
    styleGroup = source->names.sgn;
    postScript = source->names.psn;
    full = source->names.ffn;
    weight = source->names.weight;
    width = source->names.width;
    slope = source->names.slope;
    custom = source->names.other;
    flags = (source->flags.italic ? 1 : 0) | (source->flags.bold ? 2 : 0);
    weightClass = source->metrics.weight;
    widthClass = source->metrics.width;
    monospaced = false;
    normalize();
}

void FontNames::normalize()
{
    if (!findStyleWord(weightWords(), weight))
        weight = weightNameFromClass();
    if (!findStyleWord(widthWords(), width))
        width = widthNameFromClass();
    if (!findStyleWord(slopeWords(), slope))
        slope = slopeNameFromFlags();
    if (findStyleWord(weightWords(), custom) || findStyleWord(widthWords(), custom)
        || findStyleWord(slopeWords(), custom))
        custom.clear();
}

std::string FontNames::weightNameFromClass() const
{
    const double w = weightClass;
    if (w < 0)
        return "Regular";
    if (w <= 50)
        return "Thin";
    if (w >= 950)
        return "ExtraBlack";
    std::vector<const StyleWord*> preferred;
    for (const StyleWord& row : weightWords())
        if (row.preferred)
            preferred.push_back(&row);
    std::stable_sort(preferred.begin(), preferred.end(),
                     [](const StyleWord* a, const StyleWord* b) { return a->value < b->value; });
    for (size_t i = 0; i < preferred.size(); ++i) {
        const double c = preferred[i]->value;
        const double d = i + 1 < preferred.size() ? preferred[i + 1]->value : 1000.0;
        if (w <= (c + d) / 2)
            return preferred[i]->forms[0];
    }
    return "ExtraBlack"; // NaN lands here
}

std::string FontNames::widthNameFromClass() const
{
    const double x = widthClass;
    if (x == 0)
        return monospaced ? "Monospaced" : "Normal";
    if (x > 9)
        return monospaced ? "Mono UltExp" : "UltraExpanded";
    const StyleWordTable& table = widthWords();
    for (size_t row = 0; row < 52 && row < table.size(); ++row)
        if (table[row].preferred && table[row].value - 0.5 < x && x <= table[row].value + 0.5)
            return table[row].forms[0];
    return "Normal";
}

std::string FontNames::slopeNameFromFlags() const
{
    return (flags & 1) ? "Italic" : "Plain";
}

std::string FontNames::styleName(int32_t maxLength)
{
    if (width.empty())
        width = widthNameFromClass();
    if (weight.empty())
        weight = weightNameFromClass();
    if (slope.empty())
        slope = slopeNameFromFlags();

    std::string weightPart = equalIgnoreCase(weight, "Regular") ? std::string() : weight;
    std::string widthPart = equalIgnoreCase(width, "Normal") ? std::string() : width;
    std::string slopePart = equalIgnoreCase(slope, "Plain") ? std::string() : slope;

    std::string result;
    for (const std::string* part : {&weightPart, &widthPart, &slopePart, &custom})
        appendWord(result, *part);
    if (result.empty())
        result = "Regular";

    // Only the table words can be abbreviated, so the custom words go.
    for (int step = 0; step < 2 && tooLong(result, maxLength); ++step) {
        abbreviateWeightWord(weightPart);
        abbreviateWidthWord(widthPart);
        abbreviateSlopeWord(slopePart);
        result.clear();
        for (const std::string* part : {&weightPart, &widthPart, &slopePart})
            appendWord(result, *part);
    }
    return result;
}

std::string FontNames::postScriptName(int32_t maxLength) const
{
    const std::string familyLetters = keepChars(family, kPostScriptChars);
    std::string styleText = style;
    std::string letters = keepChars(styleText, kPostScriptChars);
    if (letters.empty())
        return cut(familyLetters, maxLength);
    std::string name = familyLetters + "-" + letters;
    int32_t level = 0;
    while (tooLong(name, maxLength)) {
        level = abbreviateStyleText(styleText, level);
        letters = keepChars(styleText, kPostScriptChars);
        name = familyLetters + "-" + letters;
        if (level > 2 || level < 0)
            break;
    }
    return cut(name, maxLength);
}

std::string FontNames::fullName(int32_t maxLength) const
{
    std::string styleText = style;
    auto build = [&] {
        std::string name = family;
        appendWord(name, styleText);
        return name;
    };
    std::string name = build();
    for (int32_t level = 0; level >= 0 && level <= 2 && tooLong(name, maxLength);) {
        level = abbreviateStyleText(styleText, level);
        name = build();
    }
    return cut(name, maxLength);
}

std::string FontNames::linkedFamilyName(int32_t maxLength, bool withSlope) const
{
    std::string result;
    for (int column = 1; column <= 2; ++column) {
        result = family;
        appendWord(result, formOf(weightWords(), weight, column,
                                  [](const StyleWord& r) { return r.value != 400 && r.value != 700; }));
        appendWord(result, formOf(widthWords(), width, column, [](const StyleWord& r) { return r.value != 5; }));
        if (withSlope)
            appendWord(result, formOf(slopeWords(), slope, column, [](const StyleWord& r) { return r.value >= 0; }));
        appendWord(result, custom);
        if (!tooLong(result, maxLength))
            break;
    }
    return result;
}

int32_t FontNames::styleLinkValue() const
{
    int32_t value = 0;
    uint64_t length = 0;
    int32_t slopeValue = 0;
    if (!slope.empty() && findSlopeInStyleName(slope, length, slopeValue) >= 0 && slopeValue != 0)
        value = 1;
    if (weightClass > 650 && weightClass <= 750)
        value += 2;
    return value;
}

} // namespace sx
