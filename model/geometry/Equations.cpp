#include "model/geometry/Equations.h"

#include <cmath>

int solveQuadratic(double c0, double c1, double c2, double& r1, double& r2)
{
    const double d = c1 * c1 - 4 * c2 * c0;
    if (d < 0)
        return 0;
    if (std::fabs(2 * c2) > 1e-5) {
        const double root = std::sqrt(d);
        r1 = (root - c1) / (2 * c2);
        r2 = (-c1 - root) / (2 * c2);
        return 2;
    }
    if (std::fabs(c1) <= 1e-12)
        return 0;
    r1 = r2 = -c0 / c1;
    return 1;
}
