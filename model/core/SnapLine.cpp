#include "model/core/SnapLineImpl.h"

#include "model/core/PropertyImpl.h"

#include "model/geometry/LineGeometry.h"
#include "model/geometry/PointGeometry.h"
#include "model/shape/ComputedNode.h"

#include <QAtomicInt>

#include <cmath>

namespace {

const QString kPositionKey = QStringLiteral("position");

bool differs(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) > 1e-12 || std::fabs(a.y() - b.y()) > 1e-12;
}

bool isPlain(const bxNode& node)
{
    return node.isValid() && node.impl()->type() == bxNode::kKind;
}

int nodeKind(const bxNode& node)
{
    return node.isValid() ? node.impl()->type() : -1;
}

bool isComputed(const bxNode& node)
{
    return ComputedNodeAccess::isComputedKind(nodeKind(node));
}

bxNode plainNode(const QPointF& p)
{
    return bxNode::create(p, bxNode::On);
}

// A number unique to the line for the process, for the names of unnamed
// lines' binding properties.
int nextLineNumber()
{
    static QAtomicInt counter;
    return counter.fetchAndAddRelaxed(1) + 1;
}

} // namespace

SnapLineImpl::SnapLineImpl()
{
    initNodes(QPointF());
}

SnapLineImpl::SnapLineImpl(double angleDegrees, const QPointF& centerPoint, quint32 flags)
{
    snapFlags = flags | 0x80;
    angle = angleDegrees;
    initNodes(centerPoint);
}

SnapLineImpl::SnapLineImpl(const QPointF& centerPoint, const QPointF& second, quint32 flags)
{
    snapFlags = flags | 0x80;
    initNodes(centerPoint);
    setPoint(second, false, false);
}

SnapLineImpl::~SnapLineImpl()
{
    if (property.isValid())
        property.release();
}

void SnapLineImpl::initNodes(const QPointF& centerPoint)
{
    center = plainNode(centerPoint);
    vectorNode = plainNode(QPointF(100, 0));
}

QPointF SnapLineImpl::vector() const
{
    if (nodeKind(vectorNode) == ComputedNodeAccess::NodeOnNode)
        return vectorNode.position() - center.position();
    return vectorNode.isValid() ? vectorNode.position() : QPointF();
}

double SnapLineImpl::angleRadians() const
{
    return vectorAngle(vector());
}

bool SnapLineImpl::isShortGuideline() const
{
    return (snapFlags & 0x40000) && (!markers.isEmpty() || (snapFlags & 0x1000)) && style != gsBasicFontGuideline;
}

QLineF SnapLineImpl::linef() const
{
    const QPointF s = centerPoint();
    const QPointF e = vectorPoint();
    if (isShortGuideline()) {
        QLineF wide(s - 1000 * (e - s), s + 1000 * (e - s));
        if (clipLineToRect(wide, constraints))
            return wide;
    }
    return QLineF(s, e);
}

double SnapLineImpl::extPosition() const
{
    const QPointF v = vector();
    const double n = std::hypot(v.x(), v.y());
    if (!haveExtLine() || n == 0)
        return 0;
    const QPointF d = extNode.position() - centerPoint();
    return (d.y() * v.x() - d.x() * v.y()) / n;
}

