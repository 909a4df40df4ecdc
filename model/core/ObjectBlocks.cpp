#include "model/core/ObjectBlocks.h"

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectKinds.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/workspace/StorageInfo.h"

namespace {

constexpr int TagLegacyContent = -3;
// Forces the object type to be written whatever it is (no type takes it).
constexpr qint32 ObjectTypeMarkerDefault = 0xFFFFFF;

using Code = StorageInfo::BlockParserExceptionCode;

[[noreturn]] void fail(BlockReader& reader, Code code, bool leave = true)
{
    if (leave)
        reader.leaveBlock();
    throw StorageInfo::BlockParserException(code);
}

bxObject createKind(int kind, bool& ok)
{
    return bxModel::createObject(kind, ok);
}

// Kind stored in a block header: 0 stands for the kind registered for the
// block's tag.
int storedKind(int kind, int blockTag)
{
    return kind == 0 ? blockTagType(blockTag) : kind;
}

// Enters an object's block. A missing block, or an empty one (left again),
// stands for a null object: false.
bool enterNonEmptyBlock(BlockReader& reader)
{
    if (!reader.enterBlock())
        return false;
    if (reader.atEnd()) {
        reader.leaveBlock();
        return false;
    }
    return true;
}

// Mode 3: the live object under the key; the block's remaining content (its
// fields, after the first reference in a snapshot) brings it back to the
// snapshot's state. Content after an unknown key is left unread.
bxObject readSnapshotReference(StorageInfo& storage, BlockReader& reader)
{
    quint64 key = 0;
    reader.readUInt64(key);
    bxObject object = storage.objectsByKey().value(key);
    if (object.isValid() && !reader.atEnd())
        object.impl()->read(reader);
    return object;
}

// Mode 5: references by identifier. expectedKind > 0 overrides the stored kind.
bxObject readBlockObjectById(StorageInfo& storage, BlockReader& reader, int expectedKind)
{
    const int blockTag = reader.currentTag();
    if (!enterNonEmptyBlock(reader))
        return bxObject();
    int tag = 0;
    if (!reader.nextTag(tag))
        fail(reader, StorageInfo::ObjectRefused);
    QString id;
    bool hasId = false;
    if (tag == TagId) {
        reader.readString(id);
        hasId = true;
        if (!reader.nextTag(tag))
            fail(reader, StorageInfo::ObjectRefused);
    }
    if (tag == TagHref) {
        QString ref;
        reader.readString(ref);
        const auto it = storage.objectsById().constFind(ref);
        if (it == storage.objectsById().constEnd())
            fail(reader, StorageInfo::BadReference);
        bxObject object = it.value();
        reader.leaveBlock();
        return object;
    }
    if (tag != TagObjectType)
        fail(reader, StorageInfo::BadObjectHeader);
    qint32 kind = 0;
    reader.readInt(kind);
    kind = expectedKind > 0 ? expectedKind : storedKind(kind, blockTag);
    bool ok = false;
    bxObject object = createKind(kind, ok);
    if (!ok)
        fail(reader, StorageInfo::UnknownType);
    if (hasId)
        storage.objectsById().insert(id, object);
    if (!object.impl()->read(reader)) {
        object.release();
        fail(reader, StorageInfo::ObjectRefused);
    }
    reader.leaveBlock();
    return object;
}

// The identifier under which the JSON form refers to an object: its "id"
// property (a package save's counting pass gives one to every object met
// twice), else, for shape data held from more than one place (shapes of a
// layer, members of composites), a number of the write pass, so a later
// write of it can refer to the first; empty otherwise.
QString jsonObjectId(const bxObject& object)
{
    QString id;
    if (object.getProperty(QStringLiteral("id"), id) && !id.isEmpty())
        return id;
    ObjectImpl* impl = object.impl();
    if (impl->type() == kShapeDataKind && impl->refCount() > 1 && impl->writeIndex() >= 0)
        return QStringLiteral("#%1").arg(impl->writeIndex());
    return QString();
}

} // namespace

quint64 objectKey(const bxObject& object)
{
    return quint64(reinterpret_cast<quintptr>(object.impl()));
}

void writeObject(const bxObject& object, int tag, BlockWriter& writer)
{
    if (object.isNull())
        return;
    writer.beginBlock(tag);
    const int kind = object.type();
    const int stored = (tag == 0 || kind == blockTagType(tag)) ? 0 : kind;
    writeObjectHeader(object, writer, stored);
    writer.endBlock();
}

void writeObjectHeader(const bxObject& object, BlockWriter& writer, int kind)
{
    if (object.isNull())
        return;
    ObjectImpl* impl = object.impl();
    StorageInfo* storage = writer.storage();
    if (!storage) {
        // No context to number objects in: every object is written in full.
        writer.writeInt(TagObjectType, kind, ObjectTypeMarkerDefault);
        impl->write(writer);
        return;
    }
    if (storage->mode() == StorageInfo::ModeSnapshot) {
        const quint64 key = objectKey(object);
        writer.writeUInt64(TagHref, key, 0);
        if (storage->objectsByKey().contains(key))
            return;
        storage->objectsByKey().insert(key, object);
    } else {
        const bool json = storage->mode() == StorageInfo::ModeJson;
        if (impl->writeStamp() == storage->passStamp()) {
            // The JSON form refers by the id text its first write carried
            // (the same text a counting pass put into the id map); an object
            // that got none is written in full again rather than as an empty
            // reference, which would read back as nothing.
            if (!json) {
                writer.writeHref(impl->writeIndex());
                return;
            }
            const QString id = jsonObjectId(object);
            if (!id.isEmpty()) {
                writer.writeString(TagHref, id, QString());
                return;
            }
        }
        impl->setWritten(storage->passStamp(), storage->takeWriteIndex());
        writer.writeInt(TagObjectType, kind, ObjectTypeMarkerDefault);
        if (json)
            writer.writeBytesIfAny(TagId, jsonObjectId(object).toUtf8());
    }
    impl->write(writer);
}

