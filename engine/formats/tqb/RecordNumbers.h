#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/formats/tqb/RecordBuffer.h"

namespace tqb {

// A value with its fraction dropped toward zero, kept within 32 bits
// (NaN gives 0): the form of "truncated" coordinates in record bodies.
inline int32_t truncated(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

// Whether the rest of the body can hold count items of at least bytesEach
// bytes: counts read from a file are checked before anything is sized.
inline bool countFits(const RecordBuffer& buffer, int64_t count, size_t bytesEach)
{
    return count >= 0 && uint64_t(count) * bytesEach <= buffer.remaining();
}

// The master whose values a one-master read keeps: the wanted one when it
// is among the masters, else the last.
inline int32_t keptMaster(int32_t masters, int32_t wanted)
{
    return wanted >= 0 && wanted < masters ? wanted : masters - 1;
}

}  // namespace tqb
