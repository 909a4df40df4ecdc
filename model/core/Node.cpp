#include "model/core/Node.h"

#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <cmath>

namespace {

// The rounding rule of the position setters.
QPointF roundedForSetter(QPointF p, bool round)
{
    if (round && bxPreferences::strongRound())
        roundPoint(p);
    snapPoint(p);
    return p;
}

QPointF strongRounded(QPointF p)
{
    if (bxPreferences::strongRound())
        roundPoint(p);
    return p;
}

} // namespace

bxNode::bxNode(NodeImpl* impl)
    : bxObject(impl)
{
}

bxNode bxNode::create()
{
    return bxNode(new ConcreteNodeImpl(QPointF(), On));
}

bxNode bxNode::create(const QPointF& position, int type, int kind)
{
    return bxNode(new ConcreteNodeImpl(position, quint16(type | kind)));
}

bxNode bxNode::create(double x, double y, int type, int kind)
{
    return create(QPointF(x, y), type, kind);
}

ConcreteNodeImpl* bxNode::nodeImpl() const
{
    return dynamic_cast<ConcreteNodeImpl*>(impl());
}

QString bxNode::typeName(int type)
{
    switch (type) {
    case On:
        return QStringLiteral("on");
    case Off:
        return QStringLiteral("off");
    case Curve:
        return QStringLiteral("curve");
    default:
        return QString();
    }
}

int bxNode::typeFromName(const QString& name)
{
    if (name == QLatin1String("off"))
        return Off;
    if (name == QLatin1String("curve"))
        return Curve;
    return On;
}

int bxNode::type() const
{
    return nodeState() & AnyNodeMask;
}

void bxNode::setType(int type)
{
    if (auto* n = nodeImpl()) {
        n->state = quint16((n->state & ~0x7F) | type);
        n->outlineChanged();
    }
}

quint16 bxNode::nodeState() const
{
    const auto* n = nodeImpl();
    return n ? n->state : 0;
}

void bxNode::setNodeState(int state)
{
    if (auto* n = nodeImpl()) {
        const bool typeChanged = ((n->state ^ state) & AnyNodeMask) != 0;
        n->state = quint16(state);
        if (typeChanged)
            n->outlineChanged();
    }
}

void bxNode::setNodeState(int type, int kind)
{
    setNodeState(type | kind);
}

int bxNode::index() const
{
    const auto* n = nodeImpl();
    return n ? n->index : 0;
}

void bxNode::setIndex(int index)
{
    if (auto* n = nodeImpl())
        n->index = index;
}

namespace {

bool setBit(ConcreteNodeImpl* n, int bit, bool on)
{
    if (!n || ((n->state & bit) != 0) == on)
        return false;
    n->state = quint16(on ? (n->state | bit) : (n->state & ~bit));
    return true;
}

} // namespace

void bxNode::setExtraLast(bool on)
{
    setBit(nodeImpl(), ExtraLast, on);
}

void bxNode::setPreview(bool on)
{
    setBit(nodeImpl(), Preview, on);
}

bool bxNode::setInterpolatedX(bool on)
{
    return setBit(nodeImpl(), InterpolatedX, on);
}

bool bxNode::setInterpolatedY(bool on)
{
    return setBit(nodeImpl(), InterpolatedY, on);
}

bool bxNode::setInterpolated(bool x, bool y)
{
    const bool a = setInterpolatedX(x);
    const bool b = setInterpolatedY(y);
    return a || b;
}

bool bxNode::interpolatedX() const
{
    return (nodeState() & InterpolatedX) && (nodeState() & On);
}

bool bxNode::interpolatedY() const
{
    return (nodeState() & InterpolatedY) && (nodeState() & On);
}

bool bxNode::scv() const
{
    return nodeState() & SCV;
}

bool bxNode::setScv(bool on)
{
    return setBit(nodeImpl(), SCV, on);
}

bool bxNode::g2() const
{
    return nodeState() & G2;
}

bool bxNode::hobby() const
{
    return nodeState() & Hobby;
}

bool bxNode::smooth() const
{
    return (nodeState() & On) && (nodeState() & Smooth);
}

bool bxNode::selected() const
{
    return !isNull() && (nodeState() & Selected);
}

void bxNode::copyFrom(const bxNode& other, bool withSelected)
{
    auto* n = nodeImpl();
    const auto* o = other.nodeImpl();
    if (!n || !o)
        return;
    quint16 word = o->state;
    if (!withSelected)
        word = quint16((word & ~Selected) | (n->state & Selected));
    n->state = word;
    n->position = o->position;
    n->outlineChanged();
}

bxContour bxNode::contour() const
{
    const auto* n = nodeImpl();
    return n ? bxContour(const_cast<ConcreteNodeImpl*>(n)->contourLink()) : bxContour();
}

void bxNode::setContour(const bxContour& contour)
{
    auto* n = nodeImpl();
    if (!n)
        return;
    bxContour& link = n->contourLink();
    link = contour;
    if (contour.isValid())
        link.setWeak(true);
}

