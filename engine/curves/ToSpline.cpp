#include "engine/curves/ToSpline.h"

#include <cmath>
#include <utility>

#include "engine/curves/Builder.h"
#include "engine/curves/CurveMath.h"

namespace sx {

using curvemath::cross;

namespace {

// Halving a cubic whose handle is short always makes progress, but rounding
// to units could in principle keep a piece from shrinking: past this depth
// the rest of the curve becomes its end point.
constexpr int kMaxSplitDepth = 48;
constexpr int kMaxRunPoints = 10;
constexpr double kHandleFactor = 0.7546;
constexpr double kShortHandleFactor = 0.88;

bool shortStep(const Point& a, const Point& b)
{
    return std::fabs(a.x - b.x) <= 0.1 && std::fabs(a.y - b.y) <= 0.1;
}

bool withinUnit(const Point& a, const Point& b)
{
    return std::fabs(a.x - b.x) <= 1 && std::fabs(a.y - b.y) <= 1;
}

bool tiny(const CurveSegment& c)
{
    return shortStep(c.q0, c.q1) && shortStep(c.q1, c.q2) && shortStep(c.q2, c.q3);
}

bool flat(const CurveSegment& c)
{
    return c.isFlat(0.1);
}

bool fewRoots(const CurveSegment& c)
{
    const Point a1 = c.q1 - c.q0;
    const Point a2 = (c.q2 - c.q1) - a1;
    const Point a3 = (c.q3 - c.q2) - (c.q2 - c.q1) * 2 + a1;
    const double A = cross(a2, a3), B = cross(a1, a3), C = cross(a1, a2);
    return std::fabs(B * B - 4 * A * C) < 0.1;
}

double roundUnit(double v)
{
    return std::round(v) + 0.0; // halves away from zero
}

} // namespace

Point ToSpline::rounded(const Point& p) const
{
    return roundToUnits ? Point(roundUnit(p.x), roundUnit(p.y)) : p;
}

void ToSpline::put(const Point& p, bool onCurve)
{
    emitPoint(rounded(p), onCurve);
}

void ToSpline::putAll(std::vector<Point> points, bool onCurve)
{
    for (Point& p : points)
        p = rounded(p);
    emitPoints(points, onCurve);
}

void ToSpline::begin(const Point& p)
{
    lastPoint = p;
    put(p, true);
}

void ToSpline::lineTo(const Point& p)
{
    if (p == lastPoint)
        return;
    lastPoint = p;
    put(p, true);
}

bool ToSpline::fits(const CurveSegment& cubic, double t0, double t1, const Point& a, const Point& c,
                    const Point& b) const
{
    return cubic.partFitsQuadratic(t0, t1, a, c, b, tolerance);
}

// The intersection of the two end tangents.
bool ToSpline::tangentPoint(const CurveSegment& c, Point& out) const
{
    if (mode != 0 && mode != 1)
        return false;
    const Point d0 = c.q1 - c.q0, d3 = c.q3 - c.q2;
    const double g = cross(d0, d3);
    if (std::fabs(g) <= 0.01)
        return false;
    out = rounded(c.q2 + d3 * (cross(c.q2 - c.q1, d0) / g));
    return mode == 1 || fits(c, 0, 1, c.q0, out, c.q3);
}

bool ToSpline::twoPoints(const CurveSegment& c, Point& o1, Point& o2) const
{
    if (mode != 0 && mode != 2)
        return false;
    o1 = c.q0 + rounded((c.q1 - c.q0) * kHandleFactor);
    o2 = c.q3 + rounded((c.q2 - c.q3) * kHandleFactor);
    const Point m = (o1 + o2) * 0.5;
    return mode == 2 || (fits(c, 0, 0.5, c.q0, o1, m) && fits(c, 0.5, 1, m, o2, c.q3));
}

// n off-curve points whose midpoints are the curve points B(k/n).
bool ToSpline::pointRun(const CurveSegment& c, int n, std::vector<Point>& o, bool handleRule) const
{
    const double nd = n;
    o.assign(static_cast<size_t>(n), Point());
    if (handleRule)
        o[0] = c.q0 + (c.q1 - c.q0) * (1.5 / nd);
    else if (c.q0 == c.q1)
        o[0] = c.q0 + (c.q2 - c.q0) * (1.0 / (nd * nd * nd));
    else if (c.q2 == c.q3)
        o[0] = c.q0 + (c.q1 - c.q0) * ((3 * nd * nd - 1) / (2 * nd * nd * nd));
    else
        o[0] = c.q0 + (c.q1 - c.q0) * (1.5 / nd);
    for (int k = 1; k < n; ++k)
        o[k] = c.point(k / nd) * 2 - o[k - 1];
    if (mode != 0 || n >= kMaxRunPoints)
        return true;
    Point from = c.q0;
    for (int k = 0; k < n; ++k) {
        const Point control = rounded(o[k]);
        const Point to = k + 1 < n ? rounded((rounded(o[k]) + rounded(o[k + 1])) * 0.5) : c.q3;
        if (!fits(c, k / nd, (k + 1) / nd, from, control, to))
            return false;
        from = to;
    }
    return true;
}

void ToSpline::addCurve(const CurveSegment& cubic)
{
    addCurve(cubic, 0);
}

void ToSpline::addCurve(const CurveSegment& cubic, int depth)
{
    const CurveSegment c(rounded(cubic.q0), rounded(cubic.q1), rounded(cubic.q2), rounded(cubic.q3));
    if ((c.q0 == c.q1 && c.q2 == c.q3) || depth > kMaxSplitDepth) {
        put(c.q3, true);
        return;
    }
    if (flat(c)) {
        lineTo(c.q3);
        return;
    }
    const bool firstShort = shortStep(c.q0, c.q1);
    const bool lastShort = shortStep(c.q2, c.q3);
    if (firstShort) {
        if (withinUnit(c.q2, c.q0) && withinUnit(c.q3, c.q2)) {
            put(c.q2, false);
            put(c.q3, true);
            return;
        }
        const CurveSegment h = c.segment(0, 0.5);
        if (!tiny(h)) {
            if (!flat(h))
                put(h.q3 + (h.q2 - h.q3) * kShortHandleFactor, false);
            put(h.q3, true);
        }
        addCurve(c.segment(0.5, 1), depth + 1);
        return;
    }
    if (lastShort) {
        if (withinUnit(c.q1, c.q0) && withinUnit(c.q2, c.q1)) {
            put(c.q2, false);
            put(c.q3, true);
            return;
        }
        addCurve(c.segment(0, 0.5), depth + 1);
        const CurveSegment h = c.segment(0.5, 1);
        if (tiny(h))
            return;
        if (!flat(h))
            put(h.q0 + (h.q1 - h.q0) * kShortHandleFactor, false);
        put(c.q3, true);
        return;
    }
    Point x, o1, o2;
    if (tangentPoint(c, x)) {
        put(x, false);
    } else if (twoPoints(c, o1, o2)) {
        put(o1, false);
        put(o2, false);
    } else {
        const bool everyCount = fewRoots(c);
        const int first = (mode == 3 ? 3 : 2), step = everyCount ? 1 : 2;
        std::vector<Point> o;
        int n = first;
        while (n < kMaxRunPoints && !pointRun(c, n, o))
            n += step;
        if (n >= kMaxRunPoints) {
            n = kMaxRunPoints;
            pointRun(c, n, o);
        }
        if (n % 2 == 1) {
            const double reach = (o[n - 1] - c.q3).length();
            o[n - 1] = c.q3 - c.direction(1) * reach;
        }
        int pending = 1;
        put(o[0], false);
        for (int k = 1; k < n; ++k) {
            if (!longSplines && pending == 2) {
                put(c.point(static_cast<double>(k) / n), true);
                pending = 0;
            }
            put(o[k], false);
            ++pending;
        }
    }
    lastPoint = c.q3;
    put(c.q3, true);
}

void ToSpline::addCurves(const std::vector<CurveSegment>& cubics)
{
    addCurves(cubics, 0);
}

void ToSpline::addCurves(const std::vector<CurveSegment>& cubics, int depth)
{
    if (cubics.empty())
        return;
    std::vector<Point> ends;
    bool allPoint = true, allFlat = true, allFirstDegenerate = true, allLastDegenerate = true;
    for (const CurveSegment& c : cubics) {
        ends.push_back(c.q3);
        allPoint = allPoint && c.q0 == c.q1 && c.q2 == c.q3;
        allFlat = allFlat && flat(c);
        allFirstDegenerate = allFirstDegenerate && c.q0 == c.q1;
        allLastDegenerate = allLastDegenerate && c.q2 == c.q3;
    }
    if (allPoint || allFlat || depth > kMaxSplitDepth) {
        putAll(ends, true);
        return;
    }
    std::vector<CurveSegment> firsts, seconds;
    if (allFirstDegenerate || allLastDegenerate) {
        for (const CurveSegment& c : cubics) {
            firsts.push_back(c.segment(0, 0.5));
            seconds.push_back(c.segment(0.5, 1));
        }
    }
    if (allFirstDegenerate) {
        bool anyNotTiny = false, anyNotFlat = false;
        std::vector<Point> controls, middles;
        for (const CurveSegment& h : firsts) {
            anyNotTiny = anyNotTiny || !tiny(h);
            anyNotFlat = anyNotFlat || !flat(h);
            controls.push_back(h.q3 + (h.q2 - h.q3) * kShortHandleFactor);
            middles.push_back(h.q3);
        }
        if (anyNotTiny && anyNotFlat)
            putAll(controls, false);
        putAll(middles, true);
        addCurves(seconds, depth + 1);
        return;
    }
    if (allLastDegenerate) {
        addCurves(firsts, depth + 1);
        bool allTiny = true, anyNotFlat = false;
        std::vector<Point> controls;
        for (const CurveSegment& h : seconds) {
            allTiny = allTiny && tiny(h);
            anyNotFlat = anyNotFlat || !flat(h);
            controls.push_back(h.q0 + (h.q1 - h.q0) * kShortHandleFactor);
        }
        if (allTiny)
            return;
        if (anyNotFlat)
            putAll(controls, false);
        putAll(ends, true);
        return;
    }
    const size_t masters = cubics.size();
    std::vector<std::vector<Point>> runs(masters);
    bool found = true;
    for (size_t i = 0; i < masters && found; ++i) {
        runs[i].assign(1, Point());
        found = tangentPoint(cubics[i], runs[i][0]);
    }
    if (!found) {
        found = true;
        for (size_t i = 0; i < masters && found; ++i) {
            runs[i].assign(2, Point());
            found = twoPoints(cubics[i], runs[i][0], runs[i][1]);
        }
    }
    if (!found) {
        bool everyCount = false;
        for (const CurveSegment& c : cubics)
            everyCount = everyCount || fewRoots(c);
        for (int n = 2; n <= kMaxRunPoints && !found; n += everyCount ? 1 : 2) {
            found = true;
            for (size_t i = 0; i < masters && found; ++i) {
                const CurveSegment& c = cubics[i];
                const bool degenerate = c.q0 == c.q1 || c.q2 == c.q3;
                // Even runs start at 1.5/n of the first handle in every master.
                found = (n % 2 == 0 || degenerate) && pointRun(c, n, runs[i], n % 2 == 0);
            }
        }
    }
    for (size_t k = 0; found && k < runs[0].size(); ++k) {
        std::vector<Point> step;
        for (size_t i = 0; i < masters; ++i)
            step.push_back(runs[i][k]);
        putAll(step, false);
    }
    putAll(ends, true);
}

void MakeSplinesTransfer::emitPoint(const Point& p, bool onCurve)
{
    if (onCurve)
        target_.lineTo(p, false);
    else
        target_.quadTo(p, false);
}

void MakeSplinesTransfer::emitPoints(const std::vector<Point>& points, bool onCurve)
{
    if (!points.empty())
        emitPoint(points.front(), onCurve);
}

} // namespace sx
