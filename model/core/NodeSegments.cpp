// Operations on the segments at a node: line/curve conversions, handle
// collapse and straightening, curve improvement, the start node, angle and
// extreme tests, redundancy, stored coordinates, smart moves and selection.

#include "engine/curves/MergeCubics.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"
#include "model/core/NodeSupport.h"
#include "model/geometry/CubicPoints.h"
#include "model/geometry/CurveEx.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <QLineF>

#include <algorithm>

#include <cmath>

using namespace nodesupport;

namespace {

double manhattan(const QPointF& v)
{
    return std::fabs(v.x()) + std::fabs(v.y());
}

sx::Point toPoint(const QPointF& p)
{
    return sx::Point(p.x(), p.y());
}

// The segment on one side of the node as a cubic (lines and quadratics
// raised), for the tangent beside the node; false when there is none.
bool segmentBeside(const bxNode& node, bool before, sx::CurveSegment& out)
{
    const QPointF s = node.position();
    bxNode a;
    if (!(before ? node.prevNode(a, bxNode::AnyNodeMask) : node.nextNode(a, bxNode::AnyNodeMask)))
        return false;
    if (a.type() == bxNode::On) {
        out = before ? sx::CurveSegment::line(toPoint(a.position()), toPoint(s))
                     : sx::CurveSegment::line(toPoint(s), toPoint(a.position()));
        return true;
    }
    bxNode b;
    if (!(before ? a.prevNode(b, bxNode::AnyNodeMask) : a.nextNode(b, bxNode::AnyNodeMask)))
        return false;
    if (a.type() == bxNode::Off) {
        const QPointF m = b.type() == bxNode::Off ? (a.position() + b.position()) / 2 : b.position();
        out = before ? sx::CurveSegment::quadratic(toPoint(m), toPoint(a.position()), toPoint(s))
                     : sx::CurveSegment::quadratic(toPoint(s), toPoint(a.position()), toPoint(m));
        return true;
    }
    bxNode c;
    if (!(before ? b.prevNode(c, bxNode::AnyNodeMask) : b.nextNode(c, bxNode::AnyNodeMask)))
        return false;
    out = before ? sx::CurveSegment(toPoint(c.position()), toPoint(b.position()), toPoint(a.position()), toPoint(s))
                 : sx::CurveSegment(toPoint(s), toPoint(a.position()), toPoint(b.position()), toPoint(c.position()));
    return true;
}

// Mean of the direction angles from the previous node to the node and from
// the node to the next one, over those that exist; 0 when neither does.
double meanDirection(const bxNode& node)
{
    const QPointF s = node.position();
    QPointF prev, next;
    double sum = 0;
    int count = 0;
    if (node.prevPoint(prev, bxNode::AnyNodeMask)) {
        sum += lineAngle(s, prev);
        ++count;
    }
    if (node.nextPoint(next, bxNode::AnyNodeMask)) {
        sum += lineAngle(next, s);
        ++count;
    }
    return count ? sum / count : 0;
}

} // namespace

// Curve records ------------------------------------------------------------

bool bxNode::nextCurve(CubicPoints& out) const
{
    if (type() != On || !contourImpl())
        return false;
    bxNode h1, h2, end;
    if (!nextNode(h1, Curve) || !h1.nextNode(h2, Curve) || !h2.nextNode(end, On))
        return false;
    out.p[0] = position();
    out.p[1] = h1.position();
    out.p[2] = h2.position();
    out.p[3] = end.position();
    return true;
}

bool bxNode::prevCurve(CubicPoints& out) const
{
    if (type() != On || !contourImpl())
        return false;
    bxNode h1, h2, start;
    if (!prevNode(h2, Curve) || !h2.prevNode(h1, Curve) || !h1.prevNode(start, On))
        return false;
    out.p[0] = start.position();
    out.p[1] = h1.position();
    out.p[2] = h2.position();
    out.p[3] = position();
    return true;
}

