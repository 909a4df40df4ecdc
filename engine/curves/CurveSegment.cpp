#include "engine/curves/CurveSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/CurveMath.h"
#include "engine/curves/Numerics.h"

namespace sx {

using curvemath::cross;
using curvemath::dot;
using curvemath::squaredDistance;

namespace {

// Power-basis vectors: B(t) = q0 + 3t*a1 + 3t^2*a2 + t^3*a3.
struct PowerBasis {
    Point a1, a2, a3;
    explicit PowerBasis(const CurveSegment& c)
        : a1(c.q1 - c.q0),
          a2((c.q2 - c.q1) - (c.q1 - c.q0)),
          a3((c.q3 - c.q2) - (c.q2 - c.q1) * 2 + (c.q1 - c.q0)) {}
};

Point lerp(const Point& a, const Point& b, double t) { return a + (b - a) * t; }

// The blossom b(u, v, w): de Casteljau with a different parameter per level.
Point blossom(const CurveSegment& c, double u, double v, double w)
{
    const Point a = lerp(c.q0, c.q1, u), b = lerp(c.q1, c.q2, u), d = lerp(c.q2, c.q3, u);
    const Point e = lerp(a, b, v), f = lerp(b, d, v);
    return lerp(e, f, w);
}

}  // namespace

CurveSegment CurveSegment::line(const Point& a, const Point& b)
{
    const Point third = (b - a) * (1.0 / 3);
    return CurveSegment(a, a + third, b - third, b);
}

CurveSegment CurveSegment::quadratic(const Point& a, const Point& c, const Point& b)
{
    return CurveSegment(a, (a + c * 2) * (1.0 / 3), (b + c * 2) * (1.0 / 3), b);
}

Point CurveSegment::point(double t) const
{
    const double s = 1 - t;
    return q0 * (s * s * s) + q1 * (3 * t * s * s) + q2 * (3 * t * t * s) + q3 * (t * t * t);
}

Point CurveSegment::d1(double t) const
{
    return q0 * (6 * t - 3 - 3 * t * t) + q1 * (3 - 12 * t + 9 * t * t) + q2 * (6 * t - 9 * t * t)
           + q3 * (3 * t * t);
}

Point CurveSegment::d2(double t) const
{
    return q0 * (6 - 6 * t) + q1 * (18 * t - 12) + q2 * (6 - 18 * t) + q3 * (6 * t);
}

double CurveSegment::curvature(double t) const
{
    const Point a = d1(t), b = d2(t);
    const double l = std::sqrt(a.x * a.x + a.y * a.y);
    const double l3 = l * l * l;
    return l3 == 0 ? 0.0 : cross(a, b) / l3;
}

Point CurveSegment::direction(double t) const
{
    if (t < 0.001 && squaredDistance(q1, q0) < 0.1)
        return (q2 - q0).normalized();
    if (1 - t < 0.001 && squaredDistance(q3, q2) < 0.1)
        return (q3 - q1).normalized();
    const double s = 1 - t;
    const Point d = q0 * (-s * s) + q1 * ((1 - 3 * t) * s) + q2 * ((2 - 3 * t) * t) + q3 * (t * t);
    return d.normalized();
}

double CurveSegment::length(int quality) const
{
    int n = std::clamp(quality, kMinCurveLengthQuality, kMaxCurveLengthQuality);
    n += n & 1;
    const double h = 1.0 / n;
    const PowerBasis pb(*this);
    // D(t) = a1 + 2t*a2 + t^2*a3 (B'/3), stepped by forward differences.
    Point d = pb.a1;
    Point first = pb.a2 * (2 * h) + pb.a3 * (h * h);
    const Point second = pb.a3 * (2 * h * h);
    double sum = d.length();
    double last = 0;
    for (int k = 1; k <= n; ++k) {
        d += first;
        first += second;
        last = d.length();
        sum += (k & 1 ? 4 : 2) * last;
    }
    sum -= last;  // the end point has weight 1
    return sum * h;
}

double CurveSegment::quickLength() const
{
    return ((q1 - q0).length() + (q2 - q1).length() + (q3 - q2).length() + (q3 - q0).length()) * 0.5;
}

bool CurveSegment::isFlat(double tolerance) const
{
    const PowerBasis pb(*this);
    return std::fabs(cross(pb.a2, pb.a3)) < tolerance && std::fabs(cross(pb.a3, pb.a1)) < tolerance
           && std::fabs(cross(pb.a1, pb.a2)) < tolerance;
}

double CurveSegment::maximumDeviation() const
{
    const Point chord = q3 - q0;
    const double h = chord.length();
    // A closed loop has no chord to measure against: bound the distance from
    // the start point instead (3t(1-t) never exceeds 0.75).
    if (h == 0)
        return 0.75 * std::max((q1 - q0).length(), (q2 - q0).length());
    const double c1 = cross(q1 - q0, chord);
    const double c2 = cross(q2 - q0, chord);
    double r, m;
    if (std::fabs(c2) <= std::fabs(c1)) {
        if (c1 == 0)
            return 0;  // both controls on the chord: a straight line
        r = c2 / c1;
        m = std::fabs(c1);
    } else {
        r = c1 / c2;
        m = std::fabs(c2);
    }
    return ((r + 3.180556) * 0.072 * r + 0.449) * m / h;
}

int CurveSegment::getExtrema(bool horizontal, double out[2]) const
{
    const PowerBasis pb(*this);
    const auto coord = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };
    const int count = solveQuadraticIn01(coord(pb.a3), 2 * coord(pb.a2), coord(pb.a1), out);
    if (count == 2 && out[1] < out[0])
        std::swap(out[0], out[1]);
    return count;
}

