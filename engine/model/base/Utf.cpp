#include "engine/model/base/Utf.h"

namespace sx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxLegal = 0x10FFFF;
constexpr char32_t kHighFirst = 0xD800, kHighLast = 0xDBFF;
constexpr char32_t kLowFirst = 0xDC00, kLowLast = 0xDFFF;

// Trailing bytes after a lead byte: 0 for 0x00-0xBF, 1 for 0xC0-0xDF, 2 for
// 0xE0-0xEF, 3 for 0xF0-0xF7, 4 for 0xF8-0xFB, 5 for 0xFC-0xFF.
int trailingBytes(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    return lead < 0xFC ? 4 : 5;
}

// What the lead byte contributes after the trailing bytes' payload is added:
// the marks of the encoding are taken off again.
const char32_t kOffsets[6] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080, 0xFA082080, 0x82082080};
const uint8_t kLeadMarks[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

bool isSurrogate(char32_t c) { return c >= kHighFirst && c <= kLowLast; }

// Well-formedness of a sequence of `length` bytes (length from the lead byte).
bool isLegalSequence(const uint8_t* s, int length)
{
    uint8_t a;
    switch (length) {
    default:
        return false;
    case 4:
        if ((a = s[3]) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        if ((a = s[2]) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        a = s[1];
        if (a > 0xBF)
            return false;
        switch (s[0]) {
        case 0xE0:
            if (a < 0xA0)
                return false;
            break;
        case 0xED:
            if (a > 0x9F)
                return false;
            break;
        case 0xF0:
            if (a < 0x90)
                return false;
            break;
        case 0xF4:
            if (a > 0x8F)
                return false;
            break;
        default:
            if (a < 0x80)
                return false;
        }
        [[fallthrough]];
    case 1:
        if (s[0] >= 0x80 && s[0] < 0xC2)
            return false;
    }
    return s[0] <= 0xF4;
}

// Decodes one UTF-8 sequence at source; on ok, source stands behind it.
UtfResult readUtf8(const uint8_t*& source, const uint8_t* sourceEnd, char32_t& value)
{
    const int extra = trailingBytes(*source);
    if (extra >= sourceEnd - source)
        return UtfResult::sourceTruncated;
    if (!isLegalSequence(source, extra + 1))
        return UtfResult::sourceInvalid;
    char32_t c = 0;
    for (int i = 0; i <= extra; ++i) {
        c += *source++;
        if (i < extra)
            c <<= 6;
    }
    value = c - kOffsets[extra];
    return UtfResult::ok;
}

// Reads one UTF-16 value (a pair when it is one); on ok, source stands
// behind it.
UtfResult readUtf16(const char16_t*& source, const char16_t* sourceEnd, UtfMode mode, char32_t& value)
{
    const char16_t* at = source;
    char32_t c = *at++;
    if (c >= kHighFirst && c <= kHighLast) {
        if (at >= sourceEnd)
            return UtfResult::sourceTruncated;
        const char32_t low = *at;
        if (low >= kLowFirst && low <= kLowLast) {
            c = ((c - kHighFirst) << 10) + (low - kLowFirst) + 0x10000;
            ++at;
        } else if (mode == UtfMode::strict) {
            return UtfResult::sourceInvalid;
        }
    } else if (c >= kLowFirst && c <= kLowLast && mode == UtfMode::strict) {
        return UtfResult::sourceInvalid;
    }
    source = at;
    value = c;
    return UtfResult::ok;
}

// Writes a value of at most U+10FFFF as UTF-8; false when it does not fit.
bool writeUtf8(char32_t c, uint8_t*& target, uint8_t* targetEnd)
{
    const int bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (targetEnd - target < bytes)
        return false;
    target += bytes;
    uint8_t* p = target;
    switch (bytes) {
    case 4:
        *--p = uint8_t((c | 0x80) & 0xBF);
        c >>= 6;
        [[fallthrough]];
    case 3:
        *--p = uint8_t((c | 0x80) & 0xBF);
        c >>= 6;
        [[fallthrough]];
    case 2:
        *--p = uint8_t((c | 0x80) & 0xBF);
        c >>= 6;
        [[fallthrough]];
    case 1:
        *--p = uint8_t(c | kLeadMarks[bytes]);
    }
    return true;
}

// Writes a value as UTF-16; false when it does not fit. The caller has
// replaced values UTF-16 cannot hold.
bool writeUtf16(char32_t c, char16_t*& target, char16_t* targetEnd)
{
    if (c <= 0xFFFF) {
        if (target >= targetEnd)
            return false;
        *target++ = char16_t(c);
        return true;
    }
    if (targetEnd - target < 2)
        return false;
    c -= 0x10000;
    *target++ = char16_t((c >> 10) + kHighFirst);
    *target++ = char16_t((c & 0x3FF) + kLowFirst);
    return true;
}

// Converts a whole buffer, sizing the output for the worst case first.
// Source and target are viewed as the code units `convert` works on.
template <class Source, class Target, class In, class Out>
UtfResult convertAll(const In& text, Out& out, size_t unitsPerInput,
                     UtfResult (*convert)(const Source*&, const Source*, Target*&, Target*, UtfMode),
                     UtfMode mode)
{
    out.assign(text.size() * unitsPerInput, 0);
    const Source* source = reinterpret_cast<const Source*>(text.data());
    Target* target = reinterpret_cast<Target*>(&out[0]);
    Target* const first = target;
    const UtfResult result = convert(source, source + text.size(), target, first + out.size(), mode);
    out.resize(size_t(target - first));
    return result;
}

} // namespace

bool isLegalUtf8(const uint8_t* position, const uint8_t* end)
{
    if (position >= end)
        return false;
    const int length = trailingBytes(*position) + 1;
    return length <= end - position && isLegalSequence(position, length);
}

UtfResult utf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd, char16_t*& target,
                      char16_t* targetEnd, UtfMode mode)
{
    while (source < sourceEnd) {
        const uint8_t* start = source;
        char32_t c = 0;
        const UtfResult read = readUtf8(source, sourceEnd, c);
        if (read != UtfResult::ok)
            return read;
        if (isSurrogate(c) || c > kMaxLegal) {
            if (mode == UtfMode::strict) {
                source = start;
                return UtfResult::sourceInvalid;
            }
            c = kReplacement;
        }
        if (!writeUtf16(c, target, targetEnd)) {
            source = start;
            return UtfResult::targetFull;
        }
    }
    return UtfResult::ok;
}

UtfResult utf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd, uint8_t*& target,
                      uint8_t* targetEnd, UtfMode mode)
{
    while (source < sourceEnd) {
        const char16_t* start = source;
        char32_t c = 0;
        const UtfResult read = readUtf16(source, sourceEnd, mode, c);
        if (read != UtfResult::ok)
            return read;
        if (!writeUtf8(c, target, targetEnd)) {
            source = start;
            return UtfResult::targetFull;
        }
    }
    return UtfResult::ok;
}

