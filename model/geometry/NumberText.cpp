#include "model/geometry/NumberText.h"

#include <cmath>

QString formatNumber(double x, int decimals)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const double whole = std::trunc(x);
    // Adding 0.0 turns a negative zero into zero, so -0.000001 prints 0.
    if (std::fabs(x - whole) < 1e-5)
        return QString::number(whole + 0.0, 'f', 0);
    if (decimals != 0)
        return QString::number(x, 'f', qBound(0, decimals, 17));
    return QString::number(std::round(x) + 0.0, 'f', 0);
}

QString formatArgNumber(const QString& text, double x, int decimals)
{
    return text.arg(formatNumber(x, decimals));
}

int shiftMarkHue(int mark, int step)
{
    if (mark == 0)
        return 0;
    const int m = mark + step;
    if (m <= 0)
        return m + 360;
    return m > 360 ? m - 360 : m;
}
