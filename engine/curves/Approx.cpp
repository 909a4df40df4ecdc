#include "engine/curves/Approx.h"

#include <cmath>

#include "engine/curves/CurveMath.h"

namespace sx {

namespace {

using curvemath::cross;
using curvemath::dot;

bool isZero(const Point& v)
{
    return v.x == 0.0 && v.y == 0.0; // a NaN counts as not zero
}

// Quality of the Simpson length of a cubic piece.
constexpr int kPieceLengthQuality = 20;
// Flattening quality of the current fit during refinement.
constexpr int kRefineQuality = 40;

} // namespace

// ---- basic fitter ---------------------------------------------------------

void Approx::resetSums()
{
    s = 0.0;
    for (Point& m : moments)
        m = Point();
}

void Approx::start(const Point& p)
{
    startPoint = lastPoint = p;
    handle0 = handle1 = Point();
    resetSums();
}

void Approx::accumulate(const Point* b, int degree, double s0, double s1)
{
    const double len = s1 - s0;
    if (len == 0.0)
        return;
    // integral over [s0, s1] of s^m B(u) ds = len * sum_j C(m, j) s0^(m-j) len^j * integral of u^j B(u) du
    for (int k = 0; k < 5; ++k) {
        const int m = k + 1;
        Point sum;
        double binom = 1.0;
        for (int j = 0; j <= m; ++j) {
            Point uj; // integral over [0, 1] of u^j B(u) du
            for (int i = 0; i <= degree; ++i)
                uj += b[i] * (1.0 / (i + j + 1));
            sum += uj * (binom * std::pow(s0, m - j) * std::pow(len, j));
            binom = binom * (m - j) / (j + 1);
        }
        moments[k] += sum * (len * (k + 2) * (k + 3));
    }
}

void Approx::addLinePiece(const Point& from, const Point& to, double s0, double s1)
{
    const Point b[2] = {from, to - from};
    accumulate(b, 1, s0, s1);
}

void Approx::addCubicPiece(const CurveSegment& c, double s0, double s1)
{
    const Point b[4] = {
        c.q0,
        (c.q1 - c.q0) * 3.0,
        (c.q0 - c.q1 * 2.0 + c.q2) * 3.0,
        c.q3 - c.q0 + (c.q1 - c.q2) * 3.0,
    };
    accumulate(b, 3, s0, s1);
}

void Approx::addPoint(const Point& p)
{
    const double s0 = s;
    s += (p - lastPoint).length();
    addLinePiece(lastPoint, p, s0, s);
    lastPoint = p;
}

void Approx::addCurve(const CurveSegment& c)
{
    const double s0 = s;
    s += c.length(kPieceLengthQuality);
    addCubicPiece(c, s0, s);
    lastPoint = c.q3;
}

void Approx::solve(const Point& t0, const Point& t1)
{
    handle0 = handle1 = Point();
    if (s == 0.0)
        return;
    const double S = s;
    // In = integral over [0, 1] of u^n c(uS) du, from Mk = (k+2)(k+3) S^(k+2) I(k+1).
    const Point I2 = moments[1] * (1.0 / (12.0 * std::pow(S, 3)));
    const Point I3 = moments[2] * (1.0 / (20.0 * std::pow(S, 4)));
    const Point I4 = moments[3] * (1.0 / (30.0 * std::pow(S, 5)));
    const Point I5 = moments[4] * (1.0 / (42.0 * std::pow(S, 6)));
    const Point& P0 = startPoint;
    const Point& P3 = lastPoint;
    const Point R0 = (I2 - I3 * 3.0 + I4 * 3.0 - I5) * 2520.0 - (P0 * 25.0 + P3 * 17.0);
    const Point R1 = (I3 - I4 * 2.0 + I5) * 2520.0 - (P0 * 17.0 + P3 * 25.0);

    const bool free0 = isZero(t0), free1 = isZero(t1);
    if (free0 && free1) {
        handle0 = (R0 * 5.0 - R1 * 4.0) * (1.0 / 27.0);
        handle1 = (R1 * 5.0 - R0 * 4.0) * (1.0 / 27.0);
    } else if (!free0 && free1) {
        const double a = (15.0 * dot(R0, t0) - 12.0 * dot(R1, t0)) / (81.0 * dot(t0, t0));
        handle0 = t0 * a;
        handle1 = (R1 - handle0 * 12.0) * (1.0 / 15.0);
    } else if (free0) {
        const double b = (15.0 * dot(R1, t1) - 12.0 * dot(R0, t1)) / (81.0 * dot(t1, t1));
        handle1 = t1 * b;
        handle0 = (R0 - handle1 * 12.0) * (1.0 / 15.0);
    } else {
        const double d = dot(t0, t1);
        const double l0 = dot(t0, t0), l1 = dot(t1, t1);
        const double A = 225.0 * l0 * l1 - 144.0 * d * d;
        const double a = (15.0 * l1 * dot(R0, t0) - 12.0 * d * dot(R1, t1)) / A;
        const double b = (15.0 * l0 * dot(R1, t1) - 12.0 * d * dot(R0, t0)) / A;
        handle0 = t0 * a;
        handle1 = t1 * b;
    }
}

CurveSegment Approx::curve(const Point& startTangent, const Point& endTangent)
{
    solve(startTangent, endTangent);
    return CurveSegment(startPoint, startPoint + handle0, lastPoint + handle1, lastPoint);
}

// ---- accurate fitter ------------------------------------------------------

namespace {

struct Polyline {
    Point points[kMaxRenderedItems + 1];
    double steps[kMaxRenderedItems + 1];
    int count = 0;
    double last = 0.0; // step index of the last point
};

// Parameter of the point of the fit nearest to p, from the flattened fit,
// then one Newton step on the exact cubic.
double nearestParameter(const CurveSegment& fit, const Polyline& line, const Point& p, double from)
{
    double best = dot(p - fit.q0, p - fit.q0);
    double bestT = 0.0;
    auto offer = [&](double d2, double t) {
        if (d2 < best || (d2 == best && std::fabs(t - from) < std::fabs(bestT - from))) {
            best = d2;
            bestT = t;
        }
    };
    for (int i = 0; i + 1 < line.count; ++i) {
        const Point& A = line.points[i];
        const Point& B = line.points[i + 1];
        const Point e = B - A, q = p - A;
        const double v = dot(e, q), w = dot(e, e);
        if (v <= 0)
            continue;
        if (v >= w) {
            offer(dot(p - B, p - B), line.steps[i + 1] / line.last);
        } else {
            const double c = cross(e, q);
            offer(c * c / w, (line.steps[i] + (line.steps[i + 1] - line.steps[i]) * v / w) / line.last);
        }
    }
    const Point D = fit.point(bestT) - p;
    const Point d1 = fit.d1(bestT);
    const double denominator = dot(d1, d1) + dot(D, fit.d2(bestT));
    if (denominator == 0.0)
        return bestT;
    const double next = bestT - dot(D, d1) / denominator;
    if (next >= 0.0 && next <= 1.0) {
        const Point Dn = fit.point(next) - p;
        if (dot(Dn, Dn) <= dot(D, D))
            return next;
    }
    return bestT;
}

} // namespace

void ApproxAccurate::start(const Point& p)
{
    Approx::start(p);
    records_.clear();
}

void ApproxAccurate::addPoint(const Point& p)
{
    Approx::addPoint(p);
    Record r;
    r.points[3] = p;
    r.t = s;
    records_.push_back(r);
}

void ApproxAccurate::addCurve(const CurveSegment& c)
{
    Approx::addCurve(c);
    Record r;
    r.kind = 1;
    r.points[0] = c.q0;
    r.points[1] = c.q1;
    r.points[2] = c.q2;
    r.points[3] = c.q3;
    r.t = s;
    records_.push_back(r);
}

CurveSegment ApproxAccurate::curve(const Point& startTangent, const Point& endTangent, int iterations)
{
    CurveSegment fit = Approx::curve(startTangent, endTangent);
    if (!(s > 0.0) || iterations <= 0 || records_.empty())
        return fit;
    const Point q0 = fit.q0, q3 = fit.q3;
    const double S = s;
    for (Record& r : records_)
        r.t /= S;

    for (int round = 0; round < iterations; ++round) {
        RenderedItems items;
        const int n = fit.render(items, kRefineQuality);
        if (n <= 0)
            break;
        Polyline line;
        line.points[0] = fit.q0;
        line.steps[0] = 0.0;
        for (int i = 0; i < n; ++i) {
            line.points[i + 1] = items[i].point;
            line.steps[i + 1] = items[i].step;
        }
        line.count = n + 1;
        line.last = items[n - 1].step;
        if (!(line.last > 0.0))
            break;

        resetSums();
        lastPoint = startPoint;
        for (Record& r : records_) {
            const double t = nearestParameter(fit, line, r.points[3], r.t);
            r.t = t;
            if (r.kind == 1)
                addCubicPiece(CurveSegment(r.points[0], r.points[1], r.points[2], r.points[3]), s, t);
            else
                addLinePiece(lastPoint, r.points[3], s, t);
            s = t;
            lastPoint = r.points[3];
        }
        const CurveSegment next = Approx::curve(startTangent, endTangent);
        const bool same = next.q1 == fit.q1 && next.q2 == fit.q2;
        fit.q1 = next.q1;
        fit.q2 = next.q2;
        if (same)
            break;
    }
    fit.q0 = q0;
    fit.q3 = q3;
    return fit;
}

} // namespace sx
