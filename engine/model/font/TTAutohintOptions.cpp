#include "engine/model/font/TTAutohintOptions.h"

namespace sx {

uint32_t TTAutohintOptions::packFlags() const
{
    const bool flags[6] = {allow3Stems, allowDeltas, hintToCenter,
                           interpolateCusps, interpolateDoubleLinks, hintSidebearing};
    uint32_t packed = 0;
    for (uint32_t i = 0; i < 6; ++i)
        if (flags[i])
            packed |= 1u << i;
    return packed;
}

void TTAutohintOptions::unpackFlags(uint32_t packed)
{
    bool* flags[6] = {&allow3Stems, &allowDeltas, &hintToCenter,
                      &interpolateCusps, &interpolateDoubleLinks, &hintSidebearing};
    for (uint32_t i = 0; i < 6; ++i)
        *flags[i] = (packed >> i) & 1u;
}

} // namespace sx
