#include "model/geometry/LinearInterpolation.h"

#include "model/contour/Anchor.h"
#include "model/contour/Contour.h"
#include "model/core/GuideLine.h"
#include "model/core/Node.h"
#include "model/core/ObjectImpl.h"

#include <QHash>
#include <QSet>

class LinearInterpolationImpl : public ObjectImpl {
public:
    int type() const override { return bxLinearInterpolation::kKind; }
    // Empties every list and map; the object stays usable and applies
    // nothing afterwards.
    void release() override;

    void collect();
    void apply();

    QList<bxObject> anchors;
    QList<bxContour> contours;
    QHash<ObjectImpl*, bxContour> snapshots;  // one per entry of contours
    QList<bxNodeToGuidelineCoordsAnchor> yAnchors;
    QList<bxNodeToGuidelineCoordsAnchor> xAnchors;
    QHash<ObjectImpl*, QLineF> yBaseLines;
    QHash<ObjectImpl*, QLineF> xBaseLines;
    QList<bxGuideLine> guides;
    QHash<ObjectImpl*, bxNodeToGuidelineCoordsAnchor> anchorOfNode;
    bool enabled = true;

private:
    void interpolateAxis(const QList<bxNode>& nodes, bool xAxis);
    bool nextRun(const QList<bxNode>& nodes, const QSet<ObjectImpl*>& anchored, int& p, QList<bxNode>& run) const;
    void addGuide(const bxGuideLine& guide);
};

namespace {

const QString kNewX = QStringLiteral("__new_x");
const QString kNewY = QStringLiteral("__new_y");

QLineF guideLine(const bxGuideLine& guide)
{
    return guide.isValid() ? QLineF(guide.centerPoint(), guide.vectorPoint()) : QLineF();
}

// The reference line of an anchor for an axis: the vertical guide line for
// x, the horizontal one for y; the zero line without one.
QLineF referenceLine(const bxNodeToGuidelineCoordsAnchor& anchor, bool xAxis)
{
    return guideLine(xAxis ? anchor.guideX() : anchor.guideY());
}

// Puts the contour back into the snapshot's nodes: as many nodes, each with
// the snapshot node's position and kind; the selection of kept nodes stays.
void restoreFromSnapshot(bxContour& contour, const bxContour& snapshot)
{
    QList<bxNode> nodes = contour.nodes();
    const QList<bxNode>& source = snapshot.nodes();
    while (nodes.size() > source.size())
        nodes.removeLast();
    for (int i = 0; i < source.size(); ++i) {
        const bxNode& from = source.at(i);
        if (i < nodes.size()) {
            bxNode node = nodes.at(i);
            node.setType(from.type());
            node.setPosition(from.position());
        } else {
            nodes.append(bxNode::create(from.position(), from.type()));
        }
    }
    contour.setNodes(nodes);
}

} // namespace

double lineXAtY(const QLineF& line, const QPointF& point)
{
    const double dy = line.y2() - line.y1();
    if (dy == 0)
        return point.x();
    return line.x1() + (point.y() - line.y1()) * (line.x2() - line.x1()) / dy;
}

double lineYAtX(const QLineF& line, const QPointF& point)
{
    const double dx = line.x2() - line.x1();
    if (dx == 0)
        return point.y();
    return line.y1() + (point.x() - line.x1()) * (line.y2() - line.y1()) / dx;
}

namespace {

// The point rule for one axis: c the node's coordinate on the axis, h1, h2
// the base lines and k1, k2 the moved lines evaluated at the node.
double pointRule(double c, double h1, double h2, double k1, double k2)
{
    if (c < h1 && c < h2)
        return h1 < h2 ? c + (k1 - h1) : c + (k2 - h2);
    if (c > h1 && c > h2)
        return h1 > h2 ? c + (k1 - h1) : c + (k2 - h2);
    if (h2 - h1 != 0)
        return k1 + (c - h1) / (h2 - h1) * (k2 - k1);
    return c + (k1 - h1);
}

} // namespace

QPointF interpolatePointX(const QLineF& base1, const QLineF& moved1, const QLineF& base2, const QLineF& moved2,
                          const QPointF& point)
{
    const double x = pointRule(point.x(), lineXAtY(base1, point), lineXAtY(base2, point), lineXAtY(moved1, point),
                               lineXAtY(moved2, point));
    return QPointF(x, point.y());
}

