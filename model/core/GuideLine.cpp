#include "model/core/GuideLine.h"

#include "model/core/Model.h"
#include "model/core/Visitor.h"
#include "model/geometry/LineGeometry.h"
#include "model/geometry/ProximityGeometry.h"
#include "model/shape/ComputedNode.h"
#include "model/workspace/CanvasDisplayOptions.h"

#include <QAtomicInt>

#include <algorithm>
#include <cmath>

namespace {

const bool kRegistered = (bxModel::registerKind(GuideLineImpl::Kind, &GuideLineImpl::create), true);

constexpr double kFar = 16777215.0;
// Ends and markers win over the line unless the line is this much closer.
constexpr double kLineFactor = 1.5;

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool isComputed(const bxNode& node)
{
    return node.isValid() && ComputedNodeAccess::isComputedKind(node.impl()->type());
}

} // namespace

GuideLineImpl::GuideLineImpl(double angleDegrees, const QPointF& center, quint32 flags, int guideStyle)
    : SnapLineImpl(angleDegrees, center, flags)
{
    style = guideStyle;
}

GuideLineImpl::GuideLineImpl(const QPointF& center, const QPointF& far, quint32 flags, int guideStyle)
    : SnapLineImpl(center, far, flags)
{
    style = guideStyle;
}

void GuideLineImpl::initialise()
{
    extNode = bxNode();
    extOffset = QPointF();
    SnapLineImpl::color = QColor(0, 0, 0, 0);
    if (center.isValid())
        depended(center.impl());
}

void GuideLineImpl::accept(Visitor& visitor)
{
    if (visitor.walkChild(center))
        visitor.walkChild(vectorNode);
}

bxObject GuideLineImpl::clone()
{
    auto* copy = new GuideLineImpl(centerPoint(), vectorPoint(), snapFlags, style);
    bxGuideLine guide{bxObject(copy)};
    copy->snapFlags = snapFlags;
    copy->initialise();
    if (isComputed(center))
        copy->bindToNode(center, false);
    if (isComputed(vectorNode))
        copy->setNode(vectorNode);
    copy->setName(name());
    copy->SnapLineImpl::color = SnapLineImpl::color;
    copy->isHint = isHint;
    copy->isZone = isZone;
    if (haveExtLine())
        copy->setExtNode(bxNode::create(extNode.position(), bxNode::On));
    const QString text = expression();
    if (!text.isEmpty())
        copy->setExpression(text, false);
    return std::move(guide);
}

double GuideLineImpl::distanceTo(const QPointF& p, uint mode) const
{
    const QPointF c = centerPoint();
    const QPointF far = vectorPoint();
    if (mode == 64 || mode == 128) {
        QPointF hit;
        const QPointF step = mode == 64 ? QPointF(0, 1) : QPointF(1, 0);
        if (!lineIntersection(p, p + step, c, far, hit))
            return -1;
        return mode == 64 ? hit.y() - p.y() : hit.x() - p.x();
    }
    if (mode & (64 | 128))
        return -1;

    double result = kFar;
    if (snapFlags & 0x1000)
        result = std::min(distance(p, c), distance(p, far));
    for (const bxMarkerPoint& m : markers)
        result = std::min(result, distance(p, markerPoint(m)));

    double lineDistanceToP;
    if (distance(far, c) < 0.01) {
        lineDistanceToP = distance(p, c);
    } else if (isShortGuideline()) {
        const QLineF l = linef();
        bool inside = false;
        lineDistanceToP = segmentDistance(l.p1(), l.p2(), p, inside);
    } else if ((far - c).manhattanLength() < 1e-5) {
        lineDistanceToP = distance(p, c);
    } else {
        lineDistanceToP = lineDistance(QLineF(c, far), p);
    }
    if (lineDistanceToP < result / kLineFactor)
        result = lineDistanceToP;
    if (haveExtLine())
        result = std::min(result, lineDistance(extLinef(), p));
    return result;
}

QPointF GuideLineImpl::offsetTo(const QPointF& p, uint) const
{
    const QPointF c = centerPoint();
    const QPointF far = vectorPoint();
    double best = kFar;
    QPointF offset;
    if (snapFlags & 0x1000) {
        const QPointF& nearer = distance(p, c) <= distance(p, far) ? c : far;
        best = distance(p, nearer);
        offset = nearer - p;
    }
    for (const bxMarkerPoint& m : markers) {
        const QPointF mp = markerPoint(m);
        if (distance(p, mp) < best) {
            best = distance(p, mp);
            offset = mp - p;
        }
    }
    const QPointF perpendicular = perpendicularOffset(p, c, far);
    double candidate = std::hypot(perpendicular.x(), perpendicular.y());
    if (isShortGuideline()) {
        const QLineF l = linef();
        bool inside = false;
        candidate = segmentDistance(l.p1(), l.p2(), p, inside);
    }
    if (candidate < best / kLineFactor) {
        best = candidate;
        offset = perpendicular;
    }
    if (haveExtLine()) {
        const QLineF ext = extLinef();
        const QPointF toExt = perpendicularOffset(p, ext.p1(), ext.p2());
        if (std::hypot(toExt.x(), toExt.y()) < best)
            offset = toExt;
    }
    return offset;
}

QPointF GuideLineImpl::axisOffset(const QPointF& p, uint mode) const
{
    QPointF hit;
    const QPointF step = mode == 64 ? QPointF(0, 1) : QPointF(1, 0);
    if (!lineIntersection(p, p + step, centerPoint(), vectorPoint(), hit))
        return QPointF();
    return hit - p;
}

bxGuideLine::bxGuideLine(const bxObject& object)
    : bxSnapLine(dynamic_cast<GuideLineImpl*>(object.impl()) ? object : bxObject())
{
}

