#pragma once

// A notifier carries no data and exists to be depended on: listeners make
// themselves dependents of an owner's notifier (listener.depended(notifier)),
// and the owner reports the notifier changed. The change flush does not
// update the notifier itself (kind 3) but marks and updates its dependents.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

class NotifierImpl : public ObjectImpl {
public:
    int type() const override { return Kind; }
    static constexpr int Kind = 3;
};

class bxNotifier : public bxObject {
public:
    // A new notifier, counted by this handle.
    bxNotifier() : bxObject(new NotifierImpl) {}
    NotifierImpl* impl() const { return static_cast<NotifierImpl*>(bxObject::impl()); }
};
