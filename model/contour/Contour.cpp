#include "model/contour/Contour.h"

#include "model/contour/ContourImpl.h"

#include <cmath>

namespace {

const QList<bxNode>& emptyNodes()
{
    static const QList<bxNode> empty;
    return empty;
}

// Wraps j into the list on a closed contour; leaves it on an open one.
int wrapIndex(int j, int count, bool closed)
{
    if (!closed || count == 0)
        return j;
    if (j < 0)
        return j + count;
    return j % count;
}

bool lookup(const ContourImpl* c, int j, bxNode& out, int typeMask)
{
    if (!c)
        return false;
    const int count = c->nodes.size();
    j = wrapIndex(j, count, c->closed);
    if (j < 0 || j >= count)
        return false;
    out = c->nodes.at(j);
    return (out.type() & typeMask) != 0;
}

bool lookupPoint(const ContourImpl* c, int j, QPointF& out, int typeMask)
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
    return !isNull() && contourImpl() ? contourImpl()->nodes : emptyNodes();
}

int bxContour::nodesCount() const
{
    return nodes().size();
}

bxNode bxContour::first() const
{
    return nodes().isEmpty() ? bxNode() : nodes().first();
}

bxNode bxContour::last() const
{
    return nodes().isEmpty() ? bxNode() : nodes().last();
}

bxNode bxContour::at(int i) const
{
    const int n = nodesCount();
    if (n == 0 || i < -n)
        return bxNode();
    return nodes().at((i + n) % n);
}

bool bxContour::closed() const
{
    return contourImpl() && contourImpl()->closed;
}

void bxContour::setClosed(bool closed, bool notify)
{
    ContourImpl* c = contourImpl();
    if (!c)
        return;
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

bool bxContour::getNext(int index, bxNode& out, int typeMask) const
{
    return lookup(contourImpl(), index + 1, out, typeMask);
}

bool bxContour::getPrev(int index, bxNode& out, int typeMask) const
{
    return lookup(contourImpl(), index - 1, out, typeMask);
}

bool bxContour::getNext(int index, QPointF& out, int typeMask) const
{
    return lookupPoint(contourImpl(), index + 1, out, typeMask);
}

bool bxContour::getPrev(int index, QPointF& out, int typeMask) const
{
    return lookupPoint(contourImpl(), index - 1, out, typeMask);
}

bool bxContour::isFirst(const bxNode& node) const
{
    if (!contourImpl() || closed() || node.impl() == nullptr || node.type() == bxNode::Curve)
        return false;
    return node.index() == 0;
}

bool bxContour::isLast(const bxNode& node) const
{
    if (!contourImpl() || closed() || node.impl() == nullptr || node.type() == bxNode::Curve)
        return false;
    return node.index() + 1 == nodesCount();
}

bool bxContour::containsNode(const bxNode& node) const
{
    return nodes().contains(node);
}

void bxContour::updateIndices()
{
    if (contourImpl())
        contourImpl()->updateIndices();
}

void bxContour::add(const bxNode& node)
{
    if (contourImpl() && node.impl())
        contourImpl()->appendNode(node);
}

void bxContour::add(const QPointF& position)
{
    add(bxNode::create(position, bxNode::On));
}

void bxContour::insertNodes(int index, const bxNode& node)
{
    insertNodes(index, QList<bxNode>{node});
}

void bxContour::insertNodes(int index, const QList<bxNode>& nodes)
{
    ContourImpl* c = contourImpl();
    if (!c)
        return;
    int at = qBound(0, index, c->nodes.size());
    for (const bxNode& node : nodes) {
        if (node.impl() == nullptr)
            continue;
        c->nodes.insert(at++, node);
    }
    c->updateIndices();
    changed();
}

void bxContour::setNodes(const QList<bxNode>& nodes)
{
    ContourImpl* c = contourImpl();
    if (!c)
        return;
    // Nodes that leave the list lose their link; the others are relinked.
    const QList<bxNode> old = c->nodes;
    c->nodes.clear();
    for (const bxNode& node : nodes)
        if (node.impl())
            c->nodes.append(node);
    for (const bxNode& node : old)
        if (!c->nodes.contains(node) && node.contourImpl() == c)
            bxNode(node).setContour(bxContour());
    c->updateIndices();
    changed();
}

void bxContour::removeAt(int index)
{
    if (!contourImpl() || index < 0 || index >= contourImpl()->nodes.size())
        return;
    contourImpl()->takeNodeAt(index);
    contourImpl()->updateIndices();
    changed();
}

void bxContour::removeLast()
{
    if (contourImpl())
        removeAt(contourImpl()->nodes.size() - 1);
}

void bxContour::removeOne(const bxNode& node)
{
    if (contourImpl())
        removeAt(contourImpl()->nodes.indexOf(node));
}

void bxContour::selectionChanged()
{
    if (contourImpl())
        contourImpl()->pathsDirty = true;
}

void bxContour::changed()
{
    if (!isNull())
        impl()->changed();
}
