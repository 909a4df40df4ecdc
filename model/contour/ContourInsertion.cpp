#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"
#include "model/geometry/CurveView.h"

#include <QLineF>

#include <cmath>

namespace {

void insertAt(ContourImpl& c, int index, const bxNode& node)
{
    c.insertNode(index, node);
}

// t: where the node went in (validated), for the markers to follow.
void finishInsertion(ContourImpl& c, double t)
{
    // The segments and boxes no longer match the node list.
    c.nodeGeometryChanged();
    c.updateIndices();
    c.shiftMarkersForInsertion(t);
}


// A quadratic arc keeps its shape by new off-curve points where the tangent
// at t meets the tangents just inside both ends of its segment; a tangent
// within 2 degrees of the one at t adds no point on its side.
bxNode insertIntoQuadratic(ContourImpl& c, double t, double u, int b, const QPointF& p)
{
    const bxContour contour(&c);
    const QLineF l = contour.tangentLine(t, 1);
    const QLineF l1 = contour.tangentLine(std::floor(t) + 0.00001, 1);
    const QLineF l2 = contour.tangentLine(std::ceil(t) - 0.00001, 1);
    const double a1 = l.angleTo(l1), a2 = l.angleTo(l2);
    const bool f1 = a1 > 2 && a1 < 358, f2 = a2 > 2 && a2 < 358;
    QPointF x1, x2;
    if (f1 && l.intersects(l1, &x1) == QLineF::NoIntersection)
        return bxNode();
    if (f2 && l.intersects(l2, &x2) == QLineF::NoIntersection)
        return bxNode();
    bxNode s, m, o, prev;
    if (!contour.nodeAt(b, s))
        return bxNode();
    const auto onOrOff = [](const bxNode& n) { return (n.type() & (bxNode::On | bxNode::Off)) != 0; };
    const auto mid = [](const bxNode& a, const bxNode& z) { return (a.position() + z.position()) / 2; };
    const auto smoothOn = [](const QPointF& at) { return bxNode::create(at, bxNode::On, bxNode::Smooth); };
    bxNode n = smoothOn(p);
    if (s.type() == bxNode::On && s.nextNode(m, bxNode::AnyNodeMask) && m.type() == bxNode::Off
        && m.nextNode(o, bxNode::AnyNodeMask) && onOrOff(o)) {
        // The Off node may sit at the list start when the segment wraps over
        // the end of a closed contour: insert around where it is.
        const int at = c.nodes.indexOf(m);
        c.replace(m, n);
        if (o.type() == bxNode::Off)
            insertAt(c, at + 1, smoothOn(mid(m, o)));
        if (f2)
            insertAt(c, at + 1, bxNode::create(x2, bxNode::Off));
        if (f1)
            insertAt(c, at, bxNode::create(x1, bxNode::Off));
    } else if (s.type() == bxNode::Off && s.prevNode(prev, bxNode::AnyNodeMask) && prev.type() == bxNode::Off
               && s.nextNode(o, bxNode::AnyNodeMask) && onOrOff(o)) {
        if (u > 0.05 && u < 0.95) {
            c.replace(s, n);
            if (o.type() == bxNode::Off)
                insertAt(c, b + 1, smoothOn(mid(s, o)));
            if (f2)
                insertAt(c, b + 1, bxNode::create(x2, bxNode::Off));
            if (f1)
                insertAt(c, b, bxNode::create(x1, bxNode::Off));
            insertAt(c, b, smoothOn(mid(prev, s)));
        } else {
            insertAt(c, u >= 0.05 ? b + 1 : b, n);
        }
    } else {
        return bxNode();
    }
    finishInsertion(c, t);
    c.changed();
    return n;
}

} // namespace

void ContourImpl::insertNode(int index, const bxNode& node)
{
    bxNode n(node);
    n.setContour(bxContour(this));
    n.round();
    if (index < 0)
        nodes.prepend(n);
    else if (index < nodes.size())
        nodes.insert(index, n);
    else
        nodes.append(n);
    invalidateSegments();
}

bxNode bxContour::insertSafeNodeTo(double t, double dst)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->nodes.isEmpty() || !std::isfinite(t))
        return bxNode();
    const int n = c->nodes.size();
    const int k = ((int(convertTtoEx(*this, std::round(t))) % n) + n) % n;
    const bxNode near = c->nodes.at(k);
    if (near.distanceTo(calculate(*this, t)) < dst)
        return near;
    return insertNodeTo(t, true);
}

bxNode bxContour::insertNodeTo(double t, bool keepEnds)
{
    ContourImpl* c = contourImpl();
    if (isNull() || !c)
        return bxNode();
    const int count = segmentCount(*this);
    if (count == 0 || !std::isfinite(t))
        return bxNode();
    if (!c->closed && keepEnds) {
        if (t < 0.05)
            return first();
        if (t > count - 0.05)
            return last();
    }
    if (!validateT(*this, t) && !c->closed)
        return bxNode();
    const QPointF p = calculate(*this, t);
    const int b = int(convertTtoEx(*this, t));
    const double u = t - std::trunc(t);
    bxNode s;
    bxNode next;
    if (!nodeAt(b, s) || !s.nextNode(next, bxNode::AnyNodeMask))
        return bxNode();

    if (s.type() == bxNode::On && next.type() == bxNode::On) {
        bxNode n = bxNode::create(p, bxNode::On);
        n.setSelected(s.selected() && next.selected());
        insertAt(*c, b + 1, n);
        finishInsertion(*c, t);
        return n;
    }
    bxNode end;
    bxNode beforeEnd;
    if (s.type() == bxNode::On && next.type() == bxNode::Curve && s.nextNode(end, bxNode::On, 3)
        && end.prevNode(beforeEnd, bxNode::Curve) && beforeEnd.isNotImpl(next.impl())) {
        CurveView view;
        view.setCubic(s.position(), next.position(), beforeEnd.position(), end.position());
        QPointF q[4], r[4];
        view.cubicPiece(0, u, q[0], q[1], q[2], q[3]);
        view.cubicPiece(u, 1, r[0], r[1], r[2], r[3]);
        next.setPosition(q[1]);
        bxNode n = bxNode::create(q[3], bxNode::On, bxNode::Smooth);
        // The first handle may sit at the list start when the cubic wraps
        // over the end of a closed contour: the new nodes follow it.
        const int at = c->nodes.indexOf(next);
        insertAt(*c, at + 1, bxNode::create(q[2], bxNode::Curve));
        insertAt(*c, at + 2, n);
        insertAt(*c, at + 3, bxNode::create(r[1], bxNode::Curve));
        beforeEnd.setPosition(r[2]);
        n.setNodeState(9);
        n.setSelected(s.selected() && end.selected());
        finishInsertion(*c, t);
        return n;
    }
    return insertIntoQuadratic(*c, t, u, b, p);
}

QLineF bxContour::tangentLine(double t, double length, bool* found) const
{
    const QPointF p = calculate(*this, t, found);
    const double a = tangent(t, found);
    return QLineF(p, p + length * QPointF(std::cos(a), std::sin(a)));
}
