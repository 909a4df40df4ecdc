#pragma once

// Small geometric conventions shared by the model and the editor: angles of
// vectors, rounding to whole font units (always half away from zero),
// snapping of nearly whole values, collinearity and distance to a line.

#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <cmath>

#include "engine/curves/Numerics.h"
#include "engine/model/base/Point.h"

// Half away from zero: floor(v + 0.5) for v > 0, else ceil(v - 0.5); the
// engine's rounding rule, kept as a double for coordinates.
inline double roundHalfAway(double v)
{
    return sx::roundedHalfAway(v);
}

// Angle in radians of the vector p - q: atan(dy / dx), +pi/2 or -pi/2 when
// dx is 0 (by the sign of dy, -pi/2 for the zero vector), plus pi when dx < 0.
double lineAngle(const QPointF& p, const QPointF& q);
// The same rule on v.
double vectorAngle(const QPointF& v);
// The same rule on the vector (x1 - x0, y1 - y0).
double angleOfVector(double x1, double y1, double x0, double y0);
// Unsigned angle in radians between the vectors a and b; 0 when either is
// the zero vector.
double angleBetween(double ax, double ay, double bx, double by);
// v divided by its length; the zero vector stays zero.
QPointF unitVector(const QPointF& v);
// Rotates (x, y) about (cx, cy) by angle radians.
void rotateAround(double& x, double& y, double cx, double cy, double angle);
// out = a + (b - a) t.
void lerpPoint(QPointF& out, const QPointF& a, const QPointF& b, double t);
// Handles of a gently bent cubic from a to b: a third of the length away
// from each end, turned 20 degrees from the chord at a and 185 at b (Qt's
// counter-clockwise degrees).
void curvedLinkHandles(const QPointF& a, const QPointF& b, QPointF& h0, QPointF& h1);

void roundPoint(QPointF& p);
QPointF roundedPoint(const QPointF& p);
// Rounds p to whole units of the coordinates of tx: maps it, rounds it and
// maps it back by `inverse` when given, else by tx's inverse.
QPointF roundPointInTransform(const QPointF& p, const QTransform& tx, const QTransform* inverse = nullptr);
void roundLineInTransform(QLineF& line, const QTransform& tx, const QTransform* inverse = nullptr);
// The same on every element position of the path (curve data included).
void roundPathInTransform(QPainterPath& path, const QTransform& tx);

// v rounded when it lies within 1e-5 of that whole number, else v.
using sx::snapToInteger;
void snapPoint(QPointF& p);
QPointF snappedPoint(const QPointF& p);

// The three points lie on one line (cross product below 1e-9 in magnitude).
bool isCollinear(const QPointF& a, const QPointF& b, const QPointF& c);

// Distance from p to the infinite line through a and b; the distance to a
// when a and b coincide.
double distanceToLine(const QPointF& a, const QPointF& b, const QPointF& p);

// Two positions within 1e-12 of each other in both coordinates.
bool samePoint(const QPointF& a, const QPointF& b);

inline double vectorLength(const QPointF& v) { return std::sqrt(v.x() * v.x() + v.y() * v.y()); }
inline double squaredLength(const QPointF& v) { return v.x() * v.x() + v.y() * v.y(); }
inline QPointF midPoint(const QPointF& a, const QPointF& b) { return (a + b) / 2; }
