#include "model/contour/Contour.h"
#include "model/contour/ContourSegments.h"
#include "model/geometry/PointGeometry.h"

namespace {

QList<CurveEx> mappedSegments(const bxContour& contour, const QTransform& tx)
{
    QList<CurveEx> list = contour.segments();
    const bool identity = tx.isIdentity();
    for (CurveEx& segment : list) {
        if (!identity)
            segment.applyTransform(tx);
        segment.updateBRect();
    }
    return list;
}

// A box that still meets others when the segment is axis-parallel; no
// crossing lies outside a segment's box, so pairs whose boxes miss are
// skipped without changing the result.
QRectF searchBox(const CurveEx& segment)
{
    return segment.brect.normalized().adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
}

// Segment against segment in walk order; node-index parameters.
void segmentCrossings(const bxContour& a, const QTransform& ta, const bxContour& b, const QTransform& tb,
                      QList<QPointF>& points, QList<double>& onA, QList<double>& onB)
{
    const QList<CurveEx> first = mappedSegments(a, ta);
    const QList<CurveEx> second = mappedSegments(b, tb);
    QList<QRectF> secondBoxes;
    secondBoxes.reserve(second.size());
    for (const CurveEx& s : second)
        secondBoxes.append(searchBox(s));
    for (const CurveEx& s : first) {
        const QRectF box = searchBox(s);
        for (int j = 0; j < second.size(); ++j)
            if (box.intersects(secondBoxes.at(j)))
                s.intersections(second.at(j), &points, &onA, &onB);
    }
}

bool usable(const bxContour& contour)
{
    return !contour.isNull() && contour.contourImpl() != nullptr;
}

} // namespace

bool bxContour::joinContour(const QTransform& thisTx, const bxContour& other, const QTransform& otherTx,
                            QList<QPointF>* points, QList<double>* paramsThis, QList<double>* paramsOther) const
{
    if (!usable(*this) || !usable(other))
        return false;
    QList<QPointF> found;
    QList<double> onThis, onOther;
    segmentCrossings(*this, thisTx, other, otherTx, found, onThis, onOther);
    // On nodes that share a place meet even where no segments cross.
    const QList<bxNode>& mine = nodes();
    const QList<bxNode>& theirs = other.nodes();
    for (int i = 0; i < mine.size(); ++i) {
        const bxNode& a = mine.at(i);
        if (a.type() != bxNode::On)
            continue;
        const QPointF pa = a.position();
        for (int j = 0; j < theirs.size(); ++j) {
            const bxNode& b = theirs.at(j);
            if (b.type() != bxNode::On || b.impl() == a.impl())
                continue;
            const QPointF pb = b.position();
            if (samePoint(pa, pb)) {
                found.append(thisTx.map(pa));
                onThis.append(i);
                onOther.append(j);
            }
        }
    }
    if (found.isEmpty())
        return false;
    if (points)
        *points += found;
    if (paramsThis)
        *paramsThis += onThis;
    if (paramsOther)
        *paramsOther += onOther;
    return true;
}

bool bxContour::mergeTransformed(const QTransform& thisTx, const bxContour& other, const QTransform& otherTx,
                                 QList<QPointF>* points, QList<double>* paramsThis,
                                 QList<double>* paramsOther) const
{
    if (!usable(*this) || !usable(other))
        return false;
    QList<QPointF> found;
    QList<double> onThis, onOther;
    segmentCrossings(*this, thisTx, other, otherTx, found, onThis, onOther);
    if (found.isEmpty())
        return false;
    // Converted from local lists, so a caller's non-empty point list cannot
    // misalign the parameters.
    if (points)
        *points += found;
    for (int i = 0; i < found.size(); ++i) {
        if (paramsThis)
            paramsThis->append(convertExToT(*this, onThis.at(i)));
        if (paramsOther)
            paramsOther->append(convertExToT(other, onOther.at(i)));
    }
    return true;
}
