#include "engine/model/font/Zone.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/Transfer.h"

namespace sx {

void Zone::getIntValues(int& low, int& high) const
{
    const double a = top ? position : position - width;
    const double b = top ? position + width : position;
    low = int(std::lround(std::min(a, b)));
    high = int(std::lround(std::max(a, b)));
}

void Zone::send(Transfer& transfer, bool postScript, bool family) const
{
    transfer.addZone(position, width, top, postScript, family, *this);
}

} // namespace sx
