#pragma once
// An encoding: glyph names on numbered slots (codes), read from an encoding
// file of the system's own format:
//
//   %%BRAXEL ENCODING: 1252; Windows Western   (id; name)
//   %%GROUP: Windows                           (menu group)
//   %%Source: where it comes from
//   %!Windows Charset: 0
//   % any other line starting with % is a comment
//   space 32                                   (name, optional code)
//   exclam                                     (takes the next code)
//
// Codes never go back: a slot line's code below the running code is
// ignored, and a name listed twice keeps its first code.

#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace sx {

class Encoding {
public:
    static constexpr size_t kMaxLine = 510; // a longer line ends the file

    std::string name;
    std::string group;  // empty when not given
    std::string source;
    int32_t id = -1;
    int32_t position = -1;       // place in the sorted registry
    int32_t windowsCharset = -1; // -1 when not given

    // Reads an encoding file; false when the stream is not good or the
    // first line is no encoding header.
    bool read(std::istream& in);

    std::string nameAt(int32_t code) const;      // empty when none
    int32_t nameIdAt(int32_t code) const;        // glyph-name id, -1 when none
    int32_t unicodeAt(int32_t code) const;       // -1 when none
    bool hasUnicode(int32_t unicode) const;
    bool hasCode(int32_t code) const;
    bool hasName(const std::string& glyphName) const;
    int32_t codeOfName(const std::string& glyphName) const; // -1 when none
    int32_t codeOfUnicode(int32_t unicode) const;           // the last code read for it, -1 when none
    int32_t lastCode() const;                               // 0 when empty
    size_t size() const { return namesByCode_.size(); }

    const std::map<int32_t, int32_t>& namesByCode() const { return namesByCode_; }

    // Registry order: grouped encodings first, by group; then by name.
    static bool lessThan(const Encoding& a, const Encoding& b);

private:
    void clearSlots();
    void readSlotLine(const std::string& line, int64_t& code);

    std::map<int32_t, int32_t> namesByCode_;    // code -> glyph-name id
    std::map<int32_t, int32_t> codesByName_;    // glyph-name id -> code
    std::map<int32_t, int32_t> unicodeByCode_;  // code -> Unicode value
    std::map<int32_t, int32_t> codesByUnicode_; // Unicode value -> code
};

// A header line "<magic><id>;<name>": the id (a decimal integer, blanks
// allowed around it) and the name trimmed of blanks and control bytes.
// False when the line does not begin with the magic or has no ";".
bool parseDataHeader(const std::string& line, const std::string& magic, int32_t& id, std::string& name);

} // namespace sx
