#include "model/core/Property.h"

#include "model/core/Model.h"
#include "model/core/PropertyImpl.h"

#include <cmath>

namespace {
// Object readers create empty number properties through the model's factory.
const bool kRegistered = (bxModel::registerKind(210, &PropertyDoubleImpl::create), true);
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
