#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ot {

// Builds a table's bytes in memory, big-endian, so the container can measure
// it, sum it and place it before anything reaches the output stream.
class ByteWriter {
public:
    size_t size() const { return bytes_.size(); }
    void reserve(size_t n) { bytes_.reserve(n); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v)
    {
        bytes_.push_back(uint8_t(v >> 8));
        bytes_.push_back(uint8_t(v));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u24(uint32_t v)
    {
        u16(uint16_t(v >> 8));
        u8(uint8_t(v));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v >> 16));
        u16(uint16_t(v));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v)
    {
        u32(uint32_t(uint64_t(v) >> 32));
        u32(uint32_t(uint64_t(v)));
    }
    // Four bytes as they stand (the first character first).
    void tag(uint32_t t)
    {
        uint8_t b[4];
        std::memcpy(b, &t, 4);
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    void raw(const uint8_t* p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
    void zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void padTo4() { zeros((4 - bytes_.size() % 4) % 4); }

    // Overwrites an already written 16- or 32-bit field (offsets filled late).
    void patch16(size_t at, uint16_t v)
    {
        bytes_[at] = uint8_t(v >> 8);
        bytes_[at + 1] = uint8_t(v);
    }
    void patch32(size_t at, uint32_t v)
    {
        patch16(at, uint16_t(v >> 16));
        patch16(at + 2, uint16_t(v));
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace ot
