#pragma once

// The binary block form: tags and lengths as packed integers, reals as packed
// reals, strings, byte arrays and images in Qt's data-stream forms. Every
// sub-block is prefixed with its content length, so blocks are buffered until
// they close. Used for .tqc package bodies, undo snapshots and clipboard data.

#include "model/formats/BlockStreamWriter.h"
#include "model/formats/BlockWriter.h"

#include <QVector>

class QDataStream;

class BlockWriterTQC : public BlockWriter {
public:
    // On a caller's data stream; deletes it at the end when `ownsStream`.
    BlockWriterTQC(QDataStream* stream, StorageInfo* storage, ProgressNotifier* progress,
                   bool ownsStream = false);
    // On a byte array (appends from its start); the writer owns the stream.
    BlockWriterTQC(QByteArray* bytes, StorageInfo* storage, ProgressNotifier* progress = nullptr);
    // Blocks still open are discarded, not completed.
    ~BlockWriterTQC() override;

    void writeRawBytes(const QByteArray& bytes) override;
    void writeRawUInt(quint32 value) override;
    void writeRawFloat(float value) override;
    void writeRawString(const QString& text) override;
    void writeKeyValue(const QString& key, const QString& value, bool quoted) override;
    void writeColor(int tag, const QColor& color, const QColor& def) override;
    void writePoint(int tag, const QPointF& point, const QPointF& def) override;
    void writeRect(int tag, const QRectF& rect, const QRectF& def) override;
    void writeString(int tag, const QString& text, const QString& def) override;
    void writeBytesIfAny(int tag, const QByteArray& bytes) override;
    void writeBool(int tag, bool value, bool def) override;
    void writeUChar(int tag, uchar value, uchar def) override;
    void writeChar(int tag, char value, char def) override;
    void writeUInt64(int tag, quint64 value, quint64 def) override;
    void writeUInt(int tag, quint32 value, quint32 def) override;
    void writeInt(int tag, qint32 value, qint32 def) override;
    void writeDouble(int tag, double value, double def) override;
    void putUInt64(int tag, quint64 value) override;
    void putInt(int tag, qint32 value) override;
    void putDouble(int tag, double value) override;
    void putBool(int tag, bool value) override;
    void putColor(int tag, const QColor& color) override;
    void putString(int tag, const QString& text) override;
    void putBytes(int tag, const QByteArray& bytes) override;
    void putData(int tag, const char* data, int length) override;
    void writeBrush(int tag, const QBrush& brush, bool force) override;
    void writeImage(int tag, const QImage& image) override;
    void beginRoot(const QString& name) override;
    void beginBlock(int tag) override;
    void endBlock() override;
    bool beginArray(int tag, int count) override;
    void endArray() override;
    void writeHref(int objectNumber) override;
    void writeId(int objectNumber) override;

    // Number of blocks opened and not yet closed.
    int openBlocks() const { return m_blocks.size(); }

private:
    // Encodes into the innermost open block, or straight into the stream
    // when no block is open.
    template <typename Encode>
    void encode(Encode&& encodeInto);
    void append(const QByteArray& bytes);
    void emitTag(int tag) { emitInt(tag); }
    void emitInt(qint32 v);
    void emitReal(double v);
    void emitString(const QString& text);
    void emitByteArray(const QByteArray& bytes);
    void emitUInt64(quint64 v);

    QDataStream* m_stream;
    bool m_ownsStream;
    QVector<QByteArray> m_blocks;  // content of the open blocks, innermost last
    BlockStreamWriter m_coder;
};
