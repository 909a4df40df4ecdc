#pragma once

#include "model/core/ObjectImpl.h"
#include "model/core/PinPoint.h"

// Implementation of a pin point (see PinPoint.h). The attribute "position"
// of the property table is the pin's position: reading it answers the
// position, writing it is ignored.

class PinPointImpl : public ObjectImpl {
public:
    static ObjectImpl* create() { return new PinPointImpl; }
    ~PinPointImpl() override;

    int type() const override { return bxPinPoint::kKind; }
    QString tag() const override { return QStringLiteral("pinpoint"); }

    using ObjectImpl::getProperty;
    using ObjectImpl::setProperty;
    void setProperty(const QString& name, const QPointF& value) override;
    bool getProperty(const QString& name, QPointF& value) const override;
    // Base release, then the position property is released too.
    void release() override;
    // Same position, style, name and flags; a live position property's
    // expressions go to the clone's own property.
    bxObject clone() override;
    // The position property, made (and linked both ways) when there is
    // none; its name follows the pin's.
    const bxPropertyPoint& ensureProperty();
    // Block and XML forms (PinPointForms.cpp). The XML form carries no
    // expressions.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    bool readBin(LegacyBlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;

    int style = bxPinPoint::FreePosition;
    QPointF position;
    // Made on first request; its owner handle is weak (the pin holds the
    // property, a counted way back would keep both alive for ever).
    bxPropertyPoint property;
    bool cloud = true;
    bool anchor = false;
};
