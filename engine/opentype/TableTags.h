#pragma once

#include <cstdint>

namespace ot {

// A tag value from a four-character literal, in the engine's tag layout (the
// first character in the lowest-addressed byte, as the bytes stand in a
// file), usable in constant expressions and switch labels.
constexpr uint32_t tagOf(const char (&s)[5])
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
#else
    return uint32_t(uint8_t(s[0])) | (uint32_t(uint8_t(s[1])) << 8) | (uint32_t(uint8_t(s[2])) << 16) |
           (uint32_t(uint8_t(s[3])) << 24);
#endif
}

// The same four characters read as a big-endian number (sfnt versions,
// collection headers).
constexpr uint32_t bigEndianTag(const char (&s)[5])
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

// Tags of the tables the container decodes itself.
namespace tags {
constexpr uint32_t head = tagOf("head");
constexpr uint32_t maxp = tagOf("maxp");
constexpr uint32_t hhea = tagOf("hhea");
constexpr uint32_t hmtx = tagOf("hmtx");
constexpr uint32_t name = tagOf("name");
constexpr uint32_t post = tagOf("post");
constexpr uint32_t cmap = tagOf("cmap");
constexpr uint32_t DSIG = tagOf("DSIG");
constexpr uint32_t OS_2 = tagOf("OS/2");
constexpr uint32_t kern = tagOf("kern");
constexpr uint32_t CFF = tagOf("CFF ");
}  // namespace tags

}  // namespace ot
