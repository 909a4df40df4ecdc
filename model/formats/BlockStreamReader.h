#pragma once

// Value decoder of the binary block form, reading from a device up to a
// limit (the end of the innermost entered block, or of the data). A read that
// would cross the limit takes what is left, gives zeros for the rest and
// marks the reader as failed: a corrupt length can never make it read into
// the enclosing data or allocate more than the data holds. The device must
// allow seeking (a buffer or a file), and its size is taken once.

#include <QByteArray>
#include <QString>

class QDataStream;
class QIODevice;

class BlockStreamReader {
public:
    explicit BlockStreamReader(QDataStream* stream);

    // Absolute end position for reads; 0 means the end of the data.
    void setLimit(qint64 limit) { m_limit = limit; }
    qint64 limit() const;
    qint64 position() const;
    qint64 size() const;
    qint64 bytesLeft() const;
    // Moves to an absolute position (clamped to the data).
    void seek(qint64 position);

    // Bytes up to the limit; false (and zeros) when fewer are left.
    bool readRaw(char* data, qint64 length);
    // Exactly `length` bytes, or an empty array and a failure when fewer are left.
    QByteArray readBlock(qint64 length);

    quint8 readByte();
    // Four bytes, high byte first (lengths of Qt's stored strings and arrays).
    quint32 readBigEndian32();
    qint32 readInt();
    float readReal();

    // A read crossed the limit or the data's end since construction.
    bool failed() const { return m_failed; }

private:
    void markFailed(bool pastDataEnd);

    QDataStream* m_stream;
    qint64 m_size = 0;
    qint64 m_limit = 0;
    bool m_failed = false;
};

// Qt's stored string form: UTF-16 code units, high byte first. A trailing odd
// byte is ignored (callers reject odd lengths before).
QString textFromUtf16BigEndian(const QByteArray& bytes);
