#pragma once
// Links of outline conversion chains: cutting cubics at extrema or
// inflections, turning quadratic runs into cubics and cubics into quadratic
// splines, and the builder that keeps the contour it received.

#include <memory>

#include "engine/curves/Builder.h"
#include "engine/curves/CurveSegment.h"
#include "engine/curves/Filter.h"
#include "engine/curves/ToCurve.h"
#include "engine/curves/ToSpline.h"
#include "engine/model/outline/Contour.h"

namespace sx {

// A filter that cuts segments into pieces; it tracks the current point and
// the smooth flag of the segment being cut.
class ProcessFilter : public Filter {
public:
    using Filter::Filter;

    bool beginContour(bool open, int) override { return beginContourUncounted(open); }
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;

protected:
    // Emits the part [t0, t1] of the cubic as a curveTo; pieces of 0.001 or
    // less are dropped. Only the piece ending at 1 keeps the segment's smooth
    // flag: the cut points are smooth.
    void emitPiece(const CurveSegment& cubic, double t0, double t1);

    Point current;
    bool segmentSmooth = false;
};

// Cuts every cubic at its horizontal and vertical extrema.
class NoExtremaFilter : public ProcessFilter {
public:
    using ProcessFilter::ProcessFilter;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
};

// Cuts every cubic at its inflection points.
class NoIflectionsFilter : public ProcessFilter {
public:
    using ProcessFilter::ProcessFilter;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
};

// Turns straight and quadratic runs into cubic curves within the tolerance;
// cubics pass unchanged. Nothing it emits is smooth.
class ConvertoToCurvesFilter : public ProcessFilter {
public:
    ConvertoToCurvesFilter(Transfer* next, double tolerance);

    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    bool endContour(bool closedByCurve) override;

private:
    std::unique_ptr<MakeCurvesTransfer> curves_;
};

// Turns cubics into quadratic splines on the fly; the points go to the
// builder, starting with the contour's first point as an on-curve point.
class ContourSplines : public Filter {
public:
    explicit ContourSplines(Builder& builder, int mode = 0) : Filter(&builder), splines(builder, mode) {}

    bool beginContour(bool open, int) override { return beginContourUncounted(open); }
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    bool endContour(bool closedByCurve) override;

    MakeSplinesTransfer splines;

private:
    Point current_;
};

// A builder that keeps each contour as it was received (first node type and
// closing duplicate included), before its own end-of-contour clean-up.
class ContourBuilder : public Builder {
public:
    bool endContour(bool closedByCurve) override;

    Contour result;
};

// Converts the contour's cubics into quadratic splines in place, then
// recomputes its smooth flags. longSplines is the opposite of shortSplines.
void contourToSplines(Contour& contour, double tolerance, bool shortSplines, bool roundToUnits);

} // namespace sx
