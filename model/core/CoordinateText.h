#pragma once

// Coordinates written as XML attribute text by nodes and pin points.

#include <QPointF>
#include <QString>

// A whole number when the fraction of the magnitude is below 0.01 (so
// -2.005 gives "-2"), else two decimals; never "-0".
QString coordinateText(double v);

class QDomElement;
struct XmlNodeRecord;

// A point stored under a name n as the attributes "n_x" and "n_y", each only
// when that coordinate is not 0; reading takes missing ones as 0.
void writeXmlNamedPoint(XmlNodeRecord* element, const QString& name, const QPointF& point);
QPointF readXmlNamedPoint(const QDomElement& element, const QString& name);
