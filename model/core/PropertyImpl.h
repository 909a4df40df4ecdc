#pragma once

#include "model/core/ObjectImpl.h"
#include "model/core/Object.h"

// Implementations of the property objects (see Property.h).

class PropertyImpl : public ObjectImpl {
public:
    // Base release, then the owner is let go.
    void release() override;

    bxObject owner;
    QString objectAttr;
    QString namePrefix;
};

class PropertyDoubleImpl : public PropertyImpl {
public:
    static ObjectImpl* create() { return new PropertyDoubleImpl; }

    int type() const override { return 210; }

    double storedValue = 0.0;
};

class PropertyPointImpl : public PropertyImpl {
public:
    static ObjectImpl* create() { return new PropertyPointImpl; }

    int type() const override { return 211; }
    // Block form (PinPointForms.cpp): the expression texts, the key, the
    // parameter type and the owner's current point.
    void write(BlockWriter& writer) override;
    bool read(BlockReader& reader) override;

    QString expressionX;
    QString expressionY;
    int paramType = 0;
};
