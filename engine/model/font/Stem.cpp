#include "engine/model/font/Stem.h"

#include <cmath>

namespace sx {

namespace {

constexpr double kPixelFactors[6] = {0, 1.5, 2.5, 3.5, 4.5, 5.5};
constexpr double kLargestPpm = 32767;

} // namespace

int Stem::ppm(double upm, int k) const
{
    if (k < 0 || k > 5)
        return 0;
    auto stored = program.find(k + 1);
    if (stored != program.end())
        return stored->second;
    const double width = std::fabs(value);
    if (width == 0)
        return 0;
    // A hairline stem at a large em would need sizes past the 16-bit
    // range; it is held at the largest size instead of wrapping negative.
    const double size = std::ceil(upm * kPixelFactors[k] / width);
    if (!(size > 0))
        return 0;
    return int(size < kLargestPpm ? size : kLargestPpm);
}

void Stem::fillProgram(double upm, int out[6]) const
{
    for (int k = 0; k < 6; ++k)
        out[k] = ppm(upm, k);
}

int Stem::setProgram(int k, int ppem, bool keepValues)
{
    auto [entry, added] = program.emplace(k + 1, ppem);
    if (!added && !keepValues)
        entry->second = ppem;
    return entry->second;
}

int Stem::roundedWidth() const
{
    return int(std::lround(std::fabs(value)));
}

} // namespace sx
