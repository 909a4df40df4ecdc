// The three serial forms of a contour node: the block form (binary and JSON
// files, undo, clipboard), the XML attributes of the folder package and the
// legacy binary stream (read only).

#include "model/core/NodeImpl.h"

#include "model/core/CoordinateText.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/formats/XMLWriterHelper.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <QDataStream>
#include <QDomElement>
#include <QIODevice>

#include <cmath>

namespace {

constexpr int TagRadius = -34;

constexpr int LegacyState = -5;
constexpr int LegacyX = -6;
constexpr int LegacyY = -7;
constexpr int LegacyRadius = -69;

} // namespace

void ConcreteNodeImpl::write(BlockWriter& writer)
{
    if (!name().isEmpty())
        writer.writeBytesIfAny(TagName, name().toUtf8());
    writer.writeUInt(TagState, state, 0);
    if (std::fabs(position.x()) > 1e-12 || std::fabs(position.y()) > 1e-12)
        writer.writePoint(TagPoint, position, QPointF());
    if (isSmartAngle()) {
        const double r = smartAngleR();
        if (std::fabs(r) > 1e-6)
            writer.putDouble(TagRadius, r);
    }
}

bool ConcreteNodeImpl::readField(int tag, BlockReader& reader)
{
    switch (tag) {
    case TagRadius: {
        double r = 0;
        reader.readDouble(r);
        setProperty(nodekeys::validatedRadius(), r);
        setSmartAngleR(r);
        return true;
    }
    case TagPoint:
        reader.readPoint(position);
        return true;
    case TagState: {
        quint32 word = 0;
        reader.readUInt(word);
        state = quint16(word & 0xFFFF);
        return true;
    }
    case TagName: {
        QString text;
        reader.readUtf8String(text);
        setName(text);
        return true;
    }
    default:
        return false;
    }
}

bool ConcreteNodeImpl::read(BlockReader& reader)
{
    setProperty(nodekeys::validatedRadius(), 0);
    setSmartAngleEnbl(false);
    state = 0;
    int tag = 0;
    while (reader.nextTag(tag))
        if (!readField(tag, reader))
            return false;
    return true;
}

void ConcreteNodeImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    XMLWriterHelper::addAttribute(element, QStringLiteral("x"), coordinateText(position.x()));
    XMLWriterHelper::addAttribute(element, QStringLiteral("y"), coordinateText(position.y()));
    const quint16 word = state & quint16(~bxNode::Selected);
    if (word != 1)
        XMLWriterHelper::addAttribute(element, QStringLiteral("state"), unsigned(word));
    if (state & bxNode::SmartAngle) {
        // The radius read from a file (a double) wins; the integer 0 that
        // every read leaves behind means "none read", so a radius set after
        // reading is written as it is.
        QVariant validated;
        const bool fromFile = getProperty(nodekeys::validatedRadius(), validated)
                              && validated.userType() == QMetaType::Double;
        const double r = fromFile ? validated.toDouble() : smartAngleR();
        XMLWriterHelper::addAttribute(element, QStringLiteral("radius"), QStringLiteral("%1").arg(r));
    }
}

bool ConcreteNodeImpl::readXml(const QDomElement& element, StorageInfo&)
{
    position = QPointF(element.attribute(QStringLiteral("x"), QStringLiteral("0")).toDouble(),
                       element.attribute(QStringLiteral("y"), QStringLiteral("0")).toDouble());
    state = element.attribute(QStringLiteral("state"), QStringLiteral("1")).toUShort()
            & quint16(~bxNode::Selected);
    index = -1;
    if (element.hasAttribute(QStringLiteral("radius"))) {
        state |= bxNode::SmartAngle;
        const double r = element.attribute(QStringLiteral("radius"), QStringLiteral("0")).toDouble();
        setSmartAngleR(r);
        setProperty(nodekeys::validatedRadius(), r);
    } else {
        state &= quint16(~bxNode::SmartAngle);
        setProperty(nodekeys::validatedRadius(), 0);
    }
    return true;
}

bool ConcreteNodeImpl::readBin(LegacyBlockReader& reader)
{
    state = 0;
    double x = 0, y = 0;
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyState:
            state = quint16(quint32(reader.readInt()) & 0xFFFF);
            break;
        case LegacyX:
            x = reader.readReal();
            break;
        case LegacyY:
            y = reader.readReal();
            break;
        case LegacyRadius: {
            const double r = reader.readReal();
            setProperty(nodekeys::validatedRadius(), r);
            setSmartAngleR(r);
            break;
        }
        default:
            // A record of another kind: its length says how far to pass over.
            if (!reader.skipRecord(tag, length))
                return false;
            break;
        }
    }
    if (reader.failed())
        return false;
    position = QPointF(x, y);
    if (bxPreferences::strongRound())
        roundPoint(position);
    return true;
}
