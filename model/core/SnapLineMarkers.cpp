// Markers along a snap line: where each lies, placing markers from points,
// and the marker list.

#include "model/core/SnapLineImpl.h"

#include "model/geometry/ProximityGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

double norm(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// +1 when p lies ahead of c along v, judged on v's dominant axis.
double aheadSign(const QPointF& p, const QPointF& c, const QPointF& v)
{
    const double t = std::fabs(v.x()) > std::fabs(v.y()) ? (p.x() - c.x()) / v.x() : (p.y() - c.y()) / v.y();
    return t >= 0 ? 1.0 : -1.0;
}

} // namespace

QPointF SnapLineImpl::markerPoint(const bxMarkerPoint& marker) const
{
    const QPointF c = centerPoint();
    const QPointF v = vector();
    if (isAbsoluteMarkerPos()) {
        const double n = norm(v);
        return n == 0 ? c : c + (v / n) * marker.position();
    }
    return c + v * marker.position();
}

void SnapLineImpl::setMarkerFromPoint(const bxMarkerPoint& marker, const QPointF& p) const
{
    const QPointF v = vector();
    const double n = norm(v);
    if (n == 0 || marker.isLocked())
        return;
    const QPointF c = centerPoint();
    const double w = aheadSign(p, c, v);
    if (isAbsoluteMarkerPos()) {
        const QPointF foot = p + perpendicularOffset(p, c, c + v);
        marker.setPosition(w * norm(foot - c));
    } else {
        marker.setPosition(w * norm(p - c) / n);
    }
}

double SnapLineImpl::markerRelativePosition(const bxMarkerPoint& marker) const
{
    const double n = norm(vector());
    return n == 0 ? 0 : marker.position() / n;
}

void SnapLineImpl::setMarkerRelativePosition(const bxMarkerPoint& marker, double t) const
{
    marker.setPosition(norm(vector()) * t);
}

QPointF SnapLineImpl::pointAt(double t) const
{
    return QLineF(centerPoint(), vectorPoint()).pointAt(t);
}

double SnapLineImpl::pointParameter(const QPointF& p) const
{
    const QPointF v = vector();
    const QPointF c = centerPoint();
    if (v.isNull())
        return 0;
    return std::fabs(v.x()) > std::fabs(v.y()) ? (p.x() - c.x()) / v.x() : (p.y() - c.y()) / v.y();
}

double SnapLineImpl::projectionDistance(const QPointF& p) const
{
    const QPointF v = vector();
    const QPointF c = centerPoint();
    if (v.isNull())
        return norm(p - c);
    const QPointF foot = p + perpendicularOffset(p, c, c + v);
    return aheadSign(p, c, v) * norm(foot - c);
}

bool SnapLineImpl::addMarker(const bxMarkerPoint& marker)
{
    if (marker.isNull())
        return false;
    for (const bxMarkerPoint& m : qAsConst(markers))
        if (std::fabs(m.position() - marker.position()) <= 1e-4)
            return false;
    marker.impl()->depended(this);
    markers.append(marker);
    ++markersStructVersion;
    return true;
}

bxMarkerPoint SnapLineImpl::addMarkerAt(const QPointF& p, uint flags, int key)
{
    const bxMarkerPoint marker = bxMarkerPoint::create(0, flags, key);
    setMarkerFromPoint(marker, p);
    return addMarker(marker) ? marker : bxMarkerPoint();
}

bool SnapLineImpl::removeMarker(const bxMarkerPoint& marker)
{
    if (!markers.removeOne(marker))
        return false;
    ++markersStructVersion;
    return true;
}

int SnapLineImpl::removeMarkers(int keyMask)
{
    int removed = 0;
    for (int i = markers.size() - 1; i >= 0; --i) {
        if (markers.at(i).key() & keyMask) {
            markers.removeAt(i);
            ++markersStructVersion;
            ++removed;
        }
    }
    return removed;
}

void SnapLineImpl::sortMarkers()
{
    std::stable_sort(markers.begin(), markers.end(),
                     [](const bxMarkerPoint& a, const bxMarkerPoint& b) { return a.position() < b.position(); });
}

void SnapLineImpl::markersPoints(QList<SnapMarkerPoint>& out, int key, bool sort)
{
    if (sort)
        sortMarkers();
    for (const bxMarkerPoint& m : qAsConst(markers))
        if (key < 0 || m.key() == key)
            out.append({markerPoint(m), m.markerFlags(), m});
}

void SnapLineImpl::markersPoints(QList<SnapMarkerPoint>& out, int key, const QTransform& t, bool sort)
{
    if (sort)
        sortMarkers();
    for (const bxMarkerPoint& m : qAsConst(markers))
        if (key == 48 || m.key() == key)
            out.append({t.map(markerPoint(m)), m.markerFlags(), m});
}
