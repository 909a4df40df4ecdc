#pragma once

// The document reader of the JSON block form (.tqj package files). It parses
// the whole text first and hands out the members of each object in a fixed
// order of precedence ("id" and "href" first, then "objectType", then the
// rank table), whatever their order in the text, and supplies the
// "objectType" members the writer leaves out.

#include "model/formats/BlockReader.h"

#include <QJsonValue>
#include <QVector>

class QDataStream;

class BlockReaderQJSON : public BlockReader {
public:
    // Reads every byte still available on the stream's device.
    BlockReaderQJSON(QDataStream& stream, StorageInfo* storage);
    BlockReaderQJSON(const QByteArray& text, StorageInfo* storage);

    // Steps over members whose key the dictionary does not know, value and
    // all, and gives the next known one.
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
    int progress() override { return 50; }
    bool enterArray() override;
    void leaveArray() override;
    void reportErrorContext() override {}

private:
    struct Entry {
        int tag = 0;
        QJsonValue value;
        QString key;
        bool endMarker = false;
        // Which of the members written under this key (1 for the first).
        int occurrence = 1;
    };

    void load(const QByteArray& text);
    bool hasValue() const { return !m_entries.isEmpty() && !m_entries.last().endMarker; }
    // Removes and returns the top value; Undefined when there is none (an
    // end marker is never taken by a value read).
    QJsonValue takeValue();
    qint64 takeInteger();

    QVector<Entry> m_entries;  // the top is the last
};