ContourImpl* bxNode::contourImpl() const
{
    const auto* n = nodeImpl();
    return n ? n->liveContour() : nullptr;
}

// Navigation ---------------------------------------------------------------

bool bxNode::nextNode(bxNode& out, int typeMask) const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).getNext(index(), out, typeMask);
}

bool bxNode::prevNode(bxNode& out, int typeMask) const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).getPrev(nodeImpl()->backIndex(), out, typeMask);
}

bool bxNode::nextPoint(QPointF& out, int typeMask) const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).getNext(index(), out, typeMask);
}

bool bxNode::prevPoint(QPointF& out, int typeMask) const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).getPrev(nodeImpl()->backIndex(), out, typeMask);
}

bool bxNode::nextNode(bxNode& out, int typeMask, int depth) const
{
    ContourImpl* c = contourImpl();
    if (!c)
        return false;
    const bxContour contour(c);
    // Tries beyond the node count only repeat or miss, so they are not made.
    const int tries = qMin(depth, contour.nodesCount());
    const int start = index();
    for (int i = 0; i < tries; ++i)
        if (contour.getNext(start + i, out, typeMask))
            return true;
    return false;
}

bool bxNode::prevNode(bxNode& out, int typeMask, int depth) const
{
    ContourImpl* c = contourImpl();
    if (!c)
        return false;
    const bxContour contour(c);
    const int n = contour.nodesCount();
    int k = index();
    int budget = depth;
    for (int tries = 0; tries < budget; ++tries, --k) {
        if (contour.getPrev(k, out, typeMask))
            return true;
        if (out.isNull())
            return false;
        if (out.type() & Off)
            ++budget;
        if (budget > n)
            return false;
    }
    return false;
}

bool bxNode::nextPoint(QPointF& out, int typeMask, int depth) const
{
    bxNode found;
    if (!nextNode(found, typeMask, depth))
        return false;
    out = found.position();
    return true;
}

bool bxNode::prevPoint(QPointF& out, int typeMask, int depth) const
{
    bxNode found;
    if (!prevNode(found, typeMask, depth))
        return false;
    out = found.position();
    return true;
}

bool bxNode::getOn(bxNode& out) const
{
    if (type() != Curve)
        return false;
    bxNode found;
    if (prevNode(found, On) || nextNode(found, On)) {
        out = found;
        return true;
    }
    return false;
}

bool bxNode::isFirst() const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).isFirst(*this);
}

bool bxNode::isLast() const
{
    ContourImpl* c = contourImpl();
    return c && bxContour(c).isLast(*this);
}

// Position -----------------------------------------------------------------

double bxNode::x() const
{
    return position().x();
}

double bxNode::y() const
{
    return position().y();
}

QPointF bxNode::position() const
{
    const auto* n = nodeImpl();
    return n ? n->position : QPointF();
}

void bxNode::setPosition(const QPointF& p, bool round)
{
    if (auto* n = nodeImpl()) {
        n->position = roundedForSetter(p, round);
        n->outlineChanged();
    }
}

void bxNode::setPosition(double x, double y, bool round)
{
    setPosition(QPointF(x, y), round);
}

void bxNode::setX(double v, bool round)
{
    setPosition(QPointF(v, y()), round);
}

void bxNode::setY(double v, bool round)
{
    setPosition(QPointF(x(), v), round);
}

void bxNode::moveBy(const QPointF& delta, bool round)
{
    if (auto* n = dynamic_cast<NodeImpl*>(impl()))
        n->moveBy(delta, round);
}

void bxNode::applyTransform(const QTransform& t)
{
    if (auto* n = nodeImpl()) {
        n->position = strongRounded(t.map(n->position));
        n->outlineChanged();
    }
}

bxNode bxNode::cloneMapped(const QTransform& t) const
{
    if (!impl())
        return bxNode();
    bxNode copy(impl()->clone());
    copy.setNodeState(nodeState());
    if (auto* n = copy.nodeImpl())
        n->position = strongRounded(t.map(position()));
    return copy;
}

void bxNode::round()
{
    if (auto* n = nodeImpl()) {
        n->position = strongRounded(n->position);
        n->outlineChanged();
    }
}

double bxNode::distanceTo(const bxNode& other) const
{
    return distanceTo(other.position());
}

double bxNode::distanceTo(const QPointF& p) const
{
    return vectorLength(position() - p);
}

bool bxNode::isEqualTo(const bxNode& other, double tolerance, const QPointF& offset) const
{
    if (type() != other.type())
        return false;
    return vectorLength(position() + offset - other.position()) <= tolerance;
}

void bxNode::changed()
{
    if (!isNull())
        impl()->changed();
}

bool bxNode::isChanged() const
{
    return impl() && impl()->testFlag(ofChanged);
}

quint64 pointKey(const QPointF& p)
{
    const auto part = [](double v) {
        const double t = roundHalfAway(v * 1000.0);
        const double clamped = qBound(-2147483648.0, t, 2147483647.0);
        return quint64(quint32(qint32(clamped)));
    };
    return (part(p.y()) << 32) | part(p.x());
}
