#include "engine/model/font/HeadFlags.h"

#include <cstddef>

namespace sx {

namespace {

constexpr int kBitOfPosition[13] = {0, 1, 2, 3, 4, 11, 12, 13, 5, 7, 8, 9, 10};

} // namespace

int headFlagBit(int position)
{
    return position >= 0 && position < 13 ? kBitOfPosition[position] : -1;
}

void unpackHeadFlags(HeadFlags& record, uint16_t flags)
{
    for (int i = 0; i < 13; ++i)
        record[std::size_t(i)] = (flags >> kBitOfPosition[i]) & 1u;
}

uint16_t packHeadFlags(const HeadFlags& record)
{
    uint32_t flags = 0;
    for (int i = 0; i < 13; ++i)
        if (record[std::size_t(i)])
            flags |= 1u << kBitOfPosition[i];
    return uint16_t(flags);
}

} // namespace sx
