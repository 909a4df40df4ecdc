// Handle operations on the contour's own state: geometry queries of the node
// polygon, selection, intervals, the pending transformation, node flags,
// packed nodes, names and the owner.

#include "model/contour/Contour.h"

#include "model/contour/ContourImpl.h"

#include <algorithm>

// --- Geometry queries ---

QRectF bxContour::boundingBox() const
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? c->nodeBounds() : QRectF();
}

double bxContour::getSquare() const
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? c->getSquare() : 0.0;
}

bool bxContour::clockwise() const
{
    return getSquare() > 0;
}

bool bxContour::counterClockwise() const
{
    return getSquare() < 0;
}

QPolygonF bxContour::polygon() const
{
    QPolygonF polygon;
    const QList<bxNode>& list = nodes();
    polygon.reserve(list.size());
    for (const bxNode& node : list)
        polygon.append(node.position());
    return polygon;
}

bool bxContour::isTT() const
{
    const ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return false;
    for (const bxNode& node : c->nodes)
        if (node.type() == bxNode::Off)
            return true;
    return false;
}

bool bxContour::hasSmartAngle() const
{
    const ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return false;
    for (const bxNode& node : c->nodes)
        if (node.isSmartAngle())
            return true;
    return false;
}

// --- Selection ---

bool bxContour::isAllNodesSelected() const
{
    for (const bxNode& node : nodes())
        if (node.type() == bxNode::On && !node.selected())
            return false;
    return true;
}

QList<bool> bxContour::selection() const
{
    QList<bool> flags;
    const QList<bxNode>& list = nodes();
    flags.reserve(list.size());
    for (const bxNode& node : list)
        flags.append(node.selected());
    return flags;
}

void bxContour::setSelection(const QList<bool>& selection)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->setSelection(selection);
}

void bxContour::setSelectedNodes(bool selected)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->setSelectedNodes(selected);
}

void bxContour::unselectAll()
{
    setSelectedNodes(false);
}

void bxContour::selectionChanged()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->pathsDirty = true;
}

// --- Intervals ---

QList<Interval>& bxContour::intervals() const
{
    // A null contour hands out a scratch list that nothing keeps.
    static QList<Interval> scratch;
    ContourImpl* c = liveContourImpl(*this);
    if (c)
        return c->intervals;
    scratch.clear();
    return scratch;
}

void bxContour::addInterval(const Interval& interval)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->intervals.append(interval);
}

void bxContour::clearIntervals()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->intervals.clear();
}

void bxContour::clearIntervals(quint32 key)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->intervals.erase(std::remove_if(c->intervals.begin(), c->intervals.end(),
                                          [key](const Interval& i) { return i.key == key; }),
                           c->intervals.end());
}

void bxContour::getIntervals(QList<Interval>& out, quint32 key) const
{
    out.clear();
    if (const ContourImpl* c = liveContourImpl(*this))
        for (const Interval& interval : c->intervals)
            if (interval.key == key)
                out.append(interval);
}

// --- Transformation ---

QTransform& bxContour::transform() const
{
    static QTransform scratch;
    ContourImpl* c = liveContourImpl(*this);
    if (c)
        return c->transform;
    scratch = QTransform();
    return scratch;
}

void bxContour::setTransform(const QTransform& tx, bool combine)
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->setTransform(tx, combine);
}

// --- Smoothness and node flags ---

void bxContour::checkSmooth()
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    const QList<bxNode> list = c->nodes;
    for (bxNode node : list)
        node.canBeSmooth(true);
}

void bxContour::disableSmartAngles()
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (bxNode node : qAsConst(c->nodes))
        node.setSmartAngleEnbl(false);
}

// --- Packed state, names, owner ---

void bxContour::unpackNodes()
{
    liveContourImpl(*this);
}

bool bxContour::hasPackedNodes() const
{
    // The one query that must not decode.
    const ContourImpl* c = isNull() ? nullptr : contourImpl();
    return c && c->hasPackedNodes();
}

void bxContour::clearNodeNames()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->clearNodeNames();
}

void bxContour::saveNodeNames(QList<bxNode>& out) const
{
    out.clear();
    if (ContourImpl* c = liveContourImpl(*this))
        c->saveNodeNames(out);
}

bxObject bxContour::owner() const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c ? c->owner : bxObject();
}

void bxContour::setOwner(const bxObject& owner)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    // The shape data holds the counts on its contours; a counted link back
    // would keep both alive forever.
    c->owner = owner;
    c->owner.setWeak(true);
}

QObject* bxContour::notifier() const
{
    ContourImpl* c = liveContourImpl(*this);
    return c ? static_cast<ContourNotifier*>(c) : nullptr;
}

void bxContour::bindDependencies()
{
    if (ContourImpl* c = liveContourImpl(*this))
        c->update();
}
