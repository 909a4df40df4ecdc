// The editing and marker operations of the snap line handle: each forwards
// to the implementation and does nothing (or answers a neutral value) on a
// null or released handle.

#include "model/core/SnapLineImpl.h"

void bxSnapLine::setCenterPoint(const QPointF& p, bool moveVector, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setCenterPoint(p, moveVector, round);
}

void bxSnapLine::setPoint(const QPointF& p, bool skip, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setPoint(p, skip, round);
}

double bxSnapLine::setAngle(double radians, bool round) const
{
    SnapLineImpl* l = lineImpl();
    return l ? l->setAngle(radians, round) : 0.0;
}

void bxSnapLine::setLength(double length, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setLength(length, round);
}

void bxSnapLine::setCoordinate(double c, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setCoordinate(c, round);
}

void bxSnapLine::moveBy(const QPointF& delta, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->moveBy(delta, round);
}

void bxSnapLine::moveCentreTo(const QPointF& p, bool keepFar, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->moveCentreTo(p, keepFar, round);
}

void bxSnapLine::setLine(const QLineF& line, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setLine(line, round);
}

void bxSnapLine::assignGeometry(const bxSnapLine& other) const
{
    SnapLineImpl* l = lineImpl();
    const SnapLineImpl* o = other.lineImpl();
    if (l && o)
        l->assignGeometry(*o);
}

void bxSnapLine::bindToNode(const bxNode& node, bool moveVector) const
{
    if (SnapLineImpl* l = lineImpl())
        l->bindToNode(node, moveVector);
}

void bxSnapLine::setNode(const bxNode& node) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setNode(node);
}

void bxSnapLine::setExtNode(const bxNode& node) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setExtNode(node);
}

void bxSnapLine::setExtPoint(const QPointF& p, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setExtPoint(p, round);
}

void bxSnapLine::setExtPosition(double d, bool round) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setExtPosition(d, round);
}

void bxSnapLine::setAngleMode(int mode) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setAngleMode(mode);
}

void bxSnapLine::setAbsoluteMarkersPos(bool on) const
{
    if (SnapLineImpl* l = lineImpl())
        l->setAbsoluteMarkersPos(on);
}

SnapLineMemento bxSnapLine::createMemento() const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->createMemento() : SnapLineMemento();
}

void bxSnapLine::restoreMemento(const SnapLineMemento& memento) const
{
    if (SnapLineImpl* l = lineImpl())
        l->restoreMemento(memento);
}

QPointF bxSnapLine::markerPoint(const bxMarkerPoint& marker) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->markerPoint(marker) : QPointF();
}

QPointF bxSnapLine::markerPoint(const bxMarkerPoint& marker, const QTransform& t) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->markerPoint(marker, t) : QPointF();
}

void bxSnapLine::setMarkerFromPoint(const bxMarkerPoint& marker, const QPointF& p) const
{
    if (const SnapLineImpl* l = lineImpl())
        l->setMarkerFromPoint(marker, p);
}

double bxSnapLine::markerRelativePosition(const bxMarkerPoint& marker) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->markerRelativePosition(marker) : 0.0;
}

void bxSnapLine::setMarkerRelativePosition(const bxMarkerPoint& marker, double t) const
{
    if (const SnapLineImpl* l = lineImpl())
        l->setMarkerRelativePosition(marker, t);
}

QPointF bxSnapLine::pointAt(double t) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->pointAt(t) : QPointF();
}

double bxSnapLine::projectionDistance(const QPointF& p) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->projectionDistance(p) : 0.0;
}

double bxSnapLine::pointParameter(const QPointF& p) const
{
    const SnapLineImpl* l = lineImpl();
    return l ? l->pointParameter(p) : 0.0;
}

bool bxSnapLine::addMarker(const bxMarkerPoint& marker) const
{
    SnapLineImpl* l = lineImpl();
    return l && l->addMarker(marker);
}

bxMarkerPoint bxSnapLine::addMarkerAt(const QPointF& p, uint flags, int key) const
{
    SnapLineImpl* l = lineImpl();
    return l ? l->addMarkerAt(p, flags, key) : bxMarkerPoint();
}

bool bxSnapLine::removeMarker(const bxMarkerPoint& marker) const
{
    SnapLineImpl* l = lineImpl();
    return l && l->removeMarker(marker);
}

int bxSnapLine::removeMarkers(int keyMask) const
{
    SnapLineImpl* l = lineImpl();
    return l ? l->removeMarkers(keyMask) : 0;
}

void bxSnapLine::sortMarkers() const
{
    if (SnapLineImpl* l = lineImpl())
        l->sortMarkers();
}