QPointF interpolatePointY(const QLineF& base1, const QLineF& moved1, const QLineF& base2, const QLineF& moved2,
                          const QPointF& point)
{
    const double y = pointRule(point.y(), lineYAtX(base1, point), lineYAtX(base2, point), lineYAtX(moved1, point),
                               lineYAtX(moved2, point));
    return QPointF(point.x(), y);
}

// ---- LinearInterpolationImpl ----

void LinearInterpolationImpl::release()
{
    anchors.clear();
    contours.clear();
    snapshots.clear();
    yAnchors.clear();
    xAnchors.clear();
    yBaseLines.clear();
    xBaseLines.clear();
    guides.clear();
    anchorOfNode.clear();
}

void LinearInterpolationImpl::addGuide(const bxGuideLine& guide)
{
    if (!guides.contains(guide))
        guides.append(guide);
}

void LinearInterpolationImpl::collect()
{
    yAnchors.clear();
    xAnchors.clear();
    for (const bxObject& object : qAsConst(anchors)) {
        if (!object.impl() || object.type() != NodeToGuidelineCoordsAnchorImpl::Kind)
            continue;
        const bxNodeToGuidelineCoordsAnchor anchor(object);
        const bxNode node = anchor.node();
        const bxContour contour = node.isValid() ? node.contour() : bxContour();
        if (contour.isNull() || node.isNull())
            continue;
        anchorOfNode[node.impl()] = anchor;
        if (!snapshots.contains(contour.impl())) {
            contours.append(contour);
            snapshots[contour.impl()] = bxContour(contour.impl()->clone());
        }
        if (anchor.guideY().isValid()) {
            addGuide(anchor.guideY());
            yBaseLines[anchor.impl()] = referenceLine(anchor, false);
            yAnchors.append(anchor);
        }
        if (anchor.guideX().isValid()) {
            addGuide(anchor.guideX());
            xBaseLines[anchor.impl()] = referenceLine(anchor, true);
            xAnchors.append(anchor);
        }
    }
}

void LinearInterpolationImpl::apply()
{
    if (!enabled)
        return;
    for (const bxGuideLine& guide : qAsConst(guides))
        if (guide.impl())
            guide.impl()->update();
    const QList<bxContour> list = contours;
    for (const bxContour& c : list) {
        const bxContour snapshot = snapshots.value(c.impl());
        if (snapshot.isNull() || c.isNull())
            continue;
        bxContour contour(c);
        restoreFromSnapshot(contour, snapshot);
        const QList<bxNode> nodes = contour.nodes();
        interpolateAxis(nodes, true);
        interpolateAxis(nodes, false);
        interpolateAxis(nodes, true);
        for (const bxNode& n : nodes) {
            bxNode node(n);
            double v = 0;
            if (node.getPropertyFloat(kNewX, v, 0))
                node.setX(v);
            if (node.getPropertyFloat(kNewY, v, 0))
                node.setY(v);
        }
        QSet<ObjectImpl*> smoothed;
        for (const bxNode& n : nodes) {
            if (n.smooth() && !smoothed.contains(n.impl())) {
                smoothed.insert(n.impl());
                bxNode(n).updateSmooth(false);
            }
        }
        contour.setNodes(nodes);
    }
}

