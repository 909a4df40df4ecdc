#pragma once

#include "model/core/Expression.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

// Implementations of the property objects (see Property.h). Their serial
// forms are in PropertyForms.cpp.

class PropertyImpl : public ObjectImpl {
public:
    // Base release, then the owner is let go.
    void release() override;
    // Block form: the key (-39).
    void write(BlockWriter& writer) override;
    // Legacy stream: the key (-49) and a dropped string (-50).
    bool readBin(LegacyBlockReader& reader) override;

    // The owner's attribute as a double / point; false when there is none.
    bool ownerValue(double& value) const;
    bool ownerPoint(QPointF& point) const;
    void setOwnerValue(double value) const;
    void setOwnerPoint(const QPointF& point) const;

    bxObject owner;
    QString objectAttr;
    QString namePrefix;

protected:
    // One legacy field common to every property; false for another tag.
    bool readBinField(int tag, LegacyBlockReader& reader);
};

class PropertyDoubleImpl : public PropertyImpl {
public:
    static ObjectImpl* create() { return new PropertyDoubleImpl; }

    int type() const override { return 210; }
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    bool readBin(LegacyBlockReader& reader) override;

    bxExpression expression;
    double storedValue = 0.0;
};

class PropertyPointImpl : public PropertyImpl {
public:
    static ObjectImpl* create() { return new PropertyPointImpl; }

    int type() const override { return 211; }
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;
    bool readBin(LegacyBlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;

    // Gives the expression the text, making one (which the property then
    // depends on) when it is null.
    void setExpressionText(bxExpression& expression, const QString& text);

    bxExpression expressionX;
    bxExpression expressionY;
    int paramType = 0;
};
