#include "model/geometry/ProximityGeometry.h"

#include "engine/curves/CurveSegment.h"
#include "model/geometry/EnginePoint.h"
#include "model/geometry/PointGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

double cross(const QPointF& u, const QPointF& v)
{
    return u.x() * v.y() - u.y() * v.x();
}

double dot(const QPointF& u, const QPointF& v)
{
    return u.x() * v.x() + u.y() * v.y();
}

// Distance from p to the segment ce, as the path walk measures it.
double pieceDistance(const QPointF& c, const QPointF& e, const QPointF& p)
{
    bool inside = false;
    return segmentDistance(c, e, p, inside);
}

} // namespace

double lineDistance(const QLineF& line, const QPointF& p)
{
    return distanceToLine(line.p1(), line.p2(), p);
}

double segmentDistance(const QPointF& a, const QPointF& b, const QPointF& p, bool& inside)
{
    const double along = dot(b - a, p - a);
    const double len2 = squaredLength(b - a);
    inside = along > 0 && along < len2;
    if (inside)
        return std::fabs(cross(a - p, b - p)) / std::sqrt(len2);
    return std::min(vectorLength(a - p), vectorLength(b - p));
}

double distanceToRect(const QRectF& r, const QPointF& p)
{
    if (r.contains(p))
        return 0;
    bool inside = false;
    return std::min({segmentDistance(r.topLeft(), r.topRight(), p, inside),
                     segmentDistance(r.bottomLeft(), r.bottomRight(), p, inside),
                     segmentDistance(r.topLeft(), r.bottomLeft(), p, inside),
                     segmentDistance(r.topRight(), r.bottomRight(), p, inside)});
}

bool isNearSegment(const QPointF& a, const QPointF& b, const QPointF& p, double tol)
{
    const QPointF d = b - a;
    double t = 0;
    if (std::fabs(d.x()) > std::fabs(d.y())) {
        t = (p.x() - a.x()) / d.x();
        if (t < 0 || t > 1)
            return false;
    } else if (d.y() != 0) {
        t = (p.y() - a.y()) / d.y();
        if (t < 0 || t > 1)
            return false;
    }
    const QPointF q = a + d * t;
    return tol > vectorLength(q - p);
}

bool pathNearPoint(const QPointF& p, double r, const QPainterPath& path, bool exact)
{
    const QRectF square(p.x() - r, p.y() - r, 2 * r, 2 * r);
    if (!square.intersects(path.boundingRect()))
        return false;
    if (exact) {
        QPainterPath circle;
        circle.addEllipse(p, r, r);
        return path.intersects(circle);
    }
    QPointF current;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element el = path.elementAt(i);
        if (el.isMoveTo()) {
            current = el;
        } else if (el.isLineTo()) {
            if (pieceDistance(current, el, p) < r)
                return true;
            current = el;
        } else if (el.isCurveTo() && i + 2 < count) {
            const QPointF c1 = el, c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            const sx::CurveSegment curve(toEnginePoint(current), toEnginePoint(c1), toEnginePoint(c2),
                                         toEnginePoint(end));
            sx::RenderedPoints points;
            const int n = curve.renderPoints(points, 20);
            for (int k = 0; k < n; ++k) {
                const QPointF next(points[k].x, points[k].y);
                if (pieceDistance(current, next, p) < r)
                    return true;
                current = next;
            }
            current = end;
            i += 2;
        }
    }
    return false;
}

QPointF perpendicularOffset(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF d = b - a;
    if (d.manhattanLength() < 1e-5)
        return p - a;
    const double t = QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d);
    return a + t * d - p;
}

double projectionParam(const QPointF& a, const QPointF& b, const QPointF& p)
{
    const QPointF d = b - a;
    const double squared = QPointF::dotProduct(d, d);
    if (squared <= 1e-12)
        return 0;
    return QPointF::dotProduct(p - a, d) / squared;
}
