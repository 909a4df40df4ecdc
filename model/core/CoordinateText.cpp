#include "model/core/CoordinateText.h"

#include <cmath>

QString coordinateText(double v)
{
    const double a = std::fabs(v);
    if (a - std::floor(a) < 0.01)
        return QString::number(std::trunc(v) + 0.0, 'f', 0);
    return QString::number(v, 'f', 2);
}
