#include "model/geometry/CurveEx.h"

#include "engine/curves/CurveSegment.h"
#include "engine/curves/SmoothCurves.h"
#include "model/geometry/CurveView.h"
#include "model/geometry/EnginePoint.h"
#include "model/geometry/LineGeometry.h"
#include "model/geometry/PointGeometry.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

CurveEx::CurveEx(const QPointF& p0, const QPointF& p1, int left, int right)
    : countPoints(2)
    , points{p0, p1}
    , leftIdx(left)
    , rightIdx(right)
{
    updateBRect();
}

CurveEx::CurveEx(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
    : countPoints(4)
    , points{p0, p1, p2, p3}
{
    updateBRect();
}

void CurveEx::setCountPoints(int count)
{
    countPoints = count < 2 ? 0 : std::min(count, 4);
}

int CurveEx::usedCount() const
{
    return countPoints < 2 ? 0 : std::min(countPoints, 4);
}

QPointF CurveEx::p1() const
{
    const int n = usedCount();
    return n == 0 ? points[0] : points[n - 1];
}

QPointF CurveEx::bcv1() const
{
    const int n = usedCount();
    return n == 0 ? QPointF(0, 0) : points[n - 1] - points[n - 2];
}

bool CurveEx::smooth(const CurveEx& prev) const
{
    const int m = prev.usedCount();
    if (m == 0 || usedCount() == 0)
        return false;
    return samePoint(prev.points[m - 1], points[0])
        && linesCoincide(prev.points[m - 2], prev.points[m - 1], points[0], points[1]);
}

bool CurveEx::extremum(const CurveEx& prev) const
{
    const int m = prev.usedCount();
    const int n = usedCount();
    if (m <= 2 || n <= 2)
        return false;
    const QPointF prevStart = prev.points[0], prevEnd = prev.points[m - 1], prevHandle = prev.points[m - 2];
    const QPointF start = points[0], end = points[n - 1];
    if (!samePoint(prevEnd, start))
        return false;
    if (prevEnd.x() - prevHandle.x() == 0 && points[1].x() - start.x() == 0)
        return (end.x() > start.x() && prevEnd.x() > prevStart.x())
            || (end.x() <= start.x() && prevStart.x() >= prevEnd.x());
    if (prevEnd.y() - prevHandle.y() == 0 && points[1].y() - start.y() == 0)
        return (end.y() > start.y() && prevEnd.y() > prevStart.y())
            || (end.y() <= start.y() && prevStart.y() >= prevEnd.y());
    return false;
}

double CurveEx::fastLength() const
{
    const int n = usedCount();
    if (n < 2)
        return 0;
    const double chord = vectorLength(points[n - 1] - points[0]);
    if (n == 2)
        return chord;
    double polygon = 0;
    for (int i = 1; i < n; ++i)
        polygon += vectorLength(points[i] - points[i - 1]);
    return (chord + polygon) * 0.5;
}

double CurveEx::sampledLength(int steps) const
{
    const int n = usedCount();
    if (n < 2)
        return 0;
    if (n == 2)
        return vectorLength(points[1] - points[0]);
    const CurveView view(*this);
    const double step = 1.0 / std::clamp(steps, 1, 100000);
    QPointF previous = view.pointAt(0);
    double sum = 0;
    for (double t = step; t <= 1; t += step) {
        const QPointF p = view.pointAt(t);
        sum += vectorLength(p - previous);
        previous = p;
    }
    return sum;
}

bool CurveEx::split(CurveEx& first, CurveEx& second) const
{
    first.leftIdx = second.leftIdx = leftIdx;
    first.rightIdx = second.rightIdx = rightIdx;
    const QPointF* p = points;
    switch (countPoints) {
    case 2: {
        const QPointF m = midPoint(p[0], p[1]);
        first.points[0] = p[0], first.points[1] = m;
        second.points[0] = m, second.points[1] = p[1];
        break;
    }
    case 3: {
        const QPointF a = midPoint(p[0], p[1]), b = midPoint(p[1], p[2]), c = midPoint(a, b);
        first.points[0] = p[0], first.points[1] = a, first.points[2] = c;
        second.points[0] = c, second.points[1] = b, second.points[2] = p[2];
        break;
    }
    case 4: {
        const QPointF a = midPoint(p[0], p[1]), m = midPoint(p[1], p[2]), d = midPoint(p[2], p[3]);
        const QPointF b = midPoint(a, m), e = midPoint(m, d), c = midPoint(b, e);
        first.points[0] = p[0], first.points[1] = a, first.points[2] = b, first.points[3] = c;
        second.points[0] = c, second.points[1] = e, second.points[2] = d, second.points[3] = p[3];
        break;
    }
    default:
        return false;
    }
    first.countPoints = second.countPoints = countPoints;
    first.updateBRect();
    second.updateBRect();
    return true;
}

bool CurveEx::improve(double curvature)
{
    if (countPoints != 4)
        return false;
    const QPointF p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    const QLineF chord(p0, p3);
    double e = chord.angleTo(QLineF(p0, p1));
    double f = chord.angleTo(QLineF(p2, p3));
    if (e > 180)
        e -= 360;
    if (f > 180)
        f -= 360;
    if (!(std::fabs(e) < 80 && std::fabs(f) < 80))
        return false;
    if (!((e <= 0 && f >= 0) || (e >= 0 && f <= 0)))
        return false;
    QPointF crossing;
    if (!lineIntersection(p0, p1, p2, p3, crossing))
        return false;
    const double a = vectorLength(crossing - p0);
    const double b = vectorLength(crossing - p3);
    if (a == 0 || b == 0)
        return false;
    double k = (vectorLength(p1 - p0) / a + vectorLength(p2 - p3) / b) * 0.5;
    if (curvature != 1.0)
        k *= curvature;
    points[1] = p0 + (crossing - p0) * k;
    points[2] = p3 + (crossing - p3) * k;
    return true;
}

void CurveEx::smoothCurvature(CurveEx& next, bool complete)
{
    const QPointF s = points[0], e = p1(), f = next.p1();
    const double c = 2 * ((f.y() - e.y()) * (e.x() - s.x()) - (f.x() - e.x()) * (e.y() - s.y()));
    QPointF d;
    if (std::fabs(c) < 0.001) {
        const double g = QPointF::dotProduct(e - f, e - s);
        d = (s - f) * g;
    } else {
        const double g = squaredLength(e) - squaredLength(s);
        const double h = squaredLength(f) - squaredLength(s);
        const QPointF centre((g * (f.y() - s.y()) - h * (e.y() - s.y())) / c,
                             (h * (e.x() - s.x()) - g * (f.x() - s.x())) / c);
        const double turn = (f.x() - s.x()) * (e.y() - s.y()) - (e.x() - s.x()) * (f.y() - s.y());
        const double sign = turn < 0 ? -1 : 1;
        d = QPointF(sign * (e.y() - centre.y()), -sign * (e.x() - centre.x()));
    }
    d = unitVector(d);
    const QPointF t0 = unitVector(points[1] - points[0]);
    const QPointF t1 = unitVector(next.bcv1());
    const std::vector<sx::Point> through{toEnginePoint(s), toEnginePoint(e), toEnginePoint(f)};
    const std::vector<sx::Point> tangents{toEnginePoint(t0), toEnginePoint(d), toEnginePoint(t1)};
    std::vector<sx::CurveSegment> fitted;
    if (sx::curvesThroughPoints(through, tangents, fitted) == 2 && fitted.size() == 2) {
        next.setBcp0(fromEnginePoint(fitted[1].q1));
        setBcp1(fromEnginePoint(fitted[0].q2));
        if (complete) {
            setBcp0(fromEnginePoint(fitted[0].q1));
            next.setBcp1(fromEnginePoint(fitted[1].q2));
        }
        return;
    }
    const double a0 = 0.39 * vectorLength(e - s);
    const double a1 = 0.39 * vectorLength(f - e);
    next.setBcp0(e + d * a1);
    setBcp1(e - d * a0);
    if (complete) {
        setBcp0(s + t0 * a0);
        next.setBcp1(f - t1 * a1);
    }
}

void CurveEx::applyTransform(const QTransform& tx)
{
    for (int i = 0, n = usedCount(); i < n; ++i)
        points[i] = tx.map(points[i]);
}

void CurveEx::roundInTransform(bool enabled, const QTransform& tx)
{
    if (!enabled)
        return;
    const QTransform inverse = tx.inverted();
    for (int i = 0, n = usedCount(); i < n; ++i)
        points[i] = roundPointInTransform(points[i], tx, &inverse);
}

void CurveEx::updateBRect()
{
    QPolygonF polygon;
    switch (countPoints) {
    case 2:
        polygon << points[0] << points[1];
        break;
    case 3:
        polygon << points[0] << midPoint(points[0], points[1]) << points[2] << midPoint(points[1], points[2]);
        break;
    case 4:
        polygon << points[0] << points[1] << points[2] << points[3];
        break;
    default:
        brect = QRectF();
        return;
    }
    brect = polygon.boundingRect();
}

void CurveEx::addToRect(sx::Rect& box, const QTransform& tx) const
{
    const int n = usedCount();
    if (n < 2)
        return;
    const QPointF start = tx.map(points[0]);
    const QPointF end = tx.map(points[n - 1]);
    if (n == 2) {
        box.add(toEnginePoint(start));
        box.add(toEnginePoint(end));
        return;
    }
    QPointF c1, c2;
    if (n == 3) {
        const QPointF control = tx.map(points[1]);
        c1 = (start + 2 * control) / 3;
        c2 = (end + 2 * control) / 3;
    } else {
        c1 = tx.map(points[1]);
        c2 = tx.map(points[2]);
    }
    const QRectF ends = QRectF(start, end).normalized();
    auto within = [&](const QPointF& p) {
        return p.x() >= ends.left() && p.x() <= ends.right() && p.y() >= ends.top() && p.y() <= ends.bottom();
    };
    if (!within(c1) || !within(c2)) {
        const sx::CurveSegment cubic(toEnginePoint(start), toEnginePoint(c1), toEnginePoint(c2),
                                     toEnginePoint(end));
        for (const bool xAxis : {false, true}) {
            double roots[2];
            const int count = cubic.getExtrema(xAxis, roots);
            for (int i = 0; i < count; ++i)
                if (roots[i] > 0 && roots[i] < 1)
                    box.add(cubic.point(roots[i]));
        }
    }
    box.add(toEnginePoint(start));
    box.add(toEnginePoint(end));
}

double CurveEx::nearestExtremumT(double t) const
{
    if (countPoints != 4)
        return -1;
    const sx::CurveSegment cubic(toEnginePoint(points[0]), toEnginePoint(points[1]), toEnginePoint(points[2]),
                                 toEnginePoint(points[3]));
    double best = -1;
    double bestDistance = 0;
    for (const bool xAxis : {true, false}) {
        double roots[2];
        const int count = cubic.getExtrema(xAxis, roots);
        for (int i = 0; i < count; ++i) {
            const double r = roots[i];
            if (!(r > 0.01 && r < 0.99))
                continue;
            const double distance = std::fabs(r - t);
            if (best < 0 || distance < bestDistance) {
                best = r;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool CurveEx::isStraight() const
{
    switch (countPoints) {
    case 2:
        return true;
    case 3:
        return std::fabs(lineValue(points[1], points[0], points[2])) <= 0.01;
    case 4:
        return std::fabs(lineValue(points[1], points[0], points[3])) <= 0.01
            && std::fabs(lineValue(points[2], points[0], points[3])) <= 0.01;
    default:
        return false;
    }
}

bool CurveEx::containsSegment(const CurveEx& other) const
{
    if (countPoints != 2 && other.countPoints != 2)
        return false;
    const QPointF a = points[0], b = points[1];
    if (a == b)
        return false;
    const QPointF ab = b - a;
    const double len2 = squaredLength(ab);
    for (int i = 0; i < 2; ++i) {
        const QPointF p = other.points[i];
        if (std::fabs(lineValue(p, a, b)) > 1e-9)
            return false;
        const double t = len2 <= 1e-12 ? 0 : QPointF::dotProduct(p - a, ab) / len2;
        if (t < 0 || t > 1)
            return false;
    }
    return true;
}

void CurveEx::chordKey(double out[2]) const
{
    const QPointF start = points[0], end = p1();
    double angle = std::round(std::fabs(QLineF(start, end).angle()) * 100) / 100;
    while (angle >= 180)
        angle -= 180;
    const double dx = end.x() - start.x(), dy = end.y() - start.y();
    out[0] = std::fabs(dy) > std::fabs(dx) ? start.x() - start.y() * dx / dy : start.y() - start.x() * dy / dx;
    out[1] = angle;
}