bool CurveSegment::hasExtrema(bool inX, bool inY) const
{
    const auto inside = [this](bool horizontal) {
        double roots[2];
        const int count = getExtrema(horizontal, roots);
        for (int i = 0; i < count; ++i)
            if (roots[i] > 0.01 && roots[i] < 0.99)
                return true;
        return false;
    };
    return (inX && inside(true)) || (inY && inside(false));
}

void CurveSegment::splitAtExtrema(SplitCallback callback, bool inX, bool inY, bool merge,
                                  void* context) const
{
    double roots[5];
    int count = 0;
    if (inX)
        count += getExtrema(true, roots + count);
    if (inY)
        count += getExtrema(false, roots + count);
    if (count == 0) {
        callback(0, 1, *this, context);
        return;
    }
    // At most four roots: an insertion sort (std::sort's unrolled
    // small-range path trips array-bound warnings here).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && roots[j] < roots[j - 1]; --j)
            std::swap(roots[j], roots[j - 1]);

    // Splits right at an end would only make slivers.
    int first = 0;
    while (count > first && squaredDistance(point(roots[count - 1]), q3) < 0.1)
        --count;
    while (first < count && squaredDistance(point(roots[first]), q0) < 0.1)
        ++first;

    // The remaining roots, then the end of the curve.
    int n = 0;
    for (int i = first; i < count; ++i)
        roots[n++] = roots[i];
    roots[n++] = 1;

    constexpr double kMergeDistance2 = 800;
    Point prev = q0;
    double lastT = 0;
    for (int i = 0; i < n; ++i) {
        double t = roots[i];
        Point p = point(t);
        if (p == prev)
            continue;
        if (merge && t < 1) {
            if (squaredDistance(p, prev) < kMergeDistance2)
                continue;
            while (i + 1 < n) {
                const Point next = point(roots[i + 1]);
                if (squaredDistance(next, p) >= kMergeDistance2)
                    break;
                ++i;
                t = roots[i];
                p = next;
            }
        }
        callback(lastT, t, *this, context);
        prev = p;
        lastT = t;
    }
}

namespace {

// The inflection equation A*t^2 + B*t + C = 0 with its discriminant, and the
// root the curve is split at, as both inflection operations read it.
struct InflectionAnalysis {
    enum Kind { None, NoRoot, Two, One };
    Kind kind = None;
    double roots[2] = {0, 0};
};

InflectionAnalysis analyseInflections(const CurveSegment& c, bool strictSingle)
{
    const PowerBasis pb(c);
    const double A = cross(pb.a2, pb.a3);
    const double B = cross(pb.a1, pb.a3);
    const double C = cross(pb.a1, pb.a2);
    const double e = B * B - 4 * A * C;
    InflectionAnalysis r;
    if (e > -0.5) {
        const int count = solveQuadraticIn01(A, B, C, r.roots);
        if (count == 0) {
            r.kind = InflectionAnalysis::NoRoot;
        } else if (e > 0.5) {
            if (count == 2) {
                if (r.roots[1] < r.roots[0])
                    std::swap(r.roots[0], r.roots[1]);
                r.kind = InflectionAnalysis::Two;
            } else {
                // A lone root counts for the query only close to an end.
                const double off = std::fabs(r.roots[0] - 0.5);
                r.kind = !strictSingle || (off > 0.4 && off < 0.47) ? InflectionAnalysis::One
                                                                     : InflectionAnalysis::None;
            }
        } else if (std::fabs(A) > 0.5 && c.q0 != c.q1 && c.q2 != c.q3) {
            r.kind = InflectionAnalysis::One;
        }
    } else {
        const int count = solveQuadraticIn01(A * A, -A * B, B * B - 3 * A * C, r.roots);
        if (count == 2)
            r.kind = InflectionAnalysis::One;
    }
    return r;
}

}  // namespace

