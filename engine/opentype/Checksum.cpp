#include "engine/opentype/Checksum.h"

namespace ot {

uint32_t tableChecksum(const uint8_t* data, size_t size)
{
    uint32_t sum = 0;
    size_t whole = size & ~size_t(3);
    for (size_t i = 0; i < whole; i += 4)
        sum += (uint32_t(data[i]) << 24) | (uint32_t(data[i + 1]) << 16) | (uint32_t(data[i + 2]) << 8) | data[i + 3];
    if (whole < size) {
        uint32_t last = 0;
        for (size_t i = whole; i < size; ++i)
            last |= uint32_t(data[i]) << (24 - 8 * (i - whole));
        sum += last;
    }
    return sum;
}

}  // namespace ot
