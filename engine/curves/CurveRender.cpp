// Flattening of cubics into short polylines, and the nearest parameter of a
// point measured on such a polyline.

#include <algorithm>
#include <cmath>

#include "engine/curves/CurveMath.h"
#include "engine/curves/CurveSegment.h"
#include "engine/curves/Numerics.h"

namespace sx {

using curvemath::cross;
using curvemath::dot;
using curvemath::squaredLength;

namespace {

// Number of flattening steps for a control polygon whose squared edge
// lengths sum to m.
int stepCount(double m, int quality)
{
    const long long threshold = 16LL * quality * quality / 9;
    if (m > static_cast<double>(threshold))
        return std::min(quality, kMaxRenderedItems);
    if (m < 12)
        return 2;
    // At least one step, also for a NaN control polygon.
    return std::clamp(roundHalfAway(0.75 * std::sqrt(m)), 1, kMaxRenderedItems);
}

}  // namespace

int renderCubic(RenderedItems& out, const Point& q0, const Point& d0, const Point& d2,
                const Point& q3, int quality)
{
    quality = std::clamp(quality, 1, kMaxCurveLengthQuality);
    const Point q1 = q0 + d0, q2 = q3 + d2;
    const Point e0 = q1 - q0, e1 = q2 - q1, e2 = q3 - q2;
    const double m = squaredLength(e0) + squaredLength(e1) + squaredLength(e2);
    if (m < 2) {
        out[0] = {q3, 1};
        return q3 != q0 ? 1 : 0;
    }

    const int n = stepCount(m, quality);
    const double s = 1.0 / n;
    const Point a2 = e1 - e0;
    const Point a3 = e2 - e1 * 2 + e0;
    Point first = e0 * (3 * s) + a2 * (3 * s * s) + a3 * (s * s * s);
    Point second = a2 * (6 * s * s) + a3 * (6 * s * s * s);
    const Point third = a3 * (6 * s * s * s);

    int count = 0;
    const auto write = [&](const Point& p, int step) {
        if (count < kMaxRenderedItems)
            out[count++] = {p, static_cast<double>(step)};
    };

    // Points that go on straight in the same direction are dropped: only the
    // turning points (and reversals) are committed, and a committed point is
    // written once the next one is known. A committed point on the line from
    // the start through the next one adds nothing, unless the path turns back
    // there (a flat curve that overshoots would otherwise lose its excursion).
    const auto worthWriting = [&q0](const Point& point, const Point& next) {
        return cross(point - q0, next - q0) != 0 || dot(point - q0, next - point) < 0;
    };
    Point committed = q0;
    int committedStep = 0;
    Point candidate = q0;
    int candidateStep = 0;
    Point p = q0;
    for (int k = 1; k <= n; ++k) {
        p += first;
        first += second;
        second += third;
        if (p == candidate)
            continue;
        if (candidateStep > 0) {
            const Point u = candidate - committed, v = p - candidate;
            if (cross(u, v) != 0 || dot(u, v) < 0) {
                if (committedStep > 0 && worthWriting(committed, candidate))
                    write(committed, committedStep);
                committed = candidate;
                committedStep = candidateStep;
            }
        }
        candidate = p;
        candidateStep = k;
    }
    if (candidateStep == 0)
        return 0;
    if (committedStep > 0 && worthWriting(committed, candidate))
        write(committed, committedStep);
    write(candidate, candidateStep);
    return count;
}

int CurveSegment::render(RenderedItems& out, int quality) const
{
    return renderCubic(out, q0, q1 - q0, q2 - q3, q3, quality);
}

int CurveSegment::renderPoints(RenderedPoints& out, int quality) const
{
    RenderedItems items;
    const int count = render(items, quality);
    for (int i = 0; i < count; ++i)
        out[i] = items[i].point;
    return count;
}

double CurveSegment::time(const Point& p, int quality, double* outDistance) const
{
    RenderedItems items;
    const int count = render(items, quality);
    bool found = false;
    double best = 0, bestStep = 0;
    Point prev = q0;
    double prevStep = 0;
    for (int k = 0; k < count; ++k) {
        const Point& pk = items[k].point;
        const double tk = items[k].step;
        const Point w = p - pk, s = prev - pk;
        const double ws = dot(w, s), ss = squaredLength(s);
        double d2 = 0, step = 0;
        bool candidate = true;
        if (ws <= 0) {
            d2 = squaredLength(w);
            step = tk;
        } else if (ws < ss) {
            const double c = cross(w, s);
            d2 = c * c / ss;
            step = tk - (tk - prevStep) * ws / ss;
        } else {
            candidate = false;
        }
        if (candidate && (!found || d2 < best)) {
            found = true;
            best = d2;
            bestStep = step;
        }
        prev = pk;
        prevStep = tk;
    }
    if (!found)
        return -1;
    if (outDistance)
        *outDistance = std::sqrt(best);
    return bestStep / items[count - 1].step;
}

}  // namespace sx
