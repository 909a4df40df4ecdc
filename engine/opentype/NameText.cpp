#include "engine/opentype/NameText.h"

#include <algorithm>
#include <unordered_map>

#include "engine/model/base/Utf.h"

namespace ot {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
const uint8_t kReplacementUtf8[3] = {0xEF, 0xBF, 0xBD};

const char32_t kMacRomanHigh[128] = {
#include "engine/opentype/MacRomanTable.inc"
};

}  // namespace

void appendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    uint8_t bytes[4];
    const char32_t* source = &c;
    uint8_t* target = bytes;
    sx::utf32ToUtf8(source, source + 1, target, bytes + 4, sx::UtfMode::strict);
    out.append(reinterpret_cast<const char*>(bytes), size_t(target - bytes));
}

std::u32string utf8ToCodePoints(const std::string& text)
{
    // Every byte gives at most one code point, so the room is enough; a byte
    // that starts no well-formed sequence becomes U+FFFD and decoding goes
    // on after it.
    std::u32string out(text.size(), 0);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* const end = source + text.size();
    char32_t* target = &out[0];
    while (sx::utf8ToUtf32(source, end, target, &out[0] + out.size(), sx::UtfMode::strict) != sx::UtfResult::ok) {
        *target++ = kReplacement;
        ++source;
    }
    out.resize(size_t(target - &out[0]));
    return out;
}

std::string utf16BEToUtf8(const uint8_t* data, size_t size)
{
    std::u16string units(size / 2, 0);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t((data[2 * i] << 8) | data[2 * i + 1]);
    // An unpaired surrogate becomes U+FFFD and decoding goes on after it.
    std::string out(units.size() * 3 + 3, '\0');
    const char16_t* source = units.data();
    const char16_t* const end = source + units.size();
    uint8_t* const first = reinterpret_cast<uint8_t*>(&out[0]);
    uint8_t* target = first;
    while (sx::utf16ToUtf8(source, end, target, first + out.size(), sx::UtfMode::strict) != sx::UtfResult::ok) {
        target = std::copy(kReplacementUtf8, kReplacementUtf8 + 3, target);
        ++source;
    }
    if (size % 2)
        target = std::copy(kReplacementUtf8, kReplacementUtf8 + 3, target);
    out.resize(size_t(target - first));
    return out;
}

std::vector<uint8_t> utf8ToUtf16BE(const std::string& text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() * 2);
    auto unit = [&out](char32_t u) {
        out.push_back(uint8_t(u >> 8));
        out.push_back(uint8_t(u));
    };
    for (char32_t c : utf8ToCodePoints(text)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 + (c >> 10));
            unit(0xDC00 + (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

std::string macRomanToUtf8(const uint8_t* data, size_t size)
{
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i)
        appendUtf8(out, data[i] < 0x80 ? char32_t(data[i]) : kMacRomanHigh[data[i] - 0x80]);
    return out;
}

std::vector<uint8_t> utf8ToMacRoman(const std::string& text)
{
    static const std::unordered_map<char32_t, uint8_t> reverse = [] {
        std::unordered_map<char32_t, uint8_t> m;
        for (int b = 0; b < 128; ++b)
            m[kMacRomanHigh[b]] = uint8_t(0x80 + b);
        return m;
    }();
    std::vector<uint8_t> out;
    out.reserve(text.size());
    for (char32_t c : utf8ToCodePoints(text)) {
        if (c < 0x80) {
            out.push_back(uint8_t(c));
        } else {
            auto it = reverse.find(c);
            out.push_back(it == reverse.end() ? uint8_t('?') : it->second);
        }
    }
    return out;
}

}  // namespace ot
