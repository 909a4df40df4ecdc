// Nearest points, hit tests and axis probes on one segment.

#include "model/geometry/CurveEx.h"
#include "model/geometry/CurveView.h"
#include "model/geometry/ProximityGeometry.h"

#include <QLineF>

namespace {

constexpr int kMaxNarrowingSteps = 201;
constexpr double kFar = 1e10;
// The hit test's own search accuracy.
constexpr double kHitAccuracy = 0.001;
// Reported instead of 1 at the far end, so that the parameter still names
// the segment's start node when added to its index.
constexpr double kFarEndT = 0.9999999999;
// Half length of the horizontal and vertical probes.
constexpr double kProbeReach = 10;

double distanceBetween(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}

} // namespace

bool CurveView::nearestOnPiece(const QPointF& target, QPointF& a, QPointF& b, double t0, double t1, double& t,
                               double& distance, double tolerance) const
{
    const double limit = tolerance * tolerance;
    double r = kFar;
    QPointF p = a;
    for (int step = 0; step < kMaxNarrowingSteps && r > limit; ++step) {
        const double s = projectionParam(a, b, target);
        if (s < -1 || s > 2)
            break;
        const QPointF onChord = a + (b - a) * s;
        if (s < 0.5) {
            t = t0 + 0.75 * (t1 - t0);
            p = pointAt(t);
            b = p;
            t1 = t;
        } else {
            t = t0 + 0.25 * (t1 - t0);
            p = pointAt(t);
            a = p;
            t0 = t;
        }
        const QPointF d = onChord - p;
        r = QPointF::dotProduct(d, d);
    }
    distance = distanceBetween(target, p);
    return r <= limit;
}

bool CurveView::nearest(const QPointF& target, double& t, double& distance, double tolerance)
{
    const int count = splitMonotone();
    distance = kFar;
    double best = kFar;
    for (int i = count - 2; i >= 0; --i) {
        QPointF a = m_monoPoints[i];
        QPointF b = m_monoPoints[i + 1];
        double pieceT = 0, pieceDistance = 0;
        if (nearestOnPiece(target, a, b, m_monoParams[i], m_monoParams[i + 1], pieceT, pieceDistance, tolerance)
            && pieceDistance < distance) {
            best = pieceT;
            distance = pieceDistance;
        }
    }
    if (best < 0 || best > 1)
        return false;
    t = best;
    return true;
}

bool CurveView::hitTest(const QPointF& point, double& t, double& distance, double tolerance)
{
    if (m_count == 0)
        return false;
    const QRectF box = controlBounds().adjusted(-tolerance, -tolerance, tolerance, tolerance);
    if (point.x() < box.left() || point.x() > box.right() || point.y() < box.top() || point.y() > box.bottom())
        return false;
    const double d0 = distanceBetween(m_ctrl[0], point);
    const double d1 = distanceBetween(m_ctrl[m_count - 1], point);
    double nearT = 0, d = 0;
    if (nearest(point, nearT, d, kHitAccuracy) && d0 > d && d1 > d) {
        t = nearT;
        distance = d;
    } else if (d1 > d0) {
        t = 0;
        distance = d0;
    } else {
        t = kFarEndT;
        distance = d1;
    }
    return tolerance > distance;
}

bool CurveView::nearestOnProbe(const QPointF& point, const QPointF& from, const QPointF& to, double& t,
                               double& distance) const
{
    distance = kFar;
    if (m_count == 0)
        return false;
    const CurveEx probe(from, to);
    // The attached segment serves as it is; a view of its own points makes
    // one.
    CurveEx own;
    const CurveEx* segment = m_source;
    if (!segment) {
        own.setCountPoints(m_count);
        for (int i = 0; i < m_count; ++i)
            own.points[i] = m_ctrl[i];
        own.updateBRect();
        segment = &own;
    }
    QList<QPointF> points;
    QList<double> params;
    if (!segment->intersections(probe, &points, &params, nullptr))
        return false;
    bool found = false;
    double best = kFar;
    for (int i = 0; i < points.size() && i < params.size(); ++i) {
        // Crossings are reported as node-index positions of the segment.
        const double param = params.at(i) - segment->leftIdx;
        if (param < 0 || param > 1)
            continue;
        const double d = distanceBetween(points.at(i), point);
        if (!found || d < distance) {
            found = true;
            best = param;
            distance = d;
        }
    }
    if (found)
        t = best;
    return found;
}

bool CurveView::nearestOnHorizontal(const QPointF& point, double& t, double& distance) const
{
    return nearestOnProbe(point, point - QPointF(kProbeReach, 0), point + QPointF(kProbeReach, 0), t, distance);
}

bool CurveView::nearestOnVertical(const QPointF& point, double& t, double& distance) const
{
    return nearestOnProbe(point, point - QPointF(0, kProbeReach), point + QPointF(0, kProbeReach), t, distance);
}
