#pragma once

#include <array>
#include <cstdint>

namespace sx {

// The 16-bit 'head' flags as thirteen switches. The switch order is not the
// bit order: bits 11 to 13 follow bits 0 to 4 directly, bits 5 and 7 to 10
// come last. Bits 6, 14 and 15 have no switch.
using HeadFlags = std::array<bool, 13>;

// Switch positions, each with the bit of the 'head' flags it holds.
enum HeadFlag : int {
    headBaselineAtZero = 0,            // bit 0
    headLsbAtZero = 1,                 // bit 1
    headInstructionsDependOnSize = 2,  // bit 2
    headIntegerPpem = 3,               // bit 3
    headInstructionsAlterAdvance = 4,  // bit 4
    headLossless = 5,                  // bit 11
    headConverted = 6,                 // bit 12
    headClearTypeOptimized = 7,        // bit 13
    headVerticalLayout = 8,            // bit 5
    headRequiresLayout = 9,            // bit 7
    headMetamorphosis = 10,            // bit 8
    headStrongRightToLeft = 11,        // bit 9
    headIndicRearrangement = 12,       // bit 10
};

// The bit of the 'head' flags that switch `position` holds.
int headFlagBit(int position);

// Sets every switch from its bit; bits 6, 14 and 15 are ignored.
void unpackHeadFlags(HeadFlags& record, uint16_t flags);
// The inverse: bit k set for each switch that holds bit k; bits 6, 14 and 15
// are 0.
uint16_t packHeadFlags(const HeadFlags& record);

} // namespace sx
