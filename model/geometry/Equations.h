#pragma once

// Small equation solvers of the geometry library.

// Roots of c2 t^2 + c1 t + c0 = 0. Returns 2 (a double root is reported
// twice; r1 = (sqrt(D) - c1) / 2c2, r2 = (-c1 - sqrt(D)) / 2c2, unsorted)
// when |2 c2| > 1e-5, 1 for the linear case (r1 = r2), 0 when there is no
// real root or the equation is degenerate.
int solveQuadratic(double c0, double c1, double c2, double& r1, double& r2);
