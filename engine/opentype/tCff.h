#pragma once

#include "engine/model/font/FontHinting.h"
#include "engine/model/font/StyleNames.h"
#include "engine/opentype/Table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ps {
class psCharStrings;
}
namespace sx {
class AutohintGlyph;
class Glyph;
}

namespace ot {

class CffIndex;

// An external CFF builder: a Type 1 font program and the builder flags in,
// the finished table out; empty when it fails. None is linked by default.
using CffBuilder = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& type1, uint32_t flags)>;
void setCffBuilder(CffBuilder builder);
const CffBuilder& cffBuilder();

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
    double underlinePosition = -75;  // the centre of the underline (CFF default -100, 50 thick)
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

    // Writing. The OpenType writer stages the data above (each staged glyph
    // retained for the table), the PostScript name, the units per em and
    // the font matrix, then calls update() and write().
    std::string postScriptName;
    double unitsPerEm = 1000;
    std::array<double, 6> fontMatrix{0.001, 0, 0, 0.001, 0, 0};
    // The builder route hands a Type 1 program (written in memory by the
    // Type 1 writer) to the registered CFF builder and writes its bytes.
    // The direct route is prepared either way, so an absent builder or an
    // empty result still gives a complete table.
    void setBuilderRoute(bool on) { builderRoute_ = on; }
    bool builderRoute() const { return builderRoute_; }
    // The builder flags of the last preparation on the builder route (0
    // when the builder was not asked): subroutines only for fonts under
    // 10000 glyphs that are simple enough.
    static constexpr uint32_t kBuilderSubroutinize = 0x80001;
    static constexpr uint32_t kBuilderPlain = 0x80000;
    uint32_t builderFlags() const { return builderFlags_; }
    bool writtenByBuilder() const { return !builderResult_.empty(); }
    void setAutohinter(sx::AutohintGlyph* autohinter) { autohinter_ = autohinter; }
    // Glyph preparation: ".notdef" at glyph 0 (made with half an em of
    // width when missing), maxp numGlyphs, SIDs, the Type 2 programs, the
    // widths, the head bounding box. Throws code 12 without a maxp table.
    void update() override;
    int32_t defaultWidthX() const { return defaultWidth_; }
    int32_t nominalWidthX() const { return nominalWidth_; }
    // Applies to the staged glyphs when preparing (outlines and widths).
    std::array<double, 6> transform{1, 0, 0, 1, 0, 0};

    // The SID of a string: -1 for an empty one, a standard or already
    // added string's SID, otherwise the string is added (391 and up).
    int32_t sidForString(const std::string& s);

    // The string of a SID: a standard string below 391, then the String
    // INDEX; empty beyond both.
    std::string stringForSid(uint32_t sid) const;

protected:
    void decode(ByteReader& in) override;
    // A prepared table is written on the direct route; a read one as read.
    void encode(ByteWriter& out) const override;

private:
    struct FontDict;
    void clearStaged();
    void readTopDict(const CffIndex& topDicts, uint32_t& charset, uint32_t& encodingOffset,
                     uint32_t& charStrings, FontDict& first, uint32_t& fdArray, uint32_t& fdSelect);
    void readPrivateDict(const ByteReader& table, FontDict& dict);
    std::vector<uint16_t> readCharset(const ByteReader& table, uint32_t offset, uint32_t glyphCount,
                                      uint32_t& coverage) const;
    void readEncoding(const ByteReader& table, uint32_t offset, const std::vector<uint16_t>& charset);

    void chooseWidths();
    void runBuilder();
    void encodeDirect(ByteWriter& out) const;

    std::vector<std::string> strings_;
    std::map<std::string, int32_t> sids_;
    std::vector<uint16_t> glyphSids_;
    std::unique_ptr<ps::psCharStrings> programs_;
    sx::AutohintGlyph* autohinter_ = nullptr;
    bool builderRoute_ = true;
    uint32_t builderFlags_ = 0;
    std::vector<uint8_t> builderResult_;
    bool prepared_ = false;
    int32_t defaultWidth_ = 0, nominalWidth_ = 0;
};

}  // namespace ot
