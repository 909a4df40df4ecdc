#include "engine/curves/Filters.h"

#include <cmath>
#include <iterator>

namespace sx {

void ProcessFilter::moveTo(const Point& p, bool smooth)
{
    current = p;
    next->moveTo(p, smooth);
}

void ProcessFilter::lineTo(const Point& p, bool smooth)
{
    current = p;
    next->lineTo(p, smooth);
}

void ProcessFilter::emitPiece(const CurveSegment& cubic, double t0, double t1)
{
    if (!(t0 < t1) || t1 - t0 <= 0.001 || t0 >= 1 || t1 <= 0)
        return;
    const CurveSegment piece = cubic.segment(t0, t1);
    next->curveTo(piece.q1, piece.q2, piece.q3, t1 == 1 ? segmentSmooth : true);
}

void NoExtremaFilter::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    segmentSmooth = smooth;
    const CurveSegment cubic(current, c1, c2, end);
    cubic.splitAtExtrema([&](double t0, double t1) { emitPiece(cubic, t0, t1); }, true, true, false);
    current = end;
}

void NoIflectionsFilter::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    segmentSmooth = smooth;
    const CurveSegment cubic(current, c1, c2, end);
    cubic.splitAtInflections([&](double t0, double t1) { emitPiece(cubic, t0, t1); });
    current = end;
}

ConvertoToCurvesFilter::ConvertoToCurvesFilter(Transfer* next, double tolerance)
    : ProcessFilter(next), curves_(std::make_unique<MakeCurvesTransfer>(next, tolerance, 0))
{
}

void ConvertoToCurvesFilter::moveTo(const Point& p, bool smooth)
{
    current = p;
    next->moveTo(p, smooth);
    curves_->begin(p);
}

void ConvertoToCurvesFilter::lineTo(const Point& p, bool)
{
    current = p;
    curves_->addPoint(p, true, true);
}

void ConvertoToCurvesFilter::quadTo(const Point& p, bool)
{
    curves_->addPoint(p, false, true);
}

void ConvertoToCurvesFilter::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    next->curveTo(c1, c2, end, smooth);
    current = end;
    curves_->addPoint(end, true, false);
}

bool ConvertoToCurvesFilter::endContour(bool)
{
    curves_->end();
    return next->endContour(false);
}

void ContourSplines::moveTo(const Point& p, bool)
{
    splines.begin(p);
    current_ = p;
}

void ContourSplines::lineTo(const Point& p, bool)
{
    splines.lineTo(p);
    current_ = p;
}

void ContourSplines::curveTo(const Point& c1, const Point& c2, const Point& end, bool)
{
    splines.addCurve(CurveSegment(current_, c1, c2, end));
    current_ = end;
}

bool ContourSplines::endContour(bool closedByCurve)
{
    splines.end();
    return next->endContour(closedByCurve);
}

bool ContourBuilder::endContour(bool closedByCurve)
{
    if (const Contour* received = currentContour())
        result = *received;
    return Builder::endContour(closedByCurve);
}

namespace {

// Walks the contour through the chain ending in the builder and takes the
// contour built, recomputing its smooth flags; unchanged when none was built.
void rebuildThrough(Contour& contour, Transfer& chain, Builder& builder)
{
    contour.applyTransfer(chain);
    if (Contour* built = builder.currentContour()) {
        contour = std::move(*built);
        contour.autoSmooth();
    }
}

} // namespace

void contourToSplines(Contour& contour, double tolerance, bool shortSplines, bool roundToUnits)
{
    Builder builder;
    ContourSplines splines(builder, 0);
    splines.splines.roundToUnits = roundToUnits;
    splines.splines.longSplines = !shortSplines;
    splines.splines.tolerance = tolerance;
    rebuildThrough(contour, splines, builder);
}

void Contour::toCurves(double tolerance)
{
    Builder builder;
    ConvertoToCurvesFilter curves(&builder, tolerance);
    rebuildThrough(*this, curves, builder);
}

void Contour::filterOnPoints()
{
    if (nodes.size() < 3)
        return;
    const auto extremum = [](double v, double a, double b) { return (v >= a && v >= b) || (v <= a && v <= b); };
    auto it = std::next(nodes.begin());
    while (std::next(it) != nodes.end()) {
        const Node& prev = *std::prev(it);
        const Node& next = *std::next(it);
        const Point mid = (prev.point + next.point) * 0.5;
        const bool redundant = (it->type == Node::On || it->type == Node::Move) && prev.type == Node::Off
                               && next.type == Node::Off && std::fabs(it->point.x - mid.x) <= 0.05
                               && std::fabs(it->point.y - mid.y) <= 0.05
                               && !extremum(it->point.x, prev.point.x, next.point.x)
                               && !extremum(it->point.y, prev.point.y, next.point.y);
        it = redundant ? nodes.erase(it) : std::next(it);
    }
}

} // namespace sx
