#include "model/formats/BlockStreamReader.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {
const double kPowersOfTen[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}

BlockStreamReader::BlockStreamReader(QDataStream* stream)
    : m_stream(stream)
{
    // The data does not change while it is read; asking a file for its size
    // on every byte would cost a system call each time.
    QIODevice* d = m_stream ? m_stream->device() : nullptr;
    m_size = d ? d->size() : 0;
}

qint64 BlockStreamReader::size() const
{
    return m_size;
}

qint64 BlockStreamReader::position() const
{
    QIODevice* d = m_stream ? m_stream->device() : nullptr;
    return d ? d->pos() : 0;
}

qint64 BlockStreamReader::limit() const
{
    const qint64 end = size();
    return m_limit > 0 ? std::min(m_limit, end) : end;
}

qint64 BlockStreamReader::bytesLeft() const
{
    return std::max<qint64>(0, limit() - position());
}

void BlockStreamReader::seek(qint64 position)
{
    QIODevice* d = m_stream ? m_stream->device() : nullptr;
    if (d)
        d->seek(std::clamp<qint64>(position, 0, d->size()));
}

void BlockStreamReader::markFailed(bool pastDataEnd)
{
    m_failed = true;
    if (pastDataEnd && m_stream && m_stream->status() == QDataStream::Ok)
        m_stream->setStatus(QDataStream::ReadPastEnd);
}

bool BlockStreamReader::readRaw(char* data, qint64 length)
{
    if (length <= 0)
        return true;
    const qint64 left = bytesLeft();
    const qint64 take = std::min(left, length);
    QIODevice* d = m_stream ? m_stream->device() : nullptr;
    qint64 got = (d && take > 0) ? d->read(data, take) : 0;
    if (got < 0)
        got = 0;
    if (got < length) {
        std::memset(data + got, 0, size_t(length - got));
        markFailed(limit() >= size());
        return false;
    }
    return true;
}

QByteArray BlockStreamReader::readBlock(qint64 length)
{
    if (length <= 0)
        return QByteArray();
    if (length > bytesLeft()) {
        // Do not allocate for a length the data cannot hold.
        seek(limit());
        markFailed(limit() >= size());
        return QByteArray();
    }
    QByteArray bytes(int(length), Qt::Uninitialized);
    readRaw(bytes.data(), length);
    return bytes;
}

quint8 BlockStreamReader::readByte()
{
    char c = 0;
    readRaw(&c, 1);
    return quint8(c);
}

qint32 BlockStreamReader::readInt()
{
    char first = 0;
    if (!readRaw(&first, 1))
        return 0;  // nothing left: a zero, not the -120 a zero byte would encode
    const quint8 b = quint8(first);
    if (b <= 240)
        return qint32(b) - 120;
    if (b < 248)
        return -(120 + 256 * (b - 241) + readByte());
    if (b < 255)
        return 120 + 256 * (b - 248) + readByte();
    return qint32(readBigEndian32());
}

quint32 BlockStreamReader::readBigEndian32()
{
    uchar v[4];
    readRaw(reinterpret_cast<char*>(v), 4);
    return (quint32(v[0]) << 24) | (quint32(v[1]) << 16) | (quint32(v[2]) << 8) | v[3];
}

float BlockStreamReader::readReal()
{
    const quint8 b = readByte();
    const double sign = (b & 0x80) ? -1.0 : 1.0;
    if (!(b & 0x40))
        return float(sign * (b & 0x3F));
    if ((b & 0x60) == 0x40) {
        const int q = readByte();
        return float(sign * (256 * (b & 3) + q) / kPowersOfTen[(b >> 2) & 7]);
    }
    if ((b & 0x70) == 0x60) {
        const int hi = readByte();
        const int lo = readByte();
        return float(sign * (256 * hi + lo) / kPowersOfTen[b & 0x0F]);
    }
    uchar v[4];
    readRaw(reinterpret_cast<char*>(v), 4);
    const quint32 bits = quint32(v[0]) | (quint32(v[1]) << 8) | (quint32(v[2]) << 16) | (quint32(v[3]) << 24);
    float x = 0.0f;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

QString textFromUtf16BigEndian(const QByteArray& bytes)
{
    const int units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    const uchar* in = reinterpret_cast<const uchar*>(bytes.constData());
    for (int i = 0; i < units; ++i)
        out[i] = QChar(ushort((in[2 * i] << 8) | in[2 * i + 1]));
    return text;
}
