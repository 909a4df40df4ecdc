#pragma once

// Reader of the binary block form (see BlockWriterTQC). Entering a block
// records its end, so a caller may leave a block from anywhere inside it.
// Every length read from the data (strings, byte arrays, raw data, nested
// blocks) is checked against the bytes left in the innermost block before it
// is used: corrupt data ends the block early instead of making the reader
// allocate huge buffers or read into the enclosing data.

#include "model/formats/BlockReader.h"
#include "model/formats/BlockStreamReader.h"

#include <QVector>

class QDataStream;

class BlockReaderTQC : public BlockReader {
public:
    // On a caller's data stream (not owned).
    BlockReaderTQC(QDataStream* stream, StorageInfo* storage);
    // On a byte array; the reader owns the read-only stream it makes.
    BlockReaderTQC(const QByteArray& bytes, StorageInfo* storage);
    ~BlockReaderTQC() override;

    bool nextTag(int& tag) override;
    bool nextTagName(QString& name) override;
    void readColor(QColor& color) override;
    void readPoint(QPointF& point) override;
    void readRect(QRectF& rect) override;
    void readBytes(QByteArray& bytes) override;
    void readString(QString& text) override;
    void readBool(bool& value) override;
    void readUInt64(quint64& value) override;
    void readUShort(quint16& value) override;
    void readShort(qint16& value) override;
    void readChar(char& value) override;
    void readUChar(uchar& value) override;
    void readUInt(quint32& value) override;
    void readInt(qint32& value) override;
    void readDouble(double& value) override;
    void readUtf8String(QString& text) override;
    bool readImage(QImage& image) override;
    void readData(QByteArray& bytes) override;
    int readTagId() override;
    bool enterBlock() override;
    void leaveBlock() override;
    bool atEnd() override;
    int progress() override;
    bool enterArray() override;
    void leaveArray() override;
    void reportErrorContext() override;

    // True once a length or value crossed the end of its block or the data.
    bool corrupt() const { return m_decoder.failed(); }

private:
    void noteCorrupt(const QString& message);

    QDataStream* m_stream;
    bool m_ownsStream;
    BlockStreamReader m_decoder;
    qint64 m_end = 0;          // end of the innermost entered block; 0: none
    QVector<qint64> m_ends;    // ends of the enclosing blocks
};
