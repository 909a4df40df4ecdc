#include "engine/opentype/tOS2.h"

#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace ot {

std::string Panose::toString() const
{
    std::string out;
    for (int i = 0; i < 10; ++i) {
        if (i)
            out += ' ';
        out += std::to_string(values[i]);
    }
    return out;
}

int Panose::fromString(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int converted = 0;
    for (int i = 0; i < 10; ++i) {
        unsigned long v;
        if (!(in >> v) || v > 0xFFFF)
            break;
        values[i] = uint16_t(v);
        ++converted;
    }
    return converted;
}

// A new table starts with every fsSelection switch off.
tOS2::tOS2(FontFile* file) : Table(tags::OS_2, file), selection(0) {}

void tOS2::decode(ByteReader& in)
{
    laterFields_.clear();
    version = in.u16();
    xAvgCharWidth = in.i16();
    usWeightClass = in.u16();
    if (usWeightClass > 0 && usWeightClass <= 10)
        usWeightClass = uint16_t(usWeightClass * 100);
    usWidthClass = in.u16();
    uint16_t fsType = in.u16();
    noSubsetting = fsType & 0x100;
    bitmapEmbeddingOnly = fsType & 0x200;
    if ((fsType & 0xFF) == 0)
        embedding = 0;
    else if (fsType & 2)
        embedding = 1;
    else if (fsType & 4)
        embedding = 2;
    else if (fsType & 8)
        embedding = 3;
    for (int16_t* v : {&ySubscriptXSize, &ySubscriptYSize, &ySubscriptXOffset, &ySubscriptYOffset,
                       &ySuperscriptXSize, &ySuperscriptYSize, &ySuperscriptXOffset, &ySuperscriptYOffset,
                       &yStrikeoutSize, &yStrikeoutPosition, &sFamilyClass})
        *v = in.i16();
    for (uint16_t& p : panose.values)
        p = in.u8();
    for (int k = 0; k < 4; ++k) {
        uint32_t word = in.u32();
        for (int i = 0; i < 32; ++i)
            unicodeRanges[32 * k + i] = (word >> i) & 1;
    }
    const uint8_t* vendor = in.bytes(4);
    vendorId.clear();
    for (int i = 0; i < 4 && vendor[i]; ++i)
        vendorId += char(vendor[i]);
    selection.setBits(in.u16());
    usFirstCharIndex = in.u16();
    usLastCharIndex = in.u16();
    sTypoAscender = in.i16();
    sTypoDescender = in.i16();
    sTypoLineGap = in.i16();
    usWinAscent = in.u16();
    usWinDescent = in.u16();
    if (version == 0)
        return;
    for (int k = 0; k < 2; ++k) {
        uint32_t word = in.u32();
        for (int i = 0; i < 32; ++i)
            codePageRanges[32 * k + i] = (word >> i) & 1;
    }
    if (version == 1)
        return;
    sxHeight = in.i16();
    sCapHeight = in.i16();
    usDefaultChar = in.u16();
    usBreakChar = in.u16();
    usMaxContext = in.u16();
    if (version >= 5) {
        size_t n = in.remaining();
        const uint8_t* rest = in.bytes(n);
        laterFields_.assign(rest, rest + n);
    }
}

void tOS2::update()
{
    state = kUpdated;
    // Loading a table also updates it; without glyphs being written there
    // is nothing to derive from, and the values read must stay.
    if (!file || file->glyphs.empty())
        return;
    uint32_t first = 0xFFFF;
    uint32_t last = 0;
    // The widths are summed exactly and the average rounded once, so
    // fractional advances do not drift the average down.
    double sum = 0;
    uint32_t count = 0;
    for (sx::Glyph* glyph : file->glyphs) {
        if (!glyph)
            continue;
        const double width = glyph->getWidth();
        if (width > 0) {
            ++count;
            sum += width;
        }
        for (int32_t u : glyph->unicodes) {
            if (u < 0)
                continue;
            const uint32_t code = uint32_t(u);
            if (code < first)
                first = code;
            if (code > 0xFFFF)
                last = 0xFFFF;
            else if (code > last)
                last = code;
        }
    }
    if (first > last)
        first = last = 0;
    usFirstCharIndex = uint16_t(first);
    usLastCharIndex = uint16_t(last);
    if (count) {
        const double average = std::round(sum / count);
        xAvgCharWidth = int16_t(average > 32767 ? 32767 : average);
    }
}

void tOS2::encode(ByteWriter& out) const
{
    static const uint16_t kEmbeddingBits[4] = {0, 2, 4, 8};
    out.u16(version);
    out.i16(xAvgCharWidth);
    out.u16(usWeightClass);
    out.u16(usWidthClass);
    out.u16(uint16_t(kEmbeddingBits[embedding & 3] | (noSubsetting ? 0x100 : 0) | (bitmapEmbeddingOnly ? 0x200 : 0)));
    for (int16_t v : {ySubscriptXSize, ySubscriptYSize, ySubscriptXOffset, ySubscriptYOffset, ySuperscriptXSize,
                      ySuperscriptYSize, ySuperscriptXOffset, ySuperscriptYOffset, yStrikeoutSize,
                      yStrikeoutPosition, sFamilyClass})
        out.i16(v);
    for (uint16_t p : panose.values)
        out.u8(uint8_t(p));
    for (int k = 0; k < 4; ++k) {
        uint32_t word = 0;
        for (int i = 0; i < 32; ++i)
            word |= uint32_t(unicodeRanges[32 * k + i]) << i;
        out.u32(word);
    }
    uint8_t vendor[4] = {' ', ' ', ' ', ' '};
    for (size_t i = 0; i < 4 && i < vendorId.size(); ++i)
        vendor[i] = uint8_t(vendorId[i]);
    out.raw(vendor, 4);
    out.u16(selection.bits());
    out.u16(usFirstCharIndex);
    out.u16(usLastCharIndex);
    out.i16(sTypoAscender);
    out.i16(sTypoDescender);
    out.i16(sTypoLineGap);
    out.u16(usWinAscent);
    out.u16(usWinDescent);
    if (version == 0)
        return;
    for (int k = 0; k < 2; ++k) {
        uint32_t word = 0;
        for (int i = 0; i < 32; ++i)
            word |= uint32_t(codePageRanges[32 * k + i]) << i;
        out.u32(word);
    }
    if (version == 1)
        return;
    out.i16(sxHeight);
    out.i16(sCapHeight);
    out.u16(usDefaultChar);
    out.u16(usBreakChar);
    out.u16(usMaxContext);
    if (version >= 5) {
        if (laterFields_.empty())
            out.zeros(4);  // usLowerOpticalPointSize, usUpperOpticalPointSize
        else
            out.raw(laterFields_.data(), laterFields_.size());
    }
}

}  // namespace ot