bool LinearInterpolationImpl::nextRun(const QList<bxNode>& nodes, const QSet<ObjectImpl*>& anchored, int& p,
                                      QList<bxNode>& run) const
{
    run.clear();
    const int n = nodes.size();
    if (p < 0 || p >= n)
        return false;
    int start = -1;
    for (int i = p; i < n; ++i) {
        if (anchored.contains(nodes.at(i).impl())) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return false;
    for (int j = 0; j < n; ++j) {
        const int d = (start + j) % n;
        run.append(nodes.at(d));
        const int a = (d + 1) % n;
        if (anchored.contains(nodes.at(a).impl())) {
            run.append(nodes.at(a));
            p = a;
            return true;
        }
    }
    p = -1;
    return !run.isEmpty();
}

void LinearInterpolationImpl::interpolateAxis(const QList<bxNode>& nodes, bool xAxis)
{
    const QList<bxNodeToGuidelineCoordsAnchor>& axisAnchors = xAxis ? xAnchors : yAnchors;
    QSet<ObjectImpl*> anchored;
    for (const bxNodeToGuidelineCoordsAnchor& anchor : axisAnchors) {
        const bxNode node = anchor.node();
        if (node.impl())
            anchored.insert(node.impl());
    }
    const QString& ownKey = xAxis ? kNewX : kNewY;
    const QString& otherKey = xAxis ? kNewY : kNewX;
    const QHash<ObjectImpl*, QLineF>& baseLines = xAxis ? xBaseLines : yBaseLines;

    int p = 0;
    QSet<int> visited;
    QList<bxNode> run;
    while (nextRun(nodes, anchored, p, run)) {
        // p is the closing node's index (-1 when the run did not close).
        if (visited.contains(p))
            break;
        visited.insert(p);
        const bxNode first = run.first();
        const bxNode last = run.last();
        const bxNodeToGuidelineCoordsAnchor a1 = anchorOfNode.value(first.impl());
        const bxNodeToGuidelineCoordsAnchor a2 = anchorOfNode.value(last.impl());
        if (a1.isNull() || a2.isNull())
            continue;
        // The lag of a run end on the other axis: where it is now against
        // where the other pass wants it.
        auto lag = [&](const bxNode& node) {
            double pending = 0;
            if (!node.getPropertyFloat(otherKey, pending, 0))
                return 0.0;
            const QPointF pos = node.position();
            return (xAxis ? pos.y() : pos.x()) - pending;
        };
        const QPointF shift1 = xAxis ? QPointF(0, lag(first)) : QPointF(lag(first), 0);
        const QPointF shift2 = xAxis ? QPointF(0, lag(last)) : QPointF(lag(last), 0);
        const QLineF moved1 = referenceLine(a1, xAxis).translated(shift1);
        const QLineF moved2 = referenceLine(a2, xAxis).translated(shift2);
        const QLineF base1 = baseLines.value(a1.impl());
        const QLineF base2 = baseLines.value(a2.impl());
        for (const bxNode& n : qAsConst(run)) {
            bxNode node(n);
            const QPointF pos = node.position();
            const QPointF moved = xAxis ? interpolatePointX(base1, moved1, base2, moved2, pos)
                                        : interpolatePointY(base1, moved1, base2, moved2, pos);
            node.setPropertyFloat(ownKey, xAxis ? moved.x() : moved.y());
        }
        if (p < 0)
            break;
    }
}

// ---- bxLinearInterpolation ----

bxLinearInterpolation bxLinearInterpolation::create(const QList<bxObject>& anchors)
{
    auto* impl = new LinearInterpolationImpl;
    impl->anchors = anchors;
    impl->collect();
    return bxLinearInterpolation(bxObject(impl));
}

LinearInterpolationImpl* bxLinearInterpolation::interpolationImpl() const
{
    return impl() && type() == kKind ? static_cast<LinearInterpolationImpl*>(impl()) : nullptr;
}

void bxLinearInterpolation::setAnchors(const QList<bxObject>& anchors) const
{
    if (LinearInterpolationImpl* d = interpolationImpl()) {
        d->anchors = anchors;
        d->contours.clear();
        d->snapshots.clear();
        d->collect();
    }
}

void bxLinearInterpolation::clear() const
{
    if (LinearInterpolationImpl* d = interpolationImpl())
        d->anchors.clear();
}

int bxLinearInterpolation::count() const
{
    const LinearInterpolationImpl* d = interpolationImpl();
    return d ? d->anchors.size() : 0;
}

bool bxLinearInterpolation::isEnabled() const
{
    const LinearInterpolationImpl* d = interpolationImpl();
    return d && d->enabled;
}

void bxLinearInterpolation::setEnabled(bool enabled) const
{
    LinearInterpolationImpl* d = interpolationImpl();
    if (!d || d->enabled == enabled)
        return;
    d->enabled = enabled;
    if (enabled)
        d->collect();
}

void bxLinearInterpolation::apply() const
{
    if (LinearInterpolationImpl* d = interpolationImpl())
        d->apply();
}
