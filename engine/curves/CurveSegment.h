#pragma once
// The engine's cubic Bezier value, the unit of all curve work in the outline
// tools: evaluation, length, extrema and inflections, splitting, acceptance
// tests and flattening into a short polyline.

#include <array>
#include <type_traits>
#include <utility>

#include "engine/model/base/Point.h"

namespace sx {

// Accepted quality range of CurveSegment::length (Simpson intervals). Scripts
// can pass anything; 0 would divide by zero and huge values would loop for
// ages, so the quality is clamped into this range.
constexpr int kMinCurveLengthQuality = 2;
constexpr int kMaxCurveLengthQuality = 1000;
// The quality the outline tools pass when they measure a curve.
constexpr int kDefaultCurveLengthQuality = 10;

// A flattened curve has at most this many points.
constexpr int kMaxRenderedItems = 40;

// One point of a flattened curve. `step` is the step index k of the point
// B(k/n) (a whole number stored as a double), not the parameter k/n.
struct RenderedItem {
    Point point;
    double step = 0.0;
};

using RenderedItems = std::array<RenderedItem, kMaxRenderedItems>;
using RenderedPoints = std::array<Point, kMaxRenderedItems>;

struct CurveSegment {
    Point q0, q1, q2, q3;  // start, first control, second control, end

    CurveSegment() = default;
    CurveSegment(const Point& a, const Point& b, const Point& c, const Point& d)
        : q0(a), q1(b), q2(c), q3(d) {}

    // A straight segment, its control points at the thirds of the chord.
    static CurveSegment line(const Point& a, const Point& b);
    // The quadratic (a, c, b) raised to a cubic.
    static CurveSegment quadratic(const Point& a, const Point& c, const Point& b);

    Point point(double t) const;      // B(t)
    Point d1(double t) const;         // B'(t)
    Point d2(double t) const;         // B''(t)
    double curvature(double t) const; // 0 where B' vanishes
    // Unit tangent; near an end whose handle is (almost) retracted, the
    // direction towards the other control point. (0, 0) for a point curve.
    Point direction(double t) const;

    // Arc length by Simpson's rule over `quality` intervals, rounded up to
    // an even number and clamped to [kMinCurveLengthQuality, kMaxCurveLengthQuality].
    double length(int quality = kDefaultCurveLengthQuality) const;
    // Mean of the control polygon's length and the chord.
    double quickLength() const;
    // All power-basis vectors parallel within the tolerance: a straight line.
    bool isFlat(double tolerance) const;
    // Estimate of the largest distance of the curve from its chord.
    double maximumDeviation() const;

    // Parameters in [0, 1] where dx/dt = 0 (horizontal true) or dy/dt = 0,
    // at most two, ascending; returns their number.
    int getExtrema(bool horizontal, double out[2]) const;
    // Whether x (inX) or y (inY) has an extremum strictly inside (0.01, 0.99).
    bool hasExtrema(bool inX, bool inY) const;

    // Parameters of inflection points (0, 1 or 2 of them) into out.
    int getInflection(double out[2]) const;
    bool hasInflection() const;

    // Called with consecutive parameter intervals that together cover [0, 1],
    // in increasing order.
    using SplitCallback = void (*)(double t0, double t1, const CurveSegment& curve, void* context);

    // Splits at the extrema of x (inX) and/or y (inY). Split points within
    // squared distance 0.1 of an end are ignored; with merge, splits closer
    // than sqrt(800) to each other are joined.
    void splitAtExtrema(SplitCallback callback, bool inX, bool inY, bool merge, void* context) const;
    // Splits at the inflection points, leaving out pieces shorter than 0.05
    // in parameter at the ends.
    void splitAtInflections(SplitCallback callback, void* context) const;

    // The same with any callable f(t0, t1).
    template <class F>
    void splitAtExtrema(F&& f, bool inX, bool inY, bool merge) const
    {
        splitAtExtrema(&trampoline<F>, inX, inY, merge, &f);
    }
    template <class F>
    void splitAtInflections(F&& f) const
    {
        splitAtInflections(&trampoline<F>, &f);
    }

    // The exact sub-curve between parameters t0 and t1.
    CurveSegment segment(double t0, double t1) const;
    // Whether the quadratic (a, c, b) stands for the part [t0, t1]: its
    // ends and its control points, weighted 3:1 with the nearer end, lie
    // within the tolerance (on squared distances).
    bool partFitsQuadratic(double t0, double t1, const Point& a, const Point& c, const Point& b,
                           double tolerance) const;

    // Acceptance test for a fitted or offset segment: within `flatness` of
    // its chord (0 skips that test), not longer than `length` (0 or less
    // skips the rest) and, offset by w0 / w1, still within `length`.
    bool check(double flatness, double length, double w0, double w1) const;

    // True when the closed control polygon turns one way only; outArea, when
    // given, receives the sum of its four turn cross products.
    bool isConvex(double* outArea = nullptr) const;

    // The integral of y dx along the curve.
    double areaTerm() const;

    // Flattens the curve (see renderCubic); returns the number of items.
    int render(RenderedItems& out, int quality) const;
    // The same, points only.
    int renderPoints(RenderedPoints& out, int quality) const;

    // Parameter in [0, 1] of the point of the flattened curve nearest to p,
    // or -1 when there is none; outDistance receives that distance.
    double time(const Point& p, int quality, double* outDistance = nullptr) const;

private:
    template <class F>
    static void trampoline(double t0, double t1, const CurveSegment&, void* context)
    {
        (*static_cast<std::remove_reference_t<F>*>(context))(t0, t1);
    }
};

// Flattens the cubic (q0, q0 + d0, q3 + d2, q3) into at most 40 points
// B(k/n), thinned of points that go on straight, each with its step index k.
// The last item is the end of the curve. A curve whose control polygon is
// tiny (squared lengths summing below 2) gives only its end point, or
// nothing when the end equals the start. `quality` bounds the number of
// steps; it is clamped to [1, kMaxCurveLengthQuality].
int renderCubic(RenderedItems& out, const Point& q0, const Point& d0, const Point& d2,
                const Point& q3, int quality);

}  // namespace sx
