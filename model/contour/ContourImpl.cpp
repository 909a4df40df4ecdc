#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/core/Model.h"
#include "model/core/NodeImpl.h"
#include "model/core/Visitor.h"

namespace {

// Clears the node's link when it still points at the contour.
void unlinkFrom(const bxNode& node, const ContourImpl* contour)
{
    if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl()))
        if (impl->contourLink().impl() == contour)
            impl->contourLink().reset();
}

} // namespace

ContourImpl::~ContourImpl()
{
    // The nodes' links are weak: clear those that still point here so no
    // node is left holding a dangling contour.
    // No counted handle to this contour may be made here.
    for (const bxNode& node : qAsConst(nodes))
        unlinkFrom(node, this);
}

void ContourImpl::registerKind()
{
    bxModel::registerKind(47, &ContourImpl::create);
}

void ContourImpl::accept(Visitor& visitor)
{
    unpackNodes();
    const QList<bxNode> list = nodes;
    for (const bxNode& node : list)
        if (!visitor.walkChild(node))
            break;
}

bool ContourImpl::isValid() const
{
    // Decoding fills the cache of what the record already holds.
    const_cast<ContourImpl*>(this)->unpackNodes();
    return nodes.size() > 1;
}

bool ContourImpl::isEqual(const bxObject& other) const
{
    const auto* o = dynamic_cast<const ContourImpl*>(other.impl());
    if (!o || o->type() != type())
        return false;
    // Both node lists are read, so both are decoded.
    const_cast<ContourImpl*>(this)->unpackNodes();
    const_cast<ContourImpl*>(o)->unpackNodes();
    if (o->nodes.size() != nodes.size())
        return false;
    const auto live = [](const bxNode& n) { return n.impl() && !n.impl()->isReleased(); };
    for (int i = 0; i < nodes.size(); ++i) {
        const bxNode& mine = nodes.at(i);
        const bxNode& theirs = o->nodes.at(i);
        if (live(mine) != live(theirs))
            return false;
        if (live(mine) && !mine.impl()->isEqual(theirs))
            return false;
    }
    return true;
}

void ContourImpl::changed()
{
    ObjectImpl::changed();
    nodeGeometryChanged();
    selectedPath = QPainterPath();
    unselectedPath = QPainterPath();
    // The emptied outlines must be rebuilt before anyone reads them again.
    pathsDirty = true;
}

bool ContourImpl::update()
{
    // A node reported a change of its own (flushed to its contour).
    nodeGeometryChanged();
    pathsDirty = true;
    if (paramsClosed)
        computeClosedT0();
    return true;
}

void ContourImpl::release()
{
    ObjectImpl::release();
    const QList<bxNode> list = nodes;
    for (const bxNode& node : list)
        if (node.impl())
            node.impl()->release();
    if (!owner.isNull())
        owner = bxObject();
}

// --- Packed nodes ---

void ContourImpl::unpackNodes()
{
    if (nodesData.isEmpty())
        return;
    const QByteArray bytes = nodesData;
    nodesData.clear();
    decodeNodesData(bytes, nodes);
    applyNodeNames();
}

void ContourImpl::applyNodeNames()
{
    for (int i = 0; i < nodes.size(); ++i)
        if (ObjectImpl* node = nodes.at(i).impl())
            node->setName(nodeNames.value(i));
}

// --- Node list ---

void ContourImpl::appendNode(const bxNode& node)
{
    bxNode n(node);
    n.setContour(bxContour(this));
    n.setIndex(nodes.size());
    n.round();
    nodes.append(n);
    invalidateSegments();
}

void ContourImpl::invalidateSegments()
{
    segmentsStale = true;
    evalSegmentIx = -1;
}

void ContourImpl::nodeGeometryChanged()
{
    invalidateSegments();
    boundsCache = QRectF();
    squareCache = 0;
}

void ContourImpl::updateIndices()
{
    // Called after every change of the node list.
    invalidateSegments();
    const bxContour self(this);
    for (int i = 0; i < nodes.size(); ++i) {
        bxNode& node = nodes[i];
        if (node.impl() == nullptr)
            continue;
        if (node.contourImpl() != this)
            node.setContour(self);
        node.setIndex(i);
    }
}

void ContourImpl::takeNodeAt(int i)
{
    if (i < 0 || i >= nodes.size())
        return;
    unlinkFrom(nodes.takeAt(i), this);
    invalidateSegments();
}

void ContourImpl::clearNodes()
{
    for (const bxNode& node : qAsConst(nodes))
        unlinkFrom(node, this);
    nodes.clear();
    nodesData.clear();
    closed = false;
    clearSegmentCache();
}

void ContourImpl::removeAt(int i)
{
    if (i < 0 || i >= nodes.size())
        return;
    // Removing an On or Off node merges two segments.
    if (nodes.at(i).type() & (bxNode::On | bxNode::Off))
        shiftMarkersForRemoval(i);
    takeNodeAt(i);
    changed();
}

void ContourImpl::removeOne(const bxNode& node)
{
    const int i = node.impl() ? nodes.indexOf(node) : -1;
    if (i < 0) {
        // Not ours to keep linked, but not ours to remove either.
        return;
    }
    if (node.type() & (bxNode::On | bxNode::Off))
        shiftMarkersForRemoval(i);
    takeNodeAt(i);
    changed();
}

bool ContourImpl::removeNodes(int index, int count)
{
    if (index < 0 || count < 0 || count > nodes.size() - index)
        return false;
    for (int k = 0; k < count; ++k)
        takeNodeAt(index);
    updateIndices();
    return true;
}

