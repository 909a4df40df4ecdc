#include "engine/curves/ContourMeasure.h"

#include <cmath>

#include "engine/model/outline/Contour.h"

namespace sx {

// ---- area and length ------------------------------------------------------

bool SegmentWalkTransfer::beginContour(bool open, int)
{
    total_ = 0.0;
    open_ = open;
    quadPending_ = false;
    started_ = false;
    return true;
}

void SegmentWalkTransfer::moveTo(const Point& p, bool)
{
    started_ = true;
    current_ = start_ = p;
    quadPending_ = false;
}

void SegmentWalkTransfer::lineTo(const Point& p, bool)
{
    if (quadPending_) {
        addCubic(CurveSegment::quadratic(quadStart_, quadControl_, p));
        quadPending_ = false;
    } else {
        addLine(current_, p);
    }
    current_ = p;
}

void SegmentWalkTransfer::quadTo(const Point& p, bool)
{
    if (quadPending_) {
        // Two controls in a row: the run has an implied on-curve point
        // halfway between them.
        const Point mid = (current_ + p) * 0.5;
        addCubic(CurveSegment::quadratic(quadStart_, quadControl_, mid));
        quadStart_ = mid;
    } else {
        quadStart_ = current_;
        quadPending_ = true;
    }
    quadControl_ = p;
    current_ = p;
}

void SegmentWalkTransfer::curveTo(const Point& c1, const Point& c2, const Point& end, bool)
{
    if (quadPending_) {
        const Point mid = (quadControl_ + c1) * 0.5;
        addCubic(CurveSegment::quadratic(quadStart_, quadControl_, mid));
        quadPending_ = false;
        current_ = mid;
    }
    addCubic(CurveSegment(current_, c1, c2, end));
    current_ = end;
}

bool SegmentWalkTransfer::endContour(bool)
{
    if (!open_ && started_) {
        // A closed contour ending on a quadratic control point (ordinary in
        // TrueType outlines) closes with that curve, not with a straight
        // line from the control point.
        if (quadPending_)
            addCubic(CurveSegment::quadratic(quadStart_, quadControl_, start_));
        else
            addLine(current_, start_);
    }
    quadPending_ = false;
    return true;
}

void TransferArea::addLine(const Point& a, const Point& b)
{
    total_ += CurveSegment::line(a, b).areaTerm();
}

void TransferArea::addCubic(const CurveSegment& curve)
{
    total_ += curve.areaTerm();
}

void CountLenTransfer::addLine(const Point& a, const Point& b)
{
    total_ += (b - a).length();
}

void CountLenTransfer::addCubic(const CurveSegment& curve)
{
    total_ += curve.length(kDefaultCurveLengthQuality);
}

// ---- exact box ------------------------------------------------------------

void BboxEngine::moveTo(const Point& p, bool smooth)
{
    const Point q = p.transformed(matrix_);
    box_.add(q);  // a contour of one node still has a place
    SegmentWalkTransfer::moveTo(q, smooth);
}

void BboxEngine::lineTo(const Point& p, bool smooth)
{
    SegmentWalkTransfer::lineTo(p.transformed(matrix_), smooth);
}

void BboxEngine::quadTo(const Point& p, bool smooth)
{
    SegmentWalkTransfer::quadTo(p.transformed(matrix_), smooth);
}

void BboxEngine::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    SegmentWalkTransfer::curveTo(c1.transformed(matrix_), c2.transformed(matrix_), end.transformed(matrix_), smooth);
}

void BboxEngine::addLine(const Point& a, const Point& b)
{
    box_.add(a);
    box_.add(b);
}

namespace {

bool within(const Point& p, double x0, double y0, double x1, double y1)
{
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

} // namespace

void BboxEngine::addCubic(const CurveSegment& curve)
{
    const double x0 = std::fmin(curve.q0.x, curve.q3.x), x1 = std::fmax(curve.q0.x, curve.q3.x);
    const double y0 = std::fmin(curve.q0.y, curve.q3.y), y1 = std::fmax(curve.q0.y, curve.q3.y);
    if (!within(curve.q1, x0, y0, x1, y1) || !within(curve.q2, x0, y0, x1, y1)) {
        for (bool horizontal : {false, true}) {
            double t[2];
            const int n = curve.getExtrema(horizontal, t);
            for (int i = 0; i < n; ++i)
                if (t[i] > 0.0 && t[i] < 1.0)
                    box_.add(curve.point(t[i]));
        }
    }
    box_.add(curve.q0);
    box_.add(curve.q3);
}

// ---- free functions -------------------------------------------------------

double contourArea(const Contour& contour)
{
    if (contour.open || contour.nodes.empty())
        return 0.0;
    TransferArea area;
    contour.applyTransfer(area);
    return -area.total();
}

double contourLength(const Contour& contour)
{
    CountLenTransfer length;
    contour.applyTransfer(length);
    return length.total();
}

Rect boundingBox(const Contour& contour, const Matrix& matrix, bool exact)
{
    if (exact) {
        BboxEngine engine(matrix);
        contour.applyTransfer(engine);
        return engine.box();
    }
    Rect box;
    for (const Node& node : contour.nodes)
        box.add(node.point.transformed(matrix));
    return box;
}

} // namespace sx