UtfResult utf8ToUtf32(const uint8_t*& source, const uint8_t* sourceEnd, char32_t*& target,
                      char32_t* targetEnd, UtfMode mode)
{
    while (source < sourceEnd) {
        const uint8_t* start = source;
        char32_t c = 0;
        const UtfResult read = readUtf8(source, sourceEnd, c);
        if (read != UtfResult::ok)
            return read;
        if (target >= targetEnd) {
            source = start;
            return UtfResult::targetFull;
        }
        if (isSurrogate(c) || c > kMaxLegal) {
            if (mode == UtfMode::strict) {
                source = start;
                return UtfResult::sourceInvalid;
            }
            c = kReplacement;
        }
        *target++ = c;
    }
    return UtfResult::ok;
}

UtfResult utf32ToUtf8(const char32_t*& source, const char32_t* sourceEnd, uint8_t*& target,
                      uint8_t* targetEnd, UtfMode mode)
{
    UtfResult result = UtfResult::ok;
    while (source < sourceEnd) {
        char32_t c = *source;
        if (isSurrogate(c) && mode == UtfMode::strict)
            return UtfResult::sourceInvalid;
        if (c > kMaxLegal) {
            c = kReplacement;
            result = UtfResult::sourceInvalid;
        }
        if (!writeUtf8(c, target, targetEnd))
            return UtfResult::targetFull;
        ++source;
    }
    return result;
}

UtfResult utf16ToUtf32(const char16_t*& source, const char16_t* sourceEnd, char32_t*& target,
                       char32_t* targetEnd, UtfMode mode)
{
    while (source < sourceEnd) {
        const char16_t* start = source;
        char32_t c = 0;
        const UtfResult read = readUtf16(source, sourceEnd, mode, c);
        if (read != UtfResult::ok)
            return read;
        if (target >= targetEnd) {
            source = start;
            return UtfResult::targetFull;
        }
        *target++ = c;
    }
    return UtfResult::ok;
}

UtfResult utf32ToUtf16(const char32_t*& source, const char32_t* sourceEnd, char16_t*& target,
                       char16_t* targetEnd, UtfMode mode)
{
    while (source < sourceEnd) {
        char32_t c = *source;
        if (isSurrogate(c) || c > kMaxLegal) {
            if (mode == UtfMode::strict)
                return UtfResult::sourceInvalid;
            c = kReplacement;
        }
        if (!writeUtf16(c, target, targetEnd))
            return UtfResult::targetFull;
        ++source;
    }
    return UtfResult::ok;
}

UtfResult utf8ToUtf16(const std::string& text, std::u16string& out, UtfMode mode)
{
    return convertAll(text, out, 1, utf8ToUtf16, mode);
}

UtfResult utf16ToUtf8(const std::u16string& text, std::string& out, UtfMode mode)
{
    return convertAll(text, out, 3, utf16ToUtf8, mode);
}

UtfResult utf8ToUtf32(const std::string& text, std::u32string& out, UtfMode mode)
{
    return convertAll(text, out, 1, utf8ToUtf32, mode);
}

UtfResult utf32ToUtf8(const std::u32string& text, std::string& out, UtfMode mode)
{
    return convertAll(text, out, 4, utf32ToUtf8, mode);
}

void toUtf16Bytes(std::vector<uint8_t>& bytes, const std::string& text, bool bigEndian)
{
    std::u16string units;
    if (utf8ToUtf16(text, units, UtfMode::lenient) != UtfResult::ok) {
        units.clear();
        for (char c : text)
            units.push_back(char16_t(static_cast<unsigned char>(c)));
    }
    bytes.resize(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint8_t high = uint8_t(units[i] >> 8), low = uint8_t(units[i]);
        bytes[2 * i] = bigEndian ? high : low;
        bytes[2 * i + 1] = bigEndian ? low : high;
    }
}

} // namespace sx
