#pragma once

// Distances from points to lines, segments, rectangles and painter paths,
// and the proximity tests that tools use to hit outlines.

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Distance from p to the infinite line through the line's two points.
double lineDistance(const QLineF& line, const QPointF& p);
// Distance from p to the segment ab: perpendicular when the projection falls
// strictly inside (inside = true), else to the nearer end (inside = false).
double segmentDistance(const QPointF& a, const QPointF& b, const QPointF& p, bool& inside);
// The foot of the perpendicular from p onto the line through a and b, minus
// p; p - a when a and b are closer than 1e-5 (Manhattan length).
QPointF perpendicularOffset(const QPointF& p, const QPointF& a, const QPointF& b);
// The parameter of p's projection on the line through a and b (0 at a,
// 1 at b); 0 when a and b coincide (|b - a|^2 <= 1e-12).
double projectionParam(const QPointF& a, const QPointF& b, const QPointF& p);
// 0 inside r, else the smallest segment distance to its four edges.
double distanceToRect(const QRectF& r, const QPointF& p);
// p lies closer than tol to the segment ab, the parameter taken on the
// dominant axis (the band is cut square to that axis at both ends).
bool isNearSegment(const QPointF& a, const QPointF& b, const QPointF& p, double tol);
// Some part of the path passes closer than r to p. Without `exact` curves
// are flattened; with it the path is intersected with the circle.
bool pathNearPoint(const QPointF& p, double r, const QPainterPath& path, bool exact);
