// The block, XML and legacy forms of pin points.

#include "model/core/PinPointImpl.h"
#include "model/core/PropertyImpl.h"

#include "model/core/CoordinateText.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"

#include <QDomElement>

#include <cmath>

namespace {

constexpr int TagProperty = 50;
constexpr int TagShapeBound = -309;
constexpr int TagCloud = -310;
constexpr int TagAnchor = -311;

constexpr int LegacyName = -4;
constexpr int LegacyStyle = -9;
constexpr int LegacyPosition = -45;
constexpr int LegacyCloud = -46;
constexpr int LegacyAnchor = -47;
constexpr int LegacyProperty = -48;

// Cloud on (2) plus anchor on (1).
constexpr quint32 kDefaultFlags = 2;

bool nearZero(const QPointF& p)
{
    return std::fabs(p.x()) <= 1e-12 && std::fabs(p.y()) <= 1e-12;
}

} // namespace

void PinPointImpl::write(BlockWriter& writer)
{
    if (!name().isEmpty())
        writer.writeBytesIfAny(TagName, name().toUtf8());
    if (!nearZero(position))
        writer.writePoint(TagPoint, position, QPointF());
    if (writer.hasFormat(BlockWriter::FormatJson)) {
        if (style == bxPinPoint::ShapeBound)
            writer.writeBool(TagShapeBound, true, false);
        if (!cloud)
            writer.writeBool(TagCloud, false, true);
        if (anchor)
            writer.writeBool(TagAnchor, true, false);
    } else {
        writer.writeUInt(TagStyle, quint32(style), 0);
        const quint32 flags = (cloud ? 2u : 0u) | (anchor ? 1u : 0u);
        writer.writeUInt(TagFlags, flags, kDefaultFlags);
    }
    if (property.isValid() && property.hasExpression()) {
        writer.writeString(TagExprX, property.expressionX().expression(), QString());
        writer.writeString(TagExprY, property.expressionY().expression(), QString());
    }
}

bool PinPointImpl::read(BlockReader& reader)
{
    style = bxPinPoint::FreePosition;
    cloud = true;
    anchor = false;
    if (property.isValid())
        property.release();
    property = bxPropertyPoint();
    QString exprX;
    QString exprY;
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagProperty: {
            // Older files: a whole point property in a sub-block.
            if (!reader.enterBlock())
                break;
            ensureProperty().impl()->read(reader);
            reader.leaveBlock();
            break;
        }
        case TagAnchor:
            reader.readBool(anchor);
            break;
        case TagCloud:
            reader.readBool(cloud);
            break;
        case TagShapeBound: {
            bool bound = false;
            reader.readBool(bound);
            if (bound)
                style = bxPinPoint::ShapeBound;
            break;
        }
        case TagExprY:
            reader.readString(exprY);
            break;
        case TagExprX:
            reader.readString(exprX);
            break;
        case TagPoint:
            reader.readPoint(position);
            break;
        case TagFlags: {
            quint32 flags = 0;
            reader.readUInt(flags);
            anchor = (flags & 1u) != 0;
            cloud = (flags & 2u) != 0;
            break;
        }
        case TagStyle: {
            quint32 value = 0;
            reader.readUInt(value);
            style = int(value);
            break;
        }
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        default:
            return false;
        }
    }
    if (!exprX.isEmpty() || !exprY.isEmpty()) {
        if (property.isValid())
            property.release();
        property = bxPropertyPoint();
        bxPropertyPoint own = ensureProperty();
        own.setExpressionX(exprX);
        own.setExpressionY(exprY);
    }
    return true;
}

void PinPointImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    XMLWriterHelper::addAttribute(element, QStringLiteral("name"), name());
    XMLWriterHelper::addAttribute(element, QStringLiteral("style"), style);
    if (position.x() != 0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("x"), coordinateText(position.x()));
    if (position.y() != 0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("y"), coordinateText(position.y()));
    if (cloud)
        XMLWriterHelper::addAttribute(element, QStringLiteral("cloud"), QStringLiteral("true"));
    if (anchor)
        XMLWriterHelper::addAttribute(element, QStringLiteral("anchor"), QStringLiteral("true"));
}

bool PinPointImpl::readXml(const QDomElement& element, StorageInfo&)
{
    setName(element.attribute(QStringLiteral("name")));
    style = element.attribute(QStringLiteral("style"), QStringLiteral("1")).toInt();
    position = QPointF(element.attribute(QStringLiteral("x"), QStringLiteral("0")).toDouble(),
                       element.attribute(QStringLiteral("y"), QStringLiteral("0")).toDouble());
    // Only the presence of the flag attributes counts.
    cloud = element.hasAttribute(QStringLiteral("cloud"));
    anchor = element.hasAttribute(QStringLiteral("anchor"));
    return true;
}

bool PinPointImpl::readBin(LegacyBlockReader& reader)
{
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyProperty:
            reader.readObject();  // the position property is made afresh on request
            break;
        case LegacyAnchor:
            anchor = reader.readBool();
            break;
        case LegacyCloud:
            cloud = reader.readBool();
            break;
        case LegacyPosition:
            position = reader.readPoint();
            break;
        case LegacyStyle:
            style = reader.readInt();
            break;
        case LegacyName:
            setName(reader.readString());
            break;
        default:
            if (!reader.skipRecord(tag, length))
                return false;
        }
    }
    return !reader.failed();
}
