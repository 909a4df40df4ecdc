// The single-contour operations applied over every contour of a shape.

#include "engine/model/outline/Shape.h"

#include "engine/curves/ContourMeasure.h"

namespace sx {

double Shape::area() const
{
    double sum = 0.0;
    for (const Contour& c : contours)
        if (!c.open)
            sum += contourArea(c);
    return sum;
}

void Shape::reverseContours()
{
    for (Contour& c : contours)
        c.reverse();
}

bool Shape::autoSmooth()
{
    bool changed = false;
    for (Contour& c : contours)
        changed = c.autoSmooth() || changed;
    return changed;
}

bool Shape::autoInterpolated()
{
    bool changed = false;
    for (Contour& c : contours)
        changed = c.autoInterpolated() || changed;
    return changed;
}

} // namespace sx