// 1. Lines and angles ------------------------------------------------------

bool bxNode::getLines(QLineF& before, QLineF& after) const
{
    if (!contourImpl() || isOpenStart(*this) || isOpenEnd(*this))
        return false;
    const QPointF s = position();
    QPointF a, b;
    prevPoint(a, AnyNodeMask);
    nextPoint(b, AnyNodeMask);
    if (!samePoint(a, s) && !samePoint(b, s)) {
        before = QLineF(a, s);
        after = QLineF(s, b);
        return true;
    }
    // A handle lies on the node: the tangents of the curve just beside it.
    sx::CurveSegment in, out;
    if (!segmentBeside(*this, true, in) || !segmentBeside(*this, false, out))
        return false;
    const sx::Point d0 = in.d1(0.999), d1 = out.d1(0.001);
    before = QLineF(QPointF(), QPointF(d0.x, d0.y));
    after = QLineF(QPointF(), QPointF(d1.x, d1.y));
    return true;
}

double bxNode::angle() const
{
    QLineF before, after;
    if (!getLines(before, after))
        return 0;
    const double a = before.angleTo(after);
    return a > 180 ? a - 360 : a;
}

bool bxNode::isCorner(double a) const
{
    return type() == On && !smooth() && std::fabs(angle()) > a;
}

bool bxNode::isInternal(bool clockwise) const
{
    QLineF before, after;
    if (!getLines(before, after))
        return false;
    return (before.dx() * after.dy() - before.dy() * after.dx() > 0) == clockwise;
}

// 2. Extremes --------------------------------------------------------------

bool bxNode::isExtreme(bool x, bool open, double limit) const
{
    bxNode prev, next;
    if (type() != On || !prevNode(prev, AnyNodeMask) || !nextNode(next, AnyNodeMask))
        return false;
    if (!open && !nodeImpl()->testSmooth(false, 0.25))
        return false;
    double e = x ? this->x() : y();
    double f = x ? prev.x() : prev.y();
    double g = x ? next.x() : next.y();
    if (bxPreferences::editorRoundCoordinates() != bxPreferences::RoundNone) {
        e = roundHalfAway(e);
        f = roundHalfAway(f);
        g = roundHalfAway(g);
    }
    const bool extreme = (e >= f - 0.01 && e >= g - 0.01) || (e <= f + 0.01 && e <= g + 0.01);
    if (!extreme)
        return false;
    if (limit != 0)
        return limit < distanceTo(prev) + distanceTo(next);
    return true;
}

// 3. Redundancy ------------------------------------------------------------

int bxNode::checkRemovable(CubicPoints& merged, double tolerance) const
{
    if (type() != On)
        return 0;
    CubicPoints before, after;
    if (prevCurve(before) && nextCurve(after) && tolerance >= 0) {
        sx::CurveSegment m;
        if (sx::mergeCubics(before.toSegment(), after.toSegment(), tolerance, m) && !m.hasExtrema(true, true)) {
            merged = CubicPoints::fromSegment(m);
            return 4;
        }
        return 0;
    }
    bxNode pp, pn;
    const bool hasPrev = prevNode(pp, On);
    const bool hasNext = nextNode(pn, On);
    const QPointF s = position();
    if (hasNext && manhattan(s - pn.position()) < 0.5)
        return 1;
    if (hasPrev && hasNext && sameDirection(s - pp.position(), pn.position() - s))
        return 1;
    return 0;
}

// 4-6. Conversions ---------------------------------------------------------

