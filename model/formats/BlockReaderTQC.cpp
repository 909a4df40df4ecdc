#include "model/formats/BlockReaderTQC.h"

#include "model/formats/BlockTags.h"
#include "model/formats/ImageBytes.h"

#include <QDataStream>
#include <QImage>

BlockReaderTQC::BlockReaderTQC(QDataStream* stream, StorageInfo* storage)
    : BlockReader(storage)
    , m_stream(stream)
    , m_ownsStream(false)
    , m_decoder(stream)
{
}

BlockReaderTQC::BlockReaderTQC(const QByteArray& bytes, StorageInfo* storage)
    : BlockReader(storage)
    , m_stream(new QDataStream(bytes))
    , m_ownsStream(true)
    , m_decoder(m_stream)
{
}

BlockReaderTQC::~BlockReaderTQC()
{
    if (m_ownsStream)
        delete m_stream;
}

void BlockReaderTQC::noteCorrupt(const QString& message)
{
    addError(message);
}

int BlockReaderTQC::readTagId()
{
    return m_decoder.readInt();
}

bool BlockReaderTQC::nextTag(int& tag)
{
    if (atEnd())
        return false;
    tag = readTagId();
    m_tag = tag;
    return !atEnd();
}

bool BlockReaderTQC::nextTagName(QString& name)
{
    int tag = 0;
    const bool ok = nextTag(tag);
    name = blockTagName(tag);
    return ok;
}

void BlockReaderTQC::readColor(QColor& color)
{
    color = QColor::fromRgba(QRgb(quint32(m_decoder.readInt())));
}

void BlockReaderTQC::readPoint(QPointF& point)
{
    const double x = m_decoder.readReal();
    const double y = m_decoder.readReal();
    point = QPointF(x, y);
}

void BlockReaderTQC::readRect(QRectF& rect)
{
    const double x = m_decoder.readReal();
    const double y = m_decoder.readReal();
    const double w = m_decoder.readReal();
    const double h = m_decoder.readReal();
    rect = QRectF(x, y, w, h);
}

void BlockReaderTQC::readBytes(QByteArray& bytes)
{
    const quint32 length = m_decoder.readBigEndian32();
    if (length == 0xFFFFFFFFu) {
        bytes = QByteArray();
        return;
    }
    if (qint64(length) > m_decoder.bytesLeft()) {
        noteCorrupt(QStringLiteral("Byte array of %1 bytes exceeds its block").arg(length));
        bytes = m_decoder.readBlock(length);  // fails without allocating
        return;
    }
    bytes = m_decoder.readBlock(length);
    if (bytes.isNull())
        bytes = QByteArray("");  // an empty, non-null array
}

void BlockReaderTQC::readString(QString& text)
{
    const quint32 length = m_decoder.readBigEndian32();
    if (length == 0xFFFFFFFFu) {
        text = QString();
        return;
    }
    if (qint64(length) > m_decoder.bytesLeft()) {
        noteCorrupt(QStringLiteral("String of %1 bytes exceeds its block").arg(length));
        m_decoder.readBlock(length);
        text = QString();
        return;
    }
    const QByteArray bytes = m_decoder.readBlock(length);
    if (length % 2 != 0) {
        noteCorrupt(QStringLiteral("String with an odd byte count %1").arg(length));
        text = QString();
        return;
    }
    text = textFromUtf16BigEndian(bytes);
    if (length == 0)
        text = QLatin1String("");
}

void BlockReaderTQC::readBool(bool& value)
{
    value = m_decoder.readInt() != 0;
}

void BlockReaderTQC::readUInt64(quint64& value)
{
    const quint32 low = quint32(m_decoder.readInt());
    const quint32 high = quint32(m_decoder.readInt());
    value = (quint64(high) << 32) | low;
}

void BlockReaderTQC::readUShort(quint16& value)
{
    value = quint16(m_decoder.readInt());
}

void BlockReaderTQC::readShort(qint16& value)
{
    value = qint16(m_decoder.readInt());
}

void BlockReaderTQC::readChar(char& value)
{
    value = char(m_decoder.readByte());
}

void BlockReaderTQC::readUChar(uchar& value)
{
    value = m_decoder.readByte();
}

void BlockReaderTQC::readUInt(quint32& value)
{
    value = quint32(m_decoder.readInt());
}

void BlockReaderTQC::readInt(qint32& value)
{
    value = m_decoder.readInt();
}

void BlockReaderTQC::readDouble(double& value)
{
    value = double(m_decoder.readReal());
}

void BlockReaderTQC::readUtf8String(QString& text)
{
    QByteArray bytes;
    readBytes(bytes);
    text = bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

bool BlockReaderTQC::readImage(QImage& image)
{
    if (!enterBlock())
        return false;
    // The image decoder reads from a copy of the block alone, so it cannot
    // run past the block whatever the image data says.
    const QByteArray content = m_decoder.readBlock(m_decoder.bytesLeft());
    QDataStream ds(content);
    QString error;
    if (!imagebytes::readStreamed(ds, image, error))
        addError(error);
    leaveBlock();
    return true;
}

void BlockReaderTQC::readData(QByteArray& bytes)
{
    const qint32 length = m_decoder.readInt();
    if (length <= 0) {
        bytes = QByteArray();
        return;
    }
    if (qint64(length) > m_decoder.bytesLeft())
        noteCorrupt(QStringLiteral("Data of %1 bytes exceeds its block").arg(length));
    bytes = m_decoder.readBlock(length);
}

bool BlockReaderTQC::enterBlock()
{
    const qint32 length = m_decoder.readInt();
    if (length < 1)
        return false;
    if (qint64(length) > m_decoder.bytesLeft()) {
        noteCorrupt(QStringLiteral("Block of %1 bytes exceeds the %2 bytes left")
                        .arg(length)
                        .arg(m_decoder.bytesLeft()));
        m_decoder.readBlock(length);  // moves to the end of what is left
        return false;
    }
    m_ends.append(m_end);
    m_end = m_decoder.position() + length;
    m_decoder.setLimit(m_end);
    return true;
}

void BlockReaderTQC::leaveBlock()
{
    if (m_end > 0)
        m_decoder.seek(m_end);
    if (!m_ends.isEmpty()) {
        m_end = m_ends.takeLast();
        m_decoder.setLimit(m_end);
    }
}

bool BlockReaderTQC::atEnd()
{
    const qint64 pos = m_decoder.position();
    if (pos >= m_decoder.size())
        return true;
    if (m_end <= 0)
        return false;
    return pos >= m_end;
}

int BlockReaderTQC::progress()
{
    const qint64 size = m_decoder.size();
    if (size <= 0)
        return 0;
    return int(m_decoder.position() * 100 / size);
}

bool BlockReaderTQC::enterArray()
{
    if (!enterBlock())
        return false;
    m_decoder.readInt();  // the element count; elements are read until atEnd
    return true;
}

void BlockReaderTQC::leaveArray()
{
    leaveBlock();
}

void BlockReaderTQC::reportErrorContext() {}
