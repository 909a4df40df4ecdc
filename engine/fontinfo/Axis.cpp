#include "engine/fontinfo/Axis.h"

#include <algorithm>

#include "engine/fontinfo/Axes.h"

namespace sx {

void Axis::setRange(double minimum_, double maximum_)
{
    minimum = minimum_;
    maximum = maximum_;
    if (defaultValue < minimum)
        defaultValue = minimum;
    if (defaultValue > maximum)
        defaultValue = maximum;
}

double Axis::fromNormalized(double n) const
{
    if (n < 0)
        return defaultValue + n * (defaultValue - minimum);
    if (n > 0)
        return defaultValue + n * (maximum - defaultValue);
    return defaultValue;
}

double Axis::toNormalized(double x) const
{
    double n;
    if (x == defaultValue)
        return 0;
    if (x <= minimum)
        n = -1;
    else if (x >= maximum)
        n = 1;
    else if (x < defaultValue)
        n = -(defaultValue - x) / (defaultValue - minimum);
    else
        n = (x - defaultValue) / (maximum - defaultValue);
    return std::clamp(n, -1.0, 1.0);
}

void Axis::scale(double f)
{
    defaultValue *= f;
    minimum *= f;
    maximum *= f;
    for (AxisValueRecord& v : values) {
        v.value *= f;
        v.rangeMinimum *= f;
        v.rangeMaximum *= f;
        v.linkedValue *= f;
    }
}

int32_t Axis::valueIndexAt(double x) const
{
    const size_t count = values.size();
    if (count == 0)
        return -1;
    if (count == 1)
        return 0;
    const size_t last = count - 1;
    for (size_t i = 0; i < count; ++i) {
        const AxisValueRecord& v = values[i];
        if ((i == 0 && x <= v.value) || (i == last && x >= v.value))
            return int32_t(i);
        double lower = v.rangeMinimum;
        if (lower == v.value) {
            if (i == 0)
                lower = v.value;
            else if (values[i - 1].rangeMaximum != values[i - 1].value)
                lower = values[i - 1].rangeMaximum;
            else
                lower = (values[i - 1].value + v.value) / 2;
        }
        double upper = v.rangeMaximum;
        if (upper == v.value) {
            if (i == last)
                upper = v.value;
            else if (values[i + 1].rangeMinimum != values[i + 1].value)
                upper = values[i + 1].rangeMinimum;
            else
                upper = (values[i + 1].value + v.value) / 2;
        }
        if (lower <= x && x <= upper)
            return int32_t(i);
    }
    return -1;
}

std::string Axis::valueNameAt(double x) const
{
    const int32_t index = valueIndexAt(x);
    if (index < 0 || (values[size_t(index)].flags & 2) != 0)
        return std::string();
    return values[size_t(index)].name;
}

std::string Axis::shortNameOrGenerated(Axes& axes) const
{
    return shortName.empty() ? axes.makeShortName(name, std::string()) : shortName;
}

void Axis::ensureShortName(Axes& axes)
{
    if (shortName.empty())
        shortName = axes.makeShortName(name, std::string());
}

} // namespace sx
