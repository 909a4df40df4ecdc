// Replacing the contours of shape data, node search and curve segments.

#include "model/contour/ContourGeometry.h"
#include "model/contour/SegmentWalk.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"

#include <QLineF>
#include <QSet>

void ShapeDataImpl::replaceContours(const QList<bxContour>& list)
{
    QList<bxContour> old = detachContours();
    for (const bxContour& given : list) {
        if (given.isNull())
            continue;
        bxContour target = given;
        if (!old.isEmpty()) {
            target = old.takeFirst();
            bxContour(target).assign(given);
        }
        if (target.isComplete()) {
            contours.append(target);
            depended(target.impl());
        }
    }
    contoursChanged(true);
    changed();
}

void ShapeDataImpl::replaceContoursMapped(const QList<bxContour>& list, QHash<ObjectImpl*, bxContour>& map)
{
    QList<bxContour> old = detachContours();
    // The contours taken so far: two given contours may map to one target,
    // which is kept once (a set, so long lists stay linear).
    QSet<const ObjectImpl*> kept;
    for (const bxContour& given : list) {
        if (given.isNull())
            continue;
        bxContour target;
        const bool mapped = map.contains(given.impl());
        if (mapped) {
            target = map.value(given.impl());
            old.removeOne(target);
        } else {
            target = old.isEmpty() ? bxContour::create() : old.takeFirst();
        }
        bxContour(target).assign(given);
        if (target.isComplete() && !kept.contains(target.impl())) {
            kept.insert(target.impl());
            contours.append(target);
            depended(target.impl());
            if (!mapped)
                map.insert(given.impl(), target);
        }
    }
    contoursChanged(true);
    changed();
}

bool ShapeDataImpl::findNodeNear(const QPointF& point, bxNode& out, int typeMask, double tolerance) const
{
    for (const bxContour& contour : contours) {
        double best = tolerance;
        bxNode found;
        for (const bxNode& node : contour.nodes()) {
            if (!(node.type() & typeMask))
                continue;
            const double d = QLineF(node.position(), point).length();
            if (d <= best) {
                best = d;
                found = node;
            }
        }
        if (found.isValid()) {
            out = found;
            return true;
        }
    }
    return false;
}

const QList<CurveEx>& ShapeDataImpl::segmentsList()
{
    if (segments.isEmpty())
        for (int i = 0; i < contours.size(); ++i)
            collectSegments(contours.at(i).nodes(), contours.at(i).closed(), i, segments);
    return segments;
}

bool bxShape::isLightEnough() const
{
    // Above this many segments the graph builders and the bucket-fill and
    // smart-corner actions leave the shape alone.
    constexpr int kMaxLightSegments = 1000;
    ShapeDataImpl* d = dataImpl();
    return d && d->segmentsList().size() < kMaxLightSegments;
}
