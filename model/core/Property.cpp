#include "model/core/Property.h"

#include "model/core/Model.h"
#include "model/core/PropertyImpl.h"

#include <cmath>

namespace {
// Object readers create empty number properties through the model's factory.
const bool kRegistered = (bxModel::registerKind(210, &PropertyDoubleImpl::create), true);
const bool kPointRegistered = (bxModel::registerKind(211, &PropertyPointImpl::create), true);
} // namespace

void PropertyImpl::release()
{
    ObjectImpl::release();
    owner = bxObject();
}

QString bxProperty::objectAttr() const
{
    const auto* p = isNull() ? nullptr : dynamic_cast<const PropertyImpl*>(impl());
    return p ? p->objectAttr : QString();
}

void bxProperty::setOwner(const bxObject& owner)
{
    if (auto* p = isNull() ? nullptr : dynamic_cast<PropertyImpl*>(impl()))
        p->owner = owner;
}

bxObject bxProperty::owner() const
{
    const auto* p = isNull() ? nullptr : dynamic_cast<const PropertyImpl*>(impl());
    return p ? p->owner : bxObject();
}

QString bxProperty::qualifiedName() const
{
    const auto* p = isNull() ? nullptr : dynamic_cast<const PropertyImpl*>(impl());
    if (!p)
        return QString();
    return p->namePrefix.isEmpty() ? p->name() : QStringLiteral("%1.%2").arg(p->namePrefix, p->name());
}

void bxProperty::setNamePrefix(const QString& prefix)
{
    if (auto* p = isNull() ? nullptr : dynamic_cast<PropertyImpl*>(impl()))
        p->namePrefix = prefix;
}

bxPropertyDouble bxPropertyDouble::create(double x)
{
    auto* impl = new PropertyDoubleImpl;
    impl->storedValue = x;
    return bxPropertyDouble(bxObject(impl));
}

PropertyDoubleImpl* bxPropertyDouble::propertyImpl() const
{
    return isNull() || type() != kKind ? nullptr : static_cast<PropertyDoubleImpl*>(impl());
}

double bxPropertyDouble::value() const
{
    const PropertyDoubleImpl* p = propertyImpl();
    if (!p)
        return 0.0;
    double v = 0.0;
    if (p->owner.isValid() && !p->objectAttr.isEmpty()
        && p->owner.impl()->getProperty(p->objectAttr, v, 0.0))
        return v;
    return p->storedValue;
}

double bxPropertyDouble::storedValue() const
{
    const PropertyDoubleImpl* p = propertyImpl();
    return p ? p->storedValue : 0.0;
}

void bxPropertyDouble::setValue(double x)
{
    PropertyDoubleImpl* p = propertyImpl();
    if (!p)
        return;
    if (p->owner.isValid() && !p->objectAttr.isEmpty())
        p->owner.impl()->setProperty(p->objectAttr, x);
    // A NaN on either side counts as a difference.
    if (!(x == p->storedValue)) {
        p->storedValue = x;
        p->changed();
    }
}

bxPropertyPoint bxPropertyPoint::create(const QString& name, const QString& key, int paramType,
                                        const bxObject& owner)
{
    auto* impl = new PropertyPointImpl;
    impl->setName(name);
    impl->objectAttr = key;
    impl->paramType = paramType;
    impl->owner = owner;
    return bxPropertyPoint(bxObject(impl));
}

PropertyPointImpl* bxPropertyPoint::propertyImpl() const
{
    return isNull() || type() != kKind ? nullptr : static_cast<PropertyPointImpl*>(impl());
}

QPointF bxPropertyPoint::point() const
{
    const PropertyPointImpl* p = propertyImpl();
    QPointF v;
    if (p && p->owner.isValid() && !p->objectAttr.isEmpty() && p->owner.impl()->getProperty(p->objectAttr, v))
        return v;
    return QPointF();
}

void bxPropertyPoint::setPoint(const QPointF& point) const
{
    const PropertyPointImpl* p = propertyImpl();
    if (p && p->owner.isValid() && !p->objectAttr.isEmpty())
        p->owner.impl()->setProperty(p->objectAttr, point);
}

QString bxPropertyPoint::expressionX() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->expressionX : QString();
}

QString bxPropertyPoint::expressionY() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->expressionY : QString();
}

void bxPropertyPoint::setExpressionX(const QString& text)
{
    PropertyPointImpl* p = propertyImpl();
    if (p && p->expressionX != text) {
        p->expressionX = text;
        p->changed();
    }
}

void bxPropertyPoint::setExpressionY(const QString& text)
{
    PropertyPointImpl* p = propertyImpl();
    if (p && p->expressionY != text) {
        p->expressionY = text;
        p->changed();
    }
}

bool bxPropertyPoint::hasExpression() const
{
    return !expressionX().isEmpty() || !expressionY().isEmpty();
}

int bxPropertyPoint::paramType() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->paramType : 0;
}

void bxPropertyPoint::setParamType(int type)
{
    PropertyPointImpl* p = propertyImpl();
    if (p && p->paramType != type) {
        p->paramType = type;
        p->changed();
    }
}
