#pragma once

// Loops over the entries of a block the reader stands at, shared by the
// objects' block reads.

#include "model/formats/BlockReader.h"
#include "model/formats/BlockReaderQJSON.h"

// Array elements are untagged blocks (or values): f runs for each until the
// array's end.
// The document reader of the JSON form leaves a value that is no array in
// place when asked for an array; the other readers pass over it. Passed over
// here too, so a caller's loop always moves on.
inline bool enterArrayOrPass(BlockReader& reader)
{
    if (reader.enterArray())
        return true;
    if (dynamic_cast<BlockReaderQJSON*>(&reader) && !reader.atEnd() && reader.enterBlock())
        reader.leaveBlock();
    return false;
}

template <typename F>
void forEachInArray(BlockReader& reader, F f)
{
    if (!enterArrayOrPass(reader))
        return;
    while (!reader.atEnd())
        f();
    reader.leaveArray();
}

// Older arrays hold tagged records: f gets each record's tag.
template <typename F>
void forEachTaggedInArray(BlockReader& reader, F f)
{
    if (!enterArrayOrPass(reader))
        return;
    int tag = 0;
    while (reader.nextTag(tag))
        f(tag);
    reader.leaveArray();
}

// Runs f inside the sub-block whose tag was just read, then leaves it.
template <typename F>
void inBlock(BlockReader& reader, F f)
{
    if (!reader.enterBlock())
        return;
    f();
    reader.leaveBlock();
}

// Passes over a field the caller does not know: a sub-block by its length.
// A plain value cannot be passed over in every form (reading on would
// misread the rest), so false then: the caller stops reading its block.
inline bool skipUnknownField(BlockReader& reader, int tag)
{
    if (tag > 0) {
        if (reader.enterBlock())
            reader.leaveBlock();
        return true;
    }
    reader.addError(QStringLiteral("Unknown field %1").arg(tag));
    return false;
}
