#include "model/geometry/PointGeometry.h"

#include <cmath>

double vectorAngle(const QPointF& v)
{
    double angle;
    if (v.x() != 0)
        angle = std::atan(v.y() / v.x());
    else
        angle = v.y() > 0 ? M_PI_2 : -M_PI_2;
    if (v.x() < 0)
        angle += M_PI;
    return angle;
}

double lineAngle(const QPointF& p, const QPointF& q)
{
    return vectorAngle(p - q);
}

void roundPoint(QPointF& p)
{
    p = QPointF(roundHalfAway(p.x()) + 0.0, roundHalfAway(p.y()) + 0.0);
}

QPointF roundedPoint(const QPointF& p)
{
    QPointF r = p;
    roundPoint(r);
    return r;
}

double snapToInteger(double v)
{
    const double r = roundHalfAway(v);
    return std::fabs(v - r) < kSnapToIntegerDistance ? r + 0.0 : v;
}

void snapPoint(QPointF& p)
{
    p = QPointF(snapToInteger(p.x()), snapToInteger(p.y()));
}

QPointF snappedPoint(const QPointF& p)
{
    QPointF r = p;
    snapPoint(r);
    return r;
}

bool isCollinear(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return std::fabs((c.x() - a.x()) * (a.y() - b.y()) - (a.y() - c.y()) * (b.x() - a.x())) < 1e-9;
}

double distanceToLine(const QPointF& a, const QPointF& b, const QPointF& p)
{
    const QPointF ab = a - b;
    const double len = vectorLength(ab);
    if (len == 0)
        return vectorLength(p - a);
    const QPointF u = b - p, v = a - p;
    return std::fabs(u.x() * v.y() - u.y() * v.x()) / len;
}

bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}
