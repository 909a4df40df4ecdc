#include "engine/formats/tqb/FontRecords.h"

#include "engine/curves/Numerics.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"

#include <cstdio>
#include <ctime>

namespace tqb {

namespace {

// Seconds from 1904-01-01 (the file's epoch) to 1970-01-01.
constexpr int64_t kEpochOffset = 2082844800;

// Keys 65 to 74: named reals of the style's dimension record.
const char* const kNamedReals[] = {
    "subscript_x_size",     "subscript_y_size",     "subscript_x_offset", "subscript_y_offset",
    "superscript_x_size",   "superscript_y_size",   "superscript_x_offset", "superscript_y_offset",
    "strikeout_size",       "strikeout_position",
};

enum : uint8_t {
    kEnd = 50, kMaxZones = 51, kHeadFlags = 57, kUnitsPerEm = 58, kIgnored = 59, kTrueType1 = 60, kTrueType2 = 61,
    kWeight = 62, kWidth = 63, kEmbedding = 64, kFirstNamedReal = 65, kFamilyClass = 75, kPanose = 76,
    kAscender = 77, kDescender = 78, kLineGap = 79, kStyleFlags = 80, kWinAscent = 81, kWinDescent = 82,
    kHdmx = 83, kCodePages = 84, kDateLow = 86, kDateHigh = 87, kHdmxAgain = 88, kAverageWidth = 92,
};

// Keys followed by one encoded number.
bool isNumberKey(uint8_t key)
{
    return (key >= kMaxZones && key <= kFamilyClass) || (key >= kAscender && key <= kWinDescent) || key == kDateLow
           || key == kDateHigh || key == kAverageWidth;
}

uint16_t* maxpField(sx::FontHinting::MaxP& maxp, int i)
{
    uint16_t* fields[] = {&maxp.maxZones, &maxp.maxTwilightPoints, &maxp.maxStorage,
                          &maxp.maxFunctionDefs, &maxp.maxInstructionDefs, &maxp.maxStackElements};
    return fields[i];
}

// Ten Panose numbers from white-space separated text; missing ones are 0.
void panoseBytes(const std::string& text, uint8_t out[10])
{
    const char* p = text.c_str();
    for (int i = 0; i < 10; ++i) {
        unsigned value = 0;
        int used = 0;
        if (std::sscanf(p, " %u%n", &value, &used) == 1)
            p += used;
        else
            value = 0, p += std::char_traits<char>::length(p);
        out[i] = uint8_t(value);
    }
}

void putHdmx(RecordBuffer& buffer, const std::vector<int32_t>& sizes)
{
    buffer.putNumber(int32_t(sizes.size()));
    for (int32_t v : sizes)
        buffer.putByte(uint8_t(v));
}

bool readHdmx(RecordBuffer& buffer, std::vector<int32_t>& sizes)
{
    int32_t n = buffer.getNumber();
    if (!countFits(buffer, n, 1))
        return false;
    sizes.assign(size_t(n), 0);
    for (int32_t& v : sizes)
        v = buffer.getByte();
    return true;
}

// The stamp of a UTC calendar time, as stored: seconds since 1904.
int64_t stampOf(std::tm time)
{
    return int64_t(timegm(&time)) + kEpochOffset;
}

void setStamp(sx::Font& font, const sx::Style& style, int64_t stamp)
{
    std::time_t seconds = std::time_t(stamp - kEpochOffset);
    std::tm converted{};
    if (!gmtime_r(&seconds, &converted))
        return;  // a time that cannot be converted leaves the stamp as it was
    auto year = style.values.find("year");
    if (year != style.values.end() && year->second > 1900 && converted.tm_year + 1900 < year->second)
        converted.tm_year = year->second - 1900;
    font.created = converted;
}

}  // namespace

bool encodeMetricsBlock(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font || !writer.style)
        return false;
    const sx::Font& font = *writer.font;
    const sx::Style& style = *writer.style;
    const sx::FontDimensions& m = style.metrics;
    auto key = [&buffer](uint8_t k, int32_t v) {
        buffer.putByte(k);
        buffer.putNumber(v);
    };
    sx::FontHinting::MaxP maxp = font.hinting.maxp;
    for (int i = 0; i < 6; ++i)
        key(uint8_t(kMaxZones + i), *maxpField(maxp, i));
    auto custom = style.switches.find("hhea_use_custom");
    bool useCustom = custom != style.switches.end() && custom->second;
    key(kHeadFlags, int32_t(sx::packHeadFlags(style.flags.headFlags)) | (useCustom ? 0x10000 : 0));
    key(kTrueType1, font.hinting.lowestRecPPEM);
    key(kTrueType2, font.hinting.fontDirectionHint);
    auto upm = style.values.find("head_units_per_em");
    if (upm != style.values.end())
        key(kUnitsPerEm, upm->second);
    int64_t stamp = stampOf(font.created);
    key(kDateLow, int32_t(uint32_t(uint64_t(stamp))));
    key(kDateHigh, int32_t(stamp >> 32));
    key(kWeight, truncated(m.weight));
    key(kWidth, truncated(m.width));
    static const int32_t kEmbeddingBits[] = {0, 2, 4, 8};
    int32_t embedding = style.flags.embedding >= 0 && style.flags.embedding <= 3
                            ? kEmbeddingBits[style.flags.embedding] : 0;
    key(kEmbedding, embedding | (style.flags.noSubsetting ? 0x100 : 0) | (style.flags.bitmapOnly ? 0x200 : 0));
    for (int i = 0; i < 10; ++i) {
        double v;
        if (m.customValue(kNamedReals[i], v))
            key(uint8_t(kFirstNamedReal + i), sx::roundHalfAway(v));
    }
    auto family = style.values.find("ibm_family_class");
    if (family != style.values.end())
        key(kFamilyClass, family->second);
    auto panose = style.data.find("panose");
    if (panose != style.data.end() && !panose->second.empty()) {
        uint8_t bytes[10];
        panoseBytes(panose->second, bytes);
        buffer.putByte(kPanose);
        buffer.putBytes(bytes, 10);
    }
    key(kAscender, truncated(m.ascender));
    key(kDescender, truncated(m.descender));
    key(kLineGap, truncated(m.lineGap));
    key(kStyleFlags, (style.flags.italic ? 1 : 0) | (style.flags.bold ? 0x20 : 0));
    key(kWinAscent, truncated(m.safeTop));
    key(kWinDescent, truncated(m.safeBottom));
    double average;
    if (m.customValue("average_width", average))
        key(kAverageWidth, sx::roundHalfAway(average));
    if (!font.hinting.hdmx.empty()) {
        buffer.putByte(kHdmx);
        putHdmx(buffer, font.hinting.hdmx);
        buffer.putByte(kHdmxAgain);
        putHdmx(buffer, font.hinting.hdmx);
    }
    const std::vector<bool>& pages = style.coding.codepageRange;
    if (pages.size() == 64) {
        uint32_t half[2] = {0, 0};
        for (size_t bit = 0; bit < 64; ++bit)
            if (pages[bit])
                half[bit / 32] |= 1u << (bit % 32);
        buffer.putByte(kCodePages);
        buffer.putNumber(int32_t(half[0]));
        buffer.putNumber(int32_t(half[1]));
    }
    buffer.putByte(kEnd);
    return true;
}

