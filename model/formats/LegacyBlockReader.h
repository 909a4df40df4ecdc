#pragma once

// Reader of the older binary stream that packages, workspaces and objects
// were stored in before the block format. Nothing writes it any more.
//
// A tag is a legacy integer; 0 ends the record being read. A positive tag is
// followed by an informative length and its content inline; a negative tag by
// its value (or by a nested pen, brush or transform record closed by its own
// 0). The block tag dictionary does not apply here.

#include "model/core/Object.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QBrush;
class QDataStream;
class QImage;
class QPen;
class QTransform;
class StorageInfo;

class LegacyBlockReader {
public:
    // On a caller's data stream (not owned).
    LegacyBlockReader(QDataStream* stream, StorageInfo* storage);
    // On a byte array; the reader owns the read-only stream it makes.
    LegacyBlockReader(const QByteArray& bytes, StorageInfo* storage);
    ~LegacyBlockReader();
    LegacyBlockReader(const LegacyBlockReader&) = delete;
    LegacyBlockReader& operator=(const LegacyBlockReader&) = delete;

    StorageInfo* storage() const { return m_storage; }
    QDataStream* stream() const { return m_stream; }

    // Reads a tag: false for the end marker 0; for a positive tag also reads
    // its length (stored when asked).
    bool readTagHeader(int& tag, qint32* length = nullptr);
    // Reads a tag and, for a positive one, its length; returns the tag.
    int readTag(qint32* length = nullptr);
    // Passes over the value of a record the reader does not know: a positive
    // tag's value by its length. A value without a length (negative tags)
    // cannot be passed over: false, as for a short stream.
    bool skipRecord(int tag, qint32 length);
    // A bare legacy integer.
    int readTagId() { return readInt(); }

    qint32 readInt();
    quint32 readUInt() { return quint32(readInt()); }
    double readReal();
    bool readBool() { return readUChar() != 0; }
    char readChar() { return char(readUChar()); }
    uchar readUChar();
    QString readString();
    // An image beyond the size limit is passed over (null) with a message.
    QImage readImage();
    QPointF readPoint();
    QRectF readRect();
    // Always opaque: an alpha byte in the stored value is ignored.
    QColor readColor();

    // Records up to their 0; pen and brush are changed in place, so absent
    // fields keep the caller's values.
    void readPen(QPen& pen);
    void readBrush(QBrush& brush);
    QTransform readTransform();

    // One object record (created through the object factory).
    bxObject readObject();

    // The stream ran out of data or held a corrupt value.
    bool failed() const;
    // What was left out while reading (an image beyond the size limit).
    QStringList messages() const { return m_messages; }

private:
    QDataStream* m_stream;
    bool m_ownsStream;
    StorageInfo* m_storage;
    QStringList m_messages;
};
