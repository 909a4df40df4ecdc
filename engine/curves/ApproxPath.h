#pragma once
// Fitting with a measured error, and turning a stream of stroke points into
// a chain of cubic segments appended to a contour.

#include "engine/curves/Approx.h"
#include "engine/curves/CurveSegment.h"
#include "engine/model/base/Point.h"

namespace sx {

struct Contour;

// The basic fitter for points only (curve pieces are ignored), which also
// measures how far the input lies from the fitted segment.
class ApproxLine : public Approx {
public:
    void start(const Point& p) override;
    void addCurve(const CurveSegment&) override {}
    void addPoint(const Point& p) override;

    // The basic fit; error then holds 5040 * integral over [0, 1] of
    // u (1 - u) |B(u) - c(uS)|^2 du (0 without length).
    CurveSegment curve(const Point& startTangent, const Point& endTangent);

    double error = 0.0;
    double totalLength = 0.0; // S of the last fit
    double q1 = 0.0;          // 5040 * integral of s |c(s)|^2 ds
    double q2 = 0.0;          // 5040 * integral of s^2 |c(s)|^2 ds
};

// Grows one segment while the fit stays within a tolerance that widens with
// the stroke's length; writes it to the target contour when the next point
// would leave it, and starts the next segment there.
struct ApproxPath {
    Point startTangent;
    Point endTangent;
    Point freeTangent;
    Contour* target = nullptr;
    ApproxLine running;
    ApproxLine trial;
    CurveSegment current;
    CurveSegment trialResult;
    int segmentCount = 0;
    double tolerance = 10.0;

    // Tolerance 10, every vector zero.
    void init(Contour& contour);
    // Starts a stroke at p; a given tangent replaces the stored one. p
    // becomes an on-curve node unless the contour already ends there.
    void start(const Point& p, const Point* startTangent_ = nullptr, const Point* endTangent_ = nullptr);
    void addPoint(const Point& p, bool last);

private:
    void write(const CurveSegment& segment);
};

} // namespace sx
