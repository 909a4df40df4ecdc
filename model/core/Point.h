#pragma once

// bxPoint (kind 17, "Point"): the smallest model object, a position and
// nothing else, for points that travel as model objects (scripting,
// snapping, previews).

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QPointF>
#include <QTransform>

class PointImpl : public ObjectImpl {
public:
    static constexpr int Kind = 17;
    static ObjectImpl* create() { return new PointImpl; }

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("point"); }
    // "x" and "y" set the coordinates (kept in double precision); other
    // names go to the property table.
    using ObjectImpl::setProperty;
    void setProperty(const QString& name, const QVariant& value) override;
    bxObject clone() override;
    // "x" and "y", always, as coordinate texts. Points have no block form.
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;

    QPointF position;
};

class bxPoint : public bxObject {
public:
    bxPoint() = default;
    bxPoint(const bxObject& other) : bxObject(other.type() == PointImpl::Kind ? other : bxObject()) {}

    static bxPoint create(const QPointF& position = QPointF());
    static bxPoint create(double x, double y) { return create(QPointF(x, y)); }

    QPointF point() const;
    void setPoint(const QPointF& position) const;
    // A new point object at the transformed position.
    bxPoint mapped(const QTransform& transform) const;
};
