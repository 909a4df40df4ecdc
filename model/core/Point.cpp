#include "model/core/Point.h"

#include "model/core/CoordinateText.h"
#include "model/core/Model.h"

namespace {
const bool kRegistered = (bxModel::registerKind(PointImpl::Kind, &PointImpl::create), true);
} // namespace

void PointImpl::setProperty(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("x"))
        position.setX(value.toDouble());
    else if (name == QLatin1String("y"))
        position.setY(value.toDouble());
    else
        ObjectImpl::setProperty(name, value);
}

bxObject PointImpl::clone()
{
    return bxPoint::create(position);
}

void PointImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    XMLWriterHelper::addAttribute(element, QStringLiteral("x"), coordinateText(position.x()));
    XMLWriterHelper::addAttribute(element, QStringLiteral("y"), coordinateText(position.y()));
}

bxPoint bxPoint::create(const QPointF& position)
{
    auto* impl = new PointImpl;
    impl->position = position;
    return bxPoint(bxObject(impl));
}

QPointF bxPoint::point() const
{
    return isValid() && type() == PointImpl::Kind ? static_cast<PointImpl*>(impl())->position : QPointF();
}

void bxPoint::setPoint(const QPointF& position) const
{
    if (isValid() && type() == PointImpl::Kind)
        static_cast<PointImpl*>(impl())->position = position;
}

bxPoint bxPoint::mapped(const QTransform& transform) const
{
    return isValid() ? create(transform.map(point())) : bxPoint();
}
