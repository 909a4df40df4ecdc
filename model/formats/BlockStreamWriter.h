#pragma once

// Value coder of the binary block form: packed integers (one, two or five
// bytes) and packed reals (one to five bytes, single precision, stored as
// scaled decimals where that keeps the value within the tolerance).

#include <QByteArray>

class BlockStreamWriter {
public:
    static constexpr float DefaultTolerance = 0.0001f;
    static constexpr int DefaultMaxDecimals = 4;

    explicit BlockStreamWriter(float tolerance = DefaultTolerance,
                               int maxDecimals = DefaultMaxDecimals)
        : m_tolerance(tolerance), m_maxDecimals(maxDecimals) {}

    // v in [-120, 120]: one byte; |v| up to 1911: two bytes; else 255 and
    // the four bytes of v, most significant first.
    static void appendInt(QByteArray& out, qint32 v);
    // Four bytes, high byte first (lengths of Qt's stored strings and arrays).
    static void appendBigEndian32(QByteArray& out, quint32 v);
    void appendReal(QByteArray& out, float x) const;

    static QByteArray packInt(qint32 v) { QByteArray b; appendInt(b, v); return b; }
    QByteArray packReal(float x) const { QByteArray b; appendReal(b, x); return b; }

private:
    float m_tolerance;
    int m_maxDecimals;
};
