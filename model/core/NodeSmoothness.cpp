// Smoothness and continuity of contour nodes: the smoothness test, handle
// alignment of smooth points, G2 (curvature-continuous) positions, Hobby
// handles, smart-angle radii and the smart sharp corner.

#include "engine/curves/SmoothCurves.h"
#include "engine/model/base/Point.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"
#include "model/core/NodeSupport.h"
#include "model/core/Property.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <QLineF>

#include <cmath>

using namespace nodesupport;

namespace {

QPointF roundedIfAsked(QPointF p)
{
    if (bxPreferences::editorRoundCoordinates() != bxPreferences::RoundNone)
        roundPoint(p);
    return p;
}

// Unit direction of v; (0, 1) for a vector shorter than 1e-5 (Manhattan).
QPointF unitOrUp(const QPointF& v)
{
    if (std::fabs(v.x()) + std::fabs(v.y()) < 1e-5)
        return QPointF(0, 1);
    return v / vectorLength(v);
}

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

// 1. Smoothness test -------------------------------------------------------

bool ConcreteNodeImpl::testSmooth(bool apply, double minSquaredLength)
{
    ContourImpl* c = liveContour();
    if (!c || !bxContour(c).isComplete())
        return false;
    const bxNode self(this);
    // A node at an open end has a neighbour on one side only: never smooth.
    if ((state & bxNode::On) && !isOpenStart(self) && !isOpenEnd(self)) {
        bxNode prev = bxNode::create(), next = bxNode::create();
        const bool hasPrev = self.prevNode(prev, bxNode::HandleMask);
        const bool hasNext = self.nextNode(next, bxNode::HandleMask);
        if (hasPrev || hasNext) {
            const QPointF a = position - prev.position();
            const QPointF b = next.position() - position;
            if (squaredLength(a) > minSquaredLength && squaredLength(b) > minSquaredLength
                && sameDirection(a, b)) {
                const bool xAxis = (std::fabs(a.x()) < 0.1) != (std::fabs(b.x()) < 0.1);
                const bool yAxis = (std::fabs(a.y()) < 0.1) != (std::fabs(b.y()) < 0.1);
                if (xAxis || yAxis)
                    return false;
                if (apply)
                    state |= bxNode::Smooth;
                return true;
            }
        }
    }
    if (apply)
        state &= quint16(~bxNode::Smooth);
    return false;
}

bool bxNode::canBeSmooth(bool apply)
{
    auto* n = nodeImpl();
    return n && n->testSmooth(apply, 4);
}

// 2. Handle alignment ------------------------------------------------------

bool ConcreteNodeImpl::alignHandles(bxNode node, bool snapToAxes)
{
    if (node.type() != bxNode::On)
        return false;
    bxNode hn, hp;
    const bool hasNext = node.nextNode(hn, bxNode::HandleMask);
    const bool hasPrev = node.prevNode(hp, bxNode::HandleMask);
    const QPointF s = node.position();
    if (!hasNext && !hasPrev)
        return false;
    if (!hasNext) {
        QPointF qn;
        if (node.nextPoint(qn, bxNode::AnyNodeMask) && !isCollinear(s, qn, hp.position()))
            node.setPrevSmooth(qn);
        return true;
    }
    if (!hasPrev) {
        QPointF qp;
        if (node.prevPoint(qp, bxNode::AnyNodeMask) && !isCollinear(s, qp, hn.position()))
            node.setNextSmooth(qp);
        return true;
    }
    const QPointF span = hn.position() - hp.position();
    const double g = vectorLength(span);
    if (g <= 1e-6)
        return false;
    const double m = vectorLength(hn.position() - s);
    const double t = vectorLength(s - hp.position());
    const QPointF d = span / g;
    QPointF newNext = s + m * d;
    QPointF newPrev = s - t * d;
    if (snapToAxes) {
        double a = QLineF(newPrev, newNext).angle();
        if (a > 180)
            a -= 360;
        a = std::fabs(a);
        if (a < 1.5 || a > 178.5) {
            newNext.setY(s.y());
            newPrev.setY(s.y());
        } else if (std::fabs(a - 90) < 1.5) {
            newNext.setX(s.x());
            newPrev.setX(s.x());
        }
    }
    moveHandle(hn, newNext);
    moveHandle(hp, newPrev);
    return true;
}

// 3. setSmooth -------------------------------------------------------------

bool bxNode::setSmooth(bool value)
{
    auto* n = nodeImpl();
    if (!n || type() != On)
        return false;
    if (value && !smooth()) {
        n->state |= Smooth;
        if (!n->alignHandles(*this, true))
            n->state &= quint16(~Smooth);
        return true;
    }
    if (!value && smooth()) {
        n->state &= quint16(~Smooth);
        return true;
    }
    return false;
}

// 4. After a move ----------------------------------------------------------

void bxNode::updateSmooth(bool extended)
{
    auto* n = nodeImpl();
    if (!n)
        return;
    bxNode next, prev;
    if (type() == On) {
        if (extended) {
            if (nextNode(next, On) && next.smooth())
                n->alignHandles(next, false);
            if (prevNode(prev, On) && prev.smooth())
                n->alignHandles(prev, false);
        }
        if (smooth())
            n->alignHandles(*this, false);
        return;
    }
    if (nextNode(next, On) && next.smooth())
        next.setNextSmooth(position());
    if (prevNode(prev, On) && prev.smooth())
        prev.setPrevSmooth(position());
}

// 5. Turning the opposite handle -------------------------------------------

namespace {

// The handle h of the node (position s) turned to the far side of s from
// base, keeping its distance; false when nothing is to be turned.
bool turnedHandle(const QPointF& base, const QPointF& s, const QPointF& h, QPointF& out)
{
    const QPointF b = roundedIfAsked(base);
    const QPointF n = roundedIfAsked(s);
    const QPointF hr = roundedIfAsked(h);
    const double c = vectorLength(n - b);
    const double d = vectorLength(hr - n);
    if (c <= 1e-6)
        return false;
    out = n + (n - b) * (d / c);
    return true;
}

// Makes the node smooth and turns its handle on one side (the outgoing
// one when `outgoing`) in line with base. `skipWhenAtNode` leaves the handle
// alone when the turned place falls on the node itself.
bool turnSideHandle(bxNode& node, bool outgoing, const QPointF& base, bool skipWhenAtNode)
{
    auto* n = node.nodeImpl();
    if (!n)
        return false;
    n->state |= bxNode::Smooth;
    bxNode h;
    const bool found = outgoing ? node.nextNode(h, bxNode::HandleMask) : node.prevNode(h, bxNode::HandleMask);
    if (!found) {
        n->alignHandles(node, false);
        return false;
    }
    if (h.isChanged())
        return false;
    QPointF target;
    if (!turnedHandle(base, node.position(), h.position(), target))
        return false;
    if (skipWhenAtNode) {
        const QPointF diff = node.position() - target;
        if (std::fabs(diff.x()) + std::fabs(diff.y()) <= 1e-4)
            return false;
    }
    moveHandle(h, target);
    return true;
}

} // namespace

bool bxNode::setNextSmooth(const QPointF& base)
{
    return turnSideHandle(*this, true, base, true);
}

// Unlike the outgoing side, the incoming handle is turned even onto the node.
bool bxNode::setPrevSmooth(const QPointF& base)
{
    return turnSideHandle(*this, false, base, false);
}

bool bxNode::setNextSmooth()
{
    QPointF base;
    return prevPoint(base, AnyNodeMask) && setNextSmooth(base);
}

bool bxNode::setPrevSmooth()
{
    QPointF base;
    return nextPoint(base, AnyNodeMask) && setPrevSmooth(base);
}

// 6-8. G2 ------------------------------------------------------------------

namespace {

// The cubic handles on one side of a smooth node: (far, near) handles of
// the segment, quadratic segments raised to cubics.
bool sideHandles(const bxNode& node, bool incoming, QPointF& far, QPointF& near)
{
    const QPointF s = node.position();
    bxNode a;
    const bool found = incoming ? node.prevNode(a, bxNode::AnyNodeMask)
                                : node.nextNode(a, bxNode::AnyNodeMask);
    if (!found)
        return false;
    if (a.type() == bxNode::Off) {
        bxNode beyond;
        const bool more = incoming ? a.prevNode(beyond, bxNode::AnyNodeMask)
                                   : a.nextNode(beyond, bxNode::AnyNodeMask);
        if (!more || beyond.type() == bxNode::Curve)
            return false;
        const QPointF m = beyond.type() == bxNode::Off ? (a.position() + beyond.position()) / 2
                                                        : beyond.position();
        far = (2 * a.position() + m) / 3;
        near = (2 * a.position() + s) / 3;
        return true;
    }
    if (a.type() != bxNode::Curve)
        return false;
    bxNode other;
    const bool hasOther = incoming ? a.prevNode(other, bxNode::Curve) : a.nextNode(other, bxNode::Curve);
    if (!hasOther)
        return false;
    near = a.position();
    far = other.position();
    return true;
}

} // namespace

bool bxNode::pointG2(QPointF& out) const
{
    if (type() != On || !smooth() || isOpenStart(*this) || isOpenEnd(*this))
        return false;
    QPointF c1, c2, d1, d2;
    // Incoming: C1 far, C2 near; outgoing: D1 near, D2 far.
    if (!sideHandles(*this, true, c1, c2) || !sideHandles(*this, false, d2, d1))
        return false;
    const double h = vectorAngle(c1 - c2);
    const double l = vectorAngle(c2 - d1);
    const double m = vectorAngle(d1 - d2);
    const double u = vectorLength(c2 - c1);
    const double v = vectorLength(d1 - c2);
    const double w = vectorLength(d2 - d1);
    if (u < 0.1 || v < 0.1 || w < 0.1)
        return false;
    const double k = std::fabs(std::sin(m - l)) * w;
    if (k < 0.001)
        return false;
    const double e = v / (std::sqrt(std::fabs(std::sin(l - h) * u) / k) + 1);
    out = snappedPoint(d1 + (c2 - d1) * (e / v));
    return true;
}

bool bxNode::isG2(double tolerance) const
{
    QPointF p;
    return pointG2(p) && distanceTo(p) < tolerance;
}

bool bxNode::updateG2()
{
    auto* n = nodeImpl();
    if (!n)
        return false;
    if (type() != On || isOpenStart(*this) || isOpenEnd(*this)) {
        n->state &= quint16(~G2);
        return false;
    }
    QPointF p;
    if (!pointG2(p))
        return false;
    if (bxPreferences::strongRound())
        roundPoint(p);
    n->position = p;
    changed();
    return true;
}

bool bxNode::setG2(bool value)
{
    auto* n = nodeImpl();
    if (!n || type() != On || isOpenStart(*this) || isOpenEnd(*this) || g2() == value)
        return false;
    if (!value) {
        n->state &= quint16(~G2);
        return true;
    }
    if (!smooth())
        setSmooth(true);
    if (!smooth())
        return false;
    n->state = quint16((n->state | G2) & ~Hobby);
    return true;
}

// 9-11. Hobby --------------------------------------------------------------

bool bxNode::canBeHobby() const
{
    if (type() != On || isFirst() || isLast())
        return false;
    bxNode h;
    return nextNode(h, Curve) || prevNode(h, Curve);
}

bool bxNode::setHobby(bool value)
{
    auto* n = nodeImpl();
    if (!n || type() != On || hobby() == value)
        return false;
    if (value) {
        if (!canBeHobby())
            return false;
        if (!smooth())
            n->hobbySmooth(*this);
        n->state |= Hobby;
    } else {
        n->state &= quint16(~Hobby);
    }
    if (n->state & Hobby) {
        if (!isOpenStart(*this) && !isOpenEnd(*this))
            n->state &= quint16(~G2);
        n->state |= Smooth;
    }
    return true;
}

namespace {

// The nearest On node from `from` (a handle) walking one way, at most five
// steps; after five steps the node reached is used.
bxNode walkToOn(bxNode from, bool backwards)
{
    bxNode current = from;
    for (int i = 0; i < 5 && current.type() != bxNode::On; ++i) {
        bxNode step;
        const bool ok = backwards ? current.prevNode(step, bxNode::AnyNodeMask)
                                  : current.nextNode(step, bxNode::AnyNodeMask);
        if (!ok)
            break;
        current = step;
    }
    return current;
}

sx::Point toPoint(const QPointF& p)
{
    return sx::Point(p.x(), p.y());
}

} // namespace

bool ConcreteNodeImpl::hobbySmooth(bxNode node)
{
    if (node.type() != bxNode::On)
        return false;
    bxNode hn, hp;
    const bool hasNext = node.nextNode(hn, bxNode::HandleMask);
    const bool hasPrev = node.prevNode(hp, bxNode::HandleMask);
    const QPointF s = node.position();
    if (hasNext && hasPrev) {
        const bxNode o1 = walkToOn(hp, true);
        const bxNode o2 = walkToOn(hn, false);
        // Without a handle at either end there is no end direction: no Hobby.
        bxNode afterO1, beforeO2;
        if (!o1.nextNode(afterO1, bxNode::Curve) || !o2.prevNode(beforeO2, bxNode::Curve))
            return false;
        std::vector<sx::CurveSegment> curves;
        sx::smoothCurvesThroughPoints({toPoint(o1.position()), toPoint(s), toPoint(o2.position())},
                                      curves, false, toPoint(afterO1.position() - o1.position()),
                                      toPoint(o2.position() - beforeO2.position()));
        if (curves.size() != 2)
            return false;
        moveHandle(hp, QPointF(curves[0].q2.x, curves[0].q2.y));
        moveHandle(hn, QPointF(curves[1].q1.x, curves[1].q1.y));
        return true;
    }
    if (hasNext) {
        QPointF qp;
        if (node.prevPoint(qp, bxNode::AnyNodeMask) && !isCollinear(s, qp, hn.position())) {
            node.setNextSmooth(qp);
            node.changed();
        }
        return true;
    }
    if (hasPrev) {
        QPointF qn;
        if (node.nextPoint(qn, bxNode::AnyNodeMask) && !isCollinear(s, qn, hp.position())) {
            node.setPrevSmooth(qn);
            node.changed();
        }
        return true;
    }
    return false;
}

// 12. Smart angle ----------------------------------------------------------

bool bxNode::isSmartAngle() const
{
    auto* n = dynamic_cast<NodeImpl*>(impl());
    return n && n->isSmartAngle();
}

double bxNode::smartAngleR() const
{
    auto* n = dynamic_cast<NodeImpl*>(impl());
    return n ? n->smartAngleR() : 0.0;
}

namespace {

// A radius set through the handle is an edit: the radius last read from a
// file no longer stands for the node, so the XML writer takes the live one.
// Readers set the file's radius after this.
void forgetFileRadius(ObjectImpl* node)
{
    QVariant validated;
    if (node->getProperty(nodekeys::validatedRadius(), validated) && validated.userType() == QMetaType::Double)
        node->setProperty(nodekeys::validatedRadius(), 0);
}

} // namespace

void bxNode::setSmartAngleR(double r)
{
    if (auto* n = dynamic_cast<NodeImpl*>(impl())) {
        n->setSmartAngleR(r);
        forgetFileRadius(n);
    }
}

bool bxNode::setSmartAngleEnbl(bool value)
{
    auto* n = dynamic_cast<NodeImpl*>(impl());
    return n && n->setSmartAngleEnbl(value);
}

bxObject bxNode::radiusProperty() const
{
    bxObject property;
    if (impl())
        impl()->getProperty(nodekeys::radius(), property);
    return property;
}

void bxNode::setRadiusProperty(const bxObject& property)
{
    if (!impl() || property.isNull())
        return;
    impl()->depended(property.impl());
    impl()->setProperty(nodekeys::radius(), property);
    forgetFileRadius(impl());
    setSmartAngleEnbl(true);
}

// 13. Smart sharp corner ---------------------------------------------------

namespace {

// Moves the handle h (based at `base`) to the projection of f onto its
// direction, times tension.
void pullHandle(bxNode h, const QPointF& base, const QPointF& f, double tension, bool markChanged)
{
    const QPointF u = unitOrUp(h.position() - base);
    h.setPosition(base + u * (tension * dot(f - base, u)), true);
    if (markChanged)
        h.changed();
}

} // namespace

bool bxNode::setSmartSharp(double tension)
{
    if (type() != On)
        return false;
    const QPointF s = position();
    bool moved = false;
    bxNode hp, hn;
    if (prevNode(hp, Curve)) {
        bxNode o, g;
        if (prevNode(o, On, 3) && o.nextNode(g, Curve) && g != o) {
            const QPointF f = o.position() + 1.2 * (g.position() - o.position());
            pullHandle(hp, s, f, tension, true);
            pullHandle(g, o.position(), f, tension, false);
            moved = true;
        }
    }
    if (nextNode(hn, Curve)) {
        bxNode o, g;
        if (nextNode(o, On, 3) && o.prevNode(g, Curve) && g != o) {
            const QPointF f = o.position() + 1.2 * (g.position() - o.position());
            pullHandle(hn, s, f, tension, true);
            pullHandle(g, o.position(), f, tension, false);
            moved = true;
        }
    }
    return moved;
}
