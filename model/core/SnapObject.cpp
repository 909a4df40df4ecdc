#include "model/core/SnapObject.h"

#include "model/formats/BlockWriter.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"

#include <QDomElement>

namespace {

struct StyleNames {
    int style;
    const char* shortName;
    const char* storedName;
};

const StyleNames kStyleNames[] = {
    {gsGlyphMask, "GlyphMask", "GlyphMask"},
    {gsPageGuideline, "Page", "PageGuideline"},
    {gsGlyphGuideline, "Glyph", "GlyphGuideline"},
    {gsCustomFontGuideline, "Custom", "CustomFontGuideline"},
    {gsBasicFontGuideline, "Basic", "BasicFontGuideline"},
    {gsShapeGuideline, "Shape", "ShapeGuideline"},
    {gsSmartMask, "Mask", "SmartMask"},
    {gsSmartPosition, "Position", "SmartPosition"},
    {gsSmartDirection, "Direction", "SmartDirection"},
    {gsSmartBounds, "Bounds", "SmartBounds"},
    {gsSmartGrid, "Grid", "SmartGrid"},
    {gsSmartStem, "Stem", "SmartStem"},
};

const QString kSnapStyle = QStringLiteral("snap_style");
const QString kHint = QStringLiteral("hint_guideline");
const QString kZone = QStringLiteral("zone_guideline");

} // namespace

void SnapObjectImpl::release()
{
    HistObjectImpl::release();
    m_host.reset();
}

bxObject SnapObjectImpl::host() const
{
    ObjectImpl* h = m_host.impl();
    // The host depends on the object as long as it holds it; a host that was
    // deleted has cut that link, so its pointer is never followed.
    if (!h || !hasDependent(h) || h->isReleased() || h->refCount() == 0)
        return bxObject();
    return bxObject(h);
}

void SnapObjectImpl::setHost(const bxObject& host)
{
    // The previous host lets go of its link (only while it still holds one,
    // which also says it is alive).
    ObjectImpl* previous = m_host.impl();
    if (previous && previous != host.impl() && hasDependent(previous))
        previous->independed(this);
    m_host.reset();
    if (host.isValid()) {
        m_host.setImplPointer(host.impl());
        m_host.setWeak(true);
        host.impl()->depended(this);
    }
}

void SnapObjectImpl::setZone(bool on)
{
    isZone = on;
    if (on)
        isHint = false;
}

void SnapObjectImpl::setHint(bool on)
{
    isHint = on;
    if (on)
        isZone = false;
}

double SnapObjectImpl::distanceTo(const QPointF&, uint) const
{
    return 16777215.0;
}

QPointF SnapObjectImpl::offsetTo(const QPointF&, uint) const
{
    return QPointF();
}

quint32 SnapObjectImpl::packedMarks() const
{
    return (isHint ? 2u : 0u) | (isZone ? 1u : 0u) | (quint32(style) << 4);
}

void SnapObjectImpl::unpackMarks(quint32 value)
{
    // Both bits are taken as stored.
    isHint = (value & 2u) != 0;
    isZone = (value & 1u) != 0;
    style = int(value >> 4);
}

void SnapObjectImpl::writeXml(XmlNode element, XMLWriterHelper&, StorageInfo&)
{
    const QString stored = bxSnapObject::storedStyleName(style);
    if (!stored.isEmpty())
        XMLWriterHelper::addAttribute(element, kSnapStyle, stored);
    if (isHint)
        XMLWriterHelper::addAttribute(element, kHint, QStringLiteral("true"));
    if (isZone)
        XMLWriterHelper::addAttribute(element, kZone, QStringLiteral("true"));
}

bool SnapObjectImpl::readXml(const QDomElement& element, StorageInfo&)
{
    style = bxSnapObject::styleFromStoredName(element.attribute(kSnapStyle));
    isHint = element.hasAttribute(kHint);
    isZone = element.hasAttribute(kZone);
    return true;
}

void SnapObjectImpl::write(BlockWriter& writer)
{
    acceptHistoryIfRequested(writer.storage());
}

bool SnapObjectImpl::read(BlockReader&)
{
    return true;
}

bool SnapObjectImpl::readBin(LegacyBlockReader& reader)
{
    // The packed value is a signed integer in the stream; the style is its
    // quotient by 16 rounded toward zero.
    const qint32 v = reader.readInt();
    isHint = (v & 2) != 0;
    isZone = (v & 1) != 0;
    style = v / 16;
    return !reader.failed();
}

SnapObjectImpl* bxSnapObject::snapImpl() const
{
    return isNull() ? nullptr : dynamic_cast<SnapObjectImpl*>(impl());
}

int bxSnapObject::style() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->style : 0;
}

quint32 bxSnapObject::snapFlags() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->snapFlags : 0;
}

quint32 bxSnapObject::snapFlag(quint32 role) const
{
    return snapFlags() & role;
}

void bxSnapObject::setSnapFlags(quint32 flags) const
{
    if (SnapObjectImpl* s = snapImpl()) {
        s->snapFlags = flags;
        ++s->markersStructVersion;
        s->changed();
    }
}