bxObject readBlockObject(StorageInfo& storage, BlockReader& reader)
{
    if (storage.mode() == StorageInfo::ModeJson)
        return readBlockObjectById(storage, reader, -1);
    const int blockTag = reader.currentTag();
    if (!enterNonEmptyBlock(reader))
        return bxObject();
    int tag = 0;
    if (!reader.nextTag(tag) || (tag != TagObjectType && tag != TagHref))
        fail(reader, StorageInfo::BadObjectHeader);

    bxObject object;
    if (tag == TagObjectType) {
        qint32 kind = 0;
        reader.readInt(kind);
        bool ok = false;
        object = createKind(storedKind(kind, blockTag), ok);
        if (!ok)
            fail(reader, StorageInfo::UnknownType);
        storage.objectsRead().append(object);
        if (!object.impl()->read(reader)) {
            // The object keeps its number; references to it read as null.
            object.release();
            object = bxObject();
        }
    } else if (storage.mode() == StorageInfo::ModeSnapshot) {
        object = readSnapshotReference(storage, reader);
    } else {
        qint32 number = 0;
        reader.readInt(number);
        if (number < 0 || number >= storage.objectsRead().size())
            fail(reader, StorageInfo::BadReference);
        object = storage.objectsRead().at(number);
    }
    reader.leaveBlock();
    return object;
}

bxObject readBlockObjectOfType(StorageInfo& storage, BlockReader& reader, int kind)
{
    if (storage.mode() == StorageInfo::ModeJson)
        return readBlockObjectById(storage, reader, kind);
    if (!enterNonEmptyBlock(reader))
        return bxObject();
    int tag = 0;
    if (!reader.nextTag(tag))
        fail(reader, StorageInfo::ObjectRefused);
    if (tag != TagObjectType && tag != TagHref)
        fail(reader, StorageInfo::BadObjectHeader);

    bxObject object;
    bool ok = false;
    if (tag == TagObjectType) {
        qint32 stored = 0;
        reader.readInt(stored);  // the caller's kind holds
        object = createKind(kind, ok);
        if (!ok)
            fail(reader, StorageInfo::UnknownType);
        storage.objectsRead().append(object);
        if (!object.impl()->read(reader)) {
            object.release();
            fail(reader, StorageInfo::ObjectRefused);
        }
    } else if (storage.mode() == StorageInfo::ModeSnapshot) {
        object = readSnapshotReference(storage, reader);
    } else {
        qint32 number = 0;
        reader.readInt(number);
        if (number >= 0 && number < storage.objectsRead().size()) {
            object = storage.objectsRead().at(number);
        } else {
            // A dangling reference in a typed field gets a fresh empty object.
            object = createKind(kind, ok);
            if (!ok)
                fail(reader, StorageInfo::BadReference);
        }
    }
    reader.leaveBlock();
    return object;
}

int readBlockObjectRef(StorageInfo& storage, BlockReader& reader)
{
    const int blockTag = reader.currentTag();
    if (!reader.enterBlock())
        throw StorageInfo::BlockParserException(StorageInfo::NoBlock);
    int tag = 0;
    bool ok = reader.nextTag(tag);
    const bool json = storage.mode() == StorageInfo::ModeJson;
    if (ok && json && tag == TagId) {
        QString id;
        reader.readString(id);
        ok = reader.nextTag(tag);
    }
    if (!ok || (tag != TagObjectType && tag != TagHref))
        fail(reader, StorageInfo::BadObjectHeader);

    int kind = 0;
    if (tag == TagObjectType) {
        qint32 stored = 0;
        reader.readInt(stored);
        kind = storedKind(stored, blockTag);
    } else if (json) {
        QString ref;
        reader.readString(ref);
        const bxObject object = storage.objectsById().value(ref);
        kind = object.isValid() ? object.type() : 0;
    } else if (storage.mode() == StorageInfo::ModeSnapshot) {
        quint64 key = 0;
        reader.readUInt64(key);
        const bxObject object = storage.objectsByKey().value(key);
        kind = object.isValid() ? object.type() : 0;
    } else {
        qint32 number = 0;
        reader.readInt(number);
        if (number >= 0 && number < storage.objectsRead().size()) {
            const bxObject& object = storage.objectsRead().at(number);
            kind = object.isNull() ? -1 : object.type();
        }
    }
    reader.leaveBlock();
    return kind;
}

bxObject readBinObject(StorageInfo&, LegacyBlockReader& reader)
{
    bxObject object;
    int tag = 0;
    while (reader.readTagHeader(tag)) {
        if (tag == TagObjectType) {
            const qint32 kind = reader.readInt();
            if (object.isValid())
                continue;
            bool ok = false;
            object = createKind(kind, ok);
            if (!ok)
                return bxObject();
        } else if (tag == TagLegacyContent) {
            if (object.isValid())
                object.impl()->readBin(reader);
        } else if (tag == TagHref) {
            reader.readUInt();
        }
        if (reader.failed())
            break;
    }
    return object;
}
