#include "engine/fontinfo/StyleWords.h"

#include "engine/formats/XmlEscape.h"

namespace sx {
namespace {

StyleWord weight(bool preferred, const char* full, const char* shortForm, const char* shortest, int32_t cls)
{
    return StyleWord{preferred, {full, shortForm, shortest}, cls};
}

StyleWord width(bool preferred, const char* full, const char* shortForm, const char* shortest, int32_t cls,
                bool mono = false)
{
    StyleWord w{preferred, {full, shortForm, shortest}, cls};
    w.monospaced = mono;
    return w;
}

StyleWord slope(const char* full, const char* shortForm, const char* shortest, int32_t bit)
{
    StyleWord w{false, {full, shortForm, shortest}, bit};
    w.slanted = bit >= 0;
    return w;
}

struct TextHit {
    size_t row;
    int form;
    size_t position;
};

// Where the row's form occurs first in the text; nothing for an empty form.
std::optional<TextHit> findForm(const StyleWordTable& table, size_t row, int form, const std::string& text)
{
    const std::string& f = table[row].forms[form];
    if (f.empty())
        return std::nullopt;
    const size_t position = text.find(f);
    if (position == std::string::npos)
        return std::nullopt;
    return TextHit{row, form, position};
}

// Column order: every full form from the last row up, then the short forms,
// then the shortest.
std::optional<TextHit> searchColumnOrder(const StyleWordTable& table, const std::string& text)
{
    for (int form = 0; form < 3; ++form)
        for (size_t row = table.size(); row-- > 0;)
            if (auto hit = findForm(table, row, form, text))
                return hit;
    return std::nullopt;
}

// Row order: rows from the last up, each row's three forms in turn.
std::optional<TextHit> searchRowOrder(const StyleWordTable& table, const std::string& text)
{
    for (size_t row = table.size(); row-- > 0;)
        for (int form = 0; form < 3; ++form)
            if (auto hit = findForm(table, row, form, text))
                return hit;
    return std::nullopt;
}

// Removes the first occurrence of the first form found in column order.
void removeFirstWord(const StyleWordTable& table, std::string& text)
{
    if (auto hit = searchColumnOrder(table, text))
        text.erase(hit->position, table[hit->row].forms[hit->form].size());
}

void abbreviateWord(const StyleWordTable& table, std::string& word)
{
    const auto match = findStyleWord(table, word);
    if (!match) {
        word.clear();
        return;
    }
    if (match->form < 2)
        word = table[match->row].forms[match->form + 1];
}

// Replaces, at the first row from the end whose form of this column occurs,
// that occurrence by the next column's form (at the last column by the first
// two characters of the shortest form).
void abbreviateInText(const StyleWordTable& table, std::string& text, int32_t column)
{
    for (size_t row = table.size(); row-- > 0;) {
        const auto hit = findForm(table, row, column, text);
        if (!hit)
            continue;
        const std::string& form = table[row].forms[column];
        const std::string replacement = column < 2 ? table[row].forms[column + 1] : form.substr(0, 2);
        text.replace(hit->position, form.size(), replacement);
        return;
    }
}

} // namespace

const StyleWordTable& weightWords()
{
    static const StyleWordTable table = {
        weight(true, "Thin", "Thin", "Th", 100),
        weight(true, "Light", "Light", "Lt", 300),
        weight(true, "Regular", "Reg", "Rg", 400),
        weight(false, "Roman", "Rmn", "Rm", 400),
        weight(false, "Normal", "Norm", "Nm", 400),
        weight(false, "Plain", "Plain", "Pl", 400),
        weight(false, "Book", "Book", "Bk", 400),
        weight(true, "News", "News", "Nw", 450),
        weight(true, "Medium", "Med", "Md", 500),
        weight(true, "Bold", "Bold", "Bd", 700),
        weight(false, "Ultra", "Ultra", "Ult", 800),
        weight(true, "Black", "Black", "Blk", 900),
        weight(true, "Heavy", "Heavy", "Hv", 850),
        weight(false, "Fat", "Fat", "Fat", 900),
        weight(false, "UltraThin", "UltTh", "UTh", 100),
        weight(false, "UltraLight", "UltLt", "ULt", 200),
        weight(true, "ExtraLight", "ExtLt", "XLt", 200),
        weight(false, "ExtraLight", "ExtLt", "XLt", 200),
        weight(true, "SemiLight", "SemLt", "SmLt", 350),
        weight(false, "DemiLight", "DemLt", "DmLt", 350),
        weight(false, "Demilight", "DemLt", "DmLt", 350),
        weight(false, "Semilight", "SemLt", "SmLt", 350),
        weight(false, "DemiBold", "DemBd", "DmBd", 600),
        weight(false, "Demibold", "DemBd", "DmBd", 600),
        weight(true, "SemiBold", "SemBd", "SmBd", 600),
        weight(false, "Semibold", "SemBd", "SmBd", 600),
        weight(true, "ExtraBold", "ExtBd", "XBd", 800),
        weight(false, "Extrabold", "ExtBd", "XBd", 800),
        weight(false, "UltraBold", "UltBd", "UBd", 800),
        weight(false, "Ultrabold", "UltBd", "UBd", 800),
        weight(true, "ExtraBlack", "ExtBlk", "XBlk", 950),
        weight(false, "UltraBlack", "UltBlk", "UBlk", 950),
        weight(false, "Ultra Thin", "UltTh", "UTh", 100),
        weight(false, "Ultra Light", "UltLt", "ULt", 200),
        weight(false, "Extra Light", "ExtLt", "XLt", 200),
        weight(false, "Demi Light", "DemLt", "DmLt", 350),
        weight(false, "Semi Light", "SemLt", "SmLt", 350),
        weight(false, "Demi Bold", "DemBd", "DmBd", 600),
        weight(false, "Semi Bold", "SemBd", "SmBd", 600),
        weight(false, "Extra Bold", "ExtBd", "XBd", 800),
        weight(false, "Ultra Bold", "UltBd", "UBd", 800),
        weight(false, "Extra Black", "ExtBlk", "XBlk", 950),
        weight(false, "Ultra Black", "UltBlk", "UBlk", 950),
    };
    return table;
}

const StyleWordTable& widthWords()
{
    static const StyleWordTable table = {
        width(false, "Wide", "Wide", "Wd", 6),
        width(true, "Expanded", "Exp", "Ex", 7),
        width(false, "Extended", "Extd", "Ex", 7),
        width(false, "Extended", "Ext", "Ex", 7),
        width(false, "Compressed", "Comp", "Cm", 2),
        width(true, "Condensed", "Cond", "Cn", 3),
        width(true, "UltraCondensed", "UltCond", "UCn", 1),
        width(false, "Ultra Condensed", "UltCond", "UCn", 1),
        width(false, "Ultra Condensed", "UltraCond", "UCn", 1),
        width(false, "Ultra-condensed", "UltCond", "UCn", 1),
        width(false, "Ultra Compressed", "UltComp", "UCm", 1),
        width(true, "ExtraCondensed", "ExtCond", "XCn", 2),
        width(false, "Extra Condensed", "ExtCond", "XCn", 2),
        width(false, "Extra Condensed", "ExtraCond", "XCn", 2),
        width(false, "Extra-condensed", "ExtCond", "XCn", 2),
        width(false, "Extra Narrow", "ExtNar", "XNr", 3),
        width(false, "Extra-narrow", "ExtNar", "XNr", 3),
        width(true, "SemiCondensed", "SemCond", "SmCn", 4),
        width(false, "Semi Condensed", "SemCond", "SmCn", 4),
        width(false, "Semi Condensed", "SemCond", "SmCn", 4),
        width(false, "Semi Condensed", "SemiCond", "SmCn", 4),
        width(false, "Semi-condensed", "SemCond", "SmCn", 4),
        width(false, "Narrow", "Narrow", "Nr", 4),
        width(true, "Normal", "Normal", "", 5),
        width(true, "SemiExpanded", "SemExp", "SmEx", 6),
        width(false, "Semi Expanded", "SemExp", "SmEx", 6),
        width(false, "Semi-expanded", "SemExp", "SmEx", 6),
        width(false, "Semi Extended", "SemExp", "SmEx", 6),
        width(false, "Semi Extended", "SemiExp", "SmEx", 6),
        width(false, "Semi-extended", "SemExp", "SmEx", 6),
        width(true, "ExtraExpanded", "ExtExp", "XEx", 8),
        width(false, "Ultra Wide", "UltWd", "UWd", 8),
        width(false, "UltraWide", "UltWd", "UWd", 8),
        width(false, "Extra Expanded", "ExtExp", "XEx", 8),
        width(false, "Extra-expanded", "ExtExp", "XEx", 8),
        width(false, "Extra Extended", "ExtExt", "XEx", 8),
        width(false, "Extra Extended", "ExtraExt", "XEx", 8),
        width(false, "Extra-extended", "ExtExt", "XEx", 8),
        width(true, "UltraExpanded", "UltExp", "UEx", 9),
        width(false, "Ultra Expanded", "UltExp", "UEx", 9),
        width(false, "Ultra-expanded", "UltExp", "UEx", 9),
        width(false, "Ultra Extended", "UltExt", "UEx", 9),
        width(false, "Ultra Extended", "UltraExt", "UEx", 9),
        width(false, "Ultra-extended", "UltExt", "UEx", 9),
        width(true, "Monospaced", "Mono", "", 5, true),
        width(false, "Mono UltCond", "MonoUCn", "UCn", 1, true),
        width(false, "Mono ExtCond", "MonoXCn", "XCn", 2, true),
        width(false, "Mono Cond", "MonoCn", "Cn", 3, true),
        width(false, "Mono SemCond", "MonoSmCn", "SmCn", 4, true),
        width(false, "Mono SemExp", "MonoSmEx", "SmEx", 6, true),
        width(false, "Mono Exp", "MonoEx", "Ex", 7, true),
        width(false, "Mono ExtExp", "MonoXEx", "XEx", 8, true),
        width(false, "Mono UltExp", "MonoUEx", "UEx", 9, true),
    };
    return table;
}

const StyleWordTable& slopeWords()
{
    static const StyleWordTable table = {
        slope("Upright", "Upri", "Upr", -1),
        slope("Italic", "Ita", "It", 0),
        slope("Cursive", "Curs", "Cur", 0),
        slope("Kursiv", "Kurs", "Kur", 0),
        slope("Inclined", "Incli", "Inc", 0),
        slope("Oblique", "Obliq", "Obl", 9),
        slope("Sloped", "Slop", "Slo", 9),
        slope("Slanted", "Slant", "Sla", 9),
    };
    return table;
}

std::optional<StyleWordMatch> findStyleWord(const StyleWordTable& table, const std::string& word)
{
    for (size_t row = 0; row < table.size(); ++row)
        for (int form = 0; form < 3; ++form)
            if (equalIgnoreCase(table[row].forms[form], word))
                return StyleWordMatch{row, form};
    return std::nullopt;
}

void abbreviateWeightWord(std::string& word) { abbreviateWord(weightWords(), word); }
void abbreviateWidthWord(std::string& word) { abbreviateWord(widthWords(), word); }
void abbreviateSlopeWord(std::string& word) { abbreviateWord(slopeWords(), word); }

int32_t abbreviateStyleText(std::string& text, int32_t level)
{
    if (level >= 3 || level < 0)
        return -1;
    abbreviateInText(slopeWords(), text, level);
    abbreviateInText(widthWords(), text, level);
    abbreviateInText(weightWords(), text, level);
    return level + 1;
}

int32_t weightClassInText(const std::string& text)
{
    const auto hit = searchColumnOrder(weightWords(), text);
    return hit ? weightWords()[hit->row].value : 0;
}

int32_t widthClassInText(const std::string& text, bool& monospaced)
{
    // A weight word goes first so that "Ex" inside "ExtraBold" is no width.
    std::string rest = text;
    removeFirstWord(weightWords(), rest);
    const auto hit = searchColumnOrder(widthWords(), rest);
    if (!hit)
        return 0;
    monospaced = widthWords()[hit->row].monospaced;
    return widthWords()[hit->row].value;
}

bool hasSlantWord(const std::string& text)
{
    if (text.empty())
        return false;
    const auto hit = searchRowOrder(slopeWords(), text);
    return hit && slopeWords()[hit->row].slanted;
}

std::string customStyleWords(const std::string& text)
{
    if (text.empty())
        return {};
    std::string rest = text;
    removeFirstWord(weightWords(), rest);
    if (rest.empty())
        return {};
    removeFirstWord(widthWords(), rest);
    if (rest.empty())
        return {};
    removeFirstWord(slopeWords(), rest);
    if (rest.size() < 2)
        return {};
    const size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const size_t last = rest.find_last_not_of(' ');
    return rest.substr(first, last - first + 1);
}

} // namespace sx
