#pragma once
// The engine's one converter between the UTF-8, UTF-16 and UTF-32 encoding
// forms, by the Unicode standard's definitions. Every buffer converter takes
// the source position and the target position by reference and leaves both
// behind the last unit converted, or at the start of the unit that could not
// be converted; it never reads past the source end nor writes past the
// target end. A caller that gets targetFull gives more room and goes on from
// the returned positions.

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

enum class UtfResult : int32_t {
    ok = 0,
    sourceTruncated = 1, // a sequence or surrogate pair runs past the source end
    targetFull = 2,
    sourceInvalid = 3,
};

// Strict stops at a surrogate value or an unpaired surrogate; lenient writes
// U+FFFD for values the target form cannot hold and passes unpaired UTF-16
// surrogates on. Malformed UTF-8 is invalid in both modes.
enum class UtfMode : int32_t { strict = 0, lenient = 1 };

UtfResult utf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd, char16_t*& target,
                      char16_t* targetEnd, UtfMode mode);
UtfResult utf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd, uint8_t*& target,
                      uint8_t* targetEnd, UtfMode mode);
UtfResult utf8ToUtf32(const uint8_t*& source, const uint8_t* sourceEnd, char32_t*& target,
                      char32_t* targetEnd, UtfMode mode);
// Values above U+10FFFF are written as U+FFFD and reported as sourceInvalid,
// but the conversion goes on.
UtfResult utf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd, uint8_t*& target,
                      uint8_t* targetEnd, UtfMode mode);
UtfResult utf16ToUtf32(const char16_t*& source, const char16_t* sourceEnd, char32_t*& target,
                       char32_t* targetEnd, UtfMode mode);
UtfResult utf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd, char16_t*& target,
                       char16_t* targetEnd, UtfMode mode);

// Whether the bytes at position form one well-formed UTF-8 sequence that
// fits before end.
bool isLegalUtf8(const uint8_t* position, const uint8_t* end);

// Whole-string forms: out receives everything converted up to the first
// unit that could not be (everything on ok).
UtfResult utf8ToUtf16(const std::string& text, std::u16string& out, UtfMode mode);
UtfResult utf16ToUtf8(const std::u16string& text, std::string& out, UtfMode mode);
UtfResult utf8ToUtf32(const std::string& text, std::u32string& out, UtfMode mode);
UtfResult utf32ToUtf8(const std::u32string& text, std::string& out, UtfMode mode);

// The text as UTF-16 code units in bytes, big- or little-endian, replacing
// the bytes' contents. Well-formed UTF-8 converts leniently; a text that is
// not UTF-8 throughout is taken as Latin-1, one unit per byte, so that no
// byte of a legacy text is lost.
void toUtf16Bytes(std::vector<uint8_t>& bytes, const std::string& text, bool bigEndian);

} // namespace sx
