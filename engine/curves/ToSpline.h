#pragma once
// Conversion of cubic curves into runs of quadratic off-curve points, as
// TrueType outlines need them: adaptively within a tolerance, or with a
// fixed number of off-curve points per cubic. Emitters only decide where
// the points go.

#include <vector>

#include "engine/curves/CurveSegment.h"
#include "engine/model/base/Point.h"

namespace sx {

class Builder;

class ToSpline {
public:
    // 0: adaptive within the tolerance; 1: one off-curve point per cubic
    // (two where the end tangents are parallel); 2: always two; 3: always
    // three (two in the multi-master conversion).
    explicit ToSpline(int mode = 0) : mode(mode) {}
    virtual ~ToSpline() = default;

    bool roundToUnits = false;  // every emitted point in whole units
    bool longSplines = true;    // false: an on-curve point after every second off-curve point
    Point lastPoint;
    double tolerance = 2.0;     // bound on squared deviations
    int mode = 0;

    virtual void emitPoint(const Point& p, bool onCurve) = 0;
    virtual void begin(const Point& p);
    // Converts one cubic; its end is emitted as an on-curve point.
    virtual void addCurve(const CurveSegment& cubic);
    // An on-curve point, unless it repeats the last one.
    virtual void lineTo(const Point& p);
    virtual void end() {}
    // Output of the multi-master conversion: one point per master.
    virtual void emitPoints(const std::vector<Point>& points, bool onCurve) = 0;

    // Converts the corresponding cubics of all masters together: every
    // master receives the same number of points.
    void addCurves(const std::vector<CurveSegment>& cubics);

    // Whether the quadratic (a, c, b) stands for the cubic between t0 and t1.
    bool fits(const CurveSegment& cubic, double t0, double t1, const Point& a, const Point& c,
              const Point& b) const;

private:
    void put(const Point& p, bool onCurve);
    void putAll(std::vector<Point> points, bool onCurve);
    void addCurve(const CurveSegment& cubic, int depth);
    void addCurves(const std::vector<CurveSegment>& cubics, int depth);
    bool tangentPoint(const CurveSegment& c, Point& out) const;
    bool twoPoints(const CurveSegment& c, Point& o1, Point& o2) const;
    // handleRule: the first point at 1.5/n of the first handle whatever the
    // handles are.
    bool pointRun(const CurveSegment& c, int n, std::vector<Point>& out, bool handleRule = false) const;
    Point rounded(const Point& p) const;
};

// Emits into a builder: on-curve points through lineTo, off-curve points
// through quadTo; of the multi-master output only the first master's point.
class MakeSplinesTransfer : public ToSpline {
public:
    MakeSplinesTransfer(Builder& target, int mode = 0) : ToSpline(mode), target_(target) {}

    void emitPoint(const Point& p, bool onCurve) override;
    void emitPoints(const std::vector<Point>& points, bool onCurve) override;

private:
    Builder& target_;
};

} // namespace sx
