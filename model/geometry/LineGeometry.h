#pragma once

// Lines: coincidence and parallelism tests, side of a point, crossings of
// lines and segments, and editing and clipping of QLineF values.
//
// Tolerances: determinants below 1e-9 count as zero; the routines that
// return parameters treat |det| <= 1e-6 as parallel.

#include "engine/curves/LineEquation.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

// Lines ab and cd are one line.
bool linesCoincide(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d);
// Lines given as a x + b y + c = 0 are one line.
bool lineEquationsCoincide(const sx::LineEquation& u, const sx::LineEquation& v);
// The direction q -> p is parallel to a -> b.
bool isParallel(const QPointF& p, const QPointF& q, const QPointF& a, const QPointF& b);
bool isParallelVectors(const QPointF& u, const QPointF& v);
// Both ends of seg lie within 1e-9 of the line.
bool lineContainsSegment(const QLineF& line, const QLineF& seg);
// Value of p in the equation of the line a -> b (twice the signed area of
// the triangle a, b, p).
double lineValue(const QPointF& p, const QPointF& a, const QPointF& b);
// p lies on the positive side of the line a -> b.
bool isLeftOf(const QPointF& p, const QPointF& a, const QPointF& b);
// 1, -1 or 0 (within tol) by the same value.
int sideOfLine(const QPointF& p, const QPointF& a, const QPointF& b, double tol);

// Crossing of the infinite lines ab and cd; false for parallel lines.
bool lineIntersection(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF& out);
bool intersectLineEquations(const sx::LineEquation& u, const sx::LineEquation& v, QPointF& out);
// a + t (b - a) = c + s (d - c); false when parallel. No range check.
bool lineIntersectionParams(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double& t,
                            double& s);
// Crossing of the segments p1p2 and p3p4 with s its parameter on p3p4.
// Segments that share an end do not cross; a crossing exactly at p4 is not
// reported, one at p3 is.
bool segmentIntersection(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4, double& s);
// The lines cross within 1e-6 (in parameter) of an end of either segment.
bool linesMeetAtEnds(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d);
// r contains an end, or an edge of r crosses the segment.
bool segmentIntersectsRect(const QPointF& p1, const QPointF& p2, const QRectF& r);
// Parameter of p along ab on the dominant axis; 0 when a equals b.
double paramOnSegment(const QPointF& a, const QPointF& b, const QPointF& p);

double det2(double a, double b, double c, double d);
bool fuzzyEqual(double a, double b);
// 1 when b < a - tol, -1 when b > a + tol, else 0.
int compareTolerant(double a, double b, double tol);

// Moves the first end a units towards the second and the second b units
// towards the first (negative values push them apart); ends that would
// cross meet at the ratio a / b of the line.
void extendLine(QLineF& line, double a, double b);
QLineF extendedLine(QLineF line, double a, double b);
void swapLineEnds(QLineF& line);
// Cohen-Sutherland clipping to r (borders inside); the line is changed only
// when true is returned.
bool clipLineToRect(QLineF& line, const QRectF& r);
int outCode(double x, double y, double left, double top, double right, double bottom);
// End points of a line through p at `angle` radians long enough to cross r.
void lineThroughRect(const QPointF& p, double angle, double& x0, double& y0, double& x1, double& y1,
                     const QRectF& r);
// Straightens the corner a-o-b when it deviates from a straight line by at
// most maxDeviation radians (both arms turn by half); returns the deviation.
double straightenCorner(const QPointF& o, QPointF& a, QPointF& b, double maxDeviation);
// Handles of a cubic arc from p0 to p3 bent by `bend` (1 = a quarter turn).
bool arcHandles(const QPointF& p0, const QPointF& p3, double bend, QPointF& h0, QPointF& h1);
