#include "engine/formats/postscript/CharStringEncoder.h"

#include "engine/curves/Numerics.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ps {

namespace {

constexpr int kDivOperator = 1012;

[[noreturn]] void refuse()
{
    throw ot::Exception(ot::error::kCffNumberRange);
}

// Round half away from zero to a 32-bit integer; refuses what does not fit.
int32_t roundToInt(double x)
{
    double r = sx::roundedHalfAway(x);
    if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        refuse();
    return static_cast<int32_t>(r);
}

// The nibble form of a DICT real: "%.8g" (locale-free), a leading "0"
// dropped, nibbles packed high half first, ended by 0xf or a byte 0xff.
void appendDictReal(std::vector<uint8_t>& nibbles, double x)
{
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 8);
    const char* p = text;
    const char* end = result.ptr;
    if (p < end && *p == '0')
        ++p;
    for (; p < end; ++p) {
        char c = *p;
        if (c >= '0' && c <= '9')
            nibbles.push_back(uint8_t(c - '0'));
        else if (c == '.')
            nibbles.push_back(0xa);
        else if (c == '-')
            nibbles.push_back(0xe);
        else if (c == 'e' || c == 'E') {
            if (p + 1 < end && p[1] == '-') {
                nibbles.push_back(0xc);
                ++p;
            } else {
                nibbles.push_back(0xb);
                if (p + 1 < end && p[1] == '+')
                    ++p;
            }
        }
    }
}

}  // namespace

void CharStringEncoder::reset(int32_t newPrecision)
{
    precision = newPrecision;
    type2 = false;
    dict = false;
    bytes.clear();
}

void CharStringEncoder::append(uint8_t b)
{
    if (bytes.size() == bytes.capacity())
        bytes.reserve(bytes.capacity() + 256);
    bytes.push_back(b);
}

void CharStringEncoder::append32(uint32_t v)
{
    append(uint8_t(v >> 24));
    append(uint8_t(v >> 16));
    append(uint8_t(v >> 8));
    append(uint8_t(v));
}

void CharStringEncoder::writeLeadingBytes(int n)
{
    static const char kLeading[] = "123456789";
    for (int i = 0; i < n && i < 9; ++i)
        append(uint8_t(kLeading[i]));
}

void CharStringEncoder::writeByte(int b)
{
    append(uint8_t(b & 0xff));
}

void CharStringEncoder::writeOperator(int op)
{
    if (op < 0)
        return;
    if (op >= 1000) {
        append(12);
        append(uint8_t(op - 1000));
    } else {
        append(uint8_t(op));
    }
}

void CharStringEncoder::writeInteger(int32_t v)
{
    if (v >= -107 && v <= 107) {
        append(uint8_t(v + 139));
    } else if (v >= 108 && v <= 1131) {
        int32_t m = v - 108;
        append(uint8_t((m >> 8) + 247));
        append(uint8_t(m & 255));
    } else if (v >= -1131 && v <= -108) {
        int32_t m = -v - 108;
        append(uint8_t((m >> 8) + 251));
        append(uint8_t(m & 255));
    } else if ((type2 || dict) && v >= -32768 && v <= 32767) {
        append(28);
        append(uint8_t(uint16_t(v) >> 8));
        append(uint8_t(v & 255));
    } else if (type2) {
        // The 16.16 fixed form holds no integer of this size.
        refuse();
    } else {
        append(dict ? 29 : 255);
        append32(uint32_t(v));
    }
}

void CharStringEncoder::writeShortInteger(int32_t v)
{
    int16_t s = static_cast<int16_t>(v);
    if (!type2 && !dict) {
        writeInteger(s);
        return;
    }
    append(28);
    append(uint8_t(uint16_t(s) >> 8));
    append(uint8_t(uint16_t(s) & 255));
}

void CharStringEncoder::writeReal(double x)
{
    if (!std::isfinite(x))
        refuse();
    if (x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max()
        && x == double(int32_t(x))) {
        writeInteger(int32_t(x));
        return;
    }
    if (dict) {
        std::vector<uint8_t> nibbles;
        appendDictReal(nibbles, x);
        append(30);
        for (size_t i = 0; i < nibbles.size(); i += 2)
            append(uint8_t(nibbles[i] << 4 | (i + 1 < nibbles.size() ? nibbles[i + 1] : 0xf)));
        if (nibbles.size() % 2 == 0)
            append(0xff);
        return;
    }
    if (type2 && precision != 0) {
        if (std::fabs(x) >= 32768.0)
            refuse();
        append(255);
        append32(uint32_t(roundToInt(x * 65536.0)));
        return;
    }
    if (precision <= 0) {
        writeInteger(roundToInt(x));
        return;
    }
    // Type 1 charstrings hold no fractions: the value becomes a division.
    double whole = std::trunc(x);
    double fraction = x - whole;
    if (fraction == 0) {
        writeInteger(roundToInt(whole));
        return;
    }
    int32_t divisor;
    if (fraction * 10 == std::trunc(fraction * 10))
        divisor = 10;
    else
        divisor = precision <= 2 ? 100 : 1000;
    writeInteger(roundToInt(x * divisor));
    writeInteger(divisor);
    writeOperator(kDivOperator);
}

void writeDictValue(CharStringEncoder& encoder, double x, double defaultValue, int op)
{
    if (x == defaultValue)
        return;
    encoder.writeReal(x);
    encoder.writeOperator(op);
}

void writeDictDeltaArray(CharStringEncoder& encoder, const std::vector<double>& values, int op)
{
    if (values.empty())
        return;
    double previous = 0;
    for (double v : values) {
        encoder.writeReal(v - previous);
        previous = v;
    }
    encoder.writeOperator(op);
}

int dictIntegerSize(int32_t v)
{
    if (v >= -107 && v <= 107)
        return 1;
    if (v >= -1131 && v <= 1131)
        return 2;
    if (v >= -32768 && v <= 32767)
        return 3;
    return 5;
}

int charStringNumberSize(double x)
{
    if (x != std::trunc(x))
        return 5;
    if (x >= -107 && x <= 107)
        return 1;
    if (x >= -1131 && x <= 1131)
        return 2;
    return 3;
}

}  // namespace ps