bxGuideLine bxGuideLine::create(bool hint, bool zone)
{
    auto* impl = new GuideLineImpl(0.0, QPointF(), 0, 0);
    bxGuideLine guide{bxObject(impl)};
    impl->initialise();
    impl->setHint(hint);
    impl->setZone(zone);
    return guide;
}

bxGuideLine bxGuideLine::create(double angle, const QPointF& point, quint32 flags, int style)
{
    auto* impl = new GuideLineImpl(angle, point, flags, style);
    bxGuideLine guide{bxObject(impl)};
    impl->initialise();
    return guide;
}

bxGuideLine bxGuideLine::create(const QLineF& line, quint32 flags, int style)
{
    auto* impl = new GuideLineImpl(line.p1(), line.p2(), flags, style);
    impl->SnapLineImpl::color = QColor();
    return bxGuideLine(bxObject(impl));
}

bxGuideLine bxGuideLine::create(const QPointF& center, const QPointF& vectorPoint, quint32 flags, int style)
{
    auto* impl = new GuideLineImpl(center, vectorPoint, flags, style);
    bxGuideLine guide{bxObject(impl)};
    impl->initialise();
    return guide;
}

bxGuideLine bxGuideLine::createHorizontal(const QPointF& point)
{
    return create(0.0, point, GuideLineImpl::Horizontal, gsGlyphGuideline);
}

bxGuideLine bxGuideLine::createThrough(const QPointF& p1, const QPointF& p2)
{
    const quint32 orientation = p1.x() == p2.x()   ? GuideLineImpl::Vertical
                                : p1.y() == p2.y() ? GuideLineImpl::Horizontal
                                                   : GuideLineImpl::Angled;
    return create(p1, p2, orientation, gsGlyphGuideline);
}

GuideLineImpl* bxGuideLine::guideImpl() const
{
    return isNull() ? nullptr : static_cast<GuideLineImpl*>(impl());
}

void bxGuideLine::setStyle(int style) const
{
    if (GuideLineImpl* g = guideImpl())
        g->style = style;
}

bool bxGuideLine::isVerticalQuarter() const
{
    return isValid() && std::fabs(std::sin(angle())) > 0.707;
}

bool bxGuideLine::isBeamSnap() const
{
    return (snapFlags() & 2u) != 0;
}

QSet<QString> bxGuideLine::tags() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? g->tags : QSet<QString>();
}

void bxGuideLine::setTags(const QStringList& tags) const
{
    if (GuideLineImpl* g = guideImpl())
        g->tags = QSet<QString>(tags.begin(), tags.end());
}

void bxGuideLine::addTag(const QString& tag) const
{
    if (GuideLineImpl* g = guideImpl())
        g->tags.insert(tag);
}

bool bxGuideLine::hasTags() const
{
    const GuideLineImpl* g = guideImpl();
    return g && !g->tags.isEmpty();
}

void bxGuideLine::applyTransform(const QTransform& t) const
{
    if (GuideLineImpl* g = guideImpl())
        g->applyTransform(t);
}

void bxGuideLine::disconnectFromContour() const
{
    if (GuideLineImpl* g = guideImpl())
        g->disconnectFromContour();
}

bool bxGuideLine::isMeasurementLine() const
{
    return isHorizontal() && style() == gsCustomFontGuideline && name() == QLatin1String("m");
}

bool bxGuideLine::isHiddenOn(const CanvasDisplayOptionsIntf* canvas) const
{
    if (!canvas)
        return true;
    if (isMeasurementLine() && canvas->isDisplayOptionOn(25))
        return false;
    int option = -1;
    switch (style()) {
    case gsShapeGuideline:
        option = 0;
        break;
    case gsGlyphGuideline:
        option = isHint() ? 9 : 0;
        break;
    case gsCustomFontGuideline:
        option = isZone() ? 10 : 1;
        break;
    case gsBasicFontGuideline:
        option = 4;
        break;
    default:
        return false;
    }
    return !canvas->isDisplayOptionOn(option);
}

int bxGuideLine::counterPaper()
{
    static QAtomicInt counter;
    return counter.fetchAndAddRelaxed(1) + 1;
}

bool bxGuideLine::isGuideLine(const bxObject& object)
{
    return object.isValid() && object.type() == GuideLineImpl::Kind;
}

QList<bxGuideLine> bxGuideLine::sortGuideLines(const QList<bxGuideLine>& guides, bool ascending)
{
    QList<bxGuideLine> sorted = guides;
    const auto coordinate = [](const bxGuideLine& g) {
        return g.isHorizontal() ? g.centerPoint().y() : g.centerPoint().x();
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const bxGuideLine& a, const bxGuideLine& b) {
        if (a.isNull() || b.isNull())
            return a.isValid() && b.isNull();
        if (a.style() != b.style())
            return a.style() > b.style();
        if (a.style() == gsBasicFontGuideline && a.name() != b.name())
            return a.name() < b.name();
        if (a.isHorizontal() != b.isHorizontal())
            return a.isHorizontal();
        if (a.isVertical() != b.isVertical())
            return !a.isVertical();
        const double ca = coordinate(a);
        const double cb = coordinate(b);
        if (ca != cb)
            return ascending ? ca > cb : ca < cb;
        return std::less<const void*>()(a.impl(), b.impl());
    });
    return sorted;
}

double bxGuideLine::distanceToLineAtAngle(const QLineF& line, double angle, const QPointF& p)
{
    const QPointF direction(100 * std::cos(angle), 100 * std::sin(angle));
    return lineDistance(QLineF(line.p1(), line.p1() + direction), p);
}
