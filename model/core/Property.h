#pragma once

// Property objects stand for one named number attribute of another model
// object (its owner). bxPropertyDouble (kind 210) keeps the last value set
// and writes it into the owner's attribute when it has one.
//
// This is the number property as the node radius needs it; expressions and
// the serial forms join with the expression support.

#include "model/core/Object.h"

class PropertyDoubleImpl;

class bxProperty : public bxObject {
public:
    bxProperty() = default;
    bxProperty(const bxObject& other) : bxObject(other) {}

    // The key of the attribute in the owner's property table.
    QString objectAttr() const;
    void setOwner(const bxObject& owner);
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
