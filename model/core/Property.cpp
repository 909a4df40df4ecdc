#include "model/core/Property.h"

#include "model/core/Model.h"
#include "model/core/PropertyImpl.h"
#include "model/workspace/Preferences.h"

namespace {
// Object readers create empty properties through the model's factory.
const bool kRegistered = (bxModel::registerKind(210, &PropertyDoubleImpl::create), true);
const bool kPointRegistered = (bxModel::registerKind(211, &PropertyPointImpl::create), true);

const PropertyImpl* propertyOf(const bxObject& object)
{
    return object.isNull() ? nullptr : dynamic_cast<const PropertyImpl*>(object.impl());
}
} // namespace

void PropertyImpl::release()
{
    ObjectImpl::release();
    owner = bxObject();
}

bool PropertyImpl::ownerValue(double& value) const
{
    return owner.isValid() && !objectAttr.isEmpty() && owner.impl()->getProperty(objectAttr, value, 0.0);
}

bool PropertyImpl::ownerPoint(QPointF& point) const
{
    return owner.isValid() && !objectAttr.isEmpty() && owner.impl()->getProperty(objectAttr, point);
}

void PropertyImpl::setOwnerValue(double value) const
{
    if (owner.isValid() && !objectAttr.isEmpty())
        owner.impl()->setProperty(objectAttr, value);
}

void PropertyImpl::setOwnerPoint(const QPointF& point) const
{
    if (owner.isValid() && !objectAttr.isEmpty())
        owner.impl()->setProperty(objectAttr, point);
}

void PropertyPointImpl::setExpressionText(bxExpression& expression, const QString& text)
{
    if (expression.isNull()) {
        expression = bxExpression::create();
        depended(expression.impl());
    }
    expression.setExpression(text);
}

QString bxProperty::objectAttr() const
{
    const PropertyImpl* p = propertyOf(*this);
    return p ? p->objectAttr : QString();
}

void bxProperty::setOwner(const bxObject& owner)
{
    if (auto* p = const_cast<PropertyImpl*>(propertyOf(*this)))
        p->owner = owner;
}

bxObject bxProperty::owner() const
{
    const PropertyImpl* p = propertyOf(*this);
    return p ? p->owner : bxObject();
}

QString bxProperty::qualifiedName() const
{
    const PropertyImpl* p = propertyOf(*this);
    if (!p)
        return QString();
    return p->namePrefix.isEmpty() ? p->name() : QStringLiteral("%1.%2").arg(p->namePrefix, p->name());
}

void bxProperty::setNamePrefix(const QString& prefix)
{
    if (auto* p = const_cast<PropertyImpl*>(propertyOf(*this)))
        p->namePrefix = prefix;
}

bxPropertyDouble bxPropertyDouble::create(double x)
{
    auto* impl = new PropertyDoubleImpl;
    impl->storedValue = x;
    return bxPropertyDouble(bxObject(impl));
}

bxPropertyDouble bxPropertyDouble::create(const QString& name, double x, const QString& key, const bxObject& owner)
{
    auto* impl = new PropertyDoubleImpl;
    bxPropertyDouble property{bxObject(impl)};
    impl->setName(name);
    impl->objectAttr = key;
    impl->owner = owner;
    impl->expression = bxExpression::create();
    impl->depended(impl->expression.impl());
    property.setValue(x);
    return property;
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
    return p->ownerValue(v) ? v : p->storedValue;
}

double bxPropertyDouble::storedValue() const
{
    const PropertyDoubleImpl* p = propertyImpl();
    return p ? p->storedValue : 0.0;
}

void bxPropertyDouble::setValue(double x)
{
    PropertyDoubleImpl* p = propertyImpl();
    if (!p || bxPreferences::noParameters())
        return;
    p->setOwnerValue(x);
    // A NaN on either side counts as a difference.
    if (!(x == p->storedValue)) {
        p->storedValue = x;
        p->changed();
    }
}

bxExpression bxPropertyDouble::expression() const
{
    const PropertyDoubleImpl* p = propertyImpl();
    return p ? p->expression : bxExpression();
}

bxPropertyPoint bxPropertyPoint::create(const QString& name, const QString& key, int paramType,
                                        const bxObject& owner)
{
    auto* impl = new PropertyPointImpl;
    bxPropertyPoint property{bxObject(impl)};
    impl->setName(name);
    impl->objectAttr = key;
    impl->paramType = paramType;
    impl->owner = owner;
    impl->expressionX = bxExpression::create();
    impl->expressionY = bxExpression::create();
    impl->depended(impl->expressionX.impl());
    impl->depended(impl->expressionY.impl());
    return property;
}

PropertyPointImpl* bxPropertyPoint::propertyImpl() const
{
    return isNull() || type() != kKind ? nullptr : static_cast<PropertyPointImpl*>(impl());
}

QPointF bxPropertyPoint::point() const
{
    const PropertyPointImpl* p = propertyImpl();
    QPointF v;
    return p && p->ownerPoint(v) ? v : QPointF();
}

void bxPropertyPoint::setPoint(const QPointF& point) const
{
    if (const PropertyPointImpl* p = propertyImpl())
        p->setOwnerPoint(point);
}

bxExpression bxPropertyPoint::expressionX() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->expressionX : bxExpression();
}

bxExpression bxPropertyPoint::expressionY() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->expressionY : bxExpression();
}

void bxPropertyPoint::setExpressionX(const QString& text) const
{
    if (PropertyPointImpl* p = propertyImpl())
        p->setExpressionText(p->expressionX, text);
}

void bxPropertyPoint::setExpressionY(const QString& text) const
{
    if (PropertyPointImpl* p = propertyImpl())
        p->setExpressionText(p->expressionY, text);
}

bool bxPropertyPoint::hasExpression() const
{
    return expressionX().hasExpression() || expressionY().hasExpression();
}

int bxPropertyPoint::paramType() const
{
    const PropertyPointImpl* p = propertyImpl();
    return p ? p->paramType : 0;
}

void bxPropertyPoint::setParamType(int type)
{
    PropertyPointImpl* p = propertyImpl();
    if (p && !bxPreferences::noParameters() && p->paramType != type) {
        p->paramType = type;
        p->changed();
    }
}
