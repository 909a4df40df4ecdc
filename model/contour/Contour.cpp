// Handle operations on the node list: access by index, lookups, the closed
// state and completeness.

#include "model/contour/Contour.h"

#include "model/contour/ContourImpl.h"

#include <cmath>

namespace {

const QList<bxNode>& emptyNodes()
{
    static const QList<bxNode> empty;
    return empty;
}

bool lookup(ContourImpl* c, int j, bxNode& out, int typeMask)
{
    if (!c)
        return false;
    const int count = c->nodes.size();
    j = wrapNodeIndex(j, count, c->closed);
    if (j < 0 || j >= count)
        return false;
    out = c->nodes.at(j);
    return (out.type() & typeMask) != 0;
}

bool lookupPoint(ContourImpl* c, int j, QPointF& out, int typeMask)
{
    bxNode node;
    if (!lookup(c, j, node, typeMask))
        return false;
    out = node.position();
    return true;
}

} // namespace

bxContour::bxContour(ContourImpl* impl)
    : bxObject(impl)
{
}

bxContour bxContour::create()
{
    return bxContour(new ContourImpl);
}

bxContour bxContour::create(const QList<bxNode>& nodes, bool closed)
{
    bxContour contour = create();
    for (const bxNode& node : nodes)
        contour.add(node);
    contour.contourImpl()->closed = closed;
    return contour;
}

ContourImpl* bxContour::contourImpl() const
{
    // A handle converted from an object of another kind has no contour.
    ObjectImpl* object = impl();
    return object && object->type() == kKind ? static_cast<ContourImpl*>(object) : nullptr;
}

const QList<bxNode>& bxContour::nodes() const
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? c->nodes : emptyNodes();
}

int bxContour::nodesCount() const
{
    return nodes().size();
}

int bxContour::countNonCurveNodes() const
{
    int count = 0;
    for (const bxNode& node : nodes())
        if (node.type() != bxNode::Curve)
            ++count;
    return count;
}

bxNode bxContour::first() const
{
    return nodes().isEmpty() ? bxNode() : nodes().first();
}

bxNode bxContour::last() const
{
    return nodes().isEmpty() ? bxNode() : nodes().last();
}

bxNode bxContour::prevLast() const
{
    const QList<bxNode>& list = nodes();
    return list.size() < 2 ? bxNode() : list.at(list.size() - 2);
}

bxNode bxContour::at(int i) const
{
    const int n = nodesCount();
    if (n == 0 || i < -n)
        return bxNode();
    // i % n first: i + n could overflow for very large i.
    return nodes().at((i % n + n) % n);
}

bool bxContour::nodeAt(int i, bxNode& out, int typeMask) const
{
    return lookup(liveContourImpl(*this), i, out, typeMask);
}

bool bxContour::getPoint(int i, QPointF& out, int typeMask) const
{
    return lookupPoint(liveContourImpl(*this), i, out, typeMask);
}

bool bxContour::getFirstPoint(QPointF& out, int k) const
{
    return getPoint(std::abs(k), out, bxNode::AnyNodeMask);
}

bool bxContour::getLastPoint(QPointF& out, int k) const
{
    return getPoint(nodesCount() - std::abs(k) - 1, out, bxNode::AnyNodeMask);
}

bool bxContour::getNext(int index, bxNode& out, int typeMask) const
{
    return lookup(liveContourImpl(*this), index + 1, out, typeMask);
}

bool bxContour::getPrev(int index, bxNode& out, int typeMask) const
{
    return lookup(liveContourImpl(*this), index - 1, out, typeMask);
}

bool bxContour::getNext(int index, QPointF& out, int typeMask) const
{
    return lookupPoint(liveContourImpl(*this), index + 1, out, typeMask);
}

bool bxContour::getPrev(int index, QPointF& out, int typeMask) const
{
    return lookupPoint(liveContourImpl(*this), index - 1, out, typeMask);
}

bool bxContour::findNode(const QString& name, bxNode& out) const
{
    for (const bxNode& node : nodes()) {
        if (node.name() == name) {
            out = node;
            return true;
        }
    }
    return false;
}

bxNode bxContour::findNode(quint64 objectId) const
{
    for (const bxNode& node : nodes())
        if (quint64(quintptr(node.impl())) == objectId)
            return node;
    return bxNode();
}

bool bxContour::isFirst(const bxNode& node) const
{
    if (!liveContourImpl(*this) || closed() || node.impl() == nullptr || node.type() == bxNode::Curve)
        return false;
    return node.index() == 0;
}

bool bxContour::isLast(const bxNode& node) const
{
    if (!liveContourImpl(*this) || closed() || node.impl() == nullptr || node.type() == bxNode::Curve)
        return false;
    return node.index() + 1 == nodesCount();
}

bool bxContour::containsNode(const bxNode& node) const
{
    return nodes().contains(node);
}

bool bxContour::closed() const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c && c->closed;
}

void bxContour::setClosed(bool closed, bool notify)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    c->invalidateSegments();
    if (!notify) {
        c->closed = closed;
        return;
    }
    if (c->closed == closed)
        return;
    if (c->nodes.isEmpty()) {
        c->closed = false;
        return;
    }
    if (closed) {
        const bxNode lastNode = c->nodes.last();
        const QPointF d = lastNode.position() - c->nodes.first().position();
        if (c->nodes.size() > 1 && lastNode.type() == bxNode::On
            && std::fabs(d.x()) + std::fabs(d.y()) < 0.01)
            c->takeNodeAt(c->nodes.size() - 1);
        c->closed = true;
    } else {
        c->closed = false;
        bxNode copy(c->nodes.first().clone());
        c->appendNode(copy);
        c->updateIndices();
    }
}

bool bxContour::isComplete() const
{
    const QList<bxNode>& list = nodes();
    const int n = list.size();
    if (n > 3)
        return true;
    if (n < 2)
        return false;
    return list.first().type() == bxNode::On && list.last().type() == bxNode::On;
}

bool bxContour::validateIndex(int& i) const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c && c->validateIndex(i);
}

bool bxContour::validateExT(double& p) const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c && c->validateExT(p);
}

void bxContour::changed()
{
    if (!isNull())
        impl()->changed();
}
