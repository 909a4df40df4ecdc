#pragma once

// The writer interface through which every model object stores itself as a
// tree of tagged values. The binary form (BlockWriterTQC) and the JSON form
// implement it; object code never knows which one it talks to.
//
// Rules shared by every form:
// - a tagged operation named write... leaves the entry out when the value
//   equals its default (each form has a marker default that forces writing);
//   operations named put... always write;
// - every beginBlock / beginArray (when it returned true) / beginRoot is
//   closed by exactly one endBlock / endArray, innermost first;
// - writeTaggedObject / writeObject open and close their own block, and a
//   null or released object writes nothing at all.

#include "model/formats/DataBlock.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QString>

class bxObject;
class ProgressNotifier;
class QBrush;
class QImage;
class QPen;
class QTransform;
class StorageInfo;

class BlockWriter : public DataBlock {
public:
    enum FormatFlag : quint32 {
        FormatBinary = 1,   // the binary block form
        FormatJson = 2,     // the JSON block form
        FormatPackage = 4,  // binary form of a package file (StorageInfo mode 2)
    };

    BlockWriter(StorageInfo* storage, ProgressNotifier* progress, quint32 formatFlags);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    virtual ~BlockWriter();

    virtual void writeRawBytes(const QByteArray& bytes) = 0;
    // Shared: a sub-block with the six matrix values; nothing for the identity.
    virtual void writeTransform(int tag, const QTransform& transform);
    // Shared: the six matrix values (-230..-235) of a transform.
    virtual void writeTransformFields(const QTransform& transform);
    virtual void writeRawUInt(quint32 value) = 0;
    virtual void writeRawFloat(float value) = 0;
    virtual void writeRawString(const QString& text) = 0;  // as UTF-8 bytes
    // One key and value of the text form; the binary writer does nothing.
    virtual void writeKeyValue(const QString& key, const QString& value, bool quoted) = 0;
    virtual void writeColor(int tag, const QColor& color, const QColor& def) = 0;
    virtual void writePoint(int tag, const QPointF& point, const QPointF& def) = 0;
    virtual void writeRect(int tag, const QRectF& rect, const QRectF& def) = 0;
    virtual void writeString(int tag, const QString& text, const QString& def) = 0;
    virtual void writeBytesIfAny(int tag, const QByteArray& bytes) = 0;
    virtual void writeBool(int tag, bool value, bool def) = 0;
    virtual void writeUChar(int tag, uchar value, uchar def) = 0;
    virtual void writeChar(int tag, char value, char def) = 0;
    virtual void writeUInt64(int tag, quint64 value, quint64 def) = 0;
    virtual void writeUInt(int tag, quint32 value, quint32 def) = 0;
    virtual void writeInt(int tag, qint32 value, qint32 def) = 0;
    virtual void writeDouble(int tag, double value, double def) = 0;
    // Shared: the binary form writes texts as strings (writeString).
    virtual void writeText(int tag, const QString& text, const QString& def);
    virtual void putUInt64(int tag, quint64 value) = 0;
    virtual void putInt(int tag, qint32 value) = 0;
    virtual void putDouble(int tag, double value) = 0;
    virtual void putBool(int tag, bool value) = 0;
    virtual void putColor(int tag, const QColor& color) = 0;
    virtual void putString(int tag, const QString& text) = 0;
    virtual void putBytes(int tag, const QByteArray& bytes) = 0;
    // Raw bytes; written only when length is positive.
    virtual void putData(int tag, const char* data, int length) = 0;
    // Shared: a pen sub-block; nothing for a pen without line style unless forced.
    virtual void writePen(int tag, const QPen& pen, bool force);
    // A brush sub-block; when nothing is written at all depends on the form.
    virtual void writeBrush(int tag, const QBrush& brush, bool force) = 0;
    virtual void writeImage(int tag, const QImage& image) = 0;
    // The object's block under a tag / without a tag (array elements).
    virtual void writeTaggedObject(int tag, const bxObject& object);
    virtual void writeObject(const bxObject& object);
    // Opens the root block under the tag of that name.
    virtual void beginRoot(const QString& name) = 0;
    // Opens a sub-block; tag 0 opens an untagged one.
    virtual void beginBlock(int tag) = 0;
    virtual void endBlock() = 0;
    // Opens an array block and records the count; false (and nothing written)
    // for count 0, in which case endArray must not be called.
    virtual bool beginArray(int tag, int count) = 0;
    virtual void endArray() = 0;
    // Reference to the object written earlier in this save under that number.
    virtual void writeHref(int objectNumber) = 0;
    // The name under which the object can be referred to (text form only).
    virtual void writeId(int objectNumber) = 0;

    StorageInfo* storage() const { return m_storage; }
    ProgressNotifier* progressNotifier() const { return m_progress; }
    // For writers that walk a long collection (the glyphs of a package),
    // after each item: once more than 100 ms have passed since the writer
    // was made or last reported, answers false when the notifier was asked
    // to stop (the walk ends at once) and otherwise reports the percentage
    // of `done` in `total`. Always true without a notifier.
    bool continueLongWalk(int done, int total);
    quint32 formatFlags() const { return m_formatFlags; }
    bool hasFormat(FormatFlag flag) const { return (m_formatFlags & flag) != 0; }

protected:
    // Writes the brush's fields (-9 colour unless black, -11 pattern unless
    // solid) inside a block under the tag.
    void writeBrushBlock(int tag, const QBrush& brush);

    StorageInfo* m_storage;
    ProgressNotifier* m_progress;
    quint32 m_formatFlags;

private:
    QElapsedTimer m_progressTimer;
};
