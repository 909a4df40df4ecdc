#pragma once

// Loops over the entries of a block the reader stands at, shared by the
// objects' block reads.

#include "model/formats/BlockReader.h"

// Array elements are untagged blocks (or values): f runs for each until the
// array's end.
template <typename F>
void forEachInArray(BlockReader& reader, F f)
{
    if (!reader.enterArray())
        return;
    while (!reader.atEnd())
        f();
    reader.leaveArray();
}

// Older arrays hold tagged records: f gets each record's tag.
template <typename F>
void forEachTaggedInArray(BlockReader& reader, F f)
{
    if (!reader.enterArray())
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
