// Whether a node can be removed without changing the outline.

#include "model/core/Node.h"

#include "engine/curves/MergeCubics.h"

#include <QLineF>

#include <cmath>

namespace {

sx::Point toEngine(const QPointF& p)
{
    return sx::Point(p.x(), p.y());
}

QPointF fromEngine(const sx::Point& p)
{
    return QPointF(p.x, p.y);
}

// p lies on the segment from a to b (within 0.01 of it, between its ends):
// a node beyond an end would be a spike the outline loses with it.
bool liesBetween(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    if (length2 < 1e-18)
        return std::hypot(p.x() - a.x(), p.y() - a.y()) < 0.01;
    const double s = ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length2;
    const double off = std::fabs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / std::sqrt(length2);
    return s >= 0 && s <= 1 && off < 0.01;
}

} // namespace

int bxNode::canBeRemoved(QPointF out[4], double tolerance) const
{
    if (isNull() || type() != On)
        return 0;
    bxNode next, prev;
    const bool hasNext = nextNode(next, AnyNodeMask);
    const bool hasPrev = prevNode(prev, AnyNodeMask);
    if (!hasNext || !hasPrev)
        return 0;
    const QPointF p = position();
    bxNode nextOn;
    if (nextNode(nextOn, On, 3)) {
        const QPointF d = nextOn.position() - p;
        if (std::fabs(d.x()) + std::fabs(d.y()) < 0.5)
            return 1;
    }
    // Only between two straight segments does lying on the line through the
    // neighbours mean the node adds nothing; on curves it shapes them.
    if (prev.type() == On && next.type() == On && liesBetween(p, prev.position(), next.position()))
        return 1;
    if (tolerance < 0 || prev.type() != Curve || next.type() != Curve)
        return 0;
    bxNode c2 = prev, c3 = next, c1, c4, start, end;
    if (!c2.prevNode(c1, AnyNodeMask) || c1.type() != Curve || !c1.prevNode(start, AnyNodeMask)
        || start.type() != On || !c3.nextNode(c4, AnyNodeMask) || c4.type() != Curve
        || !c4.nextNode(end, AnyNodeMask) || end.type() != On)
        return 0;
    const sx::CurveSegment a(toEngine(start.position()), toEngine(c1.position()), toEngine(c2.position()),
                             toEngine(p));
    const sx::CurveSegment b(toEngine(p), toEngine(c3.position()), toEngine(c4.position()),
                             toEngine(end.position()));
    sx::CurveSegment merged;
    if (!sx::mergeCubics(a, b, tolerance, merged))
        return 0;
    out[0] = fromEngine(merged.q0);
    out[1] = fromEngine(merged.q1);
    out[2] = fromEngine(merged.q2);
    out[3] = fromEngine(merged.q3);
    return 4;
}
