#pragma once

#include <cstdint>

namespace sx {

// Options of the engine's TrueType visual autohinter. The six switches are
// stored in the preferences packed into one word, bit i for switch i.
struct TTAutohintOptions {
    bool allow3Stems = true;            // bit 0
    bool allowDeltas = true;            // bit 1
    bool hintToCenter = false;          // bit 2
    bool interpolateCusps = true;       // bit 3
    bool interpolateDoubleLinks = true; // bit 4
    bool hintSidebearing = false;       // bit 5
    int32_t treshold = 7;
    int32_t hHinting = 2; // hinting mode
    int32_t vHinting = 2; // hinting mode

    void setDefaults() { *this = TTAutohintOptions(); }

    // Bits 0 to 5 from the switches, every other bit 0.
    uint32_t packFlags() const;
    // Sets the six switches from bits 0 to 5; other bits and the three
    // numbers are left alone.
    void unpackFlags(uint32_t packed);
};

} // namespace sx
