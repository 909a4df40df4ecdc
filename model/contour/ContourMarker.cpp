#include "model/contour/ContourMarker.h"

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"

#include <cmath>

namespace {

const QString kParamT = QStringLiteral("prop_marker_param_t");
const QString kOuter = QStringLiteral("prop_marker_outer");
const QString kContour = QStringLiteral("prop_marker_contour");

} // namespace

double bxContourMarker::paramT() const
{
    double t = 0;
    getPropertyFloat(kParamT, t, 0);
    return t;
}

void bxContourMarker::setParamT(double t) const
{
    bxObject(*this).setPropertyFloat(kParamT, t);
}

void bxContourMarker::shiftT(double d) const
{
    setParamT(paramT() + d);
}

bool bxContourMarker::outer() const
{
    int value = 0;
    getPropertyInt(kOuter, value, 0);
    return value != 0;
}

void bxContourMarker::setOuter(bool outer) const
{
    bxObject self(*this);
    if (outer)
        self.setPropertyInt(kOuter, 1);
    else
        self.removeProperty(kOuter);
}

bxContour bxContourMarker::contour() const
{
    bxObject value;
    if (impl())
        impl()->getProperty(kContour, value);
    return bxContour(value);
}

void bxContourMarker::setContour(const bxObject& contour) const
{
    if (!impl())
        return;
    if (contour.isNull())
        impl()->removeProperty(kContour);
    else
        impl()->setProperty(kContour, contour);
}

QPointF bxContourMarker::point() const
{
    const bxContour c = contour();
    return c.isNull() ? QPointF() : calculate(c, paramT());
}

// --- Contour side ---

QList<bxObject>& bxContour::markers() const
{
    // A null contour hands out a scratch list that nothing keeps.
    static QList<bxObject> scratch;
    if (ContourImpl* c = contourImpl())
        return c->markers;
    scratch.clear();
    return scratch;
}

void bxContour::addMarker(const bxObject& marker) const
{
    addMarkers({marker});
}

void bxContour::addMarkers(const QList<bxObject>& list) const
{
    if (ContourImpl* c = contourImpl())
        c->appendMarkers(list, 0);
}

void bxContour::appendMarkers(const QList<bxObject>& list) const
{
    addMarkers(list);
}

bool bxContour::removeMarker(const bxObject& marker) const
{
    ContourImpl* c = contourImpl();
    if (!c || marker.isNull())
        return false;
    for (int i = 0; i < c->markers.size(); ++i)
        if (c->markers.at(i).impl() == marker.impl()) {
            c->markers.removeAt(i);
            return true;
        }
    return false;
}

void bxContour::clearMarkers() const
{
    if (ContourImpl* c = contourImpl())
        c->markers.clear();
}

// --- Moving markers along with edits ---

void ContourImpl::appendMarkers(const QList<bxObject>& list, double shift)
{
    const bxContour self(this);
    for (const bxObject& object : list) {
        const bxContourMarker marker(object);
        if (marker.isNull())
            continue;
        if (shift != 0)
            marker.shiftT(shift);
        marker.setContour(self);
        markers.append(object);
    }
}

bool ContourImpl::shiftMarker(const bxObject& object, double s)
{
    const bxContourMarker marker(object);
    double v = marker.paramT() + s;
    if (validateT(bxContour(this), v)) {
        marker.setParamT(v);
        return true;
    }
    for (int i = 0; i < markers.size(); ++i)
        if (markers.at(i).impl() == object.impl()) {
            markers.removeAt(i);
            break;
        }
    return false;
}

void ContourImpl::shiftMarkersForInsertion(double x)
{
    const double a = std::trunc(x);
    const double s = x - a;
    for (const bxObject& object : qAsConst(markers)) {
        const bxContourMarker marker(object);
        const double t = marker.paramT();
        if (t <= a)
            continue;
        if (t >= a + 1) {
            marker.shiftT(1);
            continue;
        }
        const double whole = std::trunc(t);
        const double f = t - whole;
        // A split exactly at the segment's start or end leaves no part to
        // rescale into; the marker then stays on its side of the new node.
        if (x >= t)
            marker.setParamT(s > 0 ? f / s + whole : t);
        else
            marker.setParamT(s < 1 ? (f - s) / (1 - s) + whole + 1 : t + 1);
    }
}

void ContourImpl::shiftMarkersForRemoval(double x)
{
    if (markers.isEmpty())
        return;
    const bxContour self(this);
    double b = convertExToT(self, x);
    double c = std::trunc(b - 1);
    double f = c + 2;
    double base = c;
    double d = 0;
    if (c < 0) {
        // The first node of a closed contour: the merged segment is the last.
        d = ::segmentCount(self);
        c += d;
        f += d;
        b += d;
        base = c - 1;
    }
    for (const bxObject& object : qAsConst(markers)) {
        const bxContourMarker marker(object);
        double g = marker.paramT();
        if (d != 0 && g <= b - 1)
            g += d;
        if (g <= c)
            continue;
        if (g >= f) {
            marker.shiftT(-1);
            continue;
        }
        double h = (g - std::trunc(g)) * 0.5 + (b > g ? base : base + 0.5);
        validateT(self, h);
        marker.setParamT(h);
    }
}
