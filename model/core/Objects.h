#pragma once

// bxObjects: a model object that is nothing but an ordered list of other
// model objects (kind 16, "Objects"), used to carry several objects as one.

#include "model/core/ObjectsList.h"

class ObjectsImpl : public ObjectListImpl<bxObject> {
public:
    static constexpr int Kind = 16;
    int type() const override { return Kind; }
    // Equal only to another object list of kind 16 whose entries compare
    // equal position by position.
    bool isEqual(const bxObject& other) const override
    {
        return other.type() == Kind && ObjectListImpl<bxObject>::isEqual(other);
    }
};

class bxObjects : public bxObject {
public:
    // A new empty list.
    bxObjects() : bxObject(new ObjectsImpl) {}
    // A shared null list, standing for "no object set".
    static const bxObjects& none()
    {
        static const bxObjects empty{bxObject()};
        return empty;
    }
    explicit bxObjects(const bxObject& object)
        : bxObject(object.type() == ObjectsImpl::Kind ? object : bxObject()) {}

    ObjectsImpl* impl() const { return static_cast<ObjectsImpl*>(bxObject::impl()); }
    QList<bxObject> items() const { return isNull() ? QList<bxObject>() : impl()->items(); }
    void setItems(const QList<bxObject>& items)
    {
        if (!isNull())
            impl()->setItems(items);
    }
};
