#include "model/core/CoordinateText.h"

#include "model/formats/XMLWriterHelper.h"

#include <QDomElement>

#include <cmath>

QString coordinateText(double v)
{
    const double a = std::fabs(v);
    if (a - std::floor(a) < 0.01)
        return QString::number(std::trunc(v) + 0.0, 'f', 0);
    return QString::number(v, 'f', 2);
}

void writeXmlNamedPoint(XmlNodeRecord* element, const QString& name, const QPointF& point)
{
    if (point.x() != 0)
        XMLWriterHelper::addAttribute(element, name + QStringLiteral("_x"), coordinateText(point.x()));
    if (point.y() != 0)
        XMLWriterHelper::addAttribute(element, name + QStringLiteral("_y"), coordinateText(point.y()));
}

QPointF readXmlNamedPoint(const QDomElement& element, const QString& name)
{
    return QPointF(element.attribute(name + QStringLiteral("_x"), QStringLiteral("0")).toDouble(),
                   element.attribute(name + QStringLiteral("_y"), QStringLiteral("0")).toDouble());
}
