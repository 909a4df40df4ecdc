#include "model/geometry/CuttingLine.h"

namespace {

constexpr double kDegenerateWidening = 0.01;

} // namespace

double CuttingLine::setTransform(const QTransform& tx)
{
    transform = tx;
    bool invertible = false;
    const QTransform back = tx.inverted(&invertible);
    if (!invertible) {
        curve = CurveEx();
        rect = QRectF();
        length = 0;
        return length;
    }
    // The box is taken from the line just built, not from whatever the
    // segment held before.
    curve = CurveEx(back.map(viewLine.p1()), back.map(viewLine.p2()));
    curve.leftIdx = 0;
    rect = curve.brect;
    if (rect.height() == 0)
        rect.adjust(0, -kDegenerateWidening, 0, kDegenerateWidening);
    else if (rect.width() == 0)
        rect.adjust(-kDegenerateWidening, 0, kDegenerateWidening, 0);
    length = QLineF(curve.points[0], curve.points[1]).length();
    return length;
}

bool CuttingLine::intersect(const CurveEx& segment)
{
    crossings.clear();
    lineParams.clear();
    segmentParams.clear();
    return segment.intersections(curve, &crossings, &segmentParams, &lineParams);
}

void CuttingLine::mappedCrossings(QList<QPointF>& out) const
{
    for (const QPointF& p : crossings)
        out.append(transform.map(p));
}
