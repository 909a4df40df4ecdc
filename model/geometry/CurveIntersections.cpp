#include "model/geometry/CurveIntersections.h"

#include "model/geometry/LineGeometry.h"
#include "model/geometry/PointGeometry.h"

#include <QLineF>

#include <cmath>

namespace {

// Where a crossing's parameters go. Each operand's reported parameter is
// leftIdx + offset + t * scale, offset and scale tracking the part of the
// segment that subdivision has reached.
struct Sink {
    QList<QPointF>* points;
    QList<double>* first;
    QList<double>* second;
};

struct Part {
    const CurveEx* curve;
    double offset;
    double scale;

    double param(double t) const { return curve->leftIdx + offset + t * scale; }
};

void report(const Sink& sink, const QPointF& p, const Part& a, double ta, const Part& b, double tb)
{
    if (sink.points)
        sink.points->append(p);
    if (sink.first)
        sink.first->append(a.param(ta));
    if (sink.second)
        sink.second->append(b.param(tb));
}

QRectF widened(const CurveEx& c)
{
    const double m = kCurveIntersectionMargin;
    return c.brect.normalized().adjusted(-m, -m, m, m);
}

// The chord of a piece as a two-point segment carrying the piece's indices.
CurveEx chordOf(const CurveEx& piece)
{
    CurveEx chord(piece.points[0], piece.points[piece.countPoints - 1], piece.leftIdx, piece.rightIdx);
    chord.contourIx = -1;
    return chord;
}

bool lineLine(const Part& a, const Part& b, const Sink& sink)
{
    const QPointF a0 = a.curve->points[0], a1 = a.curve->points[1];
    const QPointF b0 = b.curve->points[0], b1 = b.curve->points[1];
    if (isParallel(a0, a1, b0, b1))
        return false;
    QPointF p;
    if (QLineF(a0, a1).intersects(QLineF(b0, b1), &p) != QLineF::BoundedIntersection)
        return false;
    if (samePoint(a0, b0) || samePoint(a1, b0) || samePoint(a0, b1) || samePoint(a1, b1))
        return false;
    report(sink, p, a, paramOnSegment(a0, a1, p), b, paramOnSegment(b0, b1, p));
    return true;
}

// q is a quadratic, l a line.
bool quadLine(const Part& q, const Part& l, const Sink& sink)
{
    const QPointF p0 = q.curve->points[0], p1 = q.curve->points[1], p2 = q.curve->points[2];
    const QPointF l0 = l.curve->points[0], l1 = l.curve->points[1];
    const QPointF d = l1 - l0;
    const QPointF k0 = p0 - l0, k1 = 2 * (p1 - p0), k2 = p0 - 2 * p1 + p2;
    double c0, c1, c2;
    if (d.x() != 0 && d.y() != 0) {
        c0 = k0.x() / d.x() - k0.y() / d.y();
        c1 = k1.x() / d.x() - k1.y() / d.y();
        c2 = k2.x() / d.x() - k2.y() / d.y();
    } else if (d.y() != 0) {
        c0 = k0.x() / d.y();
        c1 = k1.x() / d.y();
        c2 = k2.x() / d.y();
    } else if (d.x() != 0) {
        c0 = k0.y() / d.x();
        c1 = k1.y() / d.x();
        c2 = k2.y() / d.x();
    } else {
        return false;
    }
    double w[2];
    int roots = 2;
    if (c2 == 0) {
        // The arc is linear along the line's normal (for example a control
        // point centred between the ends, against a line across): one root.
        if (c1 == 0)
            return false;
        w[0] = -c0 / c1;
        roots = 1;
    } else {
        const double disc = c1 * c1 - 4 * c2 * c0;
        if (disc < 0)
            return false;
        const double root = std::sqrt(disc);
        w[0] = (-c1 - root) / (2 * c2);
        w[1] = (-c1 + root) / (2 * c2);
        if (w[0] > w[1])
            std::swap(w[0], w[1]);
    }
    bool found = false;
    for (int i = 0; i < roots; ++i) {
        const double t = w[i];
        if (!(t >= 0 && t <= 1))
            continue;
        const QPointF p = p0 + 2 * t * (p1 - p0) + t * t * k2;
        const double g = paramOnSegment(l0, l1, p);
        if (g > 0 && g <= 1) {
            report(sink, p, q, t, l, g);
            found = true;
        }
    }
    return found;
}

// c is a cubic, l a line.
bool cubicLine(const Part& c, const Part& l, const Sink& sink, int depth)
{
    const QPointF l0 = l.curve->points[0], l1 = l.curve->points[1];
    if (!segmentIntersectsRect(l0, l1, widened(*c.curve)))
        return false;
    if (depth > 0) {
        CurveEx left, right;
        c.curve->split(left, right);
        const double half = c.scale / 2;
        const bool a = cubicLine({&left, c.offset, half}, l, sink, depth - 1);
        const bool b = cubicLine({&right, c.offset + half, half}, l, sink, depth - 1);
        return a || b;
    }
    const QPointF first = c.curve->points[0], last = c.curve->points[3];
    double m = 0;
    if (!segmentIntersection(l0, l1, first, last, m))
        return false;
    const QPointF p = first + (last - first) * m;
    report(sink, p, c, m, l, paramOnSegment(l0, l1, p));
    return true;
}

// The second operand is halved down to chords; each chord meets the first
// by `meet`.
template <class Meet>
bool subdivideSecond(const Part& a, const Part& b, const Sink& sink, int depth, Meet meet)
{
    if (!widened(*a.curve).intersects(widened(*b.curve)))
        return false;
    if (depth > 0) {
        CurveEx left, right;
        b.curve->split(left, right);
        const double half = b.scale / 2;
        const bool x = subdivideSecond(a, {&left, b.offset, half}, sink, depth - 1, meet);
        const bool y = subdivideSecond(a, {&right, b.offset + half, half}, sink, depth - 1, meet);
        return x || y;
    }
    const CurveEx chord = chordOf(*b.curve);
    return meet(a, Part{&chord, b.offset, b.scale}, sink);
}

bool quadCurve(const Part& q, const Part& other, const Sink& sink)
{
    return subdivideSecond(q, other, sink, kCurveIntersectionDepth,
                           [](const Part& a, const Part& chord, const Sink& s) { return quadLine(a, chord, s); });
}

bool cubicCubic(const Part& a, const Part& b, const Sink& sink)
{
    return subdivideSecond(a, b, sink, kCurveIntersectionDepth, [](const Part& c, const Part& chord, const Sink& s) {
        return cubicLine(c, chord, s, kCurveIntersectionDepth);
    });
}

} // namespace

bool CurveEx::intersections(const CurveEx& other, QList<QPointF>* points, QList<double>* paramsThis,
                            QList<double>* paramsOther) const
{
    // Counts written directly (scripts) are not trusted; subdivision reads
    // the control boxes, so they are refreshed here once.
    CurveEx a = *this, b = other;
    if (a.countPoints != a.usedCount() || b.countPoints != b.usedCount())
        return false;
    a.updateBRect();
    b.updateBRect();
    const Part pa{&a, 0, 1}, pb{&b, 0, 1};
    const Sink straight{points, paramsThis, paramsOther};
    const Sink swapped{points, paramsOther, paramsThis};
    switch (10 * a.countPoints + b.countPoints) {
    case 22: return lineLine(pa, pb, straight);
    case 32: return quadLine(pa, pb, straight);
    case 23: return quadLine(pb, pa, swapped);
    case 42: return cubicLine(pa, pb, straight, kCurveIntersectionDepth);
    case 24: return cubicLine(pb, pa, swapped, kCurveIntersectionDepth);
    case 33:
    case 34: return quadCurve(pa, pb, straight);
    case 43: return quadCurve(pb, pa, swapped);
    case 44: return cubicCubic(pa, pb, straight);
    default: return false;
    }
}
