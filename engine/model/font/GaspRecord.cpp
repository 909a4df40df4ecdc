#include "engine/model/font/GaspRecord.h"

namespace sx {

void GaspRecord::setBehavior(uint16_t value)
{
    GRIDFIT = value & 1u;
    DOGRAY = value & 2u;
    SYMMETRIC_GRIDFIT = value & 4u;
    SYMMETRIC_SMOOTHING = value & 8u;
}

uint16_t GaspRecord::behavior() const
{
    return uint16_t((GRIDFIT ? 1u : 0u) | (DOGRAY ? 2u : 0u) | (SYMMETRIC_GRIDFIT ? 4u : 0u) |
                    (SYMMETRIC_SMOOTHING ? 8u : 0u));
}

} // namespace sx
