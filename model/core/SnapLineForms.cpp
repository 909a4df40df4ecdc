// The stored forms of a snap line (and so of every guide line): XML
// attributes and children in the folder package, the block form in two
// shapes (form B by default; form A for the JSON writer), and the legacy
// binary stream (read only). The common snap object fields come first.

#include "model/core/SnapLineImpl.h"

#include "model/core/CoordinateText.h"
#include "model/core/ObjectXml.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/shape/ComputedNode.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

#include <cmath>

namespace {

constexpr int TagAngle = -24;
constexpr int TagThickness = -25;
constexpr int TagGuidelineFlags = -26;
constexpr int TagPoint0 = -27;
constexpr int TagPoint1 = -28;
constexpr int TagPointThickness = -75;
constexpr int TagHorizontal = -264;
constexpr int TagVertical = -301;
constexpr int TagDelta = -302;
constexpr int TagAbsoluteMarkerPos = -303;
constexpr int TagCenter = -304;
constexpr int TagVector = -305;
constexpr int TagAuto = -306;
constexpr int TagShort = -308;
constexpr int TagNodeThickness = 39;
constexpr int TagMarker = 40;
constexpr int TagLegacyCenter = 41;
constexpr int TagLegacyVector = 42;
constexpr int TagPropertyOld = 80;
constexpr int TagNode0 = 145;
constexpr int TagNode1 = 146;

constexpr int LegacyName = -4;
constexpr int LegacyAngle = -30;
constexpr int LegacySnapFlags = -32;
constexpr int LegacyExtension = -33;
constexpr int LegacyConstraints = -34;
constexpr int LegacyMarks = -35;
constexpr int LegacyMarkerNext = -39;
constexpr int LegacyMarker = -40;
constexpr int LegacyExpression = -41;
constexpr int LegacyVector = -42;
constexpr int LegacyCenter = -43;
constexpr int LegacyColor = -65;

// Flag attributes of the XML form, in the order they are written.
struct FlagAttribute {
    const char* name;
    quint32 bits;
    quint32 mask;  // the attribute is written when flags AND mask equal bits
};

const FlagAttribute kFlagAttributes[] = {
    {"short_guideline", 0x40000, 0x40000}, {"vector", 0x1000, 0x1000}, {"horz", 0x2000, 0x2000},
    {"vert", 0x4000, 0x4000}, {"horz_vert", 0x6000, 0x7000}, {"auto", 0x20, 0x20},
    {"coordinate", 0x40, 0x40}, {"absolute_markers_pos", 0x80, 0x80},
};

const FlagAttribute kMetricAttributes[] = {
    {"asc_line", 0x12040, 0xF2040}, {"dsc_line", 0x22040, 0xF2040}, {"null_line", 0x32040, 0xF2040},
    {"x_height", 0x42040, 0xF2040}, {"caps_height", 0x52040, 0xF2040}, {"measurement", 0x62040, 0xF2040},
};

bool isPlainNode(const bxNode& node)
{
    return node.isValid() && node.impl()->type() == bxNode::kKind;
}

bool canStore(const bxNode& node)
{
    const ComputedNodeAccess* c = ComputedNodeAccess::of(node);
    return !c || c->canBeStored();
}

const QString kTrue = QStringLiteral("1");

} // namespace

void SnapLineImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    SnapObjectImpl::writeXml(element, doc, storage);
    if (angle != 0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("angle"), coordinateText(angle));
    if (!name().isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("name"), name());
    if (color.isValid() && color.alpha() != 0)
        // The alpha goes into the text too, so a translucent guide stays so.
        XMLWriterHelper::addAttribute(element, QStringLiteral("color"),
                                      color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb));
    const QPair<const char*, double> box[] = {{"constr_x", constraints.x()}, {"constr_y", constraints.y()},
                                              {"constr_w", constraints.width()}, {"constr_h", constraints.height()}};
    for (const auto& b : box)
        if (b.second != 0)
            XMLWriterHelper::addAttribute(element, QString::fromLatin1(b.first), coordinateText(b.second));
    const QString text = expression();
    if (!text.isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("expression"), text);
    for (const FlagAttribute& f : kFlagAttributes)
        if ((snapFlags & f.mask) == f.bits)
            XMLWriterHelper::addAttribute(element, QString::fromLatin1(f.name), kTrue);
    if (angleMode == 2)
        XMLWriterHelper::addAttribute(element, QStringLiteral("vector_mode"), kTrue);
    for (const FlagAttribute& f : kMetricAttributes)
        if ((snapFlags & f.mask) == f.bits)
            XMLWriterHelper::addAttribute(element, QString::fromLatin1(f.name), kTrue);

    const auto writeNode = [&](const char* childName, const bxNode& node) {
        XmlNode child = doc.createElement(QString::fromLatin1(childName));
        writeXmlType(node, child, doc, storage, bxNode::kKind);
        XMLWriterHelper::appendChild(element, child);
    };
    writeNode("center", center);
    writeNode("vector", vectorNode);
    if (haveExtLine()) {
        XmlNode child = doc.createElement(QStringLiteral("extension"));
        if (isPlainNode(extNode)) {
            writeXmlNamedPoint(child, QStringLiteral("ext_point"), extNode.position());
        } else {
            XmlNode node = doc.createElement(QStringLiteral("ext_node"));
            writeXmlType(extNode, node, doc, storage, bxNode::kKind);
            XMLWriterHelper::appendChild(child, node);
        }
        XMLWriterHelper::appendChild(element, child);
    }
    if (!markers.isEmpty()) {
        XmlNode list = doc.createElement(QStringLiteral("markers"));
        for (const bxMarkerPoint& m : qAsConst(markers)) {
            XmlNode child = doc.createElement(QStringLiteral("marker"));
            writeXmlType(m, child, doc, storage, MarkerPointImpl::Kind);
            XMLWriterHelper::appendChild(list, child);
        }
        XMLWriterHelper::appendChild(element, list);
    }
    if (!tags.isEmpty()) {
        XmlNode list = doc.createElement(QStringLiteral("tags"));
        for (const QString& tag : tags) {
            XmlNode child = doc.createElement(QStringLiteral("tag"));
            XMLWriterHelper::addAttribute(child, QStringLiteral("text"), tag);
            XMLWriterHelper::appendChild(list, child);
        }
        XMLWriterHelper::appendChild(element, list);
    }
}

