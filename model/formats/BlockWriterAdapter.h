#pragma once

// A block writer whose every operation does nothing. Writers that only walk
// the objects (counting references, collecting) derive from it and override
// what they need.

#include "model/formats/BlockWriter.h"

class BlockWriterAdapter : public BlockWriter {
public:
    explicit BlockWriterAdapter(StorageInfo* storage, ProgressNotifier* progress = nullptr,
                                quint32 formatFlags = 0)
        : BlockWriter(storage, progress, formatFlags) {}

    void writeRawBytes(const QByteArray&) override {}
    void writeTransform(int, const QTransform&) override {}
    void writeTransformFields(const QTransform&) override {}
    void writeRawUInt(quint32) override {}
    void writeRawFloat(float) override {}
    void writeRawString(const QString&) override {}
    void writeKeyValue(const QString&, const QString&, bool) override {}
    void writeColor(int, const QColor&, const QColor&) override {}
    void writePoint(int, const QPointF&, const QPointF&) override {}
    void writeRect(int, const QRectF&, const QRectF&) override {}
    void writeString(int, const QString&, const QString&) override {}
    void writeBytesIfAny(int, const QByteArray&) override {}
    void writeBool(int, bool, bool) override {}
    void writeUChar(int, uchar, uchar) override {}
    void writeChar(int, char, char) override {}
    void writeUInt64(int, quint64, quint64) override {}
    void writeUInt(int, quint32, quint32) override {}
    void writeInt(int, qint32, qint32) override {}
    void writeDouble(int, double, double) override {}
    void writeText(int, const QString&, const QString&) override {}
    void putUInt64(int, quint64) override {}
    void putInt(int, qint32) override {}
    void putDouble(int, double) override {}
    void putBool(int, bool) override {}
    void putColor(int, const QColor&) override {}
    void putString(int, const QString&) override {}
    void putBytes(int, const QByteArray&) override {}
    void putData(int, const char*, int) override {}
    void writePen(int, const QPen&, bool) override {}
    void writeBrush(int, const QBrush&, bool) override {}
    void writeImage(int, const QImage&) override {}
    void writeTaggedObject(int, const bxObject&) override {}
    void writeObject(const bxObject&) override {}
    void beginRoot(const QString&) override {}
    void beginBlock(int) override {}
    void endBlock() override {}
    bool beginArray(int, int) override { return false; }
    void endArray() override {}
    void writeHref(int) override {}
    void writeId(int) override {}
};
