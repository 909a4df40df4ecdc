#include "engine/opentype/TagText.h"

#include <cmath>
#include <cstring>

namespace sx {

void makeTag(uint32_t& tag, const char* text)
{
    tag = 0;
    if (text)
        std::memcpy(&tag, text, strnlen(text, 4));
}

void makeTagFromString(uint32_t& tag, const std::string& text)
{
    tag = 0;
    std::memcpy(&tag, text.data(), text.size() < 4 ? text.size() : 4);
}

uint32_t makeTagFromString(const std::string& text)
{
    uint32_t tag;
    makeTagFromString(tag, text);
    return tag;
}

} // namespace sx

namespace ot {

namespace {

uint32_t bigEndianValue(uint32_t tag)
{
    uint8_t b[4];
    std::memcpy(b, &tag, 4);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

} // namespace

bool tagEquals(uint32_t tag, const char* text)
{
    if (!text)
        return false;
    char b[4];
    std::memcpy(b, &tag, 4);
    return std::strncmp(b, text, 4) == 0;
}

bool tagLess(uint32_t a, uint32_t b)
{
    return bigEndianValue(a) < bigEndianValue(b);
}

bool tagGreater(uint32_t a, uint32_t b)
{
    return bigEndianValue(a) > bigEndianValue(b);
}

std::string tagToString(uint32_t tag)
{
    char b[4];
    std::memcpy(b, &tag, 4);
    return std::string(b, strnlen(b, 4));
}

std::string tagToStdString(const uint32_t* tag)
{
    if (!tag)
        return std::string();
    char b[4];
    std::memcpy(b, tag, 4);
    return std::string(b, 4);
}

int32_t toFixed(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double whole = std::floor(x);
    // Whole parts outside 64-bit range cannot be represented at all; they
    // keep only their low bits like every other overflowing value.
    const double clamped = std::fmax(std::fmin(whole, 9.2e18), -9.2e18);
    const auto high = uint64_t(int64_t(clamped)) << 16;
    const auto low = uint64_t((x - whole) * 65536.0);
    return int32_t(uint32_t(high | low));
}

int16_t toF2Dot14(double x)
{
    if (std::isnan(x))
        return 0;
    const double scaled = x * 16384.0;
    const double r = scaled > 0.0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    if (r >= 32767.0)
        return 32767;
    if (r <= -32768.0)
        return -32768;
    return int16_t(r);
}

} // namespace ot
