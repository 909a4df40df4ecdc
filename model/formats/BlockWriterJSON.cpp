#include "model/formats/BlockWriterJSON.h"

#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockTags.h"
#include "model/formats/JsonText.h"
#include "model/geometry/NumberText.h"
#include "model/workspace/StorageInfo.h"

#include <QBrush>
#include <QBuffer>
#include <QImage>
#include <QTextStream>

#include <cmath>

namespace {

constexpr int kTagElementDataType = -3;
constexpr quint32 kForceMarker = 0xFFFFFF;
constexpr double kForceMarkerReal = 16777215.0;

QString quoted(const QString& escapedText)
{
    return QLatin1Char('"') + escapedText + QLatin1Char('"');
}

// Equal within one part in 10^12; zero equals only zero.
bool fuzzyEqual(double a, double b)
{
    if (a == b)
        return true;
    if (a == 0 || b == 0)
        return false;
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

bool sameColour(const QColor& a, const QColor& b)
{
    return a.isValid() == b.isValid() && a.rgba() == b.rgba();
}

} // namespace

BlockWriterJSON::BlockWriterJSON(QTextStream* stream, const QMap<int, QString>& idMap,
                                 StorageInfo* storage, ProgressNotifier* progress, bool pretty)
    : BlockWriter(storage, progress, FormatJson)
    , m_stream(stream)
    , m_idMap(idMap)
    , m_pretty(pretty)
{
}

BlockWriterJSON::~BlockWriterJSON() = default;

// ---- emission ----------------------------------------------------------

void BlockWriterJSON::emitText(const QString& text)
{
    const bool comma = text == QLatin1String(",");
    m_pending.append(m_pretty && !comma ? m_indent + text : text);
    if (m_pretty) {
        if (m_pending.size() > 1 && m_pending.at(1) == QLatin1String(",")) {
            m_pending[0] += QLatin1Char(',');
            m_pending.removeAt(1);
        } else if (m_pending.size() > 2) {
            m_pending[0] += QLatin1Char('\n');
        }
    }
    while (m_pending.size() > 2) {
        if (m_stream)
            *m_stream << m_pending.first();
        m_pending.removeFirst();
    }
}

void BlockWriterJSON::finish()
{
    for (const QString& text : qAsConst(m_pending)) {
        if (m_stream)
            *m_stream << text << '\n';
    }
    m_pending.clear();
}

void BlockWriterJSON::separator()
{
    if (m_counts.last() > 0)
        emitText(QStringLiteral(","));
    ++m_counts.last();
}

void BlockWriterJSON::grow()
{
    if (m_pretty)
        m_indent += QString(m_indentWidth, QLatin1Char(' '));
}

void BlockWriterJSON::shrink()
{
    if (m_pretty)
        m_indent.remove(0, m_indentWidth);
}

void BlockWriterJSON::writePair(const QString& key, const QString& jsonValue)
{
    separator();
    const QString pair = quoted(key) + QLatin1Char(':') + jsonValue;
    if (inArray())
        emitText(QLatin1Char('{') + pair + QLatin1Char('}'));
    else
        emitText(pair);
}

void BlockWriterJSON::writeTagged(int tag, const QString& jsonValue)
{
    writePair(blockTagName(tag), jsonValue);
}

void BlockWriterJSON::writeBare(const QString& jsonValue)
{
    separator();
    emitText(jsonValue);
}

QString BlockWriterJSON::numberText(double value) const
{
    // NaN and infinity have no JSON spelling; they would make the whole file
    // unreadable, so they go as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const int decimals = m_storage ? int(m_storage->decimals()) : 2;
    return formatNumber(value, decimals);
}

// ---- untagged values ---------------------------------------------------

void BlockWriterJSON::writeRawBytes(const QByteArray& bytes)
{
    writeBare(jsontext::bytesValue(bytes));
}

void BlockWriterJSON::writeRawUInt(quint32 value)
{
    writeBare(QString::number(qint32(value)));
}

void BlockWriterJSON::writeRawFloat(float value)
{
    writeBare(numberText(double(value)));
}

void BlockWriterJSON::writeRawString(const QString& text)
{
    writeBare(quoted(jsontext::escaped(text)));
}

void BlockWriterJSON::writeKeyValue(const QString& key, const QString& value, bool isQuoted)
{
    if (isQuoted)
        writePair(jsontext::escaped(key), quoted(jsontext::escaped(value)));
    else
        writePair(key, value);
}

// ---- tagged values -----------------------------------------------------

void BlockWriterJSON::writeColor(int tag, const QColor& color, const QColor& def)
{
    if (!sameColour(color, def))
        putColor(tag, color);
}

void BlockWriterJSON::writePoint(int tag, const QPointF& point, const QPointF& def)
{
    if (std::fabs(point.x() - def.x()) <= 1e-12 && std::fabs(point.y() - def.y()) <= 1e-12)
        return;
    const double x = std::fabs(point.x()) < 1e-7 ? 0.0 : point.x();
    const double y = std::fabs(point.y()) < 1e-7 ? 0.0 : point.y();
    writeTagged(tag, quoted(numberText(x) + QLatin1Char(' ') + numberText(y)));
}

void BlockWriterJSON::writeRect(int tag, const QRectF& rect, const QRectF& def)
{
    if (fuzzyEqual(rect.x(), def.x()) && fuzzyEqual(rect.y(), def.y())
        && fuzzyEqual(rect.width(), def.width()) && fuzzyEqual(rect.height(), def.height()))
        return;
    writeTagged(tag, quoted(QStringLiteral("%1 %2 %3 %4")
                                .arg(numberText(rect.x()), numberText(rect.y()),
                                     numberText(rect.width()), numberText(rect.height()))));
}

void BlockWriterJSON::writeString(int tag, const QString& text, const QString& def)
{
    if (text.isEmpty() || text == def)
        return;
    putString(tag, text);
}

void BlockWriterJSON::writeBytesIfAny(int tag, const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        putBytes(tag, bytes);
}

void BlockWriterJSON::writeBool(int tag, bool value, bool def)
{
    if (value != def)
        putBool(tag, value);
}

void BlockWriterJSON::writeUChar(int tag, uchar value, uchar def)
{
    if (value != def)
        writeTagged(tag, quoted(jsontext::escaped(jsontext::charText(value, false))));
}

void BlockWriterJSON::writeChar(int tag, char value, char def)
{
    if (value != def)
        writeTagged(tag, quoted(jsontext::escaped(jsontext::charText(uchar(value), true))));
}

void BlockWriterJSON::writeUInt64(int tag, quint64 value, quint64 def)
{
    if (value != def || def == kForceMarker)
        putUInt64(tag, value);
}

void BlockWriterJSON::writeUInt(int tag, quint32 value, quint32 def)
{
    if (value != def || def == kForceMarker)
        writeTagged(tag, QString::number(value));
}

void BlockWriterJSON::writeInt(int tag, qint32 value, qint32 def)
{
    // The readers supply "objectType" 0 where the block's tag implies the
    // type, and the element data type is not part of the text form.
    if ((tag == TagObjectType && value == 0) || tag == kTagElementDataType)
        return;
    if (value != def || quint32(def) == kForceMarker)
        putInt(tag, value);
}

void BlockWriterJSON::writeDouble(int tag, double value, double def)
{
    if (std::fabs(value - def) <= 1e-6 && def != kForceMarkerReal)
        return;
    putDouble(tag, value);
}

void BlockWriterJSON::writeText(int tag, const QString& text, const QString& def)
{
    writeString(tag, text, def);
}

void BlockWriterJSON::putUInt64(int tag, quint64 value)
{
    writeTagged(tag, QString::number(value));
}

void BlockWriterJSON::putInt(int tag, qint32 value)
{
    writeTagged(tag, QString::number(value));
}

void BlockWriterJSON::putDouble(int tag, double value)
{
    writeTagged(tag, numberText(value));
}

void BlockWriterJSON::putBool(int tag, bool value)
{
    writeTagged(tag, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void BlockWriterJSON::putColor(int tag, const QColor& color)
{
    writeTagged(tag, quoted(jsontext::colourText(color)));
}

void BlockWriterJSON::putString(int tag, const QString& text)
{
    writeTagged(tag, quoted(jsontext::escaped(text)));
}

void BlockWriterJSON::putBytes(int tag, const QByteArray& bytes)
{
    writeTagged(tag, jsontext::bytesValue(bytes));
}

void BlockWriterJSON::putData(int tag, const char* data, int length)
{
    if (!data || length <= 0)
        return;
    writeTagged(tag, quoted(QString::fromLatin1(QByteArray::fromRawData(data, length).toHex())));
}

// ---- records -----------------------------------------------------------

void BlockWriterJSON::writeBrush(int tag, const QBrush& brush, bool force)
{
    if (brush == QBrush() && !force)
        return;
    // A solid black brush is what a reader starts from; it is never written.
    if (brush.style() == Qt::SolidPattern && brush.color() == QColor(Qt::black))
        return;
    beginBlock(tag);
    writeColor(TagColor, brush.color(), QColor(Qt::black));
    writeInt(TagStyle, int(brush.style()), int(Qt::SolidPattern));
    endBlock();
}

void BlockWriterJSON::writeImage(int tag, const QImage& image)
{
    beginBlock(tag);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    writeTagged(TagPng, quoted(QString::fromLatin1(png.toHex())));
    endBlock();
}

// ---- structure ---------------------------------------------------------

void BlockWriterJSON::openBlock(const QString& key)
{
    separator();
    if (!key.isEmpty() && inArray()) {
        emitText(QStringLiteral("{"));
        grow();
        m_counts.append(0);
        m_kinds.append(Wrapper);
    }
    emitText(key.isEmpty() ? QStringLiteral("{") : quoted(key) + QLatin1String(":{"));
    m_counts.append(0);
    m_kinds.append(Object);
    grow();
}

void BlockWriterJSON::beginRoot(const QString& name)
{
    openBlock(jsontext::escaped(name));
}

void BlockWriterJSON::beginBlock(int tag)
{
    openBlock(tag == 0 ? QString() : blockTagName(tag));
}

void BlockWriterJSON::endBlock()
{
    if (m_kinds.size() <= 1)
        return;  // nothing open: outside the contract, ignored
    m_kinds.removeLast();
    m_counts.removeLast();
    shrink();
    emitText(QStringLiteral("}"));
    if (m_kinds.size() > 1 && m_kinds.last() == Wrapper) {
        m_kinds.removeLast();
        m_counts.removeLast();
        shrink();
        emitText(QStringLiteral("}"));
    }
}

bool BlockWriterJSON::beginArray(int tag, int count)
{
    if (count <= 0)
        return false;
    separator();
    // A tagged array inside an array goes into a one-member object; an
    // anonymous one nests directly.
    if (tag != 0 && inArray()) {
        emitText(QStringLiteral("{"));
        grow();
        m_counts.append(0);
        m_kinds.append(Wrapper);
    }
    emitText(tag == 0 ? QStringLiteral("[") : quoted(blockTagName(tag)) + QLatin1String(":["));
    m_counts.append(0);
    m_kinds.append(Array);
    grow();
    return true;
}

void BlockWriterJSON::endArray()
{
    if (m_kinds.size() <= 1)
        return;
    shrink();
    emitText(QStringLiteral("]"));
    m_kinds.removeLast();
    m_counts.removeLast();
    if (m_kinds.size() > 1 && m_kinds.last() == Wrapper) {
        m_kinds.removeLast();
        m_counts.removeLast();
        shrink();
        emitText(QStringLiteral("}"));
    }
}

void BlockWriterJSON::writeHref(int objectKey)
{
    writeString(TagHref, m_idMap.value(objectKey), QString());
}

void BlockWriterJSON::writeId(int objectKey)
{
    writeString(TagId, m_idMap.value(objectKey), QString());
}