bool ConcreteNodeImpl::convertToCurve(bxNode node, bool smooth, double tension)
{
    if ((node.nodeState() & bxNode::AnyNodeMask) != bxNode::On)
        return false;
    ContourImpl* c = node.contourImpl();
    if (!c)
        return false;
    bxContour contour(c);
    bxNode p;
    if (node.prevNode(p, bxNode::HandleMask) || p.isNull())
        return false;
    if (node.index() == 0 && !contour.closed())
        return false;
    const QPointF cp = p.position(), dp = node.position();
    QPointF h1 = cp + 0.39 * (dp - cp);
    QPointF h2 = dp - 0.39 * (dp - cp);
    if (smooth) {
        bxNode pp, nn;
        if (p.prevNode(pp, bxNode::AnyNodeMask) && node.nextNode(nn, bxNode::AnyNodeMask)
            && sx::CurveSegment(toPoint(pp.position()), toPoint(cp), toPoint(dp), toPoint(nn.position())).isConvex()) {
            QPointF x;
            if (QLineF(pp.position(), cp).intersect(QLineF(nn.position(), dp), &x) == QLineF::UnboundedIntersection
                && vectorLength(x - (cp + dp) / 2) < 3 * vectorLength(dp - cp)) {
                h1 = cp + (x - cp) * tension;
                h2 = dp + (x - dp) * tension;
            }
        }
    }
    const bxNode first = bxNode::create(snappedPoint(h1), bxNode::Curve);
    const bxNode second = bxNode::create(snappedPoint(h2), bxNode::Curve);
    const int at = node.index();
    if (at != 0) {
        contour.insertNodes(at, second);
        contour.insertNodes(at, first);
    } else {
        contour.add(first);
        contour.add(second);
        contour.updateIndices();
    }
    if (smooth) {
        if (p.type() == bxNode::On && !p.smooth()) {
            p.setNodeState(p.nodeState() | bxNode::Smooth);
            if (!alignHandles(p, true))
                p.setNodeState(p.nodeState() & ~bxNode::Smooth);
        }
        node.setSmooth(true);
    }
    contour.changed();
    return true;
}

bool bxNode::convertToCurve(bool smooth, double tension)
{
    auto* n = nodeImpl();
    return n && n->convertToCurve(*this, smooth, tension);
}

bool bxNode::convertToCurves()
{
    auto* n = nodeImpl();
    if (!n || type() != On || !contourImpl())
        return false;
    bool converted = false;
    bxNode next, prev;
    if (nextNode(next, On) && n->convertToCurve(next, false, 0.6)) {
        converted = true;
        contour().updateIndices();
    }
    if (prevNode(prev, On) && n->convertToCurve(*this, false, 0.6)) {
        converted = true;
        contour().updateIndices();
    }
    return converted;
}

bool bxNode::convertToLine()
{
    if ((nodeState() & AnyNodeMask) != On || !contourImpl())
        return false;
    bxContour c = contour();
    c.updateIndices();
    bxNode handle;
    if (!prevNode(handle, Curve))
        return false;
    bxNode start;
    if (!prevNode(start, On, 3))
        return false;
    // Everything strictly between the previous On node and this one goes,
    // across the end of the list where the segment wraps.
    QList<bxNode> doomed;
    for (int i = start.index() + 1;; ++i) {
        const bxNode node = c.at(i);
        if (node.isNull() || node == *this || node == start || doomed.contains(node))
            break;
        doomed.append(node);
    }
    for (const bxNode& node : doomed)
        c.removeOne(node);
    c.updateIndices();
    nodeImpl()->testSmooth(true, 4);
    start.nodeImpl()->testSmooth(true, 4);
    c.changed();
    return true;
}

// 7-8. Collapse and straighten ---------------------------------------------

bool bxNode::canCollapse() const
{
    const QPointF s = position();
    bxNode h;
    if (nextNode(h, HandleMask) && !samePoint(h.position(), s))
        return true;
    return prevNode(h, HandleMask) && !samePoint(h.position(), s);
}

