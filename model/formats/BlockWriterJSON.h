#pragma once

// The JSON form of the block writer (.tqj package files): every tag becomes
// its dictionary name, blocks become objects, arrays become arrays. Tagged
// items inside an array are wrapped in one-member objects. The writer holds
// back at most two texts, so output streams while the writing goes on; call
// finish() after the last operation.

#include "model/formats/BlockWriter.h"

#include <QMap>
#include <QStringList>
#include <QVector>

class QTextStream;

class BlockWriterJSON : public BlockWriter {
public:
    // idMap: object key to id text, used by writeHref and writeId.
    BlockWriterJSON(QTextStream* stream, const QMap<int, QString>& idMap, StorageInfo* storage,
                    ProgressNotifier* progress, bool pretty);
    ~BlockWriterJSON() override;

    // Hands every pending text to the stream, each followed by a line feed.
    void finish();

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
    void writeText(int tag, const QString& text, const QString& def) override;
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
    void writeHref(int objectKey) override;
    void writeId(int objectKey) override;

    // A real number as this writer prints it (the storage's decimals).
    QString numberText(double value) const;

private:
    enum ContainerKind { Object = 0, Array = 1, Wrapper = 2 };

    void emitText(const QString& text);
    void separator();
    bool inArray() const { return m_kinds.last() == Array; }
    // One key/value item; value already in its final JSON spelling.
    void writePair(const QString& key, const QString& jsonValue);
    void writeTagged(int tag, const QString& jsonValue);
    void writeBare(const QString& jsonValue);
    void openBlock(const QString& keyOrEmpty);
    void grow();
    void shrink();

    QTextStream* m_stream;
    QMap<int, QString> m_idMap;
    QVector<int> m_kinds{Object};
    QVector<int> m_counts{0};
    QStringList m_pending;
    bool m_pretty;
    int m_indentWidth = 2;
    QString m_indent;
};
