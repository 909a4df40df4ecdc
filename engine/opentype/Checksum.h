#pragma once

#include <cstddef>
#include <cstdint>

namespace ot {

// The sfnt checksum: the sum of the bytes read as big-endian 32-bit words,
// the last word padded with zeros, modulo 2^32.
uint32_t tableChecksum(const uint8_t* data, size_t size);

// The value the whole file must sum to once 'head' holds its
// checkSumAdjustment.
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;

}  // namespace ot
