#include "engine/curves/ToCurve.h"

#include <cmath>

#include "engine/curves/Approx.h"
#include "engine/curves/CurveMath.h"

namespace sx {

namespace {

using curvemath::dot;
using curvemath::squaredLength;

Point mid(const Point& a, const Point& b)
{
    return (a + b) * 0.5;
}

// Refinement rounds of the fallback fit.
constexpr int kApproxIterations = 7;
// The fallback fit works on coordinates this many times larger.
constexpr double kApproxScale = 6.0;

} // namespace

void ToCurve::reset()
{
    masterStart_.clear();
    masterPending_.clear();
    pending_.clear();
    tolerance = 3.0;
}

void ToCurve::begin(const Point& p)
{
    pending_.assign(1, p);
    start_ = p;
}

void ToCurve::restart(const Point& p)
{
    pending_.assign(1, p);
}

void ToCurve::end()
{
    if (pending_.size() > 1)
        addPoint(start_, true, true);
}

void ToCurve::addPoint(const Point& p, bool onCurve, bool emitLines)
{
    if (pending_.empty()) {
        // Nothing to join to yet: an on-curve point starts the run, an
        // off-curve point has no start and is dropped.
        if (onCurve)
            pending_.assign(1, p);
        return;
    }
    if (!onCurve) {
        pending_.push_back(p);
        return;
    }
    if (pending_.size() == 1) {
        if (p != pending_[0] && emitLines)
            emitLine(p);
    } else {
        std::vector<Point> run;
        run.swap(pending_);
        run.push_back(p);
        convertRun(run);
    }
    pending_.assign(1, p);
}

void ToCurve::convertRun(const std::vector<Point>& run)
{
    CurveSegment c;
    if (fitRun(run, c)) {
        emitCurve(c);
        return;
    }
    // Split at the implied on-curve point in the middle and convert both halves.
    const size_t j = splitIndex(run);
    const size_t n = run.size() - 1; // points before P3
    pending_.assign(1, run[0]);
    for (size_t i = 1; i < j; ++i)
        addPoint(run[i], false, true);
    addPoint(mid(run[j - 1], run[j]), true, true);
    for (size_t i = j; i < n; ++i)
        addPoint(run[i], false, true);
    addPoint(run[n], true, true);
}

size_t ToCurve::splitIndex(const std::vector<Point>& run)
{
    return run.size() / 2; // (points before P3 + 1) / 2
}

bool ToCurve::fitRun(const std::vector<Point>& run, CurveSegment& out) const
{
    const size_t k = run.size() - 2; // off-curve points
    if (k == 1) {
        const Point& P0 = run[0];
        const Point& C = run[1];
        const Point& P3 = run[2];
        out = CurveSegment(P0, (P0 + C * 2.0) * (1.0 / 3.0), (P3 + C * 2.0) * (1.0 / 3.0), P3);
        return true;
    }
    if (k == 2 ? twoPointFit(run, out) : leastSquaresFit(run, out))
        return true;
    return approximate(run, out);
}

bool ToCurve::fitsPiece(const CurveSegment& cubic, double t0, double t1, const Point& a, const Point& c,
                        const Point& b) const
{
    return cubic.partFitsQuadratic(t0, t1, a, c, b, tolerance);
}

bool ToCurve::fitsRun(const CurveSegment& cubic, double scale, const std::vector<Point>& run) const
{
    const CurveSegment c(cubic.q0 * scale, cubic.q1 * scale, cubic.q2 * scale, cubic.q3 * scale);
    const size_t k = run.size() - 2;
    Point from = c.q0;
    for (size_t i = 1; i <= k; ++i) {
        const Point to = i == k ? c.q3 : mid(run[i], run[i + 1]);
        if (!fitsPiece(c, double(i - 1) / k, double(i) / k, from, run[i], to))
            return false;
        from = to;
    }
    return true;
}

bool ToCurve::twoPointFit(const std::vector<Point>& run, CurveSegment& out) const
{
    const Point& P0 = run[0];
    const Point& P3 = run[3];
    const CurveSegment candidate(P0, P0 + (run[1] - P0) * (4.0 / 3.0), P3 + (run[2] - P3) * (4.0 / 3.0), P3);
    if (!fitsRun(candidate, 1.0, run))
        return false;
    out = candidate;
    return true;
}

bool ToCurve::leastSquaresFit(const std::vector<Point>& run, CurveSegment& out) const
{
    const int k = static_cast<int>(run.size()) - 2;
    const Point& P0 = run[0];
    const Point& P3 = run[k + 1];
    Point S, S2;
    for (int i = 1; i <= k; ++i) {
        const double w = double(k - i) * i * i + double(k - i + 1) * (i - 1) * (i - 1);
        S += run[i] * w;
        S2 += run[k + 1 - i] * w;
    }
    const double K = double(k) * k;
    const double beta = 4 * K * K + 4 * K - 10;
    const double gamma = 3 * K * K + 3 * K + 10;
    const double delta = 10 * K * K - 25 * K + 10;
    const double lambda = 210 * K / (K - 1);
    const Point R = S * lambda - (P0 * beta + P3 * delta);
    const Point R2 = S2 * lambda - (P0 * delta + P3 * beta);

    const Point u0 = run[1] - P0;
    const Point u3 = run[k] - P3;
    const double T = 3 * beta * squaredLength(u0);
    const double U = 3 * beta * squaredLength(u3);
    const double V = 3 * gamma * dot(u0, u3);
    const double W = T * U - V * V;
    if (std::fabs(W) >= 0.01) {
        const double D = dot(u0, R2) - 3 * beta * dot(u0, P0) - 3 * gamma * dot(u0, P3);
        const double E = dot(u3, R) - 3 * gamma * dot(u3, P0) - 3 * beta * dot(u3, P3);
        const CurveSegment c(P0, P0 + u0 * ((D * U - V * E) / W), P3 + u3 * ((T * E - V * D) / W), P3);
        if (fitsRun(c, 1.0, run)) {
            out = c;
            return true;
        }
    }
    const double den = 9 * beta * beta - 9 * gamma * gamma;
    if (den == 0.0)
        return false;
    const CurveSegment c(P0, (R2 * (3 * beta) - R * (3 * gamma)) * (1.0 / den),
                         (R * (3 * beta) - R2 * (3 * gamma)) * (1.0 / den), P3);
    if (!fitsRun(c, 1.0, run))
        return false;
    out = c;
    return true;
}

bool ToCurve::approximate(const std::vector<Point>& run, CurveSegment& out) const
{
    const size_t k = run.size() - 2;
    const Point& P0 = run[0];
    const Point& P3 = run[k + 1];
    // Off-curve points with virtual ones beyond both ends.
    auto control = [&](size_t i) {
        if (i == 0)
            return P0 * 2.0 - run[1];
        if (i == k + 1)
            return P3 * 2.0 - run[k];
        return run[i];
    };
    ApproxAccurate fitter;
    fitter.start(P0 * kApproxScale);
    Point from = P0;
    for (size_t i = 1; i <= k; ++i) {
        const Point to = i == k ? P3 : mid(run[i], run[i + 1]);
        fitter.addCurve(CurveSegment(from * kApproxScale, control(i - 1) + control(i) * 5.0,
                                     control(i + 1) + control(i) * 5.0, to * kApproxScale));
        from = to;
    }
    const CurveSegment F = fitter.curve(run[1] - P0, run[k] - P3, kApproxIterations);
    if (!fitsRun(F, 1.0 / kApproxScale, run))
        return false;
    out = CurveSegment(P0, P0 + (F.q1 - F.q0) * (1.0 / kApproxScale), P3 + (F.q2 - F.q3) * (1.0 / kApproxScale), P3);
    return true;
}

// ---- several masters ------------------------------------------------------

void ToCurve::beginMasters(const std::vector<Point>& points)
{
    masterStart_ = points;
    masterPending_.assign(1, points);
}

void ToCurve::endMasters()
{
    if (masterPending_.size() > 1)
        addPoints(masterStart_, true, true);
}

void ToCurve::addPoints(const std::vector<Point>& points, bool onCurve, bool emitLines_)
{
    if (masterPending_.empty()) {
        beginMasters(points);
        return;
    }
    if (points.size() != masterPending_.front().size())
        return; // a step must hold one point per master
    if (!onCurve) {
        masterPending_.push_back(points);
        return;
    }
    if (masterPending_.size() == 1) {
        if (emitLines_)
            emitLines(points);
    } else {
        std::vector<std::vector<Point>> runs(points.size());
        for (size_t m = 0; m < points.size(); ++m) {
            for (const std::vector<Point>& step : masterPending_)
                runs[m].push_back(step[m]);
            runs[m].push_back(points[m]);
        }
        convertRuns(runs);
    }
    masterPending_.assign(1, points);
}

void ToCurve::convertRuns(const std::vector<std::vector<Point>>& runs)
{
    std::vector<CurveSegment> cubics(runs.size());
    bool all = true;
    for (size_t m = 0; m < runs.size() && all; ++m)
        all = fitRun(runs[m], cubics[m]);
    if (all) {
        emitCurves(cubics.data(), static_cast<int>(cubics.size()));
        return;
    }
    const std::vector<Point>& first = runs.front();
    const size_t j = splitIndex(first);
    const size_t n = first.size() - 1;
    const auto step = [&](auto pick) {
        std::vector<Point> points;
        for (const std::vector<Point>& run : runs)
            points.push_back(pick(run));
        return points;
    };
    masterPending_.assign(1, step([](const std::vector<Point>& r) { return r[0]; }));
    for (size_t i = 1; i < j; ++i)
        addPoints(step([i](const std::vector<Point>& r) { return r[i]; }), false, true);
    addPoints(step([j](const std::vector<Point>& r) { return mid(r[j - 1], r[j]); }), true, true);
    for (size_t i = j; i < n; ++i)
        addPoints(step([i](const std::vector<Point>& r) { return r[i]; }), false, true);
    addPoints(step([n](const std::vector<Point>& r) { return r[n]; }), true, true);
}

// ---- output to a transfer -------------------------------------------------

MakeCurvesTransfer::MakeCurvesTransfer(Transfer* target_, double tolerance_, int mode_)
    : target(target_)
{
    tolerance = tolerance_;
    mode = mode_;
}

void MakeCurvesTransfer::emitLine(const Point& p)
{
    if (target)
        target->lineTo(p, false);
}

void MakeCurvesTransfer::emitCurve(const CurveSegment& c)
{
    if (target)
        target->curveTo(c.q1, c.q2, c.q3, false);
}

// ---- the transfer ---------------------------------------------------------

bool MakeCurvesEngine::beginContour(bool open, int nodeCount)
{
    return fitter.target && fitter.target->beginContour(open, nodeCount);
}

void MakeCurvesEngine::moveTo(const Point& p, bool smooth)
{
    if (fitter.target)
        fitter.target->moveTo(p, smooth);
    fitter.begin(p);
}

void MakeCurvesEngine::lineTo(const Point& p, bool)
{
    fitter.addPoint(p, true, true);
}

void MakeCurvesEngine::quadTo(const Point& p, bool)
{
    fitter.addPoint(p, false, true);
}

void MakeCurvesEngine::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    if (fitter.target)
        fitter.target->curveTo(c1, c2, end, smooth);
    fitter.restart(end);
}

void MakeCurvesEngine::closePath()
{
    fitter.end();
}

bool MakeCurvesEngine::endContour(bool closedByCurve)
{
    return fitter.target && fitter.target->endContour(closedByCurve);
}

bool MakeCurvesEngine::beginShape(const std::string&, int, bool)
{
    return true;
}

bool MakeCurvesEngine::beginLayer(const std::string&, bool, bool, int)
{
    return true;
}

} // namespace sx
