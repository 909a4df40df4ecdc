#pragma once

// Property objects stand for one named attribute of another model object
// (its owner). bxPropertyDouble (kind 210) keeps the last value set and
// writes it into the owner's attribute when it has one; bxPropertyPoint
// (kind 211) reads and writes a point attribute and carries the texts of an
// x and a y expression.
//
// The expressions are kept as their texts until the expression objects and
// their evaluation arrive; the serial forms join with them.

#include "model/core/Object.h"

#include <QPointF>
#include <QString>

class PropertyDoubleImpl;
class PropertyPointImpl;

class bxProperty : public bxObject {
public:
    bxProperty() = default;
    bxProperty(const bxObject& other) : bxObject(other) {}

    // The key of the attribute in the owner's property table.
    QString objectAttr() const;
    void setOwner(const bxObject& owner);
    bxObject owner() const;
    // The name a properties processor files the property under: the prefix,
    // a dot and the name, or the name alone without a prefix.
    QString qualifiedName() const;
    void setNamePrefix(const QString& prefix);
};

class bxPropertyDouble : public bxProperty {
public:
    static constexpr int kKind = 210;

    bxPropertyDouble() = default;
    bxPropertyDouble(const bxObject& other) : bxProperty(other) {}
    // A new property with the stored value x, no owner.
    static bxPropertyDouble create(double x = 0.0);

    // The owner's attribute when the owner is live and has it, else the
    // stored value.
    double value() const;
    double storedValue() const;
    // Writes x into the owner's attribute (when live); stores x and reports
    // the change when it differs from the stored value.
    void setValue(double x);

    PropertyDoubleImpl* propertyImpl() const;
};

class bxPropertyPoint : public bxProperty {
public:
    static constexpr int kKind = 211;
    enum ParameterType { HorzLine = 0, VertLine = 1, Point = 2 };

    bxPropertyPoint() = default;
    bxPropertyPoint(const bxObject& other) : bxProperty(other) {}
    // A new property named name for the owner's point attribute key.
    static bxPropertyPoint create(const QString& name, const QString& key, int paramType, const bxObject& owner);

    // The owner's attribute; (0, 0) when the owner is gone or lacks it.
    QPointF point() const;
    // Writes the owner's attribute (no comparison, no change report).
    void setPoint(const QPointF& point) const;
    // The expression texts; empty when not bound.
    QString expressionX() const;
    QString expressionY() const;
    // Stores the text and reports the change when it differs.
    void setExpressionX(const QString& text);
    void setExpressionY(const QString& text);
    bool hasExpression() const;
    int paramType() const;
    void setParamType(int type);

    PropertyPointImpl* propertyImpl() const;
};
