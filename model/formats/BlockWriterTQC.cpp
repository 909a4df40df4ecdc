#include "model/formats/BlockWriterTQC.h"
#include "model/formats/BlockTagIds.h"

#include "model/formats/BlockTags.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QDataStream>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {


quint32 binaryFlags(const StorageInfo* storage)
{
    quint32 flags = BlockWriter::FormatBinary;
    if (storage && storage->mode() == StorageInfo::ModePackage)
        flags |= BlockWriter::FormatPackage;
    return flags;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

BlockWriterTQC::BlockWriterTQC(QDataStream* stream, StorageInfo* storage,
                               ProgressNotifier* progress, bool ownsStream)
    : BlockWriter(storage, progress, binaryFlags(storage))
    , m_stream(stream)
    , m_ownsStream(ownsStream)
{
}

BlockWriterTQC::BlockWriterTQC(QByteArray* bytes, StorageInfo* storage, ProgressNotifier* progress)
    : BlockWriter(storage, progress, binaryFlags(storage))
    , m_stream(new QDataStream(bytes, QIODevice::WriteOnly))
    , m_ownsStream(true)
{
}

BlockWriterTQC::~BlockWriterTQC()
{
    if (m_ownsStream)
        delete m_stream;
}

template <typename Encode>
void BlockWriterTQC::encode(Encode&& encodeInto)
{
    if (!m_blocks.isEmpty()) {
        encodeInto(m_blocks.last());
        return;
    }
    QByteArray bytes;
    encodeInto(bytes);
    if (m_stream)
        m_stream->writeRawData(bytes.constData(), bytes.size());
}

void BlockWriterTQC::append(const QByteArray& bytes)
{
    encode([&](QByteArray& out) { out.append(bytes); });
}

void BlockWriterTQC::emitInt(qint32 v)
{
    encode([v](QByteArray& out) { BlockStreamWriter::appendInt(out, v); });
}

void BlockWriterTQC::emitReal(double v)
{
    encode([&](QByteArray& out) { m_coder.appendReal(out, float(v)); });
}

// Qt's data-stream forms: a 32-bit big-endian byte count (all bits set for
// a null value), then the bytes; strings as UTF-16 big-endian.
void BlockWriterTQC::emitString(const QString& text)
{
    encode([&](QByteArray& out) {
        const quint32 length = text.isNull() ? 0xFFFFFFFFu : quint32(text.size()) * 2;
        BlockStreamWriter::appendBigEndian32(out, length);
        out.reserve(out.size() + text.size() * 2);
        for (const QChar c : text) {
            out.append(char(c.unicode() >> 8));
            out.append(char(c.unicode() & 0xFF));
        }
    });
}

void BlockWriterTQC::emitByteArray(const QByteArray& value)
{
    encode([&](QByteArray& out) {
        BlockStreamWriter::appendBigEndian32(out, value.isNull() ? 0xFFFFFFFFu : quint32(value.size()));
        out.append(value);
    });
}

void BlockWriterTQC::emitUInt64(quint64 v)
{
    emitInt(qint32(quint32(v)));
    emitInt(qint32(quint32(v >> 32)));
}

void BlockWriterTQC::writeRawBytes(const QByteArray& bytes) { emitByteArray(bytes); }
void BlockWriterTQC::writeRawUInt(quint32 value) { emitInt(qint32(value)); }
void BlockWriterTQC::writeRawFloat(float value) { append(m_coder.packReal(value)); }
void BlockWriterTQC::writeRawString(const QString& text) { emitByteArray(text.toUtf8()); }
void BlockWriterTQC::writeKeyValue(const QString&, const QString&, bool) {}

void BlockWriterTQC::writeColor(int tag, const QColor& color, const QColor& def)
{
    if (color.rgba() != def.rgba() || color.isValid() != def.isValid())
        putColor(tag, color);
}

void BlockWriterTQC::writePoint(int tag, const QPointF& point, const QPointF& def)
{
    if (std::fabs(point.x() - def.x()) <= 1e-12 && std::fabs(point.y() - def.y()) <= 1e-12)
        return;
    emitTag(tag);
    emitReal(point.x());
    emitReal(point.y());
}

void BlockWriterTQC::writeRect(int tag, const QRectF& rect, const QRectF& def)
{
    if (fuzzyEqual(rect.x(), def.x()) && fuzzyEqual(rect.y(), def.y())
        && fuzzyEqual(rect.width(), def.width()) && fuzzyEqual(rect.height(), def.height()))
        return;
    emitTag(tag);
    emitReal(rect.x());
    emitReal(rect.y());
    emitReal(rect.width());
    emitReal(rect.height());
}

void BlockWriterTQC::writeString(int tag, const QString& text, const QString& def)
{
    if (!text.isEmpty() && text != def)
        putString(tag, text);
}

void BlockWriterTQC::writeBytesIfAny(int tag, const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        putBytes(tag, bytes);
}

void BlockWriterTQC::writeBool(int tag, bool value, bool def)
{
    if (value != def)
        putBool(tag, value);
}

void BlockWriterTQC::writeUChar(int tag, uchar value, uchar def)
{
    if (value == def)
        return;
    emitTag(tag);
    append(QByteArray(1, char(value)));
}

void BlockWriterTQC::writeChar(int tag, char value, char def)
{
    if (value == def)
        return;
    emitTag(tag);
    append(QByteArray(1, value));
}

// The default -1 (all bits set) is the marker that forces writing.
void BlockWriterTQC::writeUInt64(int tag, quint64 value, quint64 def)
{
    if (value != def || def == ~quint64(0))
        putUInt64(tag, value);
}

void BlockWriterTQC::writeUInt(int tag, quint32 value, quint32 def)
{
    if (value != def || def == ~quint32(0))
        putInt(tag, qint32(value));
}

void BlockWriterTQC::writeInt(int tag, qint32 value, qint32 def)
{
    if (value != def || def == -1)
        putInt(tag, value);
}

void BlockWriterTQC::writeDouble(int tag, double value, double def)
{
    if (value != def || def == -1.0)  // a NaN always differs
        putDouble(tag, value);
}

void BlockWriterTQC::putUInt64(int tag, quint64 value)
{
    emitTag(tag);
    emitUInt64(value);
}

void BlockWriterTQC::putInt(int tag, qint32 value)
{
    emitTag(tag);
    emitInt(value);
}

void BlockWriterTQC::putDouble(int tag, double value)
{
    emitTag(tag);
    emitReal(value);
}

void BlockWriterTQC::putBool(int tag, bool value)
{
    emitTag(tag);
    emitInt(value ? 1 : 0);
}

void BlockWriterTQC::putColor(int tag, const QColor& color)
{
    emitTag(tag);
    emitInt(qint32(color.rgba()));
}

void BlockWriterTQC::putString(int tag, const QString& text)
{
    emitTag(tag);
    emitString(text);
}

void BlockWriterTQC::putBytes(int tag, const QByteArray& bytes)
{
    emitTag(tag);
    emitByteArray(bytes);
}

void BlockWriterTQC::putData(int tag, const char* data, int length)
{
    if (length <= 0 || !data)
        return;
    emitTag(tag);
    emitInt(length);
    append(QByteArray(data, length));
}

void BlockWriterTQC::writeBrush(int tag, const QBrush& brush, bool force)
{
    if (brush.style() == Qt::NoBrush && !force)
        return;
    writeBrushBlock(tag, brush);
}

void BlockWriterTQC::writeImage(int tag, const QImage& image)
{
    QByteArray bytes;
    {
        QDataStream ds(&bytes, QIODevice::WriteOnly);
        ds << image;  // 32-bit marker (0: null image), then the PNG
    }
    beginBlock(tag);
    append(bytes);
    endBlock();
}

void BlockWriterTQC::beginRoot(const QString& name)
{
    const int tag = blockTagId(name);
    beginBlock(tag == UnknownBlockTag ? 0 : tag);
}

void BlockWriterTQC::beginBlock(int tag)
{
    if (tag > 0)
        emitTag(tag);
    m_blocks.append(QByteArray());
}

void BlockWriterTQC::endBlock()
{
    if (m_blocks.isEmpty())
        return;
    const QByteArray content = m_blocks.takeLast();
    emitInt(content.size());
    append(content);
}

bool BlockWriterTQC::beginArray(int tag, int count)
{
    if (count <= 0)
        return false;
    beginBlock(tag);
    emitInt(count);
    return true;
}

void BlockWriterTQC::endArray()
{
    endBlock();
}

void BlockWriterTQC::writeHref(int objectNumber)
{
    putInt(TagHref, objectNumber);
}

void BlockWriterTQC::writeId(int) {}
