#pragma once
// The process-wide registry of character data read from the data folders.
// It holds the glyph-name aliases: for a glyph name, expressions that build
// it from other glyphs ("fi f_i", "Aacute A+acute"), read from alias files:
//
//   %%BRAXEL ALIASES              (first line; may continue after the magic)
//   % a comment
//   Aacute A+acute                (glyph name, expression; more fields ignored)
//
// A name may have several lines (several ways to build it). Not locked: load
// at start-up, before anything reads it.

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sx {

class GlyphNames;

struct GlyphAlias {
    std::string name;
    int32_t nameId = 0; // id of name in otl::GlyphNameTable
    std::string expression;
};

// The operator characters that separate the components of an expression.
extern const char* const kAliasSeparators; // "+_^~<>| \t"

// The component names of an expression: the maximal runs of characters
// other than the separators, in order.
std::vector<std::string> splitAliasExpression(const std::string& expression);

class EncodingRegistry {
public:
    static EncodingRegistry& global();

    // Loads an alias file once: false (nothing changes) when aliases are
    // loaded already, the stream is not good or the first line lacks the
    // magic. Lines longer than kMaxAliasLine end the reading.
    bool loadAliases(std::istream* in);

    // The position of the first alias from start on whose name is the name
    // or, with synonyms, one of its standard synonyms (each followed by the
    // name's suffix, such as ".sc"); -1 when none.
    int32_t findAlias(const std::string& name, int32_t start, bool withSynonyms) const;
    // The name of the first alias with exactly that expression; empty when none.
    std::string aliasNameFor(const std::string& expression) const;

    const std::vector<GlyphAlias>& aliases() const { return aliases_; }
    // Name id -> position of the last alias line of that name.
    const std::map<int32_t, int32_t>& aliasPositions() const { return aliasPositions_; }
    // Component name id -> the names whose expressions use it.
    const std::map<int32_t, std::set<std::string>>& aliasUsers() const { return aliasUsers_; }

    // Empties the alias data (tests and tools only).
    void clearAliases();

    // The synonym list used by findAlias; the process-wide one by default.
    void setGlyphNames(const GlyphNames* names) { names_ = names; }

    static constexpr size_t kMaxAliasLine = 510;

private:
    std::vector<GlyphAlias> aliases_;
    std::map<int32_t, int32_t> aliasPositions_;
    std::map<int32_t, std::set<std::string>> aliasUsers_;
    std::map<int32_t, std::vector<int32_t>> linesByName_; // name id -> positions, ascending
    const GlyphNames* names_ = nullptr;
};

} // namespace sx
