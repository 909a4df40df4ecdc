#pragma once

#include <cstdint>

namespace sx {

// One range of the 'gasp' table: the rasterizer behaviour up to a size. The
// switch order is not the bit order of rangeGaspBehavior (bit in brackets).
// Held sorted by rangeMaxPPEM in the font's hinting record.
struct GaspRecord {
    bool DOGRAY = true;               // bit 1: grey-scale rendering
    bool GRIDFIT = false;             // bit 0: grid-fitting
    bool SYMMETRIC_GRIDFIT = false;   // bit 2: ClearType grid-fitting
    bool SYMMETRIC_SMOOTHING = false; // bit 3: smoothing along y
    uint16_t rangeMaxPPEM = 0;        // largest size of the range, pixels per em

    GaspRecord() = default;
    GaspRecord(uint16_t maxPPEM, uint16_t behaviorBits) : rangeMaxPPEM(maxPPEM) { setBehavior(behaviorBits); }

    // The four switches from bits 0 to 3; higher bits are ignored and
    // rangeMaxPPEM is left alone.
    void setBehavior(uint16_t value);
    // The rangeGaspBehavior value of the four switches (bits 0 to 3).
    uint16_t behavior() const;

    bool operator==(const GaspRecord& o) const
    {
        return behavior() == o.behavior() && rangeMaxPPEM == o.rangeMaxPPEM;
    }
    bool operator!=(const GaspRecord& o) const { return !(*this == o); }
};

} // namespace sx
