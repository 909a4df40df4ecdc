#pragma once

#include <cstdint>
#include <vector>

namespace mtx {

// Bits packed most significant first, the last byte padded with zeros.
class BitWriter {
public:
    void bit(bool one)
    {
        pending_ = uint8_t((pending_ << 1) | (one ? 1 : 0));
        if (++count_ == 8) {
            bytes_.push_back(pending_);
            pending_ = 0;
            count_ = 0;
        }
    }
    // The low `width` bits of `value`, highest first.
    void value(uint32_t value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    std::vector<uint8_t> finish()
    {
        while (count_ != 0)
            bit(false);
        return std::move(bytes_);
    }

private:
    std::vector<uint8_t> bytes_;
    uint8_t pending_ = 0;
    int count_ = 0;
};

}  // namespace mtx
