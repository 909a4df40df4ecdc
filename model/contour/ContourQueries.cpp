// Read-only questions of pointing tools and scripts: nearest outline
// parameters, nodes under the pointer, comparisons and containment.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/geometry/CurveView.h"

#include <QLineF>

#include <algorithm>

namespace {

constexpr double kFar = 1e10;
constexpr double kNearestAccuracy = 0.001;
// The knife's outline is shrunk by this much towards its box before the
// containment test.
constexpr double kKnifeInset = 0.1;

} // namespace

bool bxContour::findNearest(const QPointF& p, double& t, double& distance, int orientation) const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->nodes.isEmpty() || orientation < 0 || orientation > 2)
        return false;
    const QList<CurveEx> list = segments();
    double best = kFar;
    double bestT = -1;
    if (!c->closed) {
        // The ends of the outline: control nodes before the first or after
        // the last On node are not on it.
        const QPointF first = list.isEmpty() ? c->nodes.first().position() : list.first().p0();
        const QPointF last = list.isEmpty() ? c->nodes.last().position() : list.last().p1();
        const double d0 = QLineF(first, p).length();
        const double d1 = QLineF(last, p).length();
        if (d0 < d1) {
            best = d0;
            bestT = 0;
        } else {
            best = d1;
            bestT = list.size();
        }
    }
    CurveView view;
    for (int i = 0; i < list.size(); ++i) {
        view.attach(list.at(i));
        double local = 0, d = kFar;
        bool found = false;
        switch (orientation) {
        case 0:
            found = view.nearest(p, local, d, kNearestAccuracy);
            break;
        case 1:
            found = view.nearestOnHorizontal(p, local, d);
            break;
        default:
            found = view.nearestOnVertical(p, local, d);
            break;
        }
        if (found && d <= best) {
            best = d;
            bestT = i + local;
        }
    }
    if (best >= kFar)
        return false;
    t = bestT;
    distance = best;
    return true;
}

bool bxContour::findNearestOn(const QPointF& p, double base, double& t) const
{
    const QList<CurveEx> list = segments();
    double bestGap = kFar;
    CurveView view;
    for (int i = 0; i < list.size(); ++i) {
        view.attach(list.at(i));
        double local = 0, d = 0;
        if (!view.nearest(p, local, d, kNearestAccuracy))
            continue;
        const double candidate = i + local;
        if (qAbs(base - candidate) < bestGap) {
            bestGap = qAbs(base - candidate);
            t = candidate;
        }
    }
    return bestGap < kFar;
}

bxNode bxContour::find(const QPointF& p, double distance, int typeMask) const
{
    const double limit = distance * distance;
    for (const bxNode& node : nodes()) {
        if ((node.type() & typeMask) == 0)
            continue;
        const QPointF d = node.position() - p;
        if (QPointF::dotProduct(d, d) <= limit)
            return node;
    }
    return bxNode();
}

bool bxContour::compare(const bxContour& other, double error, QPointF& offset) const
{
    const QList<bxNode>& mine = nodes();
    const QList<bxNode>& theirs = other.nodes();
    if (isNull() || other.isNull() || mine.size() != theirs.size())
        return false;
    const QRectF a = boundingBox();
    const QRectF b = other.boundingBox();
    if (qAbs(a.width() - b.width()) > error || qAbs(a.height() - b.height()) > error)
        return false;
    const QPointF shift = b.bottomLeft() - a.bottomLeft();
    for (int i = 0; i < mine.size(); ++i)
        if (!mine.at(i).isEqualTo(theirs.at(i), error, shift))
            return false;
    offset = shift;
    return true;
}

bool bxContour::contains(const bxContour& knife) const
{
    if (nodesCount() == 0 || knife.nodesCount() == 0)
        return false;
    QPainterPath cut = knife.path();
    const QRectF box = cut.boundingRect();
    const QRectF inner = box.adjusted(kKnifeInset, kKnifeInset, -kKnifeInset, -kKnifeInset);
    // Four corners each (QPolygonF of a rectangle repeats the first).
    const auto corners = [](const QRectF& r) {
        return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    };
    QTransform shrink;
    if (inner.isValid() && QTransform::quadToQuad(corners(box), corners(inner), shrink))
        cut = shrink.map(cut);
    return path().contains(cut);
}

bool bxContour::hasIntersPoints(const bxContour& other) const
{
    if (other.isNull())
        return false;
    const QList<CurveEx> mine = segments();
    const QList<CurveEx> theirs = other.segments();
    for (const CurveEx& a : mine)
        for (const CurveEx& b : theirs)
            if (a.intersections(b, nullptr, nullptr, nullptr))
                return true;
    return false;
}

bool bxContour::hasCorners() const
{
    for (const bxNode& node : nodes())
        if (node.isCorner(10))
            return true;
    return false;
}

bool bxContour::hasSelected(int mode) const
{
    const QList<bxNode>& list = nodes();
    switch (mode) {
    case 0:
        return std::any_of(list.begin(), list.end(), [](const bxNode& n) { return n.selected(); });
    case 1:
        return std::all_of(list.begin(), list.end(), [](const bxNode& n) { return n.selected(); });
    default:
        return false;
    }
}

bool bxContour::getSelectedNodes(QList<bxNode>& out) const
{
    for (const bxNode& node : nodes())
        if (node.selected())
            out.append(node);
    return !out.isEmpty();
}

bool bxContour::hasCurveNodes() const
{
    for (const bxNode& node : nodes())
        if (node.type() & bxNode::Curve)
            return true;
    return false;
}
