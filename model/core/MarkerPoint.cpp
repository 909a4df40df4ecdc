#include "model/core/MarkerPoint.h"

#include "model/core/Model.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockTagIds.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"

#include <QDomElement>

namespace {

const bool kRegistered = (bxModel::registerKind(MarkerPointImpl::Kind, &MarkerPointImpl::create), true);

constexpr int TagMarkerKey = -14;
constexpr int TagFilled = -31;

constexpr int LegacyPosition = -36;
constexpr int LegacyFlags = -37;
constexpr int LegacyKey = -38;

constexpr int HandMarker = 16;
constexpr int AutoMarker = 32;
constexpr quint8 FillsShape = 16;

} // namespace

void MarkerPointImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    XMLWriterHelper::addAttribute(element, QStringLiteral("pos"), QStringLiteral("%1").arg(position));
    XMLWriterHelper::addAttribute(element, QStringLiteral("flags"), unsigned(markerFlags));
    XMLWriterHelper::addAttribute(element, QStringLiteral("m_key"), key);
}

bool MarkerPointImpl::readXml(const QDomElement& element, StorageInfo&)
{
    position = element.attribute(QStringLiteral("pos"), QStringLiteral("0")).toDouble();
    markerFlags = quint8(element.attribute(QStringLiteral("flags"), QStringLiteral("0")).toUInt());
    key = element.attribute(QStringLiteral("m_key"), QStringLiteral("0")).toInt();
    return true;
}

void MarkerPointImpl::write(BlockWriter& writer)
{
    writer.writeDouble(TagPosition, position, 0.0);
    if (markerFlags & FillsShape)
        writer.writeBool(TagFilled, true, false);
    if (key == HandMarker)
        writer.writeBool(TagHand, true, false);
}

bool MarkerPointImpl::read(BlockReader& reader)
{
    // A marker stored without a key is an automatic one.
    key = AutoMarker;
    markerFlags = 0;
    int tag = 0;
    while (reader.nextTag(tag)) {
        switch (tag) {
        case TagHand: {
            bool on = false;
            reader.readBool(on);
            if (on)
                key = HandMarker;
            break;
        }
        case TagFilled: {
            bool on = false;
            reader.readBool(on);
            if (on)
                markerFlags |= FillsShape;
            break;
        }
        case TagMarkerKey: {
            qint32 value = 0;
            reader.readInt(value);
            key = value;
            break;
        }
        case TagFlags: {
            quint32 value = 0;
            reader.readUInt(value);
            markerFlags = quint8(value);
            break;
        }
        case TagPosition:
            reader.readDouble(position);
            break;
        default:
            return false;
        }
    }
    return true;
}

bool MarkerPointImpl::readBin(LegacyBlockReader& reader)
{
    int tag = 0;
    qint32 length = 0;
    while (!reader.failed() && reader.readTagHeader(tag, &length)) {
        switch (tag) {
        case LegacyKey:
            key = reader.readInt();
            break;
        case LegacyFlags:
            markerFlags = reader.readUChar();
            break;
        case LegacyPosition:
            position = reader.readReal();
            break;
        default:
            if (!reader.skipRecord(tag, length))
                return false;
        }
    }
    return !reader.failed();
}

bxMarkerPoint bxMarkerPoint::create(double position, uint markerFlags, int key)
{
    auto* impl = new MarkerPointImpl;
    impl->position = position;
    impl->markerFlags = quint8(markerFlags);
    impl->key = key;
    return bxMarkerPoint(bxObject(impl));
}

MarkerPointImpl* bxMarkerPoint::markerImpl() const
{
    return isValid() && type() == MarkerPointImpl::Kind ? static_cast<MarkerPointImpl*>(impl()) : nullptr;
}

double bxMarkerPoint::position() const
{
    const MarkerPointImpl* m = markerImpl();
    return m ? m->position : 0.0;
}

void bxMarkerPoint::setPosition(double position) const
{
    MarkerPointImpl* m = markerImpl();
    if (!m || (m->markerFlags & MarkerPointImpl::Locked))
        return;
    m->position = position;
    m->changed();
}

uint bxMarkerPoint::markerFlags() const
{
    const MarkerPointImpl* m = markerImpl();
    return m ? m->markerFlags : 0;
}

void bxMarkerPoint::setMarkerFlags(uint flags) const
{
    if (MarkerPointImpl* m = markerImpl())
        m->markerFlags = quint8(flags);
}

uint bxMarkerPoint::markerFlag(uint role) const
{
    return markerFlags() & role;
}

void bxMarkerPoint::setMarkerFlag(uint role, uint flags) const
{
    if (MarkerPointImpl* m = markerImpl())
        m->markerFlags = quint8((m->markerFlags & ~role) | flags);
}

int bxMarkerPoint::key() const
{
    const MarkerPointImpl* m = markerImpl();
    return m ? m->key : 0;
}

bool bxMarkerPoint::isLocked() const
{
    return markerFlag(MarkerPointImpl::Locked) != 0;
}

bool bxMarkerPoint::isStem() const
{
    return markerFlag(FillsShape) != 0;
}

void bxMarkerPoint::setStem(bool on) const
{
    setMarkerFlag(FillsShape, on ? FillsShape : 0);
}
