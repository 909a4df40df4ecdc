#include "engine/opentype/NameText.h"

#include <unordered_map>

namespace ot {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

const char32_t kMacRomanHigh[128] = {
#include "engine/opentype/MacRomanTable.inc"
};

}  // namespace

void appendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::u32string utf8ToCodePoints(const std::string& text)
{
    static const char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        uint8_t b = uint8_t(text[i]);
        if (b < 0x80) {
            out += char32_t(b);
            ++i;
            continue;
        }
        size_t extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
        bool ok = extra != 0 && extra < n - i;
        char32_t c = b & (0x3F >> extra);
        for (size_t k = 1; ok && k <= extra; ++k) {
            uint8_t cont = uint8_t(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok || c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::string utf16BEToUtf8(const uint8_t* data, size_t size)
{
    std::string out;
    out.reserve(size);
    const size_t units = size / 2;
    for (size_t i = 0; i < units; ++i) {
        char32_t u = (char32_t(data[2 * i]) << 8) | data[2 * i + 1];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            char32_t low = (char32_t(data[2 * i + 2]) << 8) | data[2 * i + 3];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
    }
    if (size % 2)
        appendUtf8(out, kReplacement);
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
