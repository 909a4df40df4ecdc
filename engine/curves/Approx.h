#pragma once
// Fitting one cubic to a chain of input pieces (points joined by straight
// pieces, and cubic segments) that starts at a point. The fit is a
// projection over the input parameterised by arc length: the end points are
// fixed and the two handles come from weighted integrals of the input,
// optionally along given tangent directions. Every piece is integrated
// exactly, so nothing is sampled while the input is fed in.

#include <vector>

#include "engine/curves/CurveSegment.h"
#include "engine/model/base/Point.h"

namespace sx {

// The basic fitter: constant memory whatever the input length.
class Approx {
public:
    virtual ~Approx() = default;

    // Starts a new chain at the point.
    virtual void start(const Point& p);
    // A cubic piece; it starts at the last input point.
    virtual void addCurve(const CurveSegment& c);
    // A straight piece from the last input point.
    virtual void addPoint(const Point& p);

    // The fitted segment (q0, q0 + handle0, q3 + handle1, q3). A tangent is
    // a direction of any length; (0, 0) leaves that handle free. With no
    // length fed in, both handles are zero.
    CurveSegment curve(const Point& startTangent, const Point& endTangent);

    double s = 0.0;       // arc length so far
    Point startPoint;     // q0
    Point handle0;        // q1 - q0 of the last fit
    Point handle1;        // q2 - q3 of the last fit
    Point lastPoint;      // q3
    Point moments[5];     // Mk = (k+2)(k+3) * integral of s^(k+1) c(s) ds

protected:
    void resetSums();
    // Adds the exact moments of a piece c(s) = B((s - s0) / (s1 - s0)) with
    // B given by its power-basis coefficients (b[0] + b[1] u + ...), of
    // degree `degree`.
    void accumulate(const Point* b, int degree, double s0, double s1);
    void addLinePiece(const Point& from, const Point& to, double s0, double s1);
    void addCubicPiece(const CurveSegment& c, double s0, double s1);
    // Solves the handles from the moments.
    void solve(const Point& startTangent, const Point& endTangent);
};

// The basic fit refined by re-parameterising every input piece onto the
// fitted curve and fitting again. Keeps its input for the refinement.
class ApproxAccurate : public Approx {
public:
    struct Record {
        int kind = 0;         // 1 cubic segment, 0 point (held in points[3])
        Point points[4];
        double t = 0.0;       // arc length at the piece's end, later a parameter
    };

    void start(const Point& p) override;
    void addCurve(const CurveSegment& c) override;
    void addPoint(const Point& p) override;

    // The basic fit refined up to `iterations` times; q0 and q3 stay those
    // of the input.
    CurveSegment curve(const Point& startTangent, const Point& endTangent, int iterations);

    const std::vector<Record>& records() const { return records_; }

private:
    std::vector<Record> records_;
};

} // namespace sx
