#pragma once

#include <cstdint>
#include <cstring>

namespace tqb {

// The `.tqb` format stores every fixed-width field least significant byte
// first, whatever the machine's order.
inline void storeLittleEndian(uint8_t* out, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

inline uint64_t loadLittleEndian(const uint8_t* in, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | in[i];
    return v;
}

inline uint64_t doubleBits(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return bits;
}

inline double doubleFromBits(uint64_t bits)
{
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

}  // namespace tqb
