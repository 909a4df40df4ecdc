#pragma once
// The engine's 28 built-in single-byte code pages, each tied to a bit of
// the OS/2 code-page range: byte -> Unicode value for the OpenType import,
// the name and cmap table code, XML text escaping and the legacy readers.
//
//   0-8 Windows 1252, 1250, 1251, 1253-1258   9 Mac OS Roman   10 KOI8-R
//   11 ISO 8859-2   12 IBM 437   13 EBCDIC 500   14-25 IBM 737, 775, 850,
//   852, 855, 857, 860, 861, 863, 865, 866, 869   26 EBCDIC 875
//   27 Symbol (code c -> U+F000 + c)

#include <cstdint>

namespace sx {

struct BuiltinCodePage {
    static constexpr int32_t kNoBit = 65535;
    int32_t bit = kNoBit;  // OS/2 code-page range bit
    int32_t values[256]{}; // -1 = no character
};

constexpr int32_t kBuiltinCodePageCount = 28;

// The table of an index, null outside 0 .. 27.
const BuiltinCodePage* builtinCodePage(int32_t index);
// The bit name of the table's bit; null when the index or the bit has none.
const char* builtinCodePageName(int32_t index);
// The name of an OS/2 code-page range bit ("1252 Latin 1" for 0); null for
// a bit without one.
const char* codePageBitName(int32_t bit);

// The first code 0 .. 255 with that Unicode value; 0xFFFF when none or
// without a table.
int32_t codePageCodeOf(const BuiltinCodePage* table, int32_t unicode);
// The Unicode value of a code; -1 without a table or outside 0 .. 255.
int32_t codePageUnicodeAt(const BuiltinCodePage* table, int32_t code);

} // namespace sx
