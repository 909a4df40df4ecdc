#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace eot {

// A font that cannot be wrapped as EOT, with the text the user sees.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr uint32_t kVersion = 0x00020001;
constexpr uint16_t kMagic = 0x504C;
constexpr uint32_t kFlagCompressed = 0x4;          // MicroType Express
constexpr uint32_t kFlagXorEncrypted = 0x10000000;
constexpr uint8_t kXorKey = 0x50;

// Wraps a TrueType sfnt as an Embedded OpenType file (version 0x00020001,
// little-endian header): PANOSE, charset, italic, weight, fsType and the
// Unicode and code-page ranges from 'OS/2', checkSumAdjustment from 'head',
// family, style, version and full names from 'name' as UTF-16LE, an empty
// root string, then the font data, compressed with MicroType Express when
// `compress` is set (flag 0x4) and XOR-obfuscated with 0x50 when asked.
// Throws eot::Exception "EOT font does not allow embedding." for a font
// whose embedding rights are restricted, and one naming the problem for a
// font without 'OS/2' or one that does not read; mtx::EncodeError when the
// font data cannot be compressed (the caller may then store it as it is).
std::vector<uint8_t> encode(const std::vector<uint8_t>& sfnt, bool xorData, bool compress = false);

}  // namespace eot
