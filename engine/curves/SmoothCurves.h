#pragma once
// Smooth chains of cubic curves through points: at each point a unit tangent
// direction, and handle lengths from a velocity function of the angles
// between the tangents and the chord (after Hobby's curves through points,
// with constants of this program's own).

#include <utility>
#include <vector>

#include "engine/curves/CurveSegment.h"
#include "engine/model/base/Point.h"

namespace sx {

// Velocities (rho, sigma) for the angle theta between the outgoing tangent
// and the chord, and phi between the chord and the incoming tangent.
std::pair<double, double> hobbyVelocities(double theta, double phi);

// atan2(y, x); 0 for the zero vector.
double vectorAngle(const Point& v);

// Both values NaN (an unset direction).
bool isUnsetPair(double a, double b);

// One cubic per pair of consecutive points, following the given unit
// directions. With lists of different lengths `out` is left untouched and
// the direction count is returned; otherwise the number of cubics.
int curvesThroughPoints(const std::vector<Point>& points, const std::vector<Point>& directions,
                        std::vector<CurveSegment>& out);

// Chooses the directions (the given end tangents where not near zero, chords
// elsewhere) and builds the cubics. A closed chain repeats its first point
// at the end of the list.
int smoothCurvesThroughPoints(const std::vector<Point>& points, std::vector<CurveSegment>& out,
                              bool closed, const Point& startTangent, const Point& endTangent);

} // namespace sx
