#pragma once

// The contour parameter: a contour's segment cache, evaluation at a
// parameter t (integer part = segment ordinal, fraction = local parameter),
// and the conversions between t, the node-index parameter ex_t (integer
// part = index of the segment's start node) and node indices.
//
// The cache lives in the contour (segments, segmentCount, evalSegmentIx,
// evalSegment); it holds until the contour's segmentsStale flag is set, which
// every change of the node list, of a node's position or type (reported by
// the node itself) and of the closed flag does. Evaluation loads the segment it needs into
// evalSegment, so it is not read-only. Every operation decodes packed nodes
// first and answers neutrally on a null contour.

#include "model/contour/Contour.h"

#include <QPointF>

// Rebuilds the segment cache when it is stale.
void updateSegments(const bxContour& contour);
// Number of segments (cache brought up to date).
int segmentCount(const bxContour& contour);
// Brings t into [0, segmentCount]. False without segments or when |t| is
// more than five times the count (t left alone). Open: clamped, false when
// it had to be. Closed: wrapped (t = count stays), true.
bool validateT(const bxContour& contour, double& t);
// The point, tangent vector and curvature at t (t is not validated: a t
// outside the range evaluates its segment beyond [0, 1]). Without
// segments: the first node's position (found when there is a node), a
// zero vector, 0.
QPointF calculate(const bxContour& contour, double t, bool* found = nullptr);
QPointF derivative(const bxContour& contour, double t, bool* found = nullptr);
double curvature(const bxContour& contour, double t, bool* found = nullptr);
// t -> ex_t and back. convertTtoEx returns t unchanged when t cannot be
// validated (no segments, or too far out of range).
double convertTtoEx(const bxContour& contour, double t);
double convertExToT(const bxContour& contour, double exT);
// A node-index position with the control points of cubics not counted.
double normalizeExT(const bxContour& contour, double exT);
// Ordinal of the segment that starts at or contains the node (a Curve node
// counts as the On or Off node before it); -1 when none.
int getT(const bxContour& contour, const bxNode& node);
// base + offset (base - offset), moved off a control point to the next (the
// previous) on- or off-curve node keeping its fraction. False without nodes,
// out of range, or when no such node follows.
bool getNextT(const bxContour& contour, double base, double offset, double& out);
bool getPrevT(const bxContour& contour, double base, double offset, double& out);
// Index of the On or Off node just before the last node; -1 when none.
int lastOnOffIndex(const bxContour& contour);
// The node at ex_t is selected; for a fraction, also the next On node (at
// most five steps on).
bool isSelected(const bxContour& contour, double exT);
