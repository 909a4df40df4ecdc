#include "model/contour/AuditInfo.h"

#include "model/contour/ContourAudit.h"
#include "model/core/ObjectImpl.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <memory>

class AuditInfoImpl : public ObjectImpl {
public:
    AuditInfoImpl(FaBasic* f, const QTransform& t) : finding(f), transform(t) {}

    std::unique_ptr<FaBasic> finding;
    bxObject item;
    QTransform transform;
};

namespace {

bool rounding()
{
    return bxPreferences::editorRoundCoordinates() != bxPreferences::RoundNone;
}

} // namespace

bxAuditInfo::bxAuditInfo(FaBasic* finding, const QTransform& transform)
    : bxObject(new AuditInfoImpl(finding, transform))
{
}

AuditInfoImpl* bxAuditInfo::info() const
{
    // Kind 0 is shared with plain objects: only this class makes the Impl.
    return isNull() ? nullptr : static_cast<AuditInfoImpl*>(impl());
}

FaBasic* bxAuditInfo::basic() const
{
    AuditInfoImpl* i = info();
    return i ? i->finding.get() : nullptr;
}

QTransform bxAuditInfo::transform() const
{
    AuditInfoImpl* i = info();
    return i ? i->transform : QTransform();
}

QPointF bxAuditInfo::glyphLocation() const
{
    AuditInfoImpl* i = info();
    if (!i || !i->finding)
        return QPointF();
    QPointF p = i->transform.map(i->finding->location());
    if (rounding())
        roundPoint(p);
    return p;
}

QPointF bxAuditInfo::glyphLocation(const QPointF& point) const
{
    return transform().map(point);
}

void bxAuditInfo::mapPath(QPainterPath& path) const
{
    path = transform().map(path);
    if (rounding())
        roundPathInTransform(path, QTransform());
}

bxObject bxAuditInfo::item() const
{
    AuditInfoImpl* i = info();
    return i ? i->item : bxObject();
}

void bxAuditInfo::setItem(const bxObject& item)
{
    if (AuditInfoImpl* i = info())
        i->item = item;
}