int CurveSegment::getInflection(double out[2]) const
{
    const InflectionAnalysis a = analyseInflections(*this, true);
    out[0] = a.roots[0];
    out[1] = a.roots[1];
    switch (a.kind) {
    case InflectionAnalysis::Two: return 2;
    case InflectionAnalysis::One: return 1;
    default: return 0;
    }
}

bool CurveSegment::hasInflection() const
{
    double t[2];
    const int count = getInflection(t);
    for (int i = 0; i < count; ++i)
        if (t[i] > 0 && t[i] < 1)
            return true;
    return false;
}

void CurveSegment::splitAtInflections(SplitCallback callback, void* context) const
{
    const InflectionAnalysis a = analyseInflections(*this, false);
    if (a.kind == InflectionAnalysis::Two) {
        double g = 0;
        if (a.roots[0] > 0.05) {
            callback(0, a.roots[0], *this, context);
            g = a.roots[0];
        }
        const double t1 = a.roots[1] > 0.95 ? 1.0 : a.roots[1];
        if (t1 - g > 0.05) {
            callback(g, t1, *this, context);
            g = t1;
        }
        if (g < 1)
            callback(g, 1, *this, context);
        return;
    }
    if (a.kind == InflectionAnalysis::One) {
        const double t = a.roots[0];
        if (t > 0.05 && t < 0.95) {
            callback(0, t, *this, context);
            callback(t, 1, *this, context);
            return;
        }
    }
    callback(0, 1, *this, context);
}

CurveSegment CurveSegment::segment(double t0, double t1) const
{
    return CurveSegment(point(t0), blossom(*this, t0, t0, t1), blossom(*this, t0, t1, t1), point(t1));
}

bool CurveSegment::partFitsQuadratic(double t0, double t1, const Point& a, const Point& c, const Point& b,
                                     double tolerance) const
{
    const CurveSegment s = segment(t0, t1);
    const Point d0 = s.q0 - a;
    const Point d1 = s.q1 - (a + c * 2.0) * (1.0 / 3.0);
    const Point d2 = s.q2 - (b + c * 2.0) * (1.0 / 3.0);
    const Point d3 = s.q3 - b;
    const auto sq = [](const Point& p) { return p.x * p.x + p.y * p.y; };
    return sq(d0) <= tolerance && sq(d3) <= tolerance && sq(d1 * 0.75 + d0 * 0.25) <= tolerance
           && sq(d2 * 0.75 + d3 * 0.25) <= tolerance;
}

bool CurveSegment::check(double flatness, double length, double w0, double w1) const
{
    if (flatness != 0 && flatness < maximumDeviation())
        return false;
    if (!(length > 0))
        return true;
    if (length < quickLength())
        return false;
    if (w0 == 0 && w1 == 0)
        return true;
    const Point ts = direction(0), te = direction(1);
    const Point ns(ts.y, -ts.x), ne(te.y, -te.x);
    // The offset start against the offset first handle, for each offset.
    for (double w : {w0, w1}) {
        if (w != 0 && ((q0 + ns * w) - (q1 + ne * w)).length() > length)
            return false;
    }
    return true;
}

bool CurveSegment::isConvex(double* outArea) const
{
    const Point e0 = q1 - q0, e1 = q2 - q1, e2 = q3 - q2, e3 = q0 - q3;
    const double turns[4] = {cross(e3, e0), cross(e0, e1), cross(e1, e2), cross(e2, e3)};
    int positive = 0;
    for (double t : turns)
        positive += t > 0;
    if (outArea)
        *outArea = turns[0] + turns[1] + turns[2] + turns[3];
    return positive == 4 || positive == 0;
}

double CurveSegment::areaTerm() const
{
    const double x0 = q0.x, x1 = q1.x, x2 = q2.x, x3 = q3.x;
    const double y0 = q0.y, y1 = q1.y, y2 = q2.y, y3 = q3.y;
    return ((y0 * 4 + y1 * 6 + y2 * 6 + y3 * 4) * (x2 - x1) + (y0 * 10 + y1 * 6 + y2 * 3 + y3) * (x1 - x0)
            + (y0 + y1 * 3 + y2 * 6 + y3 * 10) * (x3 - x2))
           / 20;
}

}  // namespace sx
