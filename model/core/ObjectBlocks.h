#pragma once

// How objects are written as blocks and read back (binary and JSON block
// forms, undo snapshots, legacy binary stream). The block writers' and
// readers' object operations call these.
//
// Header of an object block, first full write in a pass (modes other than 3):
//   -2 "objectType" (0 when the block tag implies the kind), in mode 5 then
//   -65 "id" when the object has an "id" property, then the object's fields.
// A later write in the same pass holds only -1 "href" with the object's number.
// Mode 3 (snapshots): -1 "href" with the object's identity key, then the
// fields the first time only.

#include "model/core/Object.h"

class BlockReader;
class BlockWriter;
class LegacyBlockReader;
class StorageInfo;

// Opens a block under the tag, writes header and fields, closes the block.
// Null and released objects write nothing.
void writeObject(const bxObject& object, int tag, BlockWriter& writer);

// The header and the fields, without opening a block; `kind` is the type to
// store (0 when the block tag implies it).
void writeObjectHeader(const bxObject& object, BlockWriter& writer, int kind);

// The identity key of an object in undo snapshots (never dereferenced).
quint64 objectKey(const bxObject& object);

// Reads the object block whose tag the reader has just read. Null handle for
// a missing or empty block. Throws StorageInfo::BlockParserException.
bxObject readBlockObject(StorageInfo& storage, BlockReader& reader);

// The same, creating an object of the expected kind whatever kind is stored.
bxObject readBlockObjectOfType(StorageInfo& storage, BlockReader& reader, int kind);

// The kind of the object in the next object block, without creating it.
int readBlockObjectRef(StorageInfo& storage, BlockReader& reader);

// One object record of the legacy binary stream; null for an unknown kind or
// a record without a kind.
bxObject readBinObject(StorageInfo& storage, LegacyBlockReader& reader);