void ContourImpl::removeNodesBetween(const bxNode& prev, const bxNode& next)
{
    const int b = nodes.indexOf(prev);
    if (b < 0 || nodes.indexOf(next) < 0 || prev == next)
        return;
    const int at = b + 1;
    while (at < nodes.size() && nodes.at(at) != next)
        takeNodeAt(at);
    if (at < nodes.size())
        return;
    // The stretch wraps over the end of a closed contour.
    while (!nodes.isEmpty() && nodes.first() != next)
        takeNodeAt(0);
}

bool ContourImpl::replace(const bxNode& oldNode, const bxNode& newNode)
{
    const int i = oldNode.impl() ? nodes.indexOf(oldNode) : -1;
    if (i < 0 || newNode.impl() == nullptr)
        return false;
    bxNode incoming(newNode);
    incoming.round();
    unlinkFrom(nodes.at(i), this);
    nodes[i] = incoming;
    incoming.setContour(bxContour(this));
    invalidateSegments();
    return true;
}

QPointF ContourImpl::replaceNodes(int index, int count, const QList<bxNode>& given, bool select, bool keepPlace,
                                  const QPointF& offset)
{
    QPointF used = offset;
    if (keepPlace && index >= 0 && index < nodes.size() && !given.isEmpty() && given.first().impl())
        used = nodes.at(index).position() - given.first().position();
    removeNodes(index, count);
    int at = qBound(0, index, nodes.size());
    for (const bxNode& node : given) {
        if (node.impl() == nullptr)
            continue;
        bxNode copy(node.clone());
        copy.moveBy(used, true);
        copy.setSelected(select);
        nodes.insert(at++, copy);
    }
    updateIndices();
    changed();
    return used;
}

bxNode ContourImpl::takeFirstNode()
{
    invalidateSegments();
    return nodes.isEmpty() ? bxNode() : nodes.takeFirst();
}

bxNode ContourImpl::takeLastNode()
{
    invalidateSegments();
    return nodes.isEmpty() ? bxNode() : nodes.takeLast();
}

bool ContourImpl::setStartPoint(int index)
{
    if (nodes.isEmpty() || !closed || index <= 0 || index >= nodes.size())
        return false;
    if (nodes.at(index).type() != bxNode::On)
        return false;
    QList<bxNode> rotated = nodes.mid(index);
    rotated += nodes.mid(0, index);
    nodes = rotated;
    updateIndices();
    return true;
}

// --- Names, selection, transform ---

void ContourImpl::clearNodeNames()
{
    for (const bxNode& node : qAsConst(nodes))
        if (ObjectImpl* impl = node.impl())
            impl->setName(QString());
}

void ContourImpl::saveNodeNames(QList<bxNode>& out) const
{
    out.clear();
    for (const bxNode& node : nodes)
        if (node.impl() && !node.impl()->name().isEmpty())
            out.append(bxNode(node.clone()));
}

void ContourImpl::setSelectedNodes(bool selected)
{
    for (const bxNode& node : qAsConst(nodes)) {
        if (node.impl() == nullptr)
            continue;
        bxNode n(node);
        const int state = n.nodeState();
        n.setNodeState(selected ? (state | bxNode::Selected) : (state & ~bxNode::Selected));
    }
    pathsDirty = true;
}

void ContourImpl::setSelection(const QList<bool>& selection)
{
    const int count = qMin(selection.size(), nodes.size());
    for (int i = 0; i < count; ++i)
        if (nodes.at(i).impl())
            bxNode(nodes.at(i)).setSelected(selection.at(i));
}

void ContourImpl::setTransform(const QTransform& tx, bool combine)
{
    transform = combine ? tx * transform : tx;
    changed();
}

// --- Index and parameter checks ---

bool ContourImpl::validateIndex(int& i) const
{
    const int n = nodes.size();
    if (n == 0)
        return false;
    i = wrapNodeIndex(i, n, closed);
    return i >= 0 && i < n;
}

bool ContourImpl::validateExT(double& p) const
{
    const double n = nodes.size();
    if (closed) {
        if (p < 0)
            p += n;
        else if (p > n)
            p -= n;
    }
    return p >= 0 && p <= n;
}

// --- Cached geometry ---

QRectF ContourImpl::nodeBounds()
{
    unpackNodes();
    if (!boundsCache.isNull() || nodes.isEmpty())
        return boundsCache;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const bxNode& node : qAsConst(nodes)) {
        if (node.impl() == nullptr)
            continue;
        const QPointF p = node.position();
        if (first) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            first = false;
            continue;
        }
        x0 = qMin(x0, p.x());
        x1 = qMax(x1, p.x());
        y0 = qMin(y0, p.y());
        y1 = qMax(y1, p.y());
    }
    // A single node gives a null box, which is simply computed again.
    boundsCache = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return boundsCache;
}

double ContourImpl::getSquare()
{
    if (squareCache != 0)
        return squareCache;
    unpackNodes();
    const int n = nodes.size();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF a = nodes.at(i).position();
        const QPointF b = nodes.at((i + 1) % n).position();
        sum += a.x() * b.y() - b.x() * a.y();
    }
    squareCache = sum;
    return sum;
}

namespace {
const bool g_contourKindRegistered = (ContourImpl::registerKind(), true);
} // namespace

ContourImpl* liveContourImpl(const bxContour& contour)
{
    ContourImpl* c = contour.isNull() ? nullptr : contour.contourImpl();
    if (c)
        c->unpackNodes();
    return c;
}