int SnapLineImpl::extSide() const
{
    const QPointF v = vector();
    if (!haveExtLine() || (v.x() == 0 && v.y() == 0))
        return 0;
    const QPointF d = extNode.position() - centerPoint();
    const double cross = d.y() * v.x() - d.x() * v.y();
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

QLineF SnapLineImpl::extLinef() const
{
    const double a = angleRadians() + M_PI_2;
    const double d = extPosition();
    const QPointF first = centerPoint() + d * QPointF(std::cos(a), std::sin(a));
    return QLineF(first, first + vector());
}

void SnapLineImpl::recomputeExtOffset()
{
    extOffset = haveExtLine() ? extNode.position() - centerPoint() : QPointF();
}

void SnapLineImpl::setExtPosition(double d, bool round)
{
    if (d != 0) {
        const double a = angleRadians() + M_PI_2;
        extNode = plainNode(QPointF());
        extNode.setPosition(centerPoint() + d * QPointF(std::cos(a), std::sin(a)), round);
        recomputeExtOffset();
    } else {
        extNode = bxNode();
        extOffset = QPointF();
    }
}

void SnapLineImpl::setExtNode(const bxNode& node)
{
    extNode = node;
    recomputeExtOffset();
}

void SnapLineImpl::setExtPoint(const QPointF& p, bool round)
{
    if (!haveExtLine() || isComputed(extNode))
        extNode = plainNode(QPointF());
    extNode.setPosition(p, round);
    recomputeExtOffset();
}

void SnapLineImpl::setCenterPoint(const QPointF& p, bool moveVector, bool round)
{
    const QPointF old = centerPoint();
    if (!differs(p, old))
        return;
    const int kind = nodeKind(center);
    if (kind == ComputedNodeAccess::VectorNode || kind == ComputedNodeAccess::IntersectionNode) {
        if (ComputedNodeAccess* c = ComputedNodeAccess::of(center))
            c->moveRequest(p);
        return;
    }
    QPointF target = p;
    if (!(style & 0x200)) {
        // Guides keep their centre on an axis.
        if (isVertical())
            target.setY(0);
        else if (isHorizontal())
            target.setX(0);
    }
    if (differs(target, old)) {
        if (moveVector) {
            vectorNode.moveBy(old - target);
            vectorNode.changed();
        }
        center.setPosition(target, round);
        center.changed();
    }
    if (haveExtLine() && !isComputed(extNode)) {
        extNode.moveBy(target - old);
        extNode.changed();
    }
}

void SnapLineImpl::moveCentreTo(const QPointF& p, bool keepFar, bool round)
{
    const QPointF delta = p - centerPoint();
    if (delta.isNull())
        return;
    center.setPosition(p, round);
    center.changed();
    if (keepFar)
        vectorNode.moveBy(-delta);
    if (haveExtLine() && !isComputed(extNode))
        extNode.moveBy(delta);
    changed();
}

void SnapLineImpl::setLine(const QLineF& line, bool round)
{
    moveCentreTo(line.p1(), false, round);
    setPoint(line.p2(), false, round);
}

void SnapLineImpl::assignGeometry(const SnapLineImpl& other)
{
    setLine(QLineF(other.centerPoint(), other.vectorPoint()), false);
}

void SnapLineImpl::setPoint(const QPointF& p, bool skip, bool round)
{
    const QPointF c = centerPoint();
    lengthCache = QLineF(c, p).length();
    if (!skip) {
        const double keptExt = haveExtLine() && !isComputed(extNode) ? extPosition() : 0;
        if (vectorNode.isNull())
            vectorNode = plainNode(QPointF());
        vectorNode.setPosition(p - c, round);
        if (keptExt != 0)
            setExtPosition(keptExt, round);
        QLineF guide;
        if (angleMode == 2 && nodeKind(center) == ComputedNodeAccess::VectorNode && centerGuideLine(guide))
            angle = linef().angleTo(guide);
        else
            angle = linef().angle();
    }
    changed();
}

double SnapLineImpl::setAngle(double radians, bool round)
{
    angle = radians * (-180.0 / M_PI);
    QLineF v(QPointF(), vector());
    v.setAngle(angle);
    QPointF turned = v.p2();
    if (nodeKind(vectorNode) == ComputedNodeAccess::NodeOnNode)
        turned += centerPoint();
    vectorNode.setPosition(turned, round);
    lengthCache = v.length();
    changed();
    return lengthCache;
}

void SnapLineImpl::setLength(double length, bool round)
{
    const QPointF v = vector();
    QPointF scaled;
    if (v.isNull()) {
        scaled = QPointF(length, 0);
    } else {
        QLineF l(QPointF(), v);
        l.setLength(length);
        scaled = l.p2();
    }
    if (nodeKind(vectorNode) == ComputedNodeAccess::NodeOnNode)
        scaled += centerPoint();
    vectorNode.setPosition(scaled, round);
    changed();
}

void SnapLineImpl::setCoordinate(double c, bool round)
{
    QPointF p = centerPoint();
    if (isHorizontal())
        p.setY(c);
    else if (isVertical())
        p.setX(c);
    else
        return;
    center.setPosition(p, round);
    center.changed();
    changed();
}

void SnapLineImpl::moveBy(const QPointF& delta, bool round)
{
    center.moveBy(delta, round);
    center.changed();
    if (haveExtLine() && !isComputed(extNode)) {
        extNode.moveBy(delta, round);
        extNode.changed();
    }
    changed();
}

void SnapLineImpl::applyTransform(const QTransform& t)
{
    const QPointF c = t.map(centerPoint());
    const QPointF far = t.map(vectorPoint());
    const QPointF ext = t.map(centerPoint() + extOffset);
    if (isPlain(center))
        center.setPosition(c);
    if (isPlain(vectorNode))
        vectorNode.setPosition(far - c);
    if (isPlain(extNode))
        extNode.setPosition(ext);
    extOffset = ext - c;
    changed();
}

void SnapLineImpl::replaceCenter(const bxNode& node)
{
    if (center.isValid()) {
        independed(center.impl());
        if (property.isValid())
            property.independed(center);
    }
    center = node;
    if (center.isValid()) {
        depended(center.impl());
        if (property.isValid())
            property.depended(center);
    }
}

void SnapLineImpl::bindToNode(const bxNode& node, bool moveVector)
{
    if (node.isNull())
        return;
    const QPointF old = centerPoint();
    const QPointF p = node.position();
    if (moveVector && differs(p, old))
        vectorNode.moveBy(old - p);
    if (haveExtLine() && !isComputed(extNode) && differs(p - old, QPointF()))
        extNode.moveBy(p - old);
    replaceCenter(node);
    if (property.isValid()) {
        property.expressionX().setExpression(QString());
        property.expressionY().setExpression(QString());
    }
}

void SnapLineImpl::setNode(const bxNode& node)
{
    if (vectorNode.isValid())
        independed(vectorNode.impl());
    vectorNode = node;
    if (vectorNode.isValid())
        depended(vectorNode.impl());
}

void SnapLineImpl::disconnectFromContour()
{
    setNode(plainNode(vector()));
    bindToNode(plainNode(centerPoint()), false);
}

bool SnapLineImpl::centerGuideLine(QLineF& line) const
{
    const ComputedNodeAccess* c = ComputedNodeAccess::of(center);
    const SnapLineImpl* guide = c ? dynamic_cast<const SnapLineImpl*>(c->guideline().impl()) : nullptr;
    if (!guide || guide == this)
        return false;
    line = guide->linef();
    return true;
}

void SnapLineImpl::setAngleMode(int mode)
{
    if (mode == angleMode)
        return;
    if (mode == 1) {
        angle = linef().angle();
    } else if (mode == 2) {
        QLineF guide;
        if (nodeKind(center) != ComputedNodeAccess::VectorNode || !centerGuideLine(guide))
            return;
        angle = linef().angleTo(guide);
    }
    angleMode = mode;
    changed();
}

bool SnapLineImpl::update()
{
    // Computed nodes that died are replaced by plain nodes at their place.
    if (!isPlain(vectorNode) && (vectorNode.isNull() || !vectorNode.impl()->isValid()))
        setNode(plainNode(vector()));
    if (!isPlain(center) && (center.isNull() || !center.impl()->isValid()))
        replaceCenter(plainNode(centerPoint()));

    const QPointF v = vector();
    const double length = std::hypot(v.x(), v.y());
    if (snapFlags & 0x2000) {
        if (v.y() != 0)
            vectorNode.setPosition(QPointF(length, 0));
    } else if (snapFlags & 0x4000) {
        if (v.x() != 0)
            vectorNode.setPosition(QPointF(0, length));
    } else if ((snapFlags & 0x1000) && angleMode == 2 && nodeKind(center) == ComputedNodeAccess::VectorNode) {
        QLineF guide;
        if (centerGuideLine(guide)) {
            QLineF turned(QPointF(), QPointF(lengthCache, 0));
            turned.setAngle(guide.angle() - angle);
            vectorNode.setPosition(turned.p2());
        }
    }

    if (haveExtLine()) {
        if (!isComputed(extNode)) {
            const QPointF target = centerPoint() + extOffset;
            if (differs(target, extNode.position()))
                extNode.setPosition(target);
        } else {
            recomputeExtOffset();
        }
    }

    constraints = QRectF();
    if (isShortGuideline()) {
        QRectF r;
        if (snapFlags & 0x1000)
            r = QRectF(centerPoint(), vectorPoint()).normalized();
        for (const bxMarkerPoint& m : qAsConst(markers)) {
            const QPointF p = markerPoint(m);
            r = r.united(QRectF(p - QPointF(20, 20), p + QPointF(20, 20)));
        }
        if (markers.size() == 1)
            r.adjust(-30, -30, 30, 30);
        constraints = r;
    }
    return true;
}

void SnapLineImpl::setProperty(const QString& name, const QPointF& value)
{
    if (name != kPositionKey) {
        SnapObjectImpl::setProperty(name, value);
        return;
    }
    if (differs(value, centerPoint())) {
        center.setPosition(value);
        center.changed();
        changed();
    }
}

bool SnapLineImpl::getProperty(const QString& name, QPointF& value) const
{
    if (name != kPositionKey)
        return SnapObjectImpl::getProperty(name, value);
    value = centerPoint();
    return true;
}

const bxPropertyPoint& SnapLineImpl::ensureProperty()
{
    if (property.isNull()) {
        const int type = isHorizontal() ? bxPropertyPoint::HorzLine
                                        : (isVertical() ? bxPropertyPoint::VertLine : bxPropertyPoint::Point);
        property = bxPropertyPoint::create(QString(), kPositionKey, type, bxObject());
        PropertyPointImpl* pi = property.propertyImpl();
        // A weak way back: the line holds the property.
        pi->owner.setImplPointer(this);
        pi->owner.setWeak(true);
        if (center.isValid())
            pi->depended(center.impl());
        property.setName(name().isEmpty() ? QStringLiteral("sl%1").arg(nextLineNumber()) : name());
    } else if (!name().isEmpty()) {
        property.setName(name());
    }
    return property;
}

void SnapLineImpl::getProperties(QList<bxObject>& list)
{
    if (property.isNull() && !name().isEmpty())
        ensureProperty();
    if (property.isValid())
        list.append(property);
}

QString SnapLineImpl::expression() const
{
    if (property.isNull())
        return QString();
    if (isHorizontal())
        return property.expressionY().expression();
    if (isVertical())
        return property.expressionX().expression();
    return QString();
}

void SnapLineImpl::setExpression(const QString& text, bool round)
{
    if (property.isNull()) {
        if (text.isEmpty())
            return;
        ensureProperty();
    } else if (text.isEmpty()) {
        property.release();
        property = bxPropertyPoint();
        changed();
        return;
    }
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (isNumber) {
        if (isHorizontal())
            moveBy(QPointF(0, value - centerPoint().y()), round);
        else if (isVertical())
            moveBy(QPointF(value - centerPoint().x(), 0), round);
    }
    if (isHorizontal()) {
        property.setExpressionY(text);
        property.setExpressionX(QString());
    } else if (isVertical()) {
        property.setExpressionX(text);
        property.setExpressionY(QString());
    }
    changed();
}

void SnapLineImpl::setAbsoluteMarkersPos(bool on)
{
    if (isAbsoluteMarkerPos() == on)
        return;
    QList<QPointF> places;
    for (const bxMarkerPoint& m : qAsConst(markers))
        places.append(markerPoint(m));
    snapFlags = on ? (snapFlags | 0x80) : (snapFlags & ~0x80u);
    for (int i = 0; i < markers.size(); ++i)
        setMarkerFromPoint(markers.at(i), places.at(i));
    changed();
}

void SnapLineImpl::release()
{
    SnapObjectImpl::release();
    if (property.isValid())
        property.release();
    property = bxPropertyPoint();
}

bool SnapLineImpl::isEqual(const bxObject& other) const
{
    const auto* o = other.isValid() && other.type() == type() ? dynamic_cast<const SnapLineImpl*>(other.impl()) : nullptr;
    return o && !differs(o->centerPoint(), centerPoint()) && !differs(o->vectorNode.position(), vectorNode.position())
        && o->angle == angle && o->name() == name();
}

SnapLineMemento SnapLineImpl::createMemento() const
{
    SnapLineMemento m;
    m.center = centerPoint();
    m.vector = vectorNode.position();
    m.snapFlags = snapFlags;
    m.extPosition = extPosition();
    for (const bxMarkerPoint& marker : markers)
        m.markers.append({marker.position(), marker.markerFlags(), marker.key()});
    return m;
}

void SnapLineImpl::restoreMemento(const SnapLineMemento& m)
{
    center.setPosition(m.center);
    vectorNode.setPosition(m.vector);
    snapFlags = m.snapFlags;
    setExtPosition(m.extPosition, false);
    markers.clear();
    for (const SnapLineMemento::Marker& r : m.markers)
        markers.append(bxMarkerPoint::create(r.position, r.flags, r.key));
}

void SnapLineImpl::repairNodes(const QPointF& centerPoint, const QPointF& vectorPoint, const QPointF& extPoint)
{
    if (center.isNull())
        replaceCenter(plainNode(centerPoint));
    else if (const ComputedNodeAccess* c = ComputedNodeAccess::of(center))
        if (nodeKind(center) == ComputedNodeAccess::NodeOnNode && c->baseNode().isNull())
            replaceCenter(plainNode(centerPoint));
    if (vectorNode.isNull())
        setPoint(vectorPoint, false, false);
    else if (const ComputedNodeAccess* c = ComputedNodeAccess::of(vectorNode))
        if (nodeKind(vectorNode) == ComputedNodeAccess::NodeOnNode && c->baseNode().isNull())
            setNode(plainNode(vectorPoint));
    if (const ComputedNodeAccess* c = ComputedNodeAccess::of(extNode))
        if (nodeKind(extNode) == ComputedNodeAccess::NodeOnNode && c->baseNode().isNull())
            setExtNode(plainNode(extPoint));
}

// Handle.

SnapLineImpl* bxSnapLine::lineImpl() const
{
    return isNull() ? nullptr : dynamic_cast<SnapLineImpl*>(impl());
}

#define SNAPLINE_GET(type, name, expr, fallback)                                                                       \
    type bxSnapLine::name() const                                                                                    \
    {                                                                                                                \
        const SnapLineImpl* l = lineImpl();                                                                          \
        return l ? (expr) : (fallback);                                                                              \
    }

SNAPLINE_GET(double, angle, l->angleRadians(), 0.0)
SNAPLINE_GET(double, length, QLineF(QPointF(), l->vector()).length(), 0.0)
SNAPLINE_GET(QPointF, centerPoint, l->centerPoint(), QPointF())
SNAPLINE_GET(QPointF, vectorPoint, l->vectorPoint(), QPointF())
SNAPLINE_GET(bxNode, center, l->center, bxNode())
SNAPLINE_GET(bxNode, vector, l->vectorNode, bxNode())
SNAPLINE_GET(QPointF, startPoint, l->haveExtLine() ? l->extNode.position() : l->centerPoint(), QPointF())
SNAPLINE_GET(QLineF, linef, l->linef(), QLineF())
SNAPLINE_GET(QLineF, extLinef, l->extLinef(), QLineF())
SNAPLINE_GET(double, extPosition, l->extPosition(), 0.0)
SNAPLINE_GET(bool, haveExtLine, l->haveExtLine(), false)
SNAPLINE_GET(bool, isHorizontal, l->isHorizontal(), false)
SNAPLINE_GET(bool, isVertical, l->isVertical(), false)
SNAPLINE_GET(bool, isShortGuideline, l->isShortGuideline(), false)
SNAPLINE_GET(bool, isAbsoluteMarkerPos, l->isAbsoluteMarkerPos(), false)
SNAPLINE_GET(bool, isExtOnLeft, l->extSide() > 0, false)
SNAPLINE_GET(bool, isExtOnRight, l->extSide() < 0, false)
SNAPLINE_GET(bool, isVectorAngleBound, nodeKind(l->center) == ComputedNodeAccess::VectorNode && l->angleMode == 2,
             false)
SNAPLINE_GET(QList<bxMarkerPoint>, markers, l->markers, QList<bxMarkerPoint>())
SNAPLINE_GET(QColor, color, l->color, QColor())
SNAPLINE_GET(bool, hasColor, l->color.isValid() && l->color.alpha() != 0, false)
SNAPLINE_GET(int, angleMode, l->angleMode, 0)
SNAPLINE_GET(QRectF, constraints, l->constraints, QRectF())
SNAPLINE_GET(QString, expression, l->expression(), QString())

#undef SNAPLINE_GET

void bxSnapLine::setColor(const QColor& color) const
{
    if (SnapLineImpl* l = lineImpl()) {
        l->color = color;
        l->changed();
    }
}

bool bxSnapLine::hasExpression() const
{
    return !expression().isEmpty();
}

void bxSnapLine::setExpression(const QString& text, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setExpression(text, round);
}

double bxSnapLine::markerPosition(const bxMarkerPoint& marker) const
{
    return marker.position();
}

void bxSnapLine::updateOwner() const
{
    if (SnapLineImpl* l = lineImpl())
        l->updateOwnerHook();
}
