#pragma once

// CurveView: evaluates one Bezier segment of two (line), three (quadratic)
// or four (cubic) control points: point, tangent, second derivative and
// curvature at a local parameter, parts and splits, the control box and the
// split into pieces monotone in x and y.
//
// The view either points at the points of a CurveEx kept by its owner or
// holds four points of its own; it never owns the points it points at. It
// allocates nothing: it serves per-pixel and per-mouse-move work.

#include <QPointF>
#include <QRectF>
#include <QVector>

class CurveEx;

class CurveView {
public:
    // Most entries of the monotone split: the two ends and four extrema.
    static constexpr int kMaxMonoEntries = 6;

    CurveView();
    explicit CurveView(const CurveEx& c);
    // A copy that holds its own points points at its own storage.
    CurveView(const CurveView& other);
    CurveView& operator=(const CurveView& other);

    // Points the view at c's points (count as c's, clamped to 0, 2, 3 or 4);
    // returns their address. The monotone split is cleared.
    const QPointF* attach(const CurveEx& c);
    // The view holds this cubic itself.
    void setCubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3);

    int count() const { return m_count; }
    const QPointF* controlPoints() const { return m_ctrl; }

    // Values outside [0, 1] are evaluated by the same formulas. Unsupported
    // counts give the first control point (or the origin), a zero vector or 0.
    QPointF pointAt(double t) const;
    // The derivative of lines and quadratics; a third of the derivative of a
    // cubic (a retracted handle gives the quadratic derivative over the rest).
    QPointF tangentAt(double t) const;
    // The Bezier second derivative: 0 for a line, 2(p0 - 2p1 + p2) for a
    // quadratic, 6(1-t)(p0 - 2p1 + p2) + 6t(p1 - 2p2 + p3) for a cubic.
    QPointF secondDerivativeAt(double t) const;
    // Signed curvature of the segment (a quadratic raised to a cubic); 0 for
    // lines and where the derivative vanishes.
    double curvatureAt(double t) const;
    // Box of the control points; (1e10, 1e10, -2e10, -2e10) when empty.
    QRectF controlBounds() const;

    // The part between a and b as a cubic (lines and cubics only; nothing is
    // written for other counts).
    void cubicPiece(double a, double b, QPointF& q0, QPointF& q1, QPointF& q2, QPointF& q3) const;
    // The part between a and b with the segment's own count in outCount.
    void piece(double a, double b, QPointF out[4], int& outCount) const;
    // Line: out[0] = P(t), kind 1. Cubic: (p01, p012, P(t), p123, p23),
    // kind 5. Nothing written for other counts.
    void splitAt(double t, QPointF out[5], int& outKind) const;
    // Fills the monotone split (parameters 0, the extrema ascending, 1) and
    // returns its entry count (at most 6; 0 for an empty view).
    int splitMonotone();
    int monoCount() const { return m_monoCount; }
    const QPointF* monoPoints() const { return m_monoPoints; }
    const double* monoParams() const { return m_monoParams; }

    // --- Nearest points and hit tests (CurveViewNearest.cpp) ---
    // Narrows the monotone piece [t0, t1] (a, b its end points, moved by the
    // search) towards the point nearest target, a quarter of the interval
    // at a time (at most 201 steps), until the cut point lies within
    // tolerance of the projection on the chord. t and distance belong to
    // the last cut point; true when the search converged.
    bool nearestOnPiece(const QPointF& target, QPointF& a, QPointF& b, double t0, double t1, double& t,
                        double& distance, double tolerance) const;
    // The nearest point over the monotone pieces (a tie keeps the piece of
    // larger parameters). distance is 1e10 when nothing converged.
    bool nearest(const QPointF& target, double& t, double& distance, double tolerance);
    // The nearest point, or the nearer end when no interior point is nearer
    // (t = 0, or 0.9999999999 at the far end, which wins a tie); true when
    // closer than tolerance. Nothing is written when the point lies outside
    // the control box grown by the tolerance.
    bool hitTest(const QPointF& point, double& t, double& distance, double tolerance);
    // The crossing nearest to point of the segment with a probe from 10
    // units before to 10 units after it, horizontal or vertical. An attached
    // segment is searched as it is, so its brect must be current.
    bool nearestOnHorizontal(const QPointF& point, double& t, double& distance) const;
    bool nearestOnVertical(const QPointF& point, double& t, double& distance) const;

private:
    void addMono(double t);
    bool nearestOnProbe(const QPointF& point, const QPointF& from, const QPointF& to, double& t,
                        double& distance) const;
    void sortInterior(int first);

    const QPointF* m_ctrl;
    // The segment attached (its box kept current by its owner); null while
    // the view holds its own points.
    const CurveEx* m_source = nullptr;
    QPointF m_ownPoints[4];
    int m_count = 0;
    int m_monoCount = 0;
    QPointF m_monoPoints[kMaxMonoEntries];
    double m_monoParams[kMaxMonoEntries] = {};
    QVector<QPointF> m_spareList;
};

// Point functions on explicit control points.
QPointF cubicPointAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t);
// The point at t with the inner control points of both halves.
QPointF splitCubicAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t,
                     QPointF& p01, QPointF& p012, QPointF& p123, QPointF& p23);
// A third of the derivative of the cubic.
QPointF cubicTangentAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t);
QPointF quadDerivativeAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, double t);
QPointF cubicSecondDerivativeAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t);