bool bxNode::collapseHandles()
{
    auto* n = nodeImpl();
    if (!n || type() != On || !contourImpl())
        return false;
    if (!isOpenStart(*this) && !isOpenEnd(*this))
        n->state &= quint16(~G2);
    bxNode h;
    if (prevNode(h, Curve))
        h.setPosition(position(), true);
    if (nextNode(h, Curve))
        h.setPosition(position(), true);
    n->state &= quint16(~Smooth);
    checkVectors();
    contour().changed();
    return true;
}

bool bxNode::checkVectors()
{
    if (!contourImpl())
        return false;
    bxContour c = contour();
    bool removed = false;
    CubicPoints curve;
    // The handles are removed by identity: index arithmetic breaks where the
    // segment wraps across the end of a closed contour's list.
    if (nextCurve(curve) && curve.toSegment().isFlat(0.1)) {
        bxNode h1, h2;
        nextNode(h1, Curve);
        h1.nextNode(h2, Curve);
        c.removeOne(h2);
        c.removeOne(h1);
        removed = true;
    }
    if (prevCurve(curve) && curve.toSegment().isFlat(0.1)) {
        bxNode h1, h2;
        prevNode(h2, Curve);
        h2.prevNode(h1, Curve);
        c.removeOne(h2);
        c.removeOne(h1);
        removed = true;
    }
    return removed;
}

// 9. Improve ---------------------------------------------------------------

namespace {

// P0, H1, H2, P3 of the cubic whose first handle is `h1`; false when the
// segment is not a cubic or its polygon is degenerate or not convex.
bool improvableCubic(const bxNode& h1, bxNode& h2, QPointF points[4])
{
    if (h1.type() != bxNode::Curve)
        return false;
    bxNode p0, p3;
    if (!h1.nextNode(h2, bxNode::Curve) || !h1.prevNode(p0, bxNode::On) || !h2.nextNode(p3, bxNode::On))
        return false;
    points[0] = p0.position();
    points[1] = h1.position();
    points[2] = h2.position();
    points[3] = p3.position();
    if (manhattan(points[0] - points[1]) < 1 || manhattan(points[2] - points[3]) < 1)
        return false;
    return sx::CurveSegment(toPoint(points[0]), toPoint(points[1]), toPoint(points[2]), toPoint(points[3]))
        .isConvex();
}

} // namespace

bool bxNode::canImprove() const
{
    bxNode h2;
    QPointF points[4];
    return improvableCubic(*this, h2, points);
}

bool bxNode::improve()
{
    bxNode h2;
    QPointF points[4];
    if (!improvableCubic(*this, h2, points))
        return false;
    CurveEx curve(points[0], points[1], points[2], points[3]);
    curve.updateBRect();
    if (!curve.improve(1.0))
        return false;
    QPointF first = curve.points[1];
    if (bxPreferences::strongRound())
        roundPoint(first);
    nodeImpl()->position = first;
    h2.setPosition(curve.points[2], true);
    changed();
    return true;
}

// 10. Start node -----------------------------------------------------------

bool bxNode::makeStart()
{
    if (type() != On || !contourImpl() || !contour().closed())
        return false;
    bxContour c = contour();
    c.updateIndices();
    const int i = index();
    if (i == 0)
        return false;
    const QList<bxNode>& nodes = c.nodes();
    c.setNodes(nodes.mid(i) + nodes.mid(0, i));
    return true;
}

// 11. Stored coordinates ---------------------------------------------------

void bxNode::clearStored()
{
    if (!impl())
        return;
    impl()->removeProperty(nodekeys::storedPrev());
    impl()->removeProperty(nodekeys::storedNext());
    impl()->removeProperty(nodekeys::storedNode());
    changed();
}

void bxNode::storeCoordinates()
{
    if (!impl())
        return;
    clearStored();
    impl()->setProperty(nodekeys::storedNode(), position());
    bxNode h;
    if (nextNode(h, HandleMask))
        impl()->setProperty(nodekeys::storedNext(), h.position());
    if (prevNode(h, HandleMask))
        impl()->setProperty(nodekeys::storedPrev(), h.position());
}