bool SnapLineImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    if (!SnapObjectImpl::readXml(element, storage))
        return false;
    const auto number = [&element](const char* attr, const char* def) {
        return element.attribute(QString::fromLatin1(attr), QString::fromLatin1(def)).toDouble();
    };
    angle = number("angle", "0");
    center.setPosition(QPointF(number("center_x", "0"), number("center_y", "0")));
    vectorNode.setPosition(QPointF(number("vector_x", "0"), number("vector_y", "0")));
    setName(element.attribute(QStringLiteral("name")));

    snapFlags = 0;
    for (const FlagAttribute& f : kFlagAttributes)
        if (element.hasAttribute(QString::fromLatin1(f.name)))
            snapFlags |= f.bits;
    for (const FlagAttribute& f : kMetricAttributes)
        if (element.hasAttribute(QString::fromLatin1(f.name)))
            snapFlags |= f.bits;
    angleMode = element.hasAttribute(QStringLiteral("vector_mode")) ? 2 : 1;
    if (element.hasAttribute(QStringLiteral("color")))
        color = QColor(element.attribute(QStringLiteral("color")));
    else
        color.setAlpha(0);
    constraints = QRectF(number("constr_x", "0"), number("constr_y", "0"), number("constr_w", "1"),
                         number("constr_h", "1"));

    markers.clear();
    const QDomElement markerList = element.firstChildElement(QStringLiteral("markers"));
    for (QDomElement m = markerList.firstChildElement(QStringLiteral("marker")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("marker"))) {
        const bxMarkerPoint marker(readXmlObjectRef(storage, m, MarkerPointImpl::Kind));
        if (marker.isValid())
            markers.append(marker);
    }
    const QDomElement centerElement = element.firstChildElement(QStringLiteral("center"));
    if (!centerElement.isNull()) {
        const bxNode node(readXmlObjectRef(storage, centerElement, bxNode::kKind));
        if (node.isValid())
            replaceCenter(node);
    }
    const QDomElement vectorElement = element.firstChildElement(QStringLiteral("vector"));
    if (!vectorElement.isNull()) {
        const bxNode node(readXmlObjectRef(storage, vectorElement, bxNode::kKind));
        if (node.isValid())
            setNode(node);
    }
    const QDomElement extElement = element.firstChildElement(QStringLiteral("extension"));
    if (!extElement.isNull()) {
        const QDomElement nodeElement = extElement.firstChildElement(QStringLiteral("ext_node"));
        bxNode node;
        if (!nodeElement.isNull())
            node = bxNode(readXmlObjectRef(storage, nodeElement, bxNode::kKind));
        else
            node = bxNode::create(readXmlNamedPoint(extElement, QStringLiteral("ext_point")), bxNode::On);
        setExtNode(node);
    }

    ensureProperty();
    const QString text = element.attribute(QStringLiteral("expression"));
    if (!text.isEmpty())
        setExpression(text, false);
    tags.clear();
    const QDomElement tagList = element.firstChildElement(QStringLiteral("tags"));
    for (QDomElement t = tagList.firstChildElement(QStringLiteral("tag")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("tag")))
        tags.insert(t.attribute(QStringLiteral("text")));
    return true;
}

void SnapLineImpl::write(BlockWriter& writer)
{
    SnapObjectImpl::write(writer);
    if (!name().isEmpty())
        writer.writeBytesIfAny(TagName, name().toUtf8());
    const QPointF c = centerPoint();
    const QPointF v = vector();
    // Hint and zone marks and every flag bit go into both forms: the JSON
    // form would otherwise turn hints, zones and metric lines into plain
    // guides.
    writer.writeUInt(TagFlags, packedMarks(), 0);
    writer.writeInt(TagGuidelineFlags, qint32(snapFlags), 0);
    // The vector of a plain node: one number for an upright line, else the
    // point under the form's tag.
    const auto writeVector = [&](int pointTag) {
        if (!isPlainNode(vectorNode))
            writer.writeTaggedObject(TagNode1, vectorNode);
        else if (isVertical())
            writer.writeDouble(TagDelta, v.y(), 0.0);
        else if (isHorizontal())
            writer.writeDouble(TagDelta, v.x(), 0.0);
        else
            writer.writePoint(pointTag, v, QPointF());
    };
    if (writer.hasFormat(BlockWriter::FormatJson)) {
        const QString shortName = bxSnapObject::styleName(style);
        if (shortName != QLatin1String("Glyph"))
            writer.writeString(TagStyle, shortName, QString());
        if (isVertical())
            writer.writeBool(TagVertical, true, false);
        else if (isHorizontal())
            writer.writeBool(TagHorizontal, true, false);
        else
            writer.writeDouble(TagAngle, angle, 0.0);
        if ((snapFlags & 0x80) && !markers.isEmpty())
            writer.writeBool(TagAbsoluteMarkerPos, true, false);
        if (snapFlags & 0x40000)
            writer.writeBool(TagShort, true, false);
        if (snapFlags & 0x20)
            writer.writeBool(TagAuto, true, false);
        if (isPlainNode(center)) {
            if (isHorizontal())
                writer.writeDouble(TagPosition, c.y(), 0.0);
            else if (isVertical())
                writer.writeDouble(TagPosition, c.x(), 0.0);
            else
                writer.writePoint(TagCenter, c, QPointF());
        } else {
            writer.writeTaggedObject(TagNode0, center);
        }
        writeVector(TagVector);
    } else {
        writer.writeDouble(TagAngle, angle, 0.0);
        if (isPlainNode(center))
            writer.writePoint(TagPoint0, c, QPointF());
        else
            writer.writeTaggedObject(TagNode0, center);
        writeVector(TagPoint1);
    }
    const QString text = expression();
    if (!text.isEmpty())
        writer.writeBytesIfAny(TagExpr, text.toUtf8());
    for (const bxMarkerPoint& m : qAsConst(markers))
        writer.writeTaggedObject(TagMarker, m);
    if (haveExtLine()) {
        writer.writeDouble(TagThickness, extPosition(), 0.0);
        if (!isPlainNode(extNode) && canStore(extNode))
            writer.writeTaggedObject(TagNodeThickness, extNode);
    }
    if (color.isValid() && color.alpha() != 0) {
        if (colorIndex >= 0 && writer.hasFormat(BlockWriter::FormatPackage))
            writer.writeUInt(TagColorIx, quint32(colorIndex), 0xFFFFFFFFu);
        else
            writer.writeColor(TagColor, color, QColor(0, 0, 0, 0));
    }
    if (writer.beginArray(TagTags, tags.size())) {
        for (const QString& tag : qAsConst(tags))
            writer.putBytes(0, tag.toUtf8());
        writer.endArray();
    }
}

