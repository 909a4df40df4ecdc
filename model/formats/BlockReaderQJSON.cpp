#include "model/formats/BlockReaderQJSON.h"

#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockTags.h"
#include "model/formats/ImageBytes.h"
#include "model/formats/JsonRepeatedKeys.h"
#include "model/formats/JsonText.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int kLastRank = 99999;

// Reading order of the members of one object; unlisted keys come last.
int memberRank(const QString& key)
{
    static const QHash<QString, int> ranks = [] {
        const std::pair<int, const char*> table[] = {
            {0, "id"}, {0, "href"}, {1, "objectType"}, {6, "name"},
            {7, "version"}, {7, "unicodes"}, {7, "glyphsCount"},
            {8, "upm"}, {8, "lastModified"}, {8, "font"},
            {9, "workspace"}, {9, "mark"},
            {10, "sticker"}, {10, "layers"}, {10, "image"}, {10, "glyphs"}, {10, "global"},
            {10, "elements"}, {10, "elementData"}, {10, "edges"}, {10, "contours"},
            {11, "transform"}, {11, "routes"}, {11, "horizontal"}, {11, "guidelines"},
            {11, "axis"}, {11, "activeLayerIx"},
            {12, "vertical"}, {12, "pen"}, {12, "note"}, {12, "nodeLinks"}, {12, "mask"},
            {12, "hints"}, {12, "dictRoute"},
            {13, "pinPoints"}, {13, "penIndex"}, {13, "otClasses"}, {13, "index"},
            {13, "classes"}, {13, "advanceWidth"},
            {14, "features"}, {14, "contour"}, {14, "composite"}, {14, "brush"}, {14, "advanceHeight"},
            {15, "position"}, {15, "metricsLeft"}, {15, "includes"}, {15, "hinting"},
            {15, "guidelineH"}, {15, "brushIndex"},
            {16, "opacity"}, {16, "metricsRight"}, {16, "info"}, {16, "guidelineV"},
            {16, "center"}, {16, "builder"},
            {17, "node0"}, {17, "metricsWidth"}, {17, "meta"}, {17, "locked"}, {17, "element"},
            {18, "tags"}, {18, "pinPoint"}, {18, "masters"}, {18, "delta"}, {18, "active"},
            {19, "vector"}, {19, "constOffset"}, {20, "node1"}, {21, "expr"}, {22, "marker"},
            {23, "thickness"}, {24, "nodeThickness"},
        };
        QHash<QString, int> h;
        for (const auto& r : table)
            h.insert(QLatin1String(r.second), r.first);
        return h;
    }();
    return ranks.value(key, kLastRank);
}

int tagForMember(const QString& key, const QJsonValue& value)
{
    using jsontext::ValueKind;
    return jsontext::tagForMember(key, value.isObject() ? ValueKind::Object
                                       : value.isArray() ? ValueKind::Array
                                                         : ValueKind::Scalar);
}

// The bytes of a byte-array value: a string's UTF-8, or {"hex":...} decoded.
QByteArray bytesOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toUtf8();
    if (value.isObject())
        return QByteArray::fromHex(value.toObject().value(QLatin1String(jsontext::hexMemberKey())).toString().toLatin1());
    return QByteArray();
}

QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isObject())  // a byte array that was not plain text
        return QString::fromUtf8(bytesOf(value));
    return QString();
}

} // namespace

BlockReaderQJSON::BlockReaderQJSON(QDataStream& stream, StorageInfo* storage)
    : BlockReader(storage)
{
    QIODevice* device = stream.device();
    load(device ? device->readAll() : QByteArray());
}

BlockReaderQJSON::BlockReaderQJSON(const QByteArray& text, StorageInfo* storage)
    : BlockReader(storage)
{
    load(text);
}

void BlockReaderQJSON::load(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(jsontext::numberRepeatedKeys(text), &error);
    Entry root;
    root.value = document.isObject() ? QJsonValue(document.object()) : QJsonValue(QJsonObject());
    m_entries.append(root);
}

bool BlockReaderQJSON::nextTag(int& tag)
{
    while (hasValue()) {
        Entry& top = m_entries.last();
        // An array element that is a one-member object is a tagged item the
        // writer wrapped; hand out its member.
        if (top.key.isEmpty() && top.value.isObject() && top.value.toObject().size() == 1) {
            const QJsonObject wrapper = top.value.toObject();
            top.key = wrapper.begin().key();
            top.value = wrapper.begin().value();
            top.tag = tagForMember(top.key, top.value);
        }
        if (top.tag == UnknownBlockTag) {
            m_entries.removeLast();  // a key of a newer or foreign writer: skip it
            continue;
        }
        tag = top.tag;
        m_tag = tag;
        return true;
    }
    return false;
}

bool BlockReaderQJSON::nextTagName(QString& name)
{
    if (!hasValue() || m_entries.last().key.isEmpty())
        return false;
    name = m_entries.last().key;
    m_tag = m_entries.last().tag;
    return true;
}

QJsonValue BlockReaderQJSON::takeValue()
{
    if (!hasValue())
        return QJsonValue(QJsonValue::Undefined);
    return m_entries.takeLast().value;
}

qint64 BlockReaderQJSON::takeInteger()
{
    const QJsonValue v = takeValue();
    if (v.isDouble())
        return jsontext::clampToInt64(v.toDouble());
    qint64 parsed = 0;
    if (v.isString() && jsontext::parseInteger(v.toString(), parsed))
        return parsed;
    return 0;
}

void BlockReaderQJSON::readColor(QColor& color)
{
    const QString text = takeValue().toString();
    jsontext::parseColour(text, color);
}

void BlockReaderQJSON::readPoint(QPointF& point)
{
    double v[2];
    if (jsontext::parseNumbers(takeValue().toString(), 2, v))
        point = QPointF(v[0], v[1]);
}

