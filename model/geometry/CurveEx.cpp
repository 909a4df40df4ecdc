#include "model/geometry/CurveEx.h"

#include "model/geometry/PointGeometry.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>

CurveEx::CurveEx(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
    : countPoints(4)
    , points{p0, p1, p2, p3}
{
    updateBRect();
}

void CurveEx::updateBRect()
{
    QPolygonF polygon;
    switch (countPoints) {
    case 2:
        polygon << points[0] << points[1];
        break;
    case 3:
        polygon << points[0] << (points[0] + points[1]) / 2 << points[2] << (points[1] + points[2]) / 2;
        break;
    case 4:
        polygon << points[0] << points[1] << points[2] << points[3];
        break;
    default:
        brect = QRectF();
        return;
    }
    brect = polygon.boundingRect();
}

bool CurveEx::improve(double curvature)
{
    if (countPoints != 4)
        return false;
    const QPointF p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    const QLineF chord(p0, p3);
    double e = chord.angleTo(QLineF(p0, p1));
    double f = chord.angleTo(QLineF(p2, p3));
    if (e > 180)
        e -= 360;
    if (f > 180)
        f -= 360;
    if (!(std::fabs(e) < 80 && std::fabs(f) < 80))
        return false;
    if (!((e <= 0 && f >= 0) || (e >= 0 && f <= 0)))
        return false;
    const double d = (p2.x() - p3.x()) * (p0.y() - p1.y()) - (p3.y() - p2.y()) * (p1.x() - p0.x());
    if (std::fabs(d) < 1e-9)
        return false;
    QPointF crossing;
    if (QLineF(p0, p1).intersect(QLineF(p2, p3), &crossing) == QLineF::NoIntersection)
        return false;
    const double a = vectorLength(crossing - p0);
    const double b = vectorLength(crossing - p3);
    if (a == 0 || b == 0)
        return false;
    double k = (vectorLength(p1 - p0) / a + vectorLength(p2 - p3) / b) * 0.5;
    if (curvature != 1.0)
        k *= curvature;
    points[1] = p0 + (crossing - p0) * k;
    points[2] = p3 + (crossing - p3) * k;
    return true;
}
