#include "model/core/PinPoint.h"

#include "model/core/Model.h"
#include "model/core/PinPointImpl.h"
#include "model/core/PropertyImpl.h"
#include "model/workspace/Preferences.h"

#include <cmath>

namespace {
const bool kRegistered = (bxModel::registerKind(bxPinPoint::kKind, &PinPointImpl::create), true);
const QString kPositionKey = QStringLiteral("position");
} // namespace

PinPointImpl::~PinPointImpl()
{
    // Other holders of the property must not reach this pin through it.
    if (!property.isNull())
        property.release();
}

void PinPointImpl::setProperty(const QString& name, const QPointF& value)
{
    if (name == kPositionKey)
        return;
    ObjectImpl::setProperty(name, value);
}

bool PinPointImpl::getProperty(const QString& name, QPointF& value) const
{
    if (name == kPositionKey) {
        value = position;
        return true;
    }
    return ObjectImpl::getProperty(name, value);
}

void PinPointImpl::release()
{
    ObjectImpl::release();
    if (!property.isNull())
        property.release();
    property = bxPropertyPoint();
}

bxObject PinPointImpl::clone()
{
    auto* copy = new PinPointImpl;
    copy->setName(name());
    copy->style = style;
    copy->position = position;
    copy->cloud = cloud;
    copy->anchor = anchor;
    bxPinPoint pin{bxObject(copy)};
    if (!property.isNull()) {
        bxPropertyPoint own = pin.positionProperty();
        own.setExpressionX(property.expressionX().expression());
        own.setExpressionY(property.expressionY().expression());
    }
    return std::move(pin);
}

bxPinPoint bxPinPoint::create(const QPointF& point, int style)
{
    auto* impl = new PinPointImpl;
    impl->position = point;
    impl->style = style;
    return bxPinPoint(bxObject(impl));
}

bool bxPinPoint::isPinPoint(const bxObject& object)
{
    return object.isValid() && object.type() == kKind;
}

PinPointImpl* bxPinPoint::pinImpl() const
{
    return isPinPoint(*this) ? static_cast<PinPointImpl*>(impl()) : nullptr;
}

QPointF bxPinPoint::point() const
{
    const PinPointImpl* p = pinImpl();
    return p ? p->position : QPointF();
}

void bxPinPoint::setPoint(const QPointF& point) const
{
    PinPointImpl* p = pinImpl();
    if (!p)
        return;
    QPointF target = point;
    if (bxPreferences::strongRound())
        target = QPointF(std::round(target.x()), std::round(target.y()));
    if (std::abs(target.x() - p->position.x()) <= 1e-12 && std::abs(target.y() - p->position.y()) <= 1e-12)
        return;
    p->position = target;
    p->changed();
}

void bxPinPoint::translate(const QPointF& vector) const
{
    setPoint(point() + vector);
}

int bxPinPoint::style() const
{
    const PinPointImpl* p = pinImpl();
    return p ? p->style : 0;
}

bool bxPinPoint::cloudEnabled() const
{
    const PinPointImpl* p = pinImpl();
    return p && p->cloud;
}

void bxPinPoint::setCloudEnabled(bool on) const
{
    if (PinPointImpl* p = pinImpl())
        p->cloud = on;
}

bool bxPinPoint::anchor() const
{
    const PinPointImpl* p = pinImpl();
    return p && p->anchor;
}

void bxPinPoint::setAnchor(bool on) const
{
    if (PinPointImpl* p = pinImpl())
        p->anchor = on;
}

bool bxPinPoint::isLatch() const
{
    return name().startsWith(QLatin1Char('_'));
}

bxPropertyPoint bxPinPoint::positionProperty() const
{
    PinPointImpl* p = pinImpl();
    return p ? p->ensureProperty() : bxPropertyPoint();
}

const bxPropertyPoint& PinPointImpl::ensureProperty()
{
    if (property.isNull()) {
        property = bxPropertyPoint::create(name(), kPositionKey, bxPropertyPoint::Point, bxObject());
        PropertyPointImpl* pi = property.propertyImpl();
        // A weak way back, without a temporary counted handle of this pin
        // (which may not be held by any handle while it reads itself).
        pi->owner.setImplPointer(this);
        pi->owner.setWeak(true);
        pi->depended(this);
        depended(pi);
    }
    property.setName(name());
    return property;
}
