#include "model/formats/JsonText.h"

#include "model/formats/BlockTags.h"

#include "engine/curves/Numerics.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace jsontext {

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\b': out += QLatin1String("\\b"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString unescaped(const QByteArray& raw)
{
    if (!raw.contains('\\'))
        return QString::fromUtf8(raw);
    QString out;
    QByteArray run;  // undecoded UTF-8 since the last escape
    const auto flush = [&]() {
        out += QString::fromUtf8(run);
        run.clear();
    };
    const int n = raw.size();
    for (int i = 0; i < n; ++i) {
        const char c = raw[i];
        if (c != '\\' || i + 1 >= n) {
            run += c;
            continue;
        }
        const char e = raw[++i];
        switch (e) {
        case 'b': run += '\b'; break;
        case 't': run += '\t'; break;
        case 'n': run += '\n'; break;
        case 'f': run += '\f'; break;
        case 'r': run += '\r'; break;
        case 'u': {
            int code = 0;
            bool ok = i + 4 < n;
            for (int k = 1; ok && k <= 4; ++k) {
                const int d = sx::hexDigitValue(raw[i + k]);
                ok = d >= 0;
                code = code * 16 + d;
            }
            if (!ok) {
                run += "\\u";
                break;
            }
            flush();
            out += QChar(ushort(code));  // surrogate halves pair up in sequence
            i += 4;
            break;
        }
        default: run += e;  // \" \\ \/ and unknown escapes keep the character
        }
    }
    flush();
    return out;
}

namespace {

const QHash<QRgb, QString>& colourKeywords()
{
    static const QHash<QRgb, QString> map = [] {
        QHash<QRgb, QString> m;
        QStringList names = QColor::colorNames();
        names.sort();
        for (const QString& name : names)
            m.insert(QColor(name).rgba(), name);  // later (alphabetically) wins
        return m;
    }();
    return map;
}

} // namespace

QString colourText(const QColor& colour)
{
    const QRgb rgba = colour.rgba();
    const auto it = colourKeywords().constFind(rgba);
    if (it != colourKeywords().constEnd())
        return it.value();
    if (qAlpha(rgba) == 255)
        return colour.name(QColor::HexRgb);
    return colour.name(QColor::HexArgb);
}

bool parseColour(const QString& text, QColor& colour)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.startsWith(QLatin1Char('#')) && t.size() != 7 && t.size() != 9)
        return false;
    if (!QColor::isValidColor(t))
        return false;
    colour.setNamedColor(t);
    return true;
}

bool bytesAreText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QString bytesValue(const QByteArray& bytes)
{
    if (bytesAreText(bytes))
        return QLatin1Char('"') + escaped(QString::fromUtf8(bytes)) + QLatin1Char('"');
    return QStringLiteral("{\"%1\":\"%2\"}").arg(QLatin1String(hexMemberKey()),
                                                  QString::fromLatin1(bytes.toHex()));
}

QString charText(uchar byte, bool isSigned)
{
    if (byte == '"')
        return QStringLiteral("\\\"");
    if (byte == '\\')
        return QStringLiteral("\\\\");
    if (isSigned)
        return QString(QChar(ushort(qint16(qint8(byte)))));
    return QString(QChar(ushort(byte)));
}

uchar byteFromCharText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QChar c = text.at(0);
    if (c == QLatin1Char('\\') && text.size() > 1)
        c = text.at(1);
    const ushort u = c.unicode();
    if (u < 0x100)
        return uchar(u);
    if (u >= 0xFF80)
        return uchar(u & 0xFF);
    return uchar(QString(c).toUtf8().at(0));  // not a writer's spelling: first UTF-8 byte
}

qint64 clampToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547748e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

bool parseInteger(const QString& text, qint64& value)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok) {
        value = v;
        return true;
    }
    const quint64 u = text.toULongLong(&ok);
    if (ok) {
        value = qint64(u);  // the bits of an unsigned 64-bit value
        return true;
    }
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::trunc(d))
        return false;
    value = clampToInt64(d);
    return true;
}

bool parseNumbers(const QString& text, int count, double* out)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = parts[i].toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

int tagForMember(const QString& key, ValueKind kind)
{
    const QList<int> ids = blockTagIds(key);
    if (ids.size() > 1) {
        for (int id : ids) {
            const bool collection = id >= 1000 && id < 2000;
            if ((kind == ValueKind::Scalar && id < 0) || (kind == ValueKind::Array && collection)
                || (kind == ValueKind::Object && id > 0 && !collection))
                return id;
        }
    }
    return blockTagId(key);
}

bool isTypedObjectArray(int tag)
{
    switch (tag) {
    case 1201: case 1202: case 1204: case 1206: case 1213: case 1214: case 1217:
    case 1234: case 1235: case 1236: case 1237: case 1240: case 1243: case 1406:
        return true;
    default:
        return false;
    }
}

} // namespace jsontext
