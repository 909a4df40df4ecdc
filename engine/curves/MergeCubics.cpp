#include "engine/curves/MergeCubics.h"

#include <algorithm>
#include <cmath>

namespace sx {

namespace {

constexpr int kSamples = 16;

double angleBetween(const Point& u, const Point& v)
{
    const double lu = u.length(), lv = v.length();
    if (lu == 0 || lv == 0)
        return 180;
    const double c = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

// Largest distance from samples of `piece` to the points of `merged`
// between parameters t0 and t1 (nearest of a dense sampling, refined).
double deviation(const CurveSegment& piece, const CurveSegment& merged, double t0, double t1)
{
    double worst = 0;
    for (int i = 1; i < kSamples; ++i) {
        const Point p = piece.point(double(i) / kSamples);
        double best = 1e300, bestT = t0;
        constexpr int kSteps = 64;
        for (int j = 0; j <= kSteps; ++j) {
            const double t = t0 + (t1 - t0) * j / kSteps;
            const double d = (merged.point(t) - p).length();
            if (d < best) {
                best = d;
                bestT = t;
            }
        }
        // Golden-section refinement around the best sample.
        double lo = std::max(0.0, bestT - (t1 - t0) / kSteps), hi = std::min(1.0, bestT + (t1 - t0) / kSteps);
        for (int k = 0; k < 30; ++k) {
            const double m1 = lo + (hi - lo) * 0.382, m2 = lo + (hi - lo) * 0.618;
            if ((merged.point(m1) - p).length() < (merged.point(m2) - p).length())
                hi = m2;
            else
                lo = m1;
        }
        best = std::min(best, (merged.point((lo + hi) / 2) - p).length());
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

bool mergeCubics(const CurveSegment& a, const CurveSegment& b, double tolerance, CurveSegment& out)
{
    const double la = a.quickLength(), lb = b.quickLength();
    if (la < 2 || lb < 2) {
        if (la < 2 && lb < 2)
            return false;
        out = la < 2 ? CurveSegment(a.q0, b.q1, b.q2, b.q3) : CurveSegment(a.q0, a.q1, a.q2, b.q3);
        return true;
    }
    if (angleBetween(a.direction(1), b.direction(0)) > kMergeCubicsMaxAngleDegrees)
        return false;
    // Were a and b cut from one cubic at t, its handles would be these.
    const double t = la / (la + lb);
    const CurveSegment merged(a.q0, a.q0 + (a.q1 - a.q0) * (1 / t), b.q3 + (b.q2 - b.q3) * (1 / (1 - t)), b.q3);
    if (merged.hasInflection())
        return false;
    double roots[2];
    for (bool horizontal : {true, false}) {
        const int n = merged.getExtrema(horizontal, roots);
        for (int i = 0; i < n; ++i)
            if (roots[i] > 0.05 && roots[i] < 0.95)
                return false;
    }
    if (deviation(a, merged, 0, std::min(1.0, t * 1.5)) > tolerance
        || deviation(b, merged, std::max(0.0, t - (1 - t) * 0.5), 1) > tolerance)
        return false;
    out = merged;
    return true;
}

} // namespace sx
