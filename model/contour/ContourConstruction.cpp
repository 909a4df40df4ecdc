// Building contours and moving whole node lists into them.

#include "model/contour/Contour.h"
#include "model/contour/ContourEngine.h"
#include "model/contour/ContourImpl.h"

#include "engine/model/outline/Contour.h"

bxContour bxContour::create(const QList<QPointF>& points, int type, bool closed)
{
    bxContour contour = create();
    ContourImpl* c = contour.contourImpl();
    for (const QPointF& p : points)
        c->appendNode(bxNode::create(p, type));
    if (closed)
        c->closed = true;
    else if (type == bxNode::Off && !c->nodes.isEmpty()) {
        bxNode(c->nodes.first()).setType(bxNode::On);
        bxNode(c->nodes.last()).setType(bxNode::On);
    }
    return contour;
}

bxContour bxContour::create(const CurveEx& segment)
{
    bxContour contour = create();
    ContourImpl* c = contour.contourImpl();
    const QPointF* p = segment.points;
    switch (segment.countPoints) {
    case 2:
        c->appendNode(bxNode::create(p[0], bxNode::On));
        c->appendNode(bxNode::create(p[1], bxNode::On));
        break;
    case 3:
        c->appendNode(bxNode::create(p[0], bxNode::On));
        c->appendNode(bxNode::create(p[1], bxNode::Off));
        c->appendNode(bxNode::create(p[2], bxNode::On));
        break;
    case 4:
        c->appendNode(bxNode::create(p[0], bxNode::On));
        c->appendNode(bxNode::create(p[1], bxNode::Curve));
        c->appendNode(bxNode::create(p[2], bxNode::Curve));
        c->appendNode(bxNode::create(p[3], bxNode::On));
        break;
    default:
        break;
    }
    return contour;
}

bxContour bxContour::create(const QRectF& rect)
{
    bxContour contour = create({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()},
                               bxNode::On, false);
    contour.setClosed(true, true);
    return contour;
}

bxContour bxContour::create(const QLineF& line)
{
    return create({line.p1(), line.p2()}, bxNode::On, false);
}

bxContour bxContour::create(const sx::Contour& engine)
{
    bxContour contour = create();
    contour.assign(engine);
    return contour;
}

void bxContour::assign(const QList<bxNode>& list, bool withSelection)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    QList<bxNode> own = c->nodes;
    while (own.size() > list.size())
        own.removeLast();
    while (own.size() < list.size())
        own.append(bxNode::create(QPointF(0, 0), bxNode::On));
    for (int i = 0; i < own.size(); ++i) {
        bxNode source = list.at(i);
        if (source.impl() == nullptr)
            continue;
        source.round();
        bxNode(own.at(i)).copyFrom(source, withSelection);
    }
    setNodes(own);
    bindDependencies();
}

void bxContour::assign(const bxContour& other, bool withSelection)
{
    if (isNull() || other.isNull() || other == *this)
        return;
    assign(other.nodes(), withSelection);
    // The flag alone: a notified opening would append a copy of the first
    // node, and the copy would no longer equal its source.
    setClosed(other.closed(), false);
}

void bxContour::assign(const sx::Contour& engine)
{
    if (liveContourImpl(*this) == nullptr)
        return;
    assignContourFromEngine(*this, engine);
    bindDependencies();
}

namespace {

// Takes the other contour's nodes and markers out of it (both lists left
// empty); false when there is nothing to take.
bool takeContents(const bxContour& self, const bxContour& other, QList<bxNode>& nodes, QList<bxObject>& markers)
{
    if (other.isNull() || other == self || other.nodesCount() == 0)
        return false;
    nodes = other.nodes();
    markers = other.markers();
    bxContour(other).clearNodes();
    other.clearMarkers();
    return true;
}

// Moves the other contour's nodes (with tx, mapped copies of them) and its
// markers to the end of self; the markers follow past self's segments.
void appendTaken(const bxContour& self, const bxContour& other, const QTransform* tx)
{
    ContourImpl* c = liveContourImpl(self);
    QList<bxNode> nodes;
    QList<bxObject> markers;
    if (!c || !takeContents(self, other, nodes, markers))
        return;
    const double shift = self.paramT1();
    for (const bxNode& node : qAsConst(nodes))
        if (node.impl())
            c->appendNode(tx ? node.cloneMapped(*tx) : node);
    c->updateIndices();
    c->clearSegmentCache();
    c->appendMarkers(markers, shift);
}

} // namespace

void bxContour::append(const bxContour& other)
{
    appendTaken(*this, other, nullptr);
}

void bxContour::prepend(const bxContour& other)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || other.isNull() || other == *this || other.nodesCount() == 0)
        return;
    // The other contour keeps its markers: they have nowhere to go on this
    // outline's parameter range without moving every marker of this one.
    const QList<bxNode> nodes = other.nodes();
    bxContour(other).clearNodes();
    for (int i = nodes.size() - 1; i >= 0; --i)
        c->insertNode(0, nodes.at(i));
    c->updateIndices();
    c->clearSegmentCache();
}

void bxContour::appendMapped(const QList<bxNode>& list, const QTransform& tx)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (const bxNode& node : list)
        if (node.impl())
            c->appendNode(node.cloneMapped(tx));
    c->updateIndices();
    c->clearSegmentCache();
}

void bxContour::appendMapped(const bxContour& other, const QTransform& tx)
{
    appendTaken(*this, other, &tx);
}

void bxContour::transformNodes(const QTransform& tx, bool round)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->nodes.isEmpty())
        return;
    const bool repeated = c->nodes.size() > 1 && c->nodes.first() == c->nodes.last();
    for (int i = repeated ? 1 : 0; i < c->nodes.size(); ++i) {
        bxNode node = c->nodes.at(i);
        node.setPosition(tx.map(node.position()), round);
    }
    c->changed();
}

void bxContour::applyTransform(bool round)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->transform.isIdentity() || c->nodes.isEmpty())
        return;
    const QTransform pending = c->transform;
    c->transform = QTransform();
    transformNodes(pending, round);
}

void bxContour::rebuildThroughEngine()
{
    if (liveContourImpl(*this) == nullptr)
        return;
    sx::Contour engine;
    convertToSxContour(engine);
    engine.markStraightNodes();
    assign(engine);
}