bool decodeMetricsBlock(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font || !parser.style)
        return false;
    sx::Font& font = *parser.font;
    sx::Style& style = *parser.style;
    sx::FontDimensions& m = style.metrics;
    uint32_t dateLow = 0;
    while (!buffer.atEnd()) {
        uint8_t key = buffer.getByte();
        if (key == kEnd)
            break;
        if (key == kPanose) {
            uint8_t bytes[10];
            buffer.getBytes(bytes, 10);
            auto existing = style.data.find("panose");
            if (buffer.ok() && (existing == style.data.end() || existing->second.empty())) {
                char text[64];
                std::snprintf(text, sizeof text, "%hu %hu %hu %hu %hu %hu %hu %hu %hu %hu", bytes[0], bytes[1],
                              bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9]);
                style.data["panose"] = text;
            }
            continue;
        }
        if (key == kHdmx || key == kHdmxAgain) {
            if (!readHdmx(buffer, font.hinting.hdmx))
                return false;
            continue;
        }
        if (key == kCodePages) {
            uint32_t low = uint32_t(buffer.getNumber()), high = uint32_t(buffer.getNumber());
            style.coding.codepageRange.assign(64, false);
            for (size_t bit = 0; bit < 64; ++bit)
                style.coding.codepageRange[bit] = ((bit < 32 ? low : high) >> (bit % 32)) & 1;
            continue;
        }
        if (!isNumberKey(key))
            return true;  // a key not known ends the block
        int32_t v = buffer.getNumber();
        if (key >= kMaxZones && key < kMaxZones + 6) {
            *maxpField(font.hinting.maxp, key - kMaxZones) = uint16_t(v);
        } else if (key >= kFirstNamedReal && key < kFirstNamedReal + 10) {
            m.custom[kNamedReals[key - kFirstNamedReal]] = v;
        } else {
            switch (key) {
            case kHeadFlags:
                style.switches["hhea_use_custom"] = (v & 0x10000) != 0;
                sx::unpackHeadFlags(style.flags.headFlags, uint16_t(v));
                break;
            case kTrueType1: font.hinting.lowestRecPPEM = v; break;
            case kTrueType2: font.hinting.fontDirectionHint = v; break;
            case kUnitsPerEm:
                parser.unitsPerEm = v;
                style.values["head_units_per_em"] = v;
                break;
            case kIgnored: break;
            case kDateLow: dateLow = uint32_t(v); break;
            case kDateHigh: setStamp(font, style, int64_t(uint64_t(uint32_t(v)) << 32) + dateLow); break;
            case kWeight:
                if (v != 400 && m.weight == 400)
                    m.weight = v;
                break;
            case kWidth:
                if (v != 5 && m.width == 5)
                    m.width = v;
                break;
            case kEmbedding:
                if ((v & 0xff) == 0)
                    style.flags.embedding = 0;
                else if (v & 2)
                    style.flags.embedding = 1;
                else if (v & 4)
                    style.flags.embedding = 2;
                else if (v & 8)
                    style.flags.embedding = 3;
                style.flags.noSubsetting = (v & 0x100) != 0;
                style.flags.bitmapOnly = (v & 0x200) != 0;
                break;
            case kFamilyClass: style.values["ibm_family_class"] = v; break;
            case kAscender: m.ascender = v; break;
            case kDescender: m.descender = v; break;
            case kLineGap: parser.lineGap = v; break;
            case kStyleFlags:
                if ((v & 0xffff) == 0)
                    break;
                if (v & 0x40) {
                    style.flags.italic = style.flags.bold = false;
                } else {
                    if (v & 1)
                        style.flags.italic = true;
                    if (v & 0x20)
                        style.flags.bold = true;
                }
                break;
            case kWinAscent: m.safeTop = v; break;
            case kWinDescent: m.safeBottom = v; break;
            case kAverageWidth: m.custom["average_width"] = v; break;
            }
        }
        if (!buffer.ok())
            return false;
    }
    return buffer.ok();
}

}  // namespace tqb
