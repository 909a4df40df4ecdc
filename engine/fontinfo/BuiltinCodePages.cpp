#include "engine/fontinfo/BuiltinCodePages.h"

#include <array>
#include <iterator>

namespace sx {
namespace {

#include "engine/fontinfo/BuiltinCodePageTables.inc"

// The upper half of Mac OS Roman, shared with the name table's text code.
const int32_t kMacRomanHigh[128] = {
#include "engine/opentype/MacRomanTable.inc"
};

struct BitName {
    int32_t bit;
    const char* name;
};

const BitName kBitNames[] = {
    {0, "1252 Latin 1"}, {1, "1250 Latin 2: Eastern Europe"}, {2, "1251 Cyrillic"}, {3, "1253 Greek"},
    {4, "1254 Turkish"}, {5, "1255 Hebrew"}, {6, "1256 Arabic"}, {7, "1257 Windows Baltic"},
    {8, "1258 Windows Vietnamese"}, {16, "874 Thai"}, {17, "932 JIS/Japan"}, {18, "936 Simplified Chinese"},
    {19, "949 Korean Wansung"}, {20, "950 Traditional Chinese"}, {21, "1361 Korean Johab"},
    {29, " Macintosh Character Set (US Roman)"}, {30, " OEM Character Set"}, {31, " Symbol Character Set"},
    {48, "869 IBM Greek"}, {49, "866 MS-DOS Russian"}, {50, "865 MS-DOS Nordic"}, {51, "864 Arabic"},
    {52, "863 MS-DOS Canadian French"}, {53, "862 Hebrew"}, {54, "861 MS-DOS Icelandic"},
    {55, "860 MS-DOS Portuguese"}, {56, "857 IBM Turkish"}, {57, "855 IBM Cyrillic; primarily Russian"},
    {58, "852 Latin 2"}, {59, "775 MS-DOS Baltic"}, {60, "737 Greek; former 437 G"},
    {61, "708 Arabic; ASMO 708"}, {62, "850 WE/Latin 1"}, {63, "437 US"},
};

struct Source {
    int32_t bit;
    const int32_t* values; // null: built below (Mac OS Roman, Symbol)
};

const Source kSources[kBuiltinCodePageCount] = {
    {0, kWindows1252}, {1, kWindows1250}, {2, kWindows1251}, {3, kWindows1253}, {4, kWindows1254},
    {5, kWindows1255}, {6, kWindows1256}, {7, kWindows1257}, {8, kWindows1258}, {29, nullptr},
    {BuiltinCodePage::kNoBit, kKoi8R}, {BuiltinCodePage::kNoBit, kIso8859_2}, {63, kIbm437},
    {BuiltinCodePage::kNoBit, kEbcdic500}, {60, kIbm737}, {59, kIbm775}, {62, kIbm850}, {58, kIbm852},
    {57, kIbm855}, {56, kIbm857}, {55, kIbm860}, {54, kIbm861}, {52, kIbm863}, {50, kIbm865},
    {49, kIbm866}, {48, kIbm869}, {BuiltinCodePage::kNoBit, kEbcdic875}, {BuiltinCodePage::kNoBit, nullptr},
};

constexpr int32_t kMacRomanIndex = 9;
constexpr int32_t kSymbolIndex = 27;

std::array<BuiltinCodePage, kBuiltinCodePageCount> makeTables()
{
    std::array<BuiltinCodePage, kBuiltinCodePageCount> tables;
    for (int32_t i = 0; i < kBuiltinCodePageCount; ++i) {
        BuiltinCodePage& table = tables[size_t(i)];
        table.bit = kSources[i].bit;
        for (int32_t c = 0; c < 256; ++c) {
            if (kSources[i].values)
                table.values[c] = kSources[i].values[c];
            else if (i == kSymbolIndex)
                table.values[c] = 0xF000 + c;
            else
                table.values[c] = c < 0x80 ? c : kMacRomanHigh[c - 0x80];
        }
    }
    // Ohm sign where the name table's Mac OS Roman has Greek capital omega.
    tables[kMacRomanIndex].values[0xBD] = 0x2126;
    return tables;
}

} // namespace

const BuiltinCodePage* builtinCodePage(int32_t index)
{
    static const std::array<BuiltinCodePage, kBuiltinCodePageCount> tables = makeTables();
    return index >= 0 && index < kBuiltinCodePageCount ? &tables[size_t(index)] : nullptr;
}

const char* builtinCodePageName(int32_t index)
{
    const BuiltinCodePage* table = builtinCodePage(index);
    return table ? codePageBitName(table->bit) : nullptr;
}

const char* codePageBitName(int32_t bit)
{
    for (const BitName& entry : kBitNames)
        if (entry.bit == bit)
            return entry.name;
    return nullptr;
}

int32_t codePageCodeOf(const BuiltinCodePage* table, int32_t unicode)
{
    if (table)
        for (int32_t c = 0; c < 256; ++c)
            if (table->values[c] == unicode)
                return c;
    return 0xFFFF;
}

int32_t codePageUnicodeAt(const BuiltinCodePage* table, int32_t code)
{
    return table && code >= 0 && code < 256 ? table->values[code] : -1;
}

} // namespace sx
