#pragma once

#include "engine/model/font/SelectionFlags.h"
#include "engine/opentype/Table.h"

#include <bitset>
#include <string>

namespace ot {

// The ten PANOSE classification bytes, each held in 16 bits.
struct Panose {
    uint16_t values[10] = {};

    // The ten values in decimal, separated by single spaces.
    std::string toString() const;
    // Parses up to ten numbers; values past those converted are kept.
    // Returns the number converted.
    int fromString(const std::string& text);
};

// 'OS/2': OS/2 and Windows metrics, versions 0 to 4 (a version 5 table keeps
// its optical size fields as bytes after the version-4 fields).
class tOS2 : public Table {
public:
    explicit tOS2(FontFile* file = nullptr);

    uint16_t version = 4;
    int16_t xAvgCharWidth = 0;
    uint16_t usWeightClass = 400;
    uint16_t usWidthClass = 5;
    int embedding = 0;  // 0 installable, 1 restricted, 2 preview and print, 3 editable
    bool noSubsetting = false;
    bool bitmapEmbeddingOnly = false;
    int16_t ySubscriptXSize = 205, ySubscriptYSize = 205, ySubscriptXOffset = 0, ySubscriptYOffset = 287;
    int16_t ySuperscriptXSize = 205, ySuperscriptYSize = 205, ySuperscriptXOffset = 0, ySuperscriptYOffset = 963;
    int16_t yStrikeoutSize = 102, yStrikeoutPosition = 512, sFamilyClass = 0;
    Panose panose;
    std::bitset<128> unicodeRanges;
    std::string vendorId = "SWAP";
    sx::SelectionFlags selection;
    // The pair the engine style's OS/2 record carries with its selection
    // flags, with the same (2, 0) default; not part of the table's bytes.
    int32_t pairFirst = 2;
    int32_t pairSecond = 0;
    uint16_t usFirstCharIndex = 0, usLastCharIndex = 0;
    int16_t sTypoAscender = 1434, sTypoDescender = -410, sTypoLineGap = 102;
    uint16_t usWinAscent = 0, usWinDescent = 0;
    std::bitset<64> codePageRanges;
    int16_t sxHeight = 1024, sCapHeight = 1434;
    uint16_t usDefaultChar = 0, usBreakChar = 32, usMaxContext = 0;

    // First and last character index and the average advance width from
    // the glyphs the owning file is writing (glyphs without a character
    // give indices 0); without glyphs every value stays as it is.
    void update() override;

protected:
    void decode(ByteReader& in) override;
    void encode(ByteWriter& out) const override;

private:
    std::vector<uint8_t> laterFields_;  // version 5 and later, kept as read
};

}  // namespace ot
