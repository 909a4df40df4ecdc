#include "model/formats/LegacyBlockReader.h"

#include "model/core/ObjectBlocks.h"
#include "model/formats/BlockStreamReader.h"
#include "model/formats/ImageBytes.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace {

const double kPowersOfTen[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

quint8 readByte(QDataStream* s)
{
    quint8 b = 0;
    *s >> b;  // 0 once the data has run out
    if (s->status() != QDataStream::Ok)
        return 0;
    return b;
}

qint64 bytesLeft(QDataStream* s)
{
    QIODevice* d = s->device();
    return d ? d->size() - d->pos() : 0;
}

} // namespace

LegacyBlockReader::LegacyBlockReader(QDataStream* stream, StorageInfo* storage)
    : m_stream(stream)
    , m_ownsStream(false)
    , m_storage(storage)
{
}

LegacyBlockReader::LegacyBlockReader(const QByteArray& bytes, StorageInfo* storage)
    : m_stream(new QDataStream(bytes))
    , m_ownsStream(true)
    , m_storage(storage)
{
}

LegacyBlockReader::~LegacyBlockReader()
{
    if (m_ownsStream)
        delete m_stream;
}

bool LegacyBlockReader::failed() const
{
    return m_stream->status() != QDataStream::Ok;
}

bool LegacyBlockReader::readTagHeader(int& tag, qint32* length)
{
    tag = readInt();
    if (tag == 0)
        return false;
    if (tag > 0) {
        const qint32 len = readInt();
        if (length)
            *length = len;
    }
    return true;
}

int LegacyBlockReader::readTag(qint32* length)
{
    int tag = 0;
    readTagHeader(tag, length);
    return tag;
}

bool LegacyBlockReader::skipRecord(int tag, qint32 length)
{
    if (tag < 0 || length < 0)
        return false;
    return m_stream->skipRawData(length) == length;
}

qint32 LegacyBlockReader::readInt()
{
    const quint8 b = readByte(m_stream);
    const bool negative = (b & 0x80) != 0;
    quint32 magnitude = 0;
    if (!(b & 0x40)) {
        magnitude = b & 0x3F;
    } else {
        const int count = ((b & 0x70) >> 4) - 3;  // 0x40: 1 ... 0x70: 4
        for (int i = 0; i < count; ++i)
            magnitude |= quint32(readByte(m_stream)) << (8 * i);
    }
    return negative ? qint32(0u - magnitude) : qint32(magnitude);
}

double LegacyBlockReader::readReal()
{
    const quint8 b = readByte(m_stream);
    const double sign = (b & 0x80) ? -1.0 : 1.0;
    if (!(b & 0x40))
        return sign * (b & 0x3F);
    if ((b & 0x60) == 0x40) {
        const int q = readByte(m_stream);
        return sign * (256 * (b & 3) + q) / kPowersOfTen[(b >> 2) & 7];
    }
    if ((b & 0x70) == 0x60) {
        const int first = readByte(m_stream);
        const int second = readByte(m_stream);
        return sign * (256 * first + second) / kPowersOfTen[b & 0x0F];
    }
    const int first = readByte(m_stream);
    const int second = readByte(m_stream);
    const int third = readByte(m_stream);
    return sign * (65536.0 * first + 256 * second + third) / kPowersOfTen[b & 0x0F];
}

uchar LegacyBlockReader::readUChar()
{
    return readByte(m_stream);
}

QString LegacyBlockReader::readString()
{
    // Qt's string form, with the length checked against the data left.
    quint32 length = 0;
    *m_stream >> length;
    if (m_stream->status() != QDataStream::Ok || length == 0xFFFFFFFFu)
        return QString();
    if (qint64(length) > bytesLeft(m_stream) || length % 2 != 0) {
        m_stream->setStatus(QDataStream::ReadCorruptData);
        return QString();
    }
    QByteArray bytes(int(length), Qt::Uninitialized);
    m_stream->readRawData(bytes.data(), int(length));
    return textFromUtf16BigEndian(bytes);
}

QImage LegacyBlockReader::readImage()
{
    QImage image;
    QString error;
    if (!imagebytes::readStreamed(*m_stream, image, error))
        m_messages.append(error);
    return image;
}

QPointF LegacyBlockReader::readPoint()
{
    const double x = readReal();
    const double y = readReal();
    return QPointF(x, y);
}

QRectF LegacyBlockReader::readRect()
{
    const double x = readReal();
    const double y = readReal();
    const double w = readReal();
    const double h = readReal();
    return QRectF(x, y, w, h);
}

QColor LegacyBlockReader::readColor()
{
    const QRgb rgb = QRgb(quint32(readInt()));
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void LegacyBlockReader::readPen(QPen& pen)
{
    int tag = 0;
    while (readTagHeader(tag)) {
        switch (tag) {
        case -81: {
            const double width = readReal();
            if (std::isfinite(width) && width >= 0.0)
                pen.setWidthF(width);
            break;
        }
        case -67: {
            QBrush brush(Qt::black, Qt::NoBrush);
            readBrush(brush);
            pen.setBrush(brush);
            break;
        }
        case -14:
            pen.setCosmetic(readInt() != 0);
            break;
        case -13:
            pen.setMiterLimit(readInt());
            break;
        case -11: {
            const qint32 v = readInt();
            if (v == Qt::MiterJoin || v == Qt::BevelJoin || v == Qt::RoundJoin || v == Qt::SvgMiterJoin)
                pen.setJoinStyle(Qt::PenJoinStyle(v));
            break;
        }
        case -10: {
            const qint32 v = readInt();
            if (v == Qt::FlatCap || v == Qt::SquareCap || v == Qt::RoundCap)
                pen.setCapStyle(Qt::PenCapStyle(v));
            break;
        }
        case -9: {
            const qint32 v = readInt();
            if (v >= Qt::NoPen && v <= Qt::DashDotDotLine)
                pen.setStyle(Qt::PenStyle(v));
            break;
        }
        default:
            break;  // passed over without a value
        }
        if (failed())
            return;
    }
}

void LegacyBlockReader::readBrush(QBrush& brush)
{
    int tag = 0;
    while (readTagHeader(tag)) {
        if (tag == -65) {
            brush.setColor(readColor());
        } else if (tag == -9) {
            const qint32 v = readInt();
            if (v >= Qt::NoBrush && v <= Qt::DiagCrossPattern)
                brush.setStyle(Qt::BrushStyle(v));
        }
        if (failed())
            return;
    }
}

QTransform LegacyBlockReader::readTransform()
{
    double m[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};  // m11 m12 m21 m22 dx dy
    int tag = 0;
    while (readTagHeader(tag)) {
        if (tag <= -24 && tag >= -29)
            m[-24 - tag] = readReal();
        if (failed())
            break;
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

bxObject LegacyBlockReader::readObject()
{
    if (!m_storage) {
        StorageInfo storage;
        return readBinObject(storage, *this);
    }
    return readBinObject(*m_storage, *this);
}