void bxNode::storeTestParameters()
{
    if (impl())
        impl()->setProperty(nodekeys::storedNorm(), meanDirection(*this));
}

void bxNode::restoreCoordinates()
{
    if (!impl())
        return;
    QPointF stored;
    if (!impl()->getProperty(nodekeys::storedNode(), stored))
        return;
    const QPointF s = position();
    double norm = 0;
    impl()->getProperty(nodekeys::storedNorm(), norm, 0.0);
    if (vectorLength(s - stored) > 1 || std::fabs(meanDirection(*this) - norm) > 0.1) {
        clearStored();
        return;
    }
    QPointF p;
    bxNode h;
    if (impl()->getProperty(nodekeys::storedNext(), p) && nextNode(h, HandleMask)) {
        h.setPosition(p - stored + s, true);
        h.changed();
    }
    if (impl()->getProperty(nodekeys::storedPrev(), p) && prevNode(h, HandleMask)) {
        h.setPosition(p - stored + s, true);
        h.changed();
    }
    clearStored();
}

// 12. Smart move -----------------------------------------------------------

void bxNode::smartMove(const QPointF& offset, QSet<NodeImpl*>& moved)
{
    auto* n = nodeImpl();
    if (!n)
        return;
    if (!moved.contains(n)) {
        n->position += offset;
        moved.insert(n);
    }
    if (type() == On) {
        bxNode h;
        for (bool next : {true, false}) {
            const bool found = next ? nextNode(h, Curve) : prevNode(h, Curve);
            auto* hi = h.nodeImpl();
            if (!found || !hi || moved.contains(hi))
                continue;
            h.moveBy(offset, false);
            h.round();
            h.changed();
            moved.insert(hi);
        }
    }
    changed();
    contour().changed();
}

void bxNode::smartMove(const QPointF& offset)
{
    QSet<NodeImpl*> moved;
    smartMove(offset, moved);
}

void bxNode::smartSetXY(const QPointF& p)
{
    smartMove(p - position());
}

// 13. Selection ------------------------------------------------------------

bool bxNode::setSelected(bool value)
{
    auto* n = nodeImpl();
    if (!n)
        return false;
    if (value) {
        if (n->state & Selected)
            return false;
        n->state |= Selected;
    } else {
        n->removeProperty(nodekeys::smartSelected());
        if (!(n->state & Selected))
            return false;
        n->state &= quint16(~Selected);
    }
    if (ContourImpl* c = contourImpl())
        bxContour(c).selectionChanged();
    return true;
}

bool bxNode::isSelectedAlone() const
{
    if (!selected() || !(type() == On || type() == Off))
        return false;
    bxNode next, prev;
    return nextNode(next, On | Off, 3) && !next.selected() && prevNode(prev, On | Off, 3) && !prev.selected();
}

bool bxNode::segmentPoints(bool before, QPointF (&points)[4]) const
{
    if (isNull() || type() != On)
        return false;
    // Slots filled from the node outwards: 3, 2, 1, 0 before; 0, 1, 2, 3 after.
    const auto slot = [before](int step) { return before ? 3 - step : step; };
    points[slot(0)] = position();
    bxNode at = *this;
    for (int step = 1; step < 4; ++step) {
        bxNode next;
        const int mask = step == 1 ? Curve : AnyNodeMask;
        if (!(before ? at.prevNode(next, mask) : at.nextNode(next, mask)))
            return false;
        points[slot(step)] = next.position();
        at = next;
    }
    return true;
}

bool bxNode::adjacentSegments(QPointF (&points)[8]) const
{
    QPointF before[4], after[4];
    const bool found = segmentPoints(true, before);
    std::copy(before, before + 4, points);
    if (!found)
        return false;
    const bool foundAfter = segmentPoints(false, after);
    std::copy(after, after + 4, points + 4);
    return foundAfter;
}
