#pragma once
// The process-wide registry of character data read from the data folders:
// the encodings (Encoding.h) of the "encoding" folders, the OpenType vendor
// codes and the glyph-name aliases. Aliases are, for a glyph name,
// expressions that build it from other glyphs ("fi f_i", "Aacute A+acute"),
// read from alias files:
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

#include "engine/fontinfo/Encoding.h"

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

    // Encodings. Every data folder's "encoding" folder is loaded once at
    // start-up, the user's folders first, then sortEncodings is called.

    // Tries every file below the folder (whatever its extension).
    void loadEncodingFolder(const std::string& folder);
    // Reads one file; true when it was an encoding whose name is new (the
    // first folder that provides a name wins).
    bool addEncodingFile(const std::string& path);
    // Stable sort by Encoding::lessThan; positions follow the new order.
    void sortEncodings();
    // The encoding of that name (exact) and its position (-1 when none).
    const Encoding* encodingByName(const std::string& name, int32_t* position = nullptr) const;
    const Encoding* encodingAt(int32_t position) const;
    std::string encodingNameById(int32_t id) const; // first with that id; empty when none
    int32_t encodingPosition(const std::string& name) const;
    const std::vector<Encoding>& encodings() const { return encodings_; }

    // OpenType vendor codes ("%%BRAXEL OPENTYPE VENDOR CODES" file: a code,
    // blanks, the vendor's name per line). Loaded once: false (nothing
    // changes) when codes are loaded already, the stream is not good or the
    // header is missing.
    bool loadVendorCodes(std::istream* in);
    const std::map<std::string, std::string>& vendorCodes() const { return vendorCodes_; }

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
    std::vector<Encoding> encodings_;
    std::vector<GlyphAlias> aliases_;
    std::map<int32_t, int32_t> aliasPositions_;
    std::map<int32_t, std::set<std::string>> aliasUsers_;
    std::map<int32_t, std::vector<int32_t>> linesByName_; // name id -> positions, ascending
    const GlyphNames* names_ = nullptr;
    std::map<std::string, std::string> vendorCodes_;
};

} // namespace sx
