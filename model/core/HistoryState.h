#pragma once

// One undo state of a history-capable object: either a binary snapshot of
// the object (a block stream holding block 999 with what the object's
// write() writes) or a recorded command.

#include "model/core/Object.h"

#include <QByteArray>
#include <QList>

#include <memory>

class StorageInfo;

struct bxHistoryState {
    bool isCommand = false;
    int index = 0;
    // The snapshot context (mode 3). It counts every object written into the
    // snapshot, so references resolve to the very same live objects.
    std::shared_ptr<StorageInfo> storage;
    QByteArray bytes;             // empty for a command state
    QList<bxObject> commands;     // one command for a command state
};
