#include "model/core/NodeImpl.h"

#include "model/contour/ContourImpl.h"
#include "model/core/Model.h"
#include "model/core/Property.h"
#include "model/core/PropertyImpl.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <cmath>

namespace {

// The live "radius" property object of a node, or a null handle.
bxPropertyDouble liveRadius(const ObjectImpl* node)
{
    bxObject property;
    if (!node->getProperty(nodekeys::radius(), property) || property.isNull()
        || property.type() != bxPropertyDouble::kKind)
        return bxPropertyDouble();
    return bxPropertyDouble(property);
}

} // namespace

ConcreteNodeImpl::ConcreteNodeImpl(const QPointF& p, quint16 flagWord)
{
    position = p;
    state = flagWord;
}

ConcreteNodeImpl::~ConcreteNodeImpl() = default;

void ConcreteNodeImpl::registerKind()
{
    bxModel::registerKind(bxNode::kKind, &ConcreteNodeImpl::create);
}

bool ConcreteNodeImpl::update()
{
    bxNode(this).updateSmooth(true);
    return true;
}

void ConcreteNodeImpl::release()
{
    m_contour = bxContour();
}

void ConcreteNodeImpl::remove()
{
    if (ContourImpl* c = liveContour())
        bxContour(c).removeOne(bxNode(this));
}

bxObject ConcreteNodeImpl::clone()
{
    auto* copy = new ConcreteNodeImpl(position, state);
    bxObject handle(copy);
    copy->setName(name());
    if (isSmartAngle())
        copy->setSmartAngleR(smartAngleR());
    return handle;
}

bool ConcreteNodeImpl::isEqual(const bxObject& other) const
{
    if (other.impl() == nullptr || other.type() != bxNode::kKind)
        return false;
    const auto* o = dynamic_cast<const NodeData*>(other.impl());
    if (!o)
        return false;
    return std::fabs(o->position.x() - position.x()) <= 1e-12
           && std::fabs(o->position.y() - position.y()) <= 1e-12 && o->state == state;
}

void ConcreteNodeImpl::moveBy(const QPointF& delta, bool round)
{
    position += delta;
    if (round && bxPreferences::strongRound())
        roundPoint(position);
    outlineChanged();
}

void ConcreteNodeImpl::outlineChanged()
{
    if (ContourImpl* c = liveContour())
        c->nodeGeometryChanged();
}

ContourImpl* ConcreteNodeImpl::liveContour() const
{
    if (m_contour.isNull())
        return nullptr;
    return m_contour.contourImpl();
}

int ConcreteNodeImpl::backIndex() const
{
    if (index < 0 && (state & bxNode::ExtraLast)) {
        if (ContourImpl* c = liveContour())
            return c->nodes.size();
    }
    return index;
}

bool ConcreteNodeImpl::isSmartAngle() const
{
    return (state & bxNode::On) && (state & bxNode::SmartAngle);
}

double ConcreteNodeImpl::smartAngleR() const
{
    if (!isSmartAngle())
        return 0.0;
    const bxPropertyDouble radius = liveRadius(this);
    return radius.isNull() ? 0.0 : radius.value();
}

void ConcreteNodeImpl::setSmartAngleR(double r)
{
    bxPropertyDouble radius = liveRadius(this);
    if (radius.isNull()) {
        radius = bxPropertyDouble::create(r);
        radius.impl()->changed();
        depended(radius.impl());
        setProperty(nodekeys::radius(), bxObject(radius));
    } else {
        radius.setValue(r);
    }
    setSmartAngleEnbl(true);
}

bool ConcreteNodeImpl::setSmartAngleEnbl(bool value)
{
    if (((state & bxNode::SmartAngle) != 0) == value)
        return false;
    if (value)
        state |= bxNode::SmartAngle;
    else
        state &= quint16(~bxNode::SmartAngle);
    bxPropertyDouble radius = liveRadius(this);
    if (value && radius.isNull()) {
        radius = bxPropertyDouble::create(0.0);
        radius.impl()->changed();
        depended(radius.impl());
        setProperty(nodekeys::radius(), bxObject(radius));
    } else if (!radius.isNull()) {
        radius.setPropertyFlag(nodekeys::smartEnabled(), value);
        radius.impl()->changed();
    }
    return true;
}

namespace {
// Nodes are read by kind from every file form.
const bool g_nodeKindRegistered = (ConcreteNodeImpl::registerKind(), true);
} // namespace
