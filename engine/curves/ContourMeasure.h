#pragma once
// Measuring transfers of a single contour: signed area, length and the exact
// bounding box through a matrix, with the free functions built on them.

#include "engine/curves/CurveSegment.h"
#include "engine/curves/Transfer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/model/base/Rect.h"

namespace sx {

struct Contour;

// The one walk of contour segments behind the measuring transfers: straight
// segments, cubics and quadratic runs are all reduced to segments handed to
// addLine / addCubic. Two quadratic controls in a row imply an on-curve
// point halfway between them; so do a quadratic control and the first
// control of a cubic that follows it. A quadratic still pending when a
// closed contour ends is closed onto the subpath start as a curve; an open
// contour adds no closing segment.
class SegmentWalkTransfer : public Transfer {
public:
    bool beginContour(bool open, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    bool endContour(bool closedByCurve) override;

    double total() const { return total_; }

protected:
    virtual void addLine(const Point& a, const Point& b) = 0;
    virtual void addCubic(const CurveSegment& curve) = 0;

    double total_ = 0.0;

private:
    bool started_ = false;  // a moveTo came: there is a path to close
    Point current_;
    Point start_;
    bool open_ = false;
    bool quadPending_ = false;
    Point quadStart_;
    Point quadControl_;
};

// Integral of y dx along the contour (minus the signed area).
class TransferArea : public SegmentWalkTransfer {
protected:
    void addLine(const Point& a, const Point& b) override;
    void addCubic(const CurveSegment& curve) override;
};

// Length along all segments; curves by Simpson's rule with quality 10.
class CountLenTransfer : public SegmentWalkTransfer {
protected:
    void addLine(const Point& a, const Point& b) override;
    void addCubic(const CurveSegment& curve) override;
};

// Exact box of the outline mapped through a matrix, curve extrema included;
// off-curve points themselves are never added. Points are mapped first:
// the walk's implied points are affine, so they map alike.
class BboxEngine : public SegmentWalkTransfer {
public:
    explicit BboxEngine(const Matrix& matrix = Matrix()) : matrix_(matrix) {}

    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;

    const Rect& box() const { return box_; }

protected:
    void addLine(const Point& a, const Point& b) override;
    void addCubic(const CurveSegment& curve) override;

private:
    Rect box_;
    Matrix matrix_;
};

// Signed area, positive for a counter-clockwise contour (y up); 0 for an
// open contour or one without nodes.
double contourArea(const Contour& contour);
// Length of all segments, plus the closing segment of a closed contour.
double contourLength(const Contour& contour);
// Box of the contour through the matrix: of the outline with its curve
// extrema when exact, of all node positions otherwise. Empty without nodes.
Rect boundingBox(const Contour& contour, const Matrix& matrix, bool exact);

} // namespace sx