bool SnapLineImpl::read(BlockReader& reader)
{
    markers.clear();
    ++markersStructVersion;
    tags.clear();
    colorIndex = -1;
    color = QColor(0, 0, 0, 0);
    style = gsGlyphGuideline;
    snapFlags = 0x1000;
    if (property.isValid())
        property.release();
    property = bxPropertyPoint();
    setName(QString());
    extNode = bxNode();
    extOffset = QPointF();
    // Coordinates equal to 0 are not stored: the nodes start there.
    replaceCenter(bxNode::create(QPointF(), bxNode::On));
    setNode(bxNode::create(QPointF(), bxNode::On));

    QPointF vectorRead;
    QPointF centerRead;
    QPointF extRead;
    QString expressionText;
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagShort:
        case TagAuto:
        case TagAbsoluteMarkerPos: {
            bool on = false;
            reader.readBool(on);
            const quint32 bit = tag == TagShort ? 0x40000u : (tag == TagAuto ? 0x20u : 0x80u);
            if (on)
                snapFlags |= bit;
            break;
        }
        case TagVector:
        case TagPoint1:
            reader.readPoint(vectorRead);
            snapFlags = (snapFlags & ~0x6000u) | 0x1000u;
            setNode(bxNode::create(vectorRead, bxNode::On));
            break;
        case TagCenter:
        case TagPoint0:
            reader.readPoint(centerRead);
            replaceCenter(bxNode::create(centerRead, bxNode::On));
            break;
        case TagDelta: {
            double d = 0;
            reader.readDouble(d);
            const QPointF p = isHorizontal() ? QPointF(d, 0) : (isVertical() ? QPointF(0, d) : vectorRead);
            setNode(bxNode::create(p, bxNode::On));
            break;
        }
        case TagVertical:
        case TagHorizontal: {
            bool on = false;
            reader.readBool(on);
            if (on && tag == TagVertical) {
                snapFlags = (snapFlags & ~0x3000u) | 0x4000u;
                angle = 90;
            } else if (on) {
                snapFlags = (snapFlags & ~0x5000u) | 0x2000u;
                angle = 0;
            }
            break;
        }
        case TagPosition: {
            double d = 0;
            reader.readDouble(d);
            centerRead = isVertical() ? QPointF(d, 0) : (isHorizontal() ? QPointF(0, d) : QPointF());
            replaceCenter(bxNode::create(centerRead, bxNode::On));
            break;
        }
        case TagPointThickness:
            reader.readPoint(extRead);
            setExtNode(bxNode::create(extRead, bxNode::On));
            break;
        case TagExpr:
            reader.readUtf8String(expressionText);
            break;
        case TagGuidelineFlags: {
            qint32 value = 0;
            reader.readInt(value);
            snapFlags = quint32(value);
            break;
        }
        case TagThickness: {
            double d = 0;
            reader.readDouble(d);
            setExtPosition(d, false);
            break;
        }
        case TagAngle:
            reader.readDouble(angle);
            break;
        case TagFlags: {
            quint32 value = 0;
            reader.readUInt(value);
            unpackMarks(value);
            break;
        }
        case TagStyle: {
            QString text;
            reader.readString(text);
            style = bxSnapObject::styleFromName(text);
            break;
        }
        case TagColorIx: {
            quint32 index = 0;
            reader.readUInt(index);
            const StorageInfo* storage = reader.storage();
            if (storage && index < quint32(const_cast<StorageInfo*>(storage)->colors().size()))
                color = const_cast<StorageInfo*>(storage)->colors().at(int(index));
            break;
        }
        case TagColor:
            reader.readColor(color);
            break;
        case TagName: {
            QString text;
            reader.readUtf8String(text);
            setName(text);
            break;
        }
        case TagMarker: {
            const bxMarkerPoint marker(reader.readObject());
            if (marker.isValid()) {
                marker.impl()->depended(this);
                markers.append(marker);
            }
            break;
        }
        case TagLegacyCenter:
        case TagNode0:
        case TagLegacyVector:
        case TagNode1:
        case TagNodeThickness:
        case TagExpression: {
            const bxNode node(reader.readObject());
            if (node.isNull())
                break;
            if (tag == TagLegacyCenter || tag == TagNode0)
                replaceCenter(node);
            else if (tag == TagLegacyVector || tag == TagNode1)
                setNode(node);
            else
                setExtNode(canStore(node) ? node : bxNode::create(node.position(), bxNode::On));
            break;
        }
        case TagPropertyOld:
        case TagDictTags:
        case TagTags:
            if (reader.enterArray()) {
                int item = 0;
                while (reader.nextTag(item)) {
                    QString text;
                    reader.readUtf8String(text);
                    tags.insert(text);
                }
                reader.leaveArray();
            }
            break;
        case TagHand: {
            bool ignored = false;
            reader.readBool(ignored);
            break;
        }
        default:
            return false;  // the binary form cannot pass over an unknown field
        }
    }
    ensureProperty();
    if (!expressionText.isEmpty())
        setExpression(expressionText, false);
    repairNodes(centerRead, vectorRead, extRead);
    return true;
}

