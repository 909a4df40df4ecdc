// The serial forms of the property objects: the block form (binary and JSON
// files, undo, clipboard), the XML attributes of the point property in the
// folder package, and the legacy binary stream (read only).

#include "model/core/PropertyImpl.h"

#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"

#include <QDomElement>

#include <cmath>

namespace {

constexpr int TagObjectAttr = -39;
constexpr int TagParamType = -44;
constexpr int TagValuePoint = -45;
constexpr int TagValue = -46;

constexpr int LegacyExpression = -41;
constexpr int LegacyPoint = -8;
constexpr int LegacyKey = -49;
constexpr int LegacyDropped = -50;
constexpr int LegacyExprX = -51;
constexpr int LegacyExprY = -52;
constexpr int LegacyParamType = -53;

bool nearZero(const QPointF& p)
{
    return std::fabs(p.x()) <= 1e-12 && std::fabs(p.y()) <= 1e-12;
}

} // namespace

void PropertyImpl::write(BlockWriter& writer)
{
    writer.writeString(TagObjectAttr, objectAttr, QString());
}

bool PropertyImpl::readBinField(int tag, LegacyBlockReader& reader)
{
    if (tag == LegacyKey)
        objectAttr = reader.readString();
    else if (tag == LegacyDropped)
        reader.readString();
    else
        return false;
    return true;
}

bool PropertyImpl::readBin(LegacyBlockReader& reader)
{
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length))
        if (!readBinField(tag, reader) && !reader.skipRecord(tag, length))
            return false;
    return !reader.failed();
}

void PropertyDoubleImpl::write(BlockWriter& writer)
{
    if (!name().isEmpty())
        writer.writeBytesIfAny(TagName, name().toUtf8());
    if (objectAttr != name() && !objectAttr.isEmpty())
        writer.writeBytesIfAny(TagObjectAttr, objectAttr.toUtf8());
    writer.putDouble(TagValue, storedValue);
    if (expression.isValid() && expression.hasExpression())
        writer.writeTaggedObject(TagExpression, expression);
}

bool PropertyDoubleImpl::read(BlockReader& reader)
{
    storedValue = 0;
    objectAttr.clear();
    setName(QString());
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagValue:
            reader.readDouble(storedValue);
            break;
        case TagObjectAttr:
            reader.readUtf8String(objectAttr);
            break;
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            objectAttr = text;
            break;
        }
        case TagExpression: {
            const bxExpression read(reader.readObject());
            if (!bxExpression::isExpression(read))
                return false;
            if (expression.isValid())
                independed(expression.impl());
            expression = read;
            depended(expression.impl());
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

bool PropertyDoubleImpl::readBin(LegacyBlockReader& reader)
{
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        if (readBinField(tag, reader))
            continue;
        if (tag == LegacyExpression)
            reader.readObject();  // older files kept a formula the value no longer follows
        else if (!reader.skipRecord(tag, length))
            return false;
    }
    return !reader.failed();
}

void PropertyPointImpl::write(BlockWriter& writer)
{
    writer.writeString(TagExprX, expressionX.expression(), QString());
    writer.writeString(TagExprY, expressionY.expression(), QString());
    writer.writeString(TagObjectAttr, objectAttr, QString());
    writer.writeUInt(TagParamType, quint32(paramType), 0);
    QPointF p;
    ownerPoint(p);
    if (!nearZero(p))
        writer.writePoint(TagValuePoint, p, QPointF());
}

bool PropertyPointImpl::read(BlockReader& reader)
{
    QString x;
    QString y;
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagValuePoint: {
            QPointF p;
            reader.readPoint(p);
            setOwnerPoint(p);
            break;
        }
        case TagParamType: {
            quint32 value = 0;
            reader.readUInt(value);
            paramType = int(value);
            break;
        }
        case TagExprY:
            reader.readString(y);
            break;
        case TagExprX:
            reader.readString(x);
            break;
        case TagObjectAttr:
            reader.readString(objectAttr);
            break;
        default:
            return false;
        }
    }
    setExpressionText(expressionX, x);
    setExpressionText(expressionY, y);
    return true;
}

bool PropertyPointImpl::readBin(LegacyBlockReader& reader)
{
    QPointF point;
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        if (readBinField(tag, reader))
            continue;
        switch (tag) {
        case LegacyExprX:
        case LegacyExprY: {
            bxExpression& e = tag == LegacyExprX ? expressionX : expressionY;
            setExpressionText(e, QString());
            if (!e.impl()->readBin(reader))
                return false;
            break;
        }
        case LegacyParamType:
            paramType = reader.readInt();
            break;
        case LegacyPoint:
            point = reader.readPoint();
            break;
        default:
            if (!reader.skipRecord(tag, length))
                return false;
        }
    }
    if (reader.failed())
        return false;
    setOwnerPoint(point);
    return true;
}

void PropertyPointImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    const QString x = expressionX.expression();
    const QString y = expressionY.expression();
    if (!x.isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("expr_x"), x);
    if (!y.isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("expr_y"), y);
    XMLWriterHelper::addAttribute(element, QStringLiteral("param_t"), unsigned(paramType));
    QPointF p;
    ownerPoint(p);
    XMLWriterHelper::addAttribute(element, QStringLiteral("value_x"), QString::number(p.x(), 'g', 6));
    XMLWriterHelper::addAttribute(element, QStringLiteral("value_y"), QString::number(p.y(), 'g', 6));
}

bool PropertyPointImpl::readXml(const QDomElement& element, StorageInfo&)
{
    setExpressionText(expressionX, element.attribute(QStringLiteral("expr_x")));
    setExpressionText(expressionY, element.attribute(QStringLiteral("expr_y")));
    paramType = element.attribute(QStringLiteral("param_t"), QStringLiteral("2")).toInt();
    setOwnerPoint(QPointF(element.attribute(QStringLiteral("value_x"), QStringLiteral("0")).toDouble(),
                          element.attribute(QStringLiteral("value_y"), QStringLiteral("0")).toDouble()));
    return true;
}
