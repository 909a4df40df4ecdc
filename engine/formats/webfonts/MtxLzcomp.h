#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mtx {

// Data that MicroType Express cannot hold (a block of 16 MiB or more, a
// table the compact form cannot carry). The EOT writer then stores the font
// uncompressed.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest block an LZCOMP stream can hold: its length field has 24 bits.
constexpr size_t kMaxLzcompInput = (size_t(1) << 24) - 1;

// Compresses `size` bytes as one LZCOMP stream: a clear run-length bit, the
// 24-bit length, then literals and back copies coded by three adaptive
// Huffman trees (symbols, copy distances, copy lengths), the bits packed
// most significant first. Throws EncodeError above kMaxLzcompInput.
std::vector<uint8_t> lzcompCompress(const uint8_t* data, size_t size);

}  // namespace mtx
