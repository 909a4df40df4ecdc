#pragma once

#include <cstdint>
#include <vector>

namespace mtx {

// Compresses a TrueType sfnt as MicroType Express: the compact font, the
// pushed values and the glyph code, each as an LZCOMP block, behind a
// 10-byte header (the block count 3, the copy limit and the offsets of the
// second and third blocks, 24 bits each, big-endian). Throws EncodeError
// for a font the format cannot carry and ot::Exception for a damaged one.
std::vector<uint8_t> compress(const std::vector<uint8_t>& sfnt);

}  // namespace mtx
