#pragma once

// Round trips of one object through the block forms: the object's own
// fields in the binary form, and the object as a tagged sub-object of a JSON
// document (the form a .tqj file gives it).

#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace blocktest {

// The object's fields as the binary writer writes them.
inline QByteArray binary(const bxObject& object)
{
    QByteArray bytes;
    StorageInfo storage(StorageInfo::ModePackage);
    BlockWriterTQC w(&bytes, &storage);
    object.impl()->write(w);
    return bytes;
}

// A new object of the kind that read the bytes (expecting success).
inline bxObject fromBinary(const QByteArray& bytes, int kind)
{
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bool ok = false;
    bxObject back = bxModel::createObject(kind, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(back.impl()->read(r));
    return back;
}

inline bxObject binaryRoundTrip(const bxObject& object, QByteArray* out = nullptr)
{
    const QByteArray bytes = binary(object);
    if (out)
        *out = bytes;
    return fromBinary(bytes, object.type());
}

inline bxObject jsonRoundTrip(const bxObject& object, QString* out = nullptr)
{
    QString text;
    {
        StorageInfo storage(StorageInfo::ModeJson);
        QTextStream stream(&text);
        BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
        w.beginBlock(0);
        w.writeTaggedObject(19, object);
        w.endBlock();
        w.finish();
        stream.flush();
    }
    if (out)
        *out = text;
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text.toUtf8(), &storage);
    EXPECT_TRUE(r.enterBlock());
    int tag = 0;
    EXPECT_TRUE(r.nextTag(tag));
    const bxObject back = r.readObject();
    r.leaveBlock();
    return back;
}

} // namespace blocktest
