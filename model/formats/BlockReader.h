#pragma once

// The reader interface through which every model object reads itself back
// from a tree of tagged values (binary or JSON form).
//
// Calling order: nextTag (or nextTagName) reads a tag; for a value tag
// exactly one read operation of the matching kind follows; for a block tag
// the caller either enterBlock()s, reads the entries and leaveBlock()s, or
// calls an operation that does all three (readImage, readObject,
// readObjectOfType, readObjectType). readPen, readBrush and readTransform
// expect the caller to have entered the block and to leave it afterwards.

#include "model/core/Object.h"
#include "model/formats/DataBlock.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QBrush;
class QImage;
class QPen;
class QTransform;
class StorageInfo;

class BlockReader : public DataBlock {
public:
    explicit BlockReader(StorageInfo* storage);
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;
    virtual ~BlockReader();

    // Reads the next tag; false at the end of the current block.
    virtual bool nextTag(int& tag) = 0;
    // The same, giving the tag's name (blockTagName).
    virtual bool nextTagName(QString& name) = 0;
    virtual void readColor(QColor& color) = 0;
    virtual void readPoint(QPointF& point) = 0;
    virtual void readRect(QRectF& rect) = 0;
    // Counterpart of writeRawBytes, writeBytesIfAny and putBytes.
    virtual void readBytes(QByteArray& bytes) = 0;
    // Counterpart of writeString, writeText and putString.
    virtual void readString(QString& text) = 0;
    virtual void readBool(bool& value) = 0;
    virtual void readUInt64(quint64& value) = 0;
    virtual void readUShort(quint16& value) = 0;  // a value written with writeUInt
    virtual void readShort(qint16& value) = 0;    // a value written with writeInt
    virtual void readChar(char& value) = 0;
    virtual void readUChar(uchar& value) = 0;
    virtual void readUInt(quint32& value) = 0;
    virtual void readInt(qint32& value) = 0;
    virtual void readDouble(double& value) = 0;
    // A string stored as UTF-8 bytes (writeRawString, or writeBytesIfAny of UTF-8).
    virtual void readUtf8String(QString& text) = 0;
    // Shared: the fields of an entered pen block; false when the block's end
    // ended the loop.
    virtual bool readPen(QPen& pen);
    // Shared: the fields of an entered brush block; false as for readPen.
    virtual bool readBrush(QBrush& brush);
    // Shared: the fields of an entered transform block.
    virtual void readTransform(QTransform& transform);
    // Enters, reads and leaves an image block; false when it could not be entered.
    virtual bool readImage(QImage& image) = 0;
    // Counterpart of putData.
    virtual void readData(QByteArray& bytes) = 0;
    // Shared: the same as readUtf8String.
    virtual void readText(QString& text);
    // Reads a bare tag id.
    virtual int readTagId() = 0;
    // Enters the sub-block whose tag was just read; false for an empty or
    // missing block (then leaveBlock must not be called for it).
    virtual bool enterBlock() = 0;
    // Leaves the innermost entered block, wherever inside it the reader stands.
    virtual void leaveBlock() = 0;
    // True at the end of the innermost entered block or of the data.
    virtual bool atEnd() = 0;
    // Read position in percent of the data size; 0 when the size is unknown.
    virtual int progress() = 0;
    // Enters an array block and reads its element count.
    virtual bool enterArray() = 0;
    virtual void leaveArray() = 0;
    // After an error, adds the path of open blocks to the message list.
    virtual void reportErrorContext() = 0;

    StorageInfo* storage() const { return m_storage; }

    // The tag last read by nextTag / nextTagName (0 at the start); object
    // reading takes it as the tag of the block it is about to enter.
    int currentTag() const { return m_tag; }

    // Object blocks (written by writeTaggedObject / writeObject). They throw
    // StorageInfo::BlockParserException on structural errors.
    bxObject readObject();
    bxObject readObjectOfType(int objectType);
    int readObjectType();

    // One damaged file should not flood the list: messages past the first
    // kMaxMessages are dropped.
    static constexpr int kMaxMessages = 100;
    bool hasErrors() const { return !m_errors.isEmpty(); }
    bool messagesFull() const { return m_errors.size() >= kMaxMessages; }
    QStringList errors() const { return m_errors; }
    void addError(const QString& message)
    {
        if (!messagesFull())
            m_errors.append(message);
    }
    void addErrors(const QStringList& messages)
    {
        for (const QString& message : messages)
            addError(message);
    }

protected:
    StorageInfo* m_storage;
    int m_tag = 0;
    QStringList m_errors;
};
