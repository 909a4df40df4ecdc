#pragma once

// CurveEx: one segment of an outline (a line, a quadratic or a cubic) with
// the indices that tie it to its contour and its bounding rectangle.
//
// The handle rebalancing and the bounding rectangle are here so far; the
// evaluation, splitting and comparison operations join with their users.

#include <QPointF>
#include <QRectF>

class CurveEx {
public:
    CurveEx() = default;
    // A cubic from four points (count 4), bounding rectangle computed.
    CurveEx(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3);

    // The rectangle of the control polygon (count 2 or 4; a tighter polygon
    // for a quadratic); a null rectangle for other counts.
    void updateBRect();
    // Rebalances the two handles of a cubic: both end at the same fraction
    // of the way to the crossing of the handle lines (the mean of their old
    // fractions, times curvature). False, with no change, for a cubic whose
    // handles lie on opposite sides of the chord, steeper than 80 degrees, or
    // parallel.
    bool improve(double curvature = 1.0);

    int countPoints = 0;
    QPointF points[4];
    int leftIdx = 0;
    int rightIdx = 0;
    int contourIx = -1;
    int paramT = 0;
    QRectF brect;
};
