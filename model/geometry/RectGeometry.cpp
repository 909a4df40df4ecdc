#include "model/geometry/RectGeometry.h"

#include "model/geometry/EnginePoint.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

void addPointToRect(const QPointF& p, QRectF& r)
{
    if (r.isNull() && r.x() == 0 && r.y() == 0) {
        r = QRectF(p, p);
        return;
    }
    if (p.y() < r.top())
        r.setTop(p.y());
    else if (p.y() > r.bottom())
        r.setBottom(p.y());
    if (p.x() < r.left())
        r.setLeft(p.x());
    else if (p.x() > r.right())
        r.setRight(p.x());
}

void addPointToRect(sx::Rect& box, const QPointF& p)
{
    box.add(toEnginePoint(p));
}

bool isFiniteRect(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

bool rectsEqual(const QRectF& a, const QRectF& b)
{
    const QRectF na = a.normalized(), nb = b.normalized();
    return (na.topLeft() - nb.topLeft()).manhattanLength() + (na.bottomRight() - nb.bottomRight()).manhattanLength()
        < 1e-9;
}

bool boxesOverlap(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF& lo, QPointF& hi)
{
    lo.setX(std::max(std::min(a.x(), b.x()), std::min(c.x(), d.x())));
    hi.setX(std::min(std::max(a.x(), b.x()), std::max(c.x(), d.x())));
    if (hi.x() < lo.x())
        return false;
    lo.setY(std::max(std::min(a.y(), b.y()), std::min(c.y(), d.y())));
    hi.setY(std::min(std::max(a.y(), b.y()), std::max(c.y(), d.y())));
    return hi.y() >= lo.y();
}

bool rectToRectTransform(QRectF from, const QRectF& to, QTransform& out, bool keepAspect)
{
    if (keepAspect && from.width() / to.width() != from.height() / to.height()) {
        const QPointF centre = from.center();
        if (from.width() > from.height())
            from.setHeight(to.height() * from.width() / to.width());
        else
            from.setWidth(to.width() * from.height() / to.height());
        from.moveCenter(centre);
    }
    QPolygonF a, b;
    a << from.topLeft() << from.topRight() << from.bottomRight() << from.bottomLeft();
    b << to.topLeft() << to.topRight() << to.bottomRight() << to.bottomLeft();
    return QTransform::quadToQuad(a, b, out);
}
