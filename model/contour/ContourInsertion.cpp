#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"
#include "model/geometry/CurveView.h"

#include <cmath>

namespace {

// Adds a new node at index (appended past the end), rounded as every node a
// contour takes in; the caller renumbers.
void insertAt(ContourImpl& c, int index, const bxNode& node)
{
    bxNode n(node);
    n.setContour(bxContour(&c));
    n.round();
    if (index < 0)
        c.nodes.prepend(n);
    else if (index < c.nodes.size())
        c.nodes.insert(index, n);
    else
        c.nodes.append(n);
}

void finishInsertion(ContourImpl& c)
{
    // The segments and boxes no longer match the node list.
    c.evalSegmentIx = -1;
    c.boundsCache = QRectF();
    c.squareCache = 0;
    c.updateIndices();
}

} // namespace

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
        finishInsertion(*c);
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
        insertAt(*c, b + 2, bxNode::create(q[2], bxNode::Curve));
        insertAt(*c, b + 3, n);
        insertAt(*c, b + 4, bxNode::create(r[1], bxNode::Curve));
        beforeEnd.setPosition(r[2]);
        n.setNodeState(9);
        n.setSelected(s.selected() && end.selected());
        finishInsertion(*c);
        return n;
    }
    // Quadratic arcs are rebuilt from tangent lines, which this contour
    // model does not offer yet: nothing is inserted.
    return bxNode();
}
