#pragma once

// Property objects stand for one named attribute of another model object
// (its owner) and bind it to expressions. bxPropertyDouble (kind 210) keeps
// the last value set and writes it into the owner's attribute when it has
// one; bxPropertyPoint (kind 211) reads and writes a point attribute and
// carries an x and a y expression. A property depends on its expressions, so
// editing a formula marks the property changed and, through it, every
// properties processor that collected it.

#include "model/core/Expression.h"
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
    // A new property with the stored value x: no owner, no expression.
    static bxPropertyDouble create(double x = 0.0);
    // A property of the owner's attribute `key`, with an empty expression it
    // depends on; setValue(x) runs, writing x into the owner.
    static bxPropertyDouble create(const QString& name, double x, const QString& key, const bxObject& owner);

    // The owner's attribute when the owner is live and has it, else the
    // stored value.
    double value() const;
    double storedValue() const;
    // Nothing while "developer.no_parameters" is on. Writes x into the
    // owner's attribute (when live); stores x and reports the change when it
    // differs from the stored value (a NaN always differs).
    void setValue(double x);
    bxExpression expression() const;

    PropertyDoubleImpl* propertyImpl() const;
};

class bxPropertyPoint : public bxProperty {
public:
    static constexpr int kKind = 211;
    enum ParameterType { HorzLine = 0, VertLine = 1, Point = 2 };

    bxPropertyPoint() = default;
    bxPropertyPoint(const bxObject& other) : bxProperty(other) {}
    // A new property named name for the owner's point attribute key, with
    // two empty expressions it depends on.
    static bxPropertyPoint create(const QString& name, const QString& key, int paramType, const bxObject& owner);
    // The same, named like the owner.
    static bxPropertyPoint create(const QString& key, int paramType, const bxObject& owner)
    {
        return create(owner.name(), key, paramType, owner);
    }

    // The owner's attribute; (0, 0) when the owner is gone or lacks it.
    QPointF point() const;
    // Writes the owner's attribute (no comparison, no change report, not
    // blocked by "developer.no_parameters").
    void setPoint(const QPointF& point) const;
    bxExpression expressionX() const;
    bxExpression expressionY() const;
    // Sets the text of the expression, making the expression when there is
    // none.
    void setExpressionX(const QString& text) const;
    void setExpressionY(const QString& text) const;
    // Either expression has text.
    bool hasExpression() const;
    int paramType() const;
    // Nothing while "developer.no_parameters" is on; a different type is
    // stored and reported.
    void setParamType(int type);

    PropertyPointImpl* propertyImpl() const;
};
