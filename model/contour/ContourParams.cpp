// The contour's parameterisations beside t: the closed parameter c, which
// starts at closedT0, and the mapping of a caller's range onto [0, paramT1].

#include "model/contour/Contour.h"

#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"
#include "model/geometry/PointGeometry.h"

#include <QLineF>

void ContourImpl::computeClosedT0()
{
    if (!closed) {
        closedT0 = 0;
        return;
    }
    const bxContour self(this);
    const QRectF box = nodeBounds();
    const int count = nodes.size();
    if (count == 0)
        return;
    // The corner with the smallest x and the largest y.
    const QPointF corner(box.left(), box.bottom());
    // The nearest-point search on the curve is not there yet: sample the
    // curve ten times per node and keep the first nearest sample.
    const int segs = ::segmentCount(self);
    const int samples = 10 * count;
    double best = 1e10;
    double bestT = closedT0;
    for (int i = 0; i < samples; ++i) {
        const double t = double(segs) * i / samples;
        const double d = QLineF(::calculate(self, t), corner).length();
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    closedT0 = bestT;
}

double bxContour::paramT0() const
{
    return 0.0;
}

double bxContour::paramT1() const
{
    return liveContourImpl(*this) ? ::segmentCount(*this) : 0.0;
}

bool bxContour::paramsClosed() const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c && c->paramsClosed;
}

void bxContour::setParamsClosed(bool on)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    c->paramsClosed = on;
    if (on)
        c->computeClosedT0();
}

double bxContour::closedT0() const
{
    const ContourImpl* c = liveContourImpl(*this);
    return c ? c->closedT0 : 0.0;
}

double bxContour::closedT1() const
{
    return paramT1() + closedT0();
}

double bxContour::convertTtoCl(double t) const
{
    return t - closedT0();
}

double bxContour::convertClToT(double c) const
{
    return c + closedT0();
}

double bxContour::convertExToCl(double exT) const
{
    return ::convertExToT(*this, exT) - closedT0();
}

double bxContour::mapParamT(double a, double b, double c) const
{
    // An empty range has no scale: answer the start rather than divide by zero.
    if (!liveContourImpl(*this) || c == b)
        return 0.0;
    return paramT1() * (a - b) / (c - b);
}

bool bxContour::segment(double index, CurveEx& out) const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || !(index >= 0))  // also refuses NaN
        return false;
    const int count = ::segmentCount(*this);
    if (index >= count || index >= c->segments.size())
        return false;
    out = c->segments.at(int(index));
    return true;
}

QList<CurveEx> bxContour::segments() const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return {};
    ::updateSegments(*this);
    return c->segments;
}

double bxContour::tangent(double t, bool* found) const
{
    return vectorAngle(::derivative(*this, t, found));
}

double bxContour::normalAt(double t, bool* found) const
{
    return tangent(t, found) + 1.5707963267948966;
}