bool SnapLineImpl::readBin(LegacyBlockReader& reader)
{
    markers.clear();
    if (property.isValid())
        property.release();
    property = bxPropertyPoint();
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyColor: {
            const quint32 v = reader.readUInt();
            color = QColor(int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
            break;
        }
        case LegacyCenter:
        case LegacyVector: {
            const bxNode node(reader.readObject());
            if (node.isValid() && tag == LegacyCenter)
                replaceCenter(node);
            else if (node.isValid())
                setNode(node);
            break;
        }
        case LegacyExpression:
            setExpression(reader.readString(), false);
            break;
        case LegacyMarker:
        case LegacyMarkerNext: {
            const bxMarkerPoint marker(reader.readObject());
            if (marker.isValid())
                markers.append(marker);
            break;
        }
        case LegacyMarks: {
            const qint32 v = reader.readInt();
            isHint = (v & 2) != 0;
            isZone = (v & 1) != 0;
            style = v / 16;
            break;
        }
        case LegacyConstraints:
            constraints = reader.readRect();
            break;
        case LegacyExtension:
            setExtPosition(reader.readReal(), false);
            break;
        case LegacySnapFlags:
            snapFlags = reader.readUInt();
            break;
        case LegacyAngle:
            angle = reader.readReal();
            break;
        case LegacyName:
            setName(reader.readString());
            break;
        default:
            if (!reader.skipRecord(tag, length))
                return false;
        }
    }
    if (reader.failed())
        return false;
    ensureProperty();
    return true;
}
