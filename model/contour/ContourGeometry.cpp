#include "model/contour/ContourGeometry.h"

#include "model/contour/ContourMarker.h"
#include "model/contour/ContourPaths.h"
#include "model/contour/SegmentWalk.h"
#include "model/geometry/PointGeometry.h"

#include <algorithm>
#include <cmath>

namespace {


// Gauss-Legendre nodes and weights on [0, 1]; three points integrate the
// degree-5 integrand of a cubic's area exactly.
const double kGaussT[3] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
const double kGaussW[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

// Twice the signed area swept by a cubic: the integral of x y' - y x'.
double cubicArea2(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
{
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double t = kGaussT[i];
        const double u = 1 - t;
        const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        const QPointF d = 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
        sum += kGaussW[i] * (p.x() * d.y() - p.y() * d.x());
    }
    return sum;
}

} // namespace

QRectF contourBoundingBox(const bxContour& contour, const QTransform& t)
{
    const QList<bxNode>& nodes = contour.nodes();
    if (nodes.isEmpty())
        return QRectF();
    QPointF p = t.map(nodes.first().position());
    double x0 = p.x(), x1 = p.x(), y0 = p.y(), y1 = p.y();
    for (const bxNode& node : nodes) {
        p = t.map(node.position());
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QRectF contourInkBox(const bxContour& contour, const QTransform& t)
{
    if (contour.nodesCount() == 0)
        return QRectF();
    const QPainterPath path = t.map(contourPath(contour));
    const QRectF box = path.boundingRect();
    // A single node draws nothing; its box is the point.
    return box.isNull() ? contourBoundingBox(contour, t) : box;
}

double contourSignedArea(const bxContour& contour)
{
    const QPainterPath path = contourPath(contour);
    double area2 = 0;
    QPointF start, current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            area2 += current.x() * start.y() - start.x() * current.y();  // close the previous run
            start = current = e;
            break;
        case QPainterPath::LineToElement:
            area2 += current.x() * e.y - e.x * current.y();
            current = e;
            break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= path.elementCount())
                return area2 / 2;
            const QPointF c1 = e;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            area2 += cubicArea2(current, c1, c2, end);
            current = end;
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    area2 += current.x() * start.y() - start.x() * current.y();
    return area2 / 2;
}

void reverseContour(const bxContour& contour)
{
    const int n = contour.nodesCount();
    if (n < 2)
        return;
    QList<bxNode> nodes = contour.nodes();
    if (contour.closed())
        std::reverse(nodes.begin() + 1, nodes.end());
    else
        std::reverse(nodes.begin(), nodes.end());
    // Markers keep their place on the outline: the segment count stays, so
    // a parameter t becomes count - t, and their sides swap.
    const double segments = contour.paramT1();
    for (const bxObject& object : contour.markers()) {
        const bxContourMarker marker(object);
        marker.setParamT(segments - marker.paramT());
        marker.setOuter(!marker.outer());
    }
    bxContour(contour).setNodes(nodes);
}

bool contourContains(const bxContour& outer, const bxContour& inner)
{
    if (outer.nodesCount() == 0 || inner.nodesCount() == 0)
        return false;
    QPainterPath outerPath = contourPath(outer);
    outerPath.setFillRule(Qt::WindingFill);
    return outerPath.contains(contourPath(inner));
}
