#include "engine/fontinfo/Os2UnicodeRanges.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/model/font/Font.h"

namespace sx {
namespace {

// Rows 0 to 62 weigh the size of their range (a few of the large CJK and
// compatibility blocks less), so that a font must cover about a tenth of a
// block to claim it; later rows count from a single character.
const Os2UnicodeRange kRows[] = {
    {0, {0x0020, 0x007E}, 95, "Basic Latin"},
    {1, {0x0080, 0x00FF}, 128, "Latin-1 Supplement"},
    {2, {0x0100, 0x017F}, 128, "Latin Extended-A"},
    {3, {0x0180, 0x024F}, 208, "Latin Extended-B"},
    {4, {0x0250, 0x02AF}, 96, "IPA Extensions"},
    {5, {0x02B0, 0x02FF}, 80, "Spacing Modifier Letters"},
    {6, {0x0300, 0x036F}, 112, "Combining Diacritical Marks"},
    {7, {0x0370, 0x03FF}, 144, "Greek"},
    {9, {0x0400, 0x04FF}, 256, "Cyrillic"},
    {10, {0x0530, 0x058F}, 96, "Armenian"},
    {11, {0x0590, 0x05FF}, 112, "Hebrew"},
    {13, {0x0600, 0x06FF}, 256, "Arabic"},
    {15, {0x0900, 0x097F}, 128, "Devanagari"},
    {16, {0x0980, 0x09FF}, 128, "Bengali"},
    {17, {0x0A00, 0x0A7F}, 128, "Gurmukhi"},
    {18, {0x0A80, 0x0AFF}, 128, "Gujarati"},
    {19, {0x0B00, 0x0B7F}, 128, "Oriya"},
    {20, {0x0B80, 0x0BFF}, 128, "Tamil"},
    {21, {0x0C00, 0x0C7F}, 128, "Telugu"},
    {22, {0x0C80, 0x0CFF}, 128, "Kannada"},
    {23, {0x0D00, 0x0D7F}, 128, "Malayalam"},
    {24, {0x0E00, 0x0E7F}, 128, "Thai"},
    {25, {0x0E80, 0x0EFF}, 128, "Lao"},
    {26, {0x10A0, 0x10FF}, 96, "Georgian"},
    {28, {0x1100, 0x11FF}, 256, "Hangul Jamo"},
    {29, {0x1E00, 0x1EFF}, 256, "Latin Extended Additional"},
    {30, {0x1F00, 0x1FFF}, 256, "Greek Extended"},
    {31, {0x2000, 0x206F}, 112, "General Punctuation"},
    {32, {0x2070, 0x209F}, 48, "Superscripts and Subscripts"},
    {33, {0x20A0, 0x20CF}, 48, "Currency Symbols"},
    {34, {0x20D0, 0x20FF}, 48, "Combining Marks for Symbols"},
    {35, {0x2100, 0x214F}, 80, "Letterlike Symbols"},
    {36, {0x2150, 0x218F}, 64, "Number Forms"},
    {37, {0x2190, 0x21FF}, 112, "Arrows"},
    {38, {0x2200, 0x22FF}, 256, "Mathematical Operators"},
    {39, {0x2300, 0x23FF}, 256, "Miscellaneous Technical"},
    {40, {0x2400, 0x243F}, 64, "Control Pictures"},
    {41, {0x2440, 0x245F}, 32, "Optical Character Recognition"},
    {42, {0x2460, 0x24FF}, 160, "Enclosed Alphanumerics"},
    {43, {0x2500, 0x257F}, 128, "Box Drawing"},
    {44, {0x2580, 0x259F}, 32, "Block Elements"},
    {45, {0x25A0, 0x25FF}, 96, "Geometric Shapes"},
    {46, {0x2600, 0x26FF}, 256, "Miscellaneous Symbols"},
    {47, {0x2700, 0x27BF}, 192, "Dingbats"},
    {48, {0x3000, 0x303F}, 64, "CJK Symbols and Punctuation"},
    {49, {0x3040, 0x309F}, 96, "Hiragana"},
    {50, {0x30A0, 0x30FF}, 96, "Katakana"},
    {51, {0x3100, 0x312F}, 48, "Bopomofo"},
    {52, {0x3130, 0x318F}, 96, "Hangul Compatibility Jamo"},
    {54, {0x3200, 0x32FF}, 150, "Enclosed CJK Letters and Months"},
    {55, {0x3300, 0x33FF}, 150, "CJK Compatibility"},
    {59, {0x4E00, 0x9FFF}, 16000, "CJK Unified Ideographs"},
    {56, {0xAC00, 0xD7A3}, 5000, "Hangul Syllables"},
    {60, {0xE000, 0xF8FF}, 6400, "Private Use"},
    {61, {0xF900, 0xFAFF}, 150, "CJK Compatibility Ideographs"},
    {62, {0xFB00, 0xFB4F}, 40, "Alphabetic Presentation Forms"},
    {63, {0xFB50, 0xFDFF}, 688, "Arabic Presentation Forms-A"},
    {64, {0xFE20, 0xFE2F}, 16, "Combining Half Marks"},
    {65, {0xFE30, 0xFE4F}, 32, "CJK Compatibility Forms"},
    {66, {0xFE50, 0xFE6F}, 32, "Small Form Variants"},
    {67, {0xFE70, 0xFEFF}, 144, "Arabic Presentation Forms-B"},
    {68, {0xFF00, 0xFFEF}, 150, "Halfwidth and Fullwidth Forms"},
    {69, {0xFFF0, 0xFFFF}, 16, "Specials"},
    {70, {0x0F00, 0x0FFF}, 1, "Tibetan"},
    {71, {0x0700, 0x074F}, 1, "Syriac"},
    {72, {0x0780, 0x07BF}, 1, "Thaana"},
    {73, {0x0D80, 0x0DFF}, 1, "Sinhala"},
    {74, {0x1000, 0x109F}, 1, "Myanmar"},
    {75, {0x1200, 0x137F}, 1, "Ethiopic"},
    {76, {0x13A0, 0x13FF}, 1, "Cherokee"},
    {77, {0x1400, 0x167F}, 1, "Unified Canadian Aboriginal Syllabics"},
    {78, {0x1680, 0x169F}, 1, "Ogham"},
    {79, {0x16A0, 0x16FF}, 1, "Runic"},
    {80, {0x1780, 0x17FF}, 1, "Khmer"},
    {81, {0x1800, 0x18AF}, 1, "Mongolian"},
    {82, {0x2800, 0x28FF}, 1, "Braille Patterns"},
    {83, {0xA000, 0xA4CF}, 1, "Yi"},
    {84, {0x1700, 0x177F}, 1, "Tagalog-Hanunoo-Buhid-Tagbanwa"},
    {85, {0x10300, 0x1032F}, 1, "Old Italic"},
    {86, {0x10330, 0x1034F}, 1, "Gothic"},
    {87, {0x10400, 0x1044F}, 1, "Deseret"},
    {88, {0x1D000, 0x1D0FF}, 1, "Byzantine Musical Symbols"},
    {88, {0x1D100, 0x1D1FF}, 1, "Musical Symbols"},
    {88, {0x1D200, 0x1D24F}, 1, "Ancient Greek Musical Notation"},
    {89, {0x1D400, 0x1D7FF}, 1, "Mathematical Alphanumeric Symbols"},
    {90, {0xF0000, 0xFFFFD}, 1, "Private Use (plane 15)"},
    {90, {0x100000, 0x10FFFD}, 1, "Private Use (plane 16)"},
    {91, {0xFE00, 0xFE0F}, 1, "Variation Selectors"},
    {91, {0xE0100, 0xE01EF}, 1, "Variation Selectors Supplement"},
    {92, {0xE0000, 0xE007F}, 1, "Tags"},
    {93, {0x1900, 0x194F}, 1, "Limbu"},
    {94, {0x1950, 0x197F}, 1, "Tai Le"},
    {95, {0x1980, 0x19DF}, 1, "New Tai Lue"},
    {96, {0x1A00, 0x1A1F}, 1, "Buginese"},
    {97, {0x2C00, 0x2C5F}, 1, "Glagolitic"},
    {98, {0x2D30, 0x2D7F}, 1, "Tifinagh"},
    {99, {0x4DC0, 0x4DFF}, 1, "Yijing Hexagram Symbols"},
    {100, {0xA800, 0xA82F}, 1, "Syloti Nagri"},
    {101, {0x10000, 0x1007F}, 1, "Linear B Syllabary"},
    {101, {0x10080, 0x100FF}, 1, "Linear B Ideograms"},
    {101, {0x10100, 0x1013F}, 1, "Aegean Numbers"},
    {102, {0x10140, 0x1018F}, 1, "Ancient Greek Numbers"},
    {103, {0x10380, 0x1039F}, 1, "Ugaritic"},
    {104, {0x103A0, 0x103DF}, 1, "Old Persian"},
    {105, {0x10450, 0x1047F}, 1, "Shavian"},
    {106, {0x10480, 0x104AF}, 1, "Osmanya"},
    {107, {0x10800, 0x1083F}, 1, "Cypriot Syllabary"},
    {108, {0x10A00, 0x10A5F}, 1, "Kharoshthi"},
    {109, {0x1D300, 0x1D35F}, 1, "Tai Xuan Jing Symbols"},
    {110, {0x12000, 0x123FF}, 1, "Cuneiform"},
    {110, {0x12400, 0x1247F}, 1, "Cuneiform Numbers and Punctuation"},
    {111, {0x1D360, 0x1D37F}, 1, "Counting Rod Numerals"},
    {112, {0x1B80, 0x1BBF}, 1, "Sundanese"},
    {113, {0x1C00, 0x1C4F}, 1, "Lepcha"},
    {114, {0x1C50, 0x1C7F}, 1, "Ol Chiki"},
    {115, {0xA880, 0xA8DF}, 1, "Saurashtra"},
    {116, {0xA900, 0xA92F}, 1, "Kayah Li"},
    {117, {0xA930, 0xA95F}, 1, "Rejang"},
    {118, {0xAA00, 0xAA5F}, 1, "Cham"},
    {119, {0x10190, 0x101CF}, 1, "Ancient Symbols"},
    {120, {0x101D0, 0x101FF}, 1, "Phaistos Disc"},
    {121, {0x102A0, 0x102DF}, 1, "Carian"},
    {121, {0x10280, 0x1029F}, 1, "Lycian"},
    {121, {0x10920, 0x1093F}, 1, "Lydian"},
    {122, {0x1F030, 0x1F09F}, 1, "Domino Tiles"},
    {122, {0x1F000, 0x1F02F}, 1, "Mahjong Tiles"},
};

constexpr int32_t kRowCount = int32_t(std::size(kRows));

// Whether the map has at least `needed` keys in the range.
bool mapsAtLeast(const std::map<int32_t, Glyph*>& map, const CodePointRange& range, int32_t needed)
{
    int32_t found = 0;
    for (auto it = map.lower_bound(range.first); it != map.end() && it->first <= range.last; ++it)
        if (++found >= needed)
            return true;
    return false;
}

} // namespace

int32_t unicodeRangeCount() { return kRowCount; }

const Os2UnicodeRange* unicodeRangeRow(int32_t row)
{
    return row >= 0 && row < kRowCount ? &kRows[row] : nullptr;
}

int32_t unicodeRangeAt(int32_t row, std::string& name)
{
    const Os2UnicodeRange* entry = unicodeRangeRow(row);
    if (!entry)
        return -1;
    name = entry->name;
    return entry->bit;
}

void detectUnicodeRanges(const Font* font, std::bitset<128>& ranges, int32_t divisor)
{
    ranges.reset();
    if (!font)
        return;
    const std::map<int32_t, Glyph*>& map = font->glyphsByUnicode();
    const int32_t by = std::max(divisor, 1);
    for (const Os2UnicodeRange& row : kRows)
        if (!ranges[size_t(row.bit)] && mapsAtLeast(map, row.range, row.count / by + 1))
            ranges.set(size_t(row.bit));
    // Every supplementary plane counts, up to U+10FFFF.
    const auto beyond = map.lower_bound(0x10000);
    ranges[kNonPlane0Bit] = beyond != map.end() && beyond->first <= 0x10FFFF;
}

} // namespace sx