void bxSnapObject::setSnapFlag(quint32 role, quint32 flags) const
{
    if (SnapObjectImpl* s = snapImpl()) {
        s->snapFlags = (s->snapFlags & ~role) | flags;
        ++s->markersStructVersion;
        s->changed();
    }
}

void bxSnapObject::setSnapFlagValue(quint32 role, bool on) const
{
    if (SnapObjectImpl* s = snapImpl()) {
        s->snapFlags = on ? (s->snapFlags | role) : (s->snapFlags & ~role);
        ++s->markersStructVersion;
    }
}

int bxSnapObject::markersStructVersion() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->markersStructVersion : 0;
}

bool bxSnapObject::isInUse() const
{
    const SnapObjectImpl* s = snapImpl();
    return s && s->isInUse;
}

void bxSnapObject::setInUse(bool on) const
{
    SnapObjectImpl* s = snapImpl();
    if (s && s->isInUse != on) {
        s->isInUse = on;
        s->changed();
    }
}

bool bxSnapObject::isZone() const
{
    const SnapObjectImpl* s = snapImpl();
    return s && s->isZone;
}

bool bxSnapObject::isHint() const
{
    const SnapObjectImpl* s = snapImpl();
    return s && s->isHint;
}

void bxSnapObject::setZone(bool on) const
{
    if (SnapObjectImpl* s = snapImpl())
        s->setZone(on);
}

void bxSnapObject::setHint(bool on) const
{
    if (SnapObjectImpl* s = snapImpl())
        s->setHint(on);
}

bool bxSnapObject::isPassive() const
{
    return testFlag(ofPassive);
}

bool bxSnapObject::isExluded() const
{
    const SnapObjectImpl* s = snapImpl();
    return s && s->isExluded();
}

double bxSnapObject::distanceTo(const QPointF& point, uint mode) const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->distanceTo(point, mode) : 16777215.0;
}

QPointF bxSnapObject::offsetTo(const QPointF& point, uint mode) const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->offsetTo(point, mode) : QPointF();
}

SnapHashCode bxSnapObject::getHashCode() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->getHashCode() : 0;
}

void bxSnapObject::reset() const
{
    if (SnapObjectImpl* s = snapImpl())
        s->reset();
}

bxObject bxSnapObject::host() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->host() : bxObject();
}

void bxSnapObject::setHost(const bxObject& host) const
{
    if (SnapObjectImpl* s = snapImpl())
        s->setHost(host);
}

QList<bxObject> bxSnapObject::linkedElements() const
{
    const SnapObjectImpl* s = snapImpl();
    return s ? s->linkedElements : QList<bxObject>();
}

void bxSnapObject::addLinkedElement(const bxObject& element) const
{
    if (SnapObjectImpl* s = snapImpl())
        s->linkedElements.append(element);
}

bool bxSnapObject::removeLinkedElement(const bxObject& element) const
{
    SnapObjectImpl* s = snapImpl();
    return s && s->linkedElements.removeOne(element);
}

void bxSnapObject::prepareLinkedElements(QList<bxObject>& out) const
{
    const SnapObjectImpl* s = snapImpl();
    if (!s)
        return;
    for (const bxObject& o : s->linkedElements) {
        if (o.isNull())
            continue;
        if (bxShape::isShape(o)) {
            if (bxShape(o).prepareTransformationData())
                out.append(o);
        } else if (o.type() == bxShapeData::kKind) {
            if (bxShapeData(o).prepareTransformationData())
                out.append(o);
        }
    }
}

void bxSnapObject::resetLinkedElements() const
{
    const SnapObjectImpl* s = snapImpl();
    if (!s)
        return;
    for (const bxObject& o : s->linkedElements) {
        if (o.isNull())
            continue;
        if (bxShape::isShape(o))
            bxShape(o).resetTransformationData();
        else if (o.type() == bxShapeData::kKind)
            bxShapeData(o).resetTransformationData();
    }
}

namespace {

const StyleNames* findStyle(int style)
{
    for (const StyleNames& s : kStyleNames)
        if (s.style == style)
            return &s;
    return nullptr;
}

int styleOfName(const QString& name, const char* StyleNames::*field)
{
    for (const StyleNames& s : kStyleNames)
        if (name == QLatin1String(s.*field))
            return s.style;
    return 0;
}

} // namespace

QString bxSnapObject::styleName(int style)
{
    const StyleNames* s = findStyle(style);
    return s ? QString::fromLatin1(s->shortName) : QString();
}

int bxSnapObject::styleFromName(const QString& name)
{
    return styleOfName(name, &StyleNames::shortName);
}

QString bxSnapObject::storedStyleName(int style)
{
    const StyleNames* s = findStyle(style);
    return s ? QString::fromLatin1(s->storedName) : QString();
}

int bxSnapObject::styleFromStoredName(const QString& name)
{
    return styleOfName(name, &StyleNames::storedName);
}
