#pragma once

#include "engine/model/font/FontHinting.h"
#include "engine/model/font/StyleNames.h"
#include "engine/opentype/Table.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sx {
class Glyph;
}

namespace ot {

class CffIndex;

// 'CFF ': PostScript outlines. Reading decodes the first font of the table
// into staged data (glyphs with outlines, hints and widths, the font-info
// strings, the Private DICT values as a hinting record) that the OpenType
// reader takes into the engine font. Name-keyed and CID-keyed fonts are
// read; multiple master fonts are refused. A read table writes its bytes
// back unchanged.
class tCff : public Table {
public:
    explicit tCff(FontFile* file = nullptr);
    ~tCff() override;

    // Header.
    uint8_t major = 1, minor = 0, offSize = 4;
    // Top DICT: version and Notice go to info["version"] and
    // info["copyright"], FullName to ffn, FamilyName to sgn (and
    // familyName), Weight to weight.
    sx::FontInfo names;
    std::string familyName;
    std::map<std::string, int32_t> intInfo;  // "postscriptUniqueID"
    std::vector<int32_t> xuid;
    bool fixedPitch = false;
    double italicAngle = 0;
    double underlinePosition = -100;  // the centre of the underline
    double underlineThickness = 50;
    bool cidKeyed = false;
    // Private DICT values of every Font DICT.
    sx::FontHinting hinting;
    // Encoding: kind 0 for the standard and expert encodings (map empty),
    // 1 for a custom one (code -> glyph name).
    int encodingKind = 0;
    std::map<int, std::string> encoding;
    // One glyph per charstring, in glyph-id order (an empty charstring
    // keeps its place as an empty glyph). The table holds a reference to
    // each; takeGlyphs hands them over.
    std::vector<sx::Glyph*> glyphs;
    std::vector<sx::Glyph*> takeGlyphs();
    // Charstrings that failed (code 45 reported, glyph kept as drawn).
    int failedGlyphs = 0;

    // The string of a SID: a standard string below 391, then the String
    // INDEX; empty beyond both.
    std::string stringForSid(uint32_t sid) const;

protected:
    void decode(ByteReader& in) override;

private:
    struct FontDict;
    void clearStaged();
    void readTopDict(const CffIndex& topDicts, uint32_t& charset, uint32_t& encodingOffset,
                     uint32_t& charStrings, FontDict& first, uint32_t& fdArray, uint32_t& fdSelect);
    void readPrivateDict(const ByteReader& table, FontDict& dict);
    std::vector<uint16_t> readCharset(const ByteReader& table, uint32_t offset, uint32_t glyphCount,
                                      uint32_t& coverage) const;
    void readEncoding(const ByteReader& table, uint32_t offset, const std::vector<uint16_t>& charset);

    std::vector<std::string> strings_;
};

}  // namespace ot
