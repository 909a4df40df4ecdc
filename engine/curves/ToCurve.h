#pragma once
// Conversion of quadratic runs (an on-curve point, off-curve points with
// implied on-curve points between them, an on-curve point) into cubic
// curves. A run with one off-curve point is raised exactly; a longer run is
// replaced by one cubic when that stays within the tolerance of every
// quadratic piece, and is split and converted in parts otherwise.

#include <vector>

#include "engine/curves/CurveSegment.h"
#include "engine/curves/Transfer.h"
#include "engine/model/base/Point.h"

namespace sx {

class ToCurve {
public:
    ToCurve() { reset(); }
    virtual ~ToCurve() = default;

    // Output of a straight segment to the point.
    virtual void emitLine(const Point& p) = 0;
    // Output of a cubic (start, two handles, end); the start is the current point.
    virtual void emitCurve(const CurveSegment& c) = 0;
    // Starts a contour at an on-curve point.
    virtual void begin(const Point& p);
    // Ends a closed contour: a pending run is closed onto the contour start.
    virtual void end();
    // Restarts the pending run at a point; the contour start stays.
    virtual void restart(const Point& p);

    // Adds a point: an off-curve point joins the run, an on-curve point ends
    // and converts it (a straight segment is emitted only with emitLines).
    void addPoint(const Point& p, bool onCurve, bool emitLines);

    // Empties the run (and the masters' runs) and sets the tolerance back to 3.
    void reset();

    // Multi-master conversion: one point per master at every step, every
    // master converted alike so that all stay compatible.

    // Output of a straight segment per master; nothing in the base.
    virtual void emitLines(const std::vector<Point>& points) { (void)points; }
    // Output of one cubic per master; nothing in the base.
    virtual void emitCurves(const CurveSegment* cubics, int count) { (void)cubics; (void)count; }
    // Starts a contour of every master at its on-curve point.
    virtual void beginMasters(const std::vector<Point>& points);
    // The step of addPoint for all masters; a run's fit is taken only when
    // every master passes it, and a failing run is split at the same
    // position in all masters. On an empty state the points start the
    // contours (beginMasters).
    void addPoints(const std::vector<Point>& points, bool onCurve, bool emitLines);
    // Closes the masters' pending runs onto their contour starts.
    void endMasters();

    // Bound on squared deviations of a cubic from the quadratic pieces.
    double tolerance = 3.0;
    // Carried for the owner; the single-master conversion does not read it.
    int mode = 0;

    const Point& contourStart() const { return start_; }
    int count() const { return static_cast<int>(pending_.size()); }

    // Whether the part [t0, t1] of the cubic stands for the quadratic (a, c, b).
    bool fitsPiece(const CurveSegment& cubic, double t0, double t1, const Point& a, const Point& c,
                   const Point& b) const;
    // Whether the cubic, scaled, stands for every quadratic piece of the run
    // (first on-curve point, off-curve points, last on-curve point).
    bool fitsRun(const CurveSegment& cubic, double scale, const std::vector<Point>& run) const;

private:
    void convertRun(const std::vector<Point>& run);
    // The cubic standing for the run, by exact elevation, the two-point
    // test, the least-squares fit or the approximation; false when the run
    // must be split.
    bool fitRun(const std::vector<Point>& run, CurveSegment& out) const;
    bool twoPointFit(const std::vector<Point>& run, CurveSegment& out) const;
    bool leastSquaresFit(const std::vector<Point>& run, CurveSegment& out) const;
    bool approximate(const std::vector<Point>& run, CurveSegment& out) const;
    // Index of the off-curve point that starts the second half of a split.
    static size_t splitIndex(const std::vector<Point>& run);
    void convertRuns(const std::vector<std::vector<Point>>& runs);

    std::vector<Point> masterStart_;
    std::vector<std::vector<Point>> masterPending_; // per run position, one point per master

    Point start_;
    std::vector<Point> pending_; // the last on-curve point, then the off-curve points since
};

// The converter whose output goes to a downstream transfer (not owned) as
// lineTo and curveTo calls, none of them smooth.
class MakeCurvesTransfer : public ToCurve {
public:
    MakeCurvesTransfer(Transfer* target, double tolerance, int mode);

    void emitLine(const Point& p) override;
    void emitCurve(const CurveSegment& c) override;

    Transfer* target = nullptr;
};

// A transfer that turns the straight and quadratic runs of the contours
// walked into it into cubic curves and hands them to a downstream transfer
// (usually a Builder). Cubics already there pass unchanged. Shapes and
// layers are not announced downstream: it sees contours only.
class MakeCurvesEngine : public Transfer {
public:
    MakeCurvesEngine(Transfer* downstream, double tolerance, int mode)
        : fitter(downstream, tolerance, mode) {}

    bool beginContour(bool open, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    // Fits a pending run back to the contour start; the downstream transfer
    // gets no closePath.
    void closePath() override;
    bool endContour(bool closedByCurve) override;
    // Shapes and layers are walked but not passed on.
    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override;
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;

    MakeCurvesTransfer fitter;
};

} // namespace sx
