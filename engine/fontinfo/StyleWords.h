#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The weight, width and slope words that style names are built from, each in
// three forms (full, short, shortest), with the operations that match, search,
// strip and abbreviate them. These tables are not the lists of
// StyleVocabulary.h: they serve other callers with other rows and values.
namespace sx {

struct StyleWord {
    bool preferred;          // produced when a word is derived from a number
    std::string forms[3];    // full, short, shortest; an empty form is never searched
    int32_t value;           // weight class, width class, or slope bit (-1 upright, 0 italic, 9 oblique)
    bool monospaced = false; // width rows
    bool slanted = false;    // slope rows
};

using StyleWordTable = std::vector<StyleWord>;

const StyleWordTable& weightWords();
const StyleWordTable& widthWords();
const StyleWordTable& slopeWords();

struct StyleWordMatch {
    size_t row;
    int form; // 0 full, 1 short, 2 shortest
};

// Whole-word match ignoring ASCII case: rows first to last, forms in order.
std::optional<StyleWordMatch> findStyleWord(const StyleWordTable& table, const std::string& word);

// One abbreviation step of a single word: full -> short -> shortest (kept);
// a word not in the table becomes empty.
void abbreviateWeightWord(std::string& word);
void abbreviateWidthWord(std::string& word);
void abbreviateSlopeWord(std::string& word);

// One abbreviation step of the words inside a text (slope, width, then weight
// table, at most one replacement each). Returns the next level, -1 past 2.
int32_t abbreviateStyleText(std::string& text, int32_t level);

// Weight class of the first weight word in the text, 0 when none.
int32_t weightClassInText(const std::string& text);

// Width class of the first width word in the text (after removing a weight
// word), 0 when none; monospaced is written only when a word is found.
int32_t widthClassInText(const std::string& text, bool& monospaced);

// Whether the text holds a slanted slope word.
bool hasSlantWord(const std::string& text);

// The text without its first weight, width and slope words, trimmed of
// spaces; empty when fewer than 2 characters remain.
std::string customStyleWords(const std::string& text);

} // namespace sx
