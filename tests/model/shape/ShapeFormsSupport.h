#pragma once

// Round trips of objects through the three stored forms with their object
// framing: the binary block form, the JSON block form and the folder
// package's XML.

#include "model/core/Model.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectBlocks.h"
#include "model/core/ObjectXml.h"
#include "model/formats/BlockReaderQJSON.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterJSON.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/workspace/StorageInfo.h"

#include <QDomDocument>
#include <QTextStream>

#include <gtest/gtest.h>

namespace formstest {

// The object under the tag, written with its framing; `mode` picks the
// context (package, clipboard).
inline QByteArray writeBinary(const bxObject& object, int tag, int mode = StorageInfo::ModePackage)
{
    initBlockTags();
    QByteArray bytes;
    StorageInfo storage(mode);
    BlockWriterTQC w(&bytes, &storage);
    w.writeTaggedObject(tag, object);
    return bytes;
}

inline bxObject readBinary(const QByteArray& bytes, int mode = StorageInfo::ModePackage)
{
    StorageInfo storage(mode);
    BlockReaderTQC r(bytes, &storage);
    int tag = 0;
    EXPECT_TRUE(r.nextTag(tag));
    return r.readObject();
}

inline QString writeJson(const bxObject& object, int tag)
{
    initBlockTags();
    QString text;
    StorageInfo storage(StorageInfo::ModeJson);
    QTextStream stream(&text);
    BlockWriterJSON w(&stream, {}, &storage, nullptr, false);
    w.beginBlock(0);
    w.writeTaggedObject(tag, object);
    w.endBlock();
    w.finish();
    stream.flush();
    return text;
}

inline bxObject readJson(const QString& text)
{
    StorageInfo storage(StorageInfo::ModeJson);
    BlockReaderQJSON r(text.toUtf8(), &storage);
    EXPECT_TRUE(r.enterBlock());
    int tag = 0;
    EXPECT_TRUE(r.nextTag(tag));
    const bxObject back = r.readObject();
    r.leaveBlock();
    return back;
}

// The object's own element in a folder package; `shared` objects get ids.
inline QString writeXml(const bxObject& object, const QString& elementName, const QList<bxObject>& shared = {})
{
    StorageInfo storage(StorageInfo::ModeFolder);
    for (const bxObject& o : shared)
        storage.xmlSharedObjects().insert(objectKey(o));
    XMLWriterHelper doc;
    XmlNode element = doc.createElement(elementName);
    object.impl()->writeXml(element, doc, storage);
    doc.addTopLevel(element);
    return doc.toXml();
}

// A new object of the kind reading the element; `ok` gets readXml's answer.
inline bxObject readXml(const QString& xml, int kind, bool* ok = nullptr)
{
    QDomDocument dom;
    EXPECT_TRUE(dom.setContent(xml));
    StorageInfo storage(StorageInfo::ModeFolder);
    bool made = false;
    bxObject object = bxModel::createObject(kind, made);
    EXPECT_TRUE(made);
    const bool read = readXmlHeader(object, dom.documentElement(), storage);
    if (ok)
        *ok = read;
    return object;
}

} // namespace formstest
