#include "model/geometry/PointGeometry.h"

#include <algorithm>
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

double angleOfVector(double x1, double y1, double x0, double y0)
{
    return vectorAngle(QPointF(x1 - x0, y1 - y0));
}

double angleBetween(double ax, double ay, double bx, double by)
{
    const double lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    // A zero vector has no direction: 0 rather than NaN.
    if (lengths == 0)
        return 0;
    // Rounding can carry the cosine of (anti)parallel vectors past 1.
    return std::acos(std::clamp((ax * bx + ay * by) / lengths, -1.0, 1.0));
}

QPointF unitVector(const QPointF& v)
{
    const double len = vectorLength(v);
    return len == 0 ? QPointF(0, 0) : v / len;
}

void rotateAround(double& x, double& y, double cx, double cy, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = x - cx, dy = y - cy;
    x = cx + c * dx - s * dy;
    y = cy + s * dx + c * dy;
}

void lerpPoint(QPointF& out, const QPointF& a, const QPointF& b, double t)
{
    out = a + (b - a) * t;
}

void curvedLinkHandles(const QPointF& a, const QPointF& b, QPointF& h0, QPointF& h1)
{
    const QLineF chord(a, b);
    const double third = chord.length() / 3;
    QLineF l0 = QLineF::fromPolar(third, chord.angle() + 20).translated(a);
    QLineF l1 = QLineF::fromPolar(third, chord.angle() + 185).translated(b);
    h0 = l0.p2();
    h1 = l1.p2();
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

QPointF roundPointInTransform(const QPointF& p, const QTransform& tx, const QTransform* inverse)
{
    const QPointF rounded = roundedPoint(tx.map(p));
    return inverse ? inverse->map(rounded) : tx.inverted().map(rounded);
}

void roundLineInTransform(QLineF& line, const QTransform& tx, const QTransform* inverse)
{
    line = QLineF(roundPointInTransform(line.p1(), tx, inverse), roundPointInTransform(line.p2(), tx, inverse));
}

void roundPathInTransform(QPainterPath& path, const QTransform& tx)
{
    const QTransform inverse = tx.inverted();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = roundPointInTransform(path.elementAt(i), tx, &inverse);
        path.setElementPositionAt(i, p.x(), p.y());
    }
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
