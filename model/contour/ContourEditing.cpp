// Handle operations that edit the node list or move nodes.

#include "model/contour/Contour.h"

#include "model/contour/ContourImpl.h"
#include "model/geometry/PointGeometry.h"

#include <QSet>

QList<bxNode> bxContour::takeNodes()
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return {};
    const QList<bxNode> taken = c->nodes;
    c->clearNodes();
    return taken;
}

void bxContour::clearNodes()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->clearNodes();
}

bxNode bxContour::takeFirstNode()
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? c->takeFirstNode() : bxNode();
}

bxNode bxContour::takeLastNode()
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? c->takeLastNode() : bxNode();
}

void bxContour::dropFirstNode()
{
    takeFirstNode();
}

void bxContour::dropLastNode()
{
    takeLastNode();
}

void bxContour::updateIndices()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->updateIndices();
}

void bxContour::assignOwner()
{
    updateIndices();
}

void bxContour::add(const bxNode& node)
{
    if (ContourImpl* c = liveContourImpl(*this))
        if (node.impl())
            c->appendNode(node);
}

void bxContour::add(const QPointF& position)
{
    add(bxNode::create(position, bxNode::On));
}

void bxContour::appendNodes(const QList<bxNode>& list)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (const bxNode& node : list)
        if (node.impl())
            c->appendNode(node);
    c->updateIndices();
}

void bxContour::insertNodes(int index, const bxNode& node)
{
    insertNodes(index, QList<bxNode>{node});
}

void bxContour::insertNodes(int index, const QList<bxNode>& list)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    int at = qBound(0, index, c->nodes.size());
    for (const bxNode& node : list) {
        if (node.impl() == nullptr)
            continue;
        c->nodes.insert(at++, node);
    }
    c->updateIndices();
    changed();
}

void bxContour::setNodes(const QList<bxNode>& list)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    // Nodes that leave the list lose their link; the others are relinked.
    const QList<bxNode> old = c->nodes;
    c->nodes.clear();
    QSet<const void*> kept;
    kept.reserve(list.size());
    for (const bxNode& node : list) {
        if (node.impl()) {
            c->nodes.append(node);
            kept.insert(node.impl());
        }
    }
    for (const bxNode& node : old)
        if (!kept.contains(node.impl()) && node.contourImpl() == c)
            bxNode(node).setContour(bxContour());
    c->updateIndices();
    changed();
}

void bxContour::removeAt(int index)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || index < 0 || index >= c->nodes.size())
        return;
    c->removeAt(index);
    c->updateIndices();
}

void bxContour::removeLast()
{
    if (ContourImpl* c = liveContourImpl(*this))
        removeAt(c->nodes.size() - 1);
}

void bxContour::removeOne(const bxNode& node)
{
    if (ContourImpl* c = liveContourImpl(*this))
        removeAt(c->nodes.indexOf(node));
}

bool bxContour::removeNodes(int index, int count)
{
    ContourImpl* c = liveContourImpl(*this);
    return c && c->removeNodes(index, count);
}

void bxContour::removeNodesBetween(const bxNode& prev, const bxNode& next)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->removeNodesBetween(prev, next);
}

bool bxContour::replace(const bxNode& oldNode, const bxNode& newNode)
{
    ContourImpl* c = liveContourImpl(*this);
    return c && c->replace(oldNode, newNode);
}

void bxContour::replaceNodes(QPointF& offset, int index, int count, const QList<bxNode>& list, bool select,
                             bool relative, const QPointF& shift)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    c->setSelectedNodes(false);
    offset = c->replaceNodes(index, count, list, select, relative, shift);
}

bool bxContour::setStartPoint(int index)
{
    ContourImpl* c = liveContourImpl(*this);
    return c && c->setStartPoint(index);
}

namespace {

bxNode placeNode(const bxContour& contour, int index, const QPointF& p)
{
    bxNode node;
    if (!contour.nodeAt(index, node, bxNode::AnyNodeMask))
        return bxNode();
    node.setPosition(p, true);
    return node;
}

} // namespace

bxNode bxContour::setPoint(int index, const QPointF& p)
{
    return placeNode(*this, index, p);
}

bxNode bxContour::setPrev(int index, const QPointF& p)
{
    return placeNode(*this, index - 1, p);
}

bxNode bxContour::setNext(int index, const QPointF& p)
{
    return placeNode(*this, index + 1, p);
}

void bxContour::move(const QPointF& offset)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (bxNode node : qAsConst(c->nodes)) {
        node.moveBy(offset, false);
        node.round();
    }
}

void bxContour::roundNodes()
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (bxNode node : qAsConst(c->nodes))
        node.setPosition(roundedPoint(node.position()));
}