void BlockReaderQJSON::readRect(QRectF& rect)
{
    double v[4];
    if (jsontext::parseNumbers(takeValue().toString(), 4, v))
        rect = QRectF(v[0], v[1], v[2], v[3]);
}

void BlockReaderQJSON::readBytes(QByteArray& bytes)
{
    bytes = bytesOf(takeValue());
}

void BlockReaderQJSON::readString(QString& text)
{
    text = textOf(takeValue());
}

void BlockReaderQJSON::readBool(bool& value)
{
    const QJsonValue v = takeValue();
    value = v.isBool() && v.toBool();
}

void BlockReaderQJSON::readUInt64(quint64& value)
{
    const QJsonValue v = takeValue();
    if (v.isDouble()) {
        const double d = v.toDouble();
        value = d <= 0 || d != d ? 0 : d >= 18446744073709551615.0 ? ~quint64(0) : quint64(d);
        return;
    }
    qint64 parsed = 0;
    value = v.isString() && jsontext::parseInteger(v.toString(), parsed) ? quint64(parsed) : 0;
}

void BlockReaderQJSON::readUShort(quint16& value)
{
    value = quint16(takeInteger());
}

void BlockReaderQJSON::readShort(qint16& value)
{
    value = qint16(takeInteger());
}

void BlockReaderQJSON::readChar(char& value)
{
    value = char(jsontext::byteFromCharText(textOf(takeValue())));
}

void BlockReaderQJSON::readUChar(uchar& value)
{
    value = jsontext::byteFromCharText(textOf(takeValue()));
}

void BlockReaderQJSON::readUInt(quint32& value)
{
    value = quint32(takeInteger());
}

void BlockReaderQJSON::readInt(qint32& value)
{
    value = qint32(takeInteger());
}

void BlockReaderQJSON::readDouble(double& value)
{
    value = takeValue().toDouble();
}

void BlockReaderQJSON::readUtf8String(QString& text)
{
    text = textOf(takeValue());
}

bool BlockReaderQJSON::readImage(QImage& image)
{
    if (!enterBlock())
        return false;
    int tag = 0;
    while (nextTag(tag)) {
        const QJsonValue v = takeValue();
        if (tag == TagPng) {
            QString error;
            if (!imagebytes::decode(QByteArray::fromHex(v.toString().toLatin1()), "png", image, error))
                addError(error);
        }
    }
    leaveBlock();
    return true;
}

void BlockReaderQJSON::readData(QByteArray& bytes)
{
    // putData writes hexadecimal once; it is decoded once.
    const QJsonValue v = takeValue();
    bytes = v.isString() ? QByteArray::fromHex(v.toString().toLatin1()) : bytesOf(v);
}

int BlockReaderQJSON::readTagId()
{
    return qint32(takeInteger());
}

bool BlockReaderQJSON::enterBlock()
{
    if (!hasValue())
        return false;
    const Entry entry = m_entries.takeLast();
    if (!entry.value.isObject())
        return false;
    const QJsonObject object = entry.value.toObject();

    QVector<Entry> members;
    members.reserve(object.size() + 1);
    for (auto it = object.begin(); it != object.end(); ++it) {
        QString key = it.key();
        const int occurrence = jsontext::takeKeyOccurrence(key);
        members.append(Entry{tagForMember(key, it.value()), it.value(), key, false, occurrence});
    }
    // The writer leaves "objectType" out where the block's tag implies it.
    if (!object.contains(QLatin1String("objectType")) && !object.contains(QLatin1String("href")) && m_tag > 0) {
        const int type = blockTagType(m_tag);
        if (type > 0)
            members.append(Entry{-2, QJsonValue(type), QStringLiteral("objectType"), false});
    }
    m_tag = 0;

    // Reading order: ascending rank, within a rank descending key text, and
    // members written under one key in the order written.
    std::stable_sort(members.begin(), members.end(), [](const Entry& a, const Entry& b) {
        const int ra = memberRank(a.key);
        const int rb = memberRank(b.key);
        if (ra != rb)
            return ra < rb;
        if (a.key != b.key)
            return b.key < a.key;
        return a.occurrence < b.occurrence;
    });
    Entry end;
    end.endMarker = true;
    m_entries.append(end);
    for (int i = members.size() - 1; i >= 0; --i)
        m_entries.append(members[i]);
    return true;
}

void BlockReaderQJSON::leaveBlock()
{
    while (!m_entries.isEmpty()) {
        const bool wasEnd = m_entries.last().endMarker;
        m_entries.removeLast();
        if (wasEnd)
            break;
    }
}

bool BlockReaderQJSON::atEnd()
{
    return !hasValue();
}

bool BlockReaderQJSON::enterArray()
{
    if (!hasValue() || !m_entries.last().value.isArray())
        return false;
    const Entry entry = m_entries.takeLast();
    const bool typed = jsontext::isTypedObjectArray(entry.tag);
    const QJsonArray array = entry.value.toArray();
    Entry end;
    end.endMarker = true;
    m_entries.append(end);
    for (int i = array.size() - 1; i >= 0; --i) {
        QJsonValue element = array.at(i);
        // Anonymous objects of the typed arrays omit their "objectType"; 0
        // lets the object reader take the type its caller expects.
        if (typed && element.isObject()) {
            QJsonObject object = element.toObject();
            if (!object.contains(QLatin1String("objectType")) && !object.contains(QLatin1String("href"))) {
                object.insert(QStringLiteral("objectType"), 0);
                element = object;
            }
        }
        m_entries.append(Entry{0, element, QString(), false});
    }
    return true;
}

void BlockReaderQJSON::leaveArray()
{
    leaveBlock();
}
