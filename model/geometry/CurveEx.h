#pragma once

// CurveEx: one segment of an outline (a line, a quadratic or a cubic) with
// the indices that tie it to its contour and its bounding rectangle.
//
// A plain value copied member by member. The kind of segment is told by
// countPoints alone: 0 empty, 2 line, 3 quadratic, 4 cubic. Points beyond
// the count are carried along but not used. Operations that change points
// leave brect alone (split excepted); callers call updateBRect.

#include "engine/model/base/Rect.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

class CurveEx {
public:
    CurveEx() = default;
    // A line (count 2) with its node indices, bounding rectangle computed.
    CurveEx(const QPointF& p0, const QPointF& p1, int leftIdx = 0, int rightIdx = 0);
    // A cubic from four points (count 4), bounding rectangle computed.
    CurveEx(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3);

    // Stores the count clamped to 0, 2, 3 or 4 (1 and below give 0, above
    // 4 gives 4): scripts may hand in anything.
    void setCountPoints(int count);
    // The count the operations use: countPoints when it is 2, 3 or 4, else
    // 4 above that and 0 below, so a count written directly never makes an
    // operation read outside the points.
    int usedCount() const;

    bool empty() const { return countPoints == 0; }

    // Views: start point, end point, the two handles (the end points of a
    // line or the start and control point of a quadratic), and the handle
    // vectors. With fewer than two points, p1 is the start point and bcv1
    // is zero.
    QPointF p0() const { return points[0]; }
    QPointF p1() const;
    QPointF bcp0() const { return countPoints == 4 ? points[1] : points[0]; }
    QPointF bcp1() const { return countPoints == 4 ? points[2] : points[1]; }
    void setBcp0(const QPointF& p) { (countPoints == 4 ? points[1] : points[0]) = p; }
    void setBcp1(const QPointF& p) { (countPoints == 4 ? points[2] : points[1]) = p; }
    QPointF bcv0() const { return points[1] - points[0]; }
    QPointF bcv1() const;

    // The joint from prev into this segment is smooth: the same point, and
    // prev's last leg and this first leg lie on one line (either direction).
    bool smooth(const CurveEx& prev) const;
    // The joint from prev has axis-parallel tangents on both sides and the
    // two curves progress the same way across it.
    bool extremum(const CurveEx& prev) const;

    // Mean of the chord and the control polygon (the chord for a line).
    double fastLength() const;
    // Length of a polyline through samples at steps of 1/steps (steps is
    // clamped into 1 .. 100000).
    double sampledLength(int steps) const;
    // Halves at the parameter midpoint; both halves take this segment's
    // leftIdx and rightIdx (also when the split fails for a bad count).
    bool split(CurveEx& first, CurveEx& second) const;
    // Rebalances the two handles of a cubic: both end at the same fraction
    // of the way to the crossing of the handle lines (the mean of their old
    // fractions, times curvature). False, with no change, for a cubic whose
    // handles lie on opposite sides of the chord, steeper than 80 degrees, or
    // parallel.
    bool improve(double curvature = 1.0);
    // Adjusts the handles at the joint with next (which starts at this end)
    // for a smooth change of curvature; `complete` sets the outer handles too.
    void smoothCurvature(CurveEx& next, bool complete);

    void applyTransform(const QTransform& tx);
    // Rounds every control point to whole units of tx's coordinates.
    void roundInTransform(bool enabled, const QTransform& tx);
    // The rectangle of the control polygon (count 2 or 4; a tighter polygon
    // for a quadratic); a null rectangle for other counts.
    void updateBRect();
    // Grows box by the exact bounds of the segment mapped through tx.
    void addToRect(sx::Rect& box, const QTransform& tx) const;
    // The parameter of the axis extremum of a cubic within (0.01, 0.99)
    // nearest to t; -1 when there is none or this is no cubic.
    double nearestExtremumT(double t) const;
    // Every control point lies on the chord (line value within 0.01).
    bool isStraight() const;
    // One of the two is a line, and other's first two points lie on this
    // segment's first two points' segment.
    bool containsSegment(const CurveEx& other) const;
    // Intercept and angle (hundredths of a degree, in [0, 180)) of the chord:
    // a key that groups collinear segments.
    void chordKey(double out[2]) const;
    // Crossings with other (lines, quadratics and cubics in any pairing; see
    // CurveIntersections.cpp). Each crossing appends its point and, on each
    // side, the segment's leftIdx plus the local parameter; every list may be
    // null. True when a crossing was found; other counts find none.
    bool intersections(const CurveEx& other, QList<QPointF>* points, QList<double>* paramsThis,
                       QList<double>* paramsOther) const;

    int countPoints = 0;
    QPointF points[4];
    int leftIdx = 0;
    int rightIdx = 0;
    int contourIx = -1;
    int paramT = 0;
    QRectF brect;
};
