// Replacing the contours of shape data, node search and curve segments.

#include "model/contour/ContourGeometry.h"
#include "model/contour/ContourGeometry.h"
#include "model/shape/ShapeDataImpl.h"

#include <QLineF>
#include <QVector>

namespace {

QPointF mid(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2.0;
}

// Collects the segments of one contour: On nodes end segments, Curve nodes
// are collected, and a quadratic control node after another one ends a
// quadratic at the point halfway between them.
class SegmentCollector {
public:
    SegmentCollector(QList<CurveEx>& out, int contourIx) : m_out(out), m_contourIx(contourIx) {}

    void start(const QPointF& p, int index)
    {
        m_points = {p};
        m_first = index;
        m_lastWasOff = false;
        m_lastOff = QPointF();
    }

    void add(const QPointF& p, int type, int index)
    {
        if (type == bxNode::On) {
            m_points.append(p);
            flush(index);
            start(p, index);
            return;
        }
        if (type == bxNode::Off && m_lastWasOff) {
            const QPointF m = mid(m_lastOff, p);
            m_points.append(m);
            flush(index - 1);
            m_points = {m, p};
            m_first = index - 1;
        } else if (m_points.size() < 3) {
            m_points.append(p);
        }
        m_lastWasOff = type == bxNode::Off;
        m_lastOff = p;
    }

    void finishAt(const QPointF& p, int index)
    {
        m_points.append(p);
        flush(index);
    }

private:
    void flush(int lastIndex)
    {
        if (m_points.size() < 2)
            return;
        CurveEx segment;
        segment.countPoints = std::min(4, int(m_points.size()));
        for (int i = 0; i < segment.countPoints; ++i)
            segment.points[i] = m_points.at(i);
        if (m_points.size() > 4)
            segment.points[3] = m_points.last();
        segment.leftIdx = m_first;
        segment.rightIdx = lastIndex;
        segment.contourIx = m_contourIx;
        segment.paramT = m_ordinal++;
        segment.updateBRect();
        m_out.append(segment);
    }

    QList<CurveEx>& m_out;
    int m_contourIx;
    QVector<QPointF> m_points;
    int m_first = 0;
    int m_ordinal = 0;
    bool m_lastWasOff = false;
    QPointF m_lastOff;
};

void contourSegments(const bxContour& contour, int contourIx, QList<CurveEx>& out)
{
    const QList<bxNode>& nodes = contour.nodes();
    const int n = nodes.size();
    if (n < 2)
        return;
    SegmentCollector collect(out, contourIx);
    if (contour.closed() && nodes.first().type() == bxNode::Off) {
        const bxNode& last = nodes.last();
        if (last.type() == bxNode::Curve)
            return;
        const bool lastOn = last.type() == bxNode::On;
        const QPointF begin = lastOn ? last.position() : mid(last.position(), nodes.first().position());
        collect.start(begin, n - 1);
        for (int i = 0; i < (lastOn ? n - 1 : n); ++i)
            collect.add(nodes.at(i).position(), nodes.at(i).type(), i);
        if (lastOn)
            collect.finishAt(last.position(), n - 1);
        else
            collect.finishAt(begin, n - 1);
        return;
    }
    collect.start(nodes.first().position(), 0);
    const int steps = contour.closed() ? n : n - 1;
    for (int k = 1; k <= steps; ++k) {
        const int i = k % n;
        // Closing back onto the first node ends the last segment there.
        const int type = k == n ? int(bxNode::On) : nodes.at(i).type();
        collect.add(nodes.at(i).position(), type, i);
    }
}

} // namespace

void ShapeDataImpl::replaceContours(const QList<bxContour>& list)
{
    QList<bxContour> old;
    old.swap(contours);
    for (const bxContour& contour : qAsConst(old))
        independed(contour.impl());
    for (const bxContour& given : list) {
        if (given.isNull())
            continue;
        bxContour target = given;
        if (!old.isEmpty()) {
            target = old.takeFirst();
            assignContour(target, given);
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
    QList<bxContour> old;
    old.swap(contours);
    for (const bxContour& contour : qAsConst(old))
        independed(contour.impl());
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
        assignContour(target, given);
        if (target.isComplete() && !contours.contains(target)) {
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
            contourSegments(contours.at(i), i, segments);
    return segments;
}
