#include "model/contour/ContourPaths.h"

#include "model/contour/Contour.h"
#include "model/contour/ContourGeometry.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"
#include "model/contour/SegmentWalk.h"
#include "model/geometry/RectGeometry.h"

namespace {

// Both selection paths rebuilt together when they are out of date.
void refreshSelectionPaths(ContourImpl& c)
{
    if (!c.pathsDirty)
        return;
    c.pathsDirty = false;
    c.selectedPath = QPainterPath();
    c.unselectedPath = QPainterPath();
    buildSelectionPaths(c.nodes, c.closed, c.selectedPath, c.unselectedPath);
}

void emitSegment(const CurveEx& segment, QPainterPath& path, bool& newSubpath)
{
    if (newSubpath && segment.countPoints > 0) {
        path.moveTo(segment.points[0]);
        newSubpath = false;
    }
    switch (segment.countPoints) {
    case 2: path.lineTo(segment.points[1]); break;
    case 3: path.quadTo(segment.points[1], segment.points[2]); break;
    case 4: path.cubicTo(segment.points[1], segment.points[2], segment.points[3]); break;
    default: break;
    }
}

} // namespace

QPainterPath buildContourPath(const QList<bxNode>& nodes, bool closed)
{
    QPainterPath path;
    bool newSubpath = true;
    SegmentConsumer consumer;
    consumer.callback = [&](const CurveEx& segment, SegmentConsumer&) { emitSegment(segment, path, newSubpath); };
    forEachSegment(consumer, nodes, closed);
    if (closed && !path.isEmpty())
        path.closeSubpath();
    return path;
}

void buildSelectionPaths(const QList<bxNode>& nodes, bool closed, QPainterPath& selected, QPainterPath& unselected)
{
    bool newSubpath = true;
    bool previous = false;
    SegmentConsumer consumer;
    consumer.callback = [&](const CurveEx& segment, SegmentConsumer& self) {
        if (!newSubpath && self.segmentSelected != previous)
            newSubpath = true;
        previous = self.segmentSelected;
        emitSegment(segment, self.segmentSelected ? selected : unselected, newSubpath);
    };
    forEachSegment(consumer, nodes, closed);
}

QPainterPath contourPath(const bxContour& contour)
{
    // Drawn from the contour's segment cache: a redraw of an unchanged
    // contour walks nothing.
    const ContourImpl* c = liveContourImpl(contour);
    if (!c)
        return QPainterPath();
    updateSegments(contour);
    QPainterPath path;
    bool newSubpath = true;
    for (const CurveEx& segment : c->segments)
        emitSegment(segment, path, newSubpath);
    if (c->closed && !path.isEmpty())
        path.closeSubpath();
    return path;
}

void contourSelectionPaths(const bxContour& contour, QPainterPath& selected, QPainterPath& unselected)
{
    buildSelectionPaths(contour.nodes(), contour.closed(), selected, unselected);
}

bool collectContourNodeInfos(const bxContour& contour, const QTransform& tx, QList<bxNodeInfo>& out)
{
    const QList<bxNode>& nodes = contour.nodes();
    // A closed contour stored with its first node repeated at the end gives
    // that node once; every other node gets its info.
    const bool repeated = contour.closed() && nodes.size() > 1
                          && nodes.first().position() == nodes.last().position();
    const int n = nodes.size() - (repeated ? 1 : 0);
    for (int i = 0; i < n; ++i)
        out.append(bxNodeInfo::create(nodes.at(i), tx));
    return !out.isEmpty();
}

// --- Contour handle: paths, boxes, containment ---

QRectF bxContour::boundingBox(const QTransform& tx) const
{
    return contourInkBox(*this, tx);
}

QRectF bxContour::inkBox(const QTransform& tx) const
{
    return contourInkBox(*this, tx);
}

QRectF bxContour::getSelectedBoundingBox() const
{
    QRectF box;
    for (const bxNode& node : nodes())
        if (node.impl() && node.selected())
            addPointToRect(node.position(), box);
    return box;
}

QPainterPath bxContour::path() const
{
    return contourPath(*this);
}

QPainterPath bxContour::selectedPath() const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return QPainterPath();
    refreshSelectionPaths(*c);
    return c->selectedPath;
}

QPainterPath bxContour::unselectedPath() const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return QPainterPath();
    refreshSelectionPaths(*c);
    return c->unselectedPath;
}

bool bxContour::pointInside(const QPointF& p) const
{
    return path().contains(p);
}
