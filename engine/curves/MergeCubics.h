#pragma once
// Replacing two consecutive cubic segments by one.

#include "engine/curves/CurveSegment.h"

namespace sx {

// Largest accepted angle between a's end tangent and b's start tangent.
constexpr double kMergeCubicsMaxAngleDegrees = 3.0;

// Replaces the cubics a and b (a ends where b starts) by one cubic from a's
// start to b's end when it follows both within `tolerance`. Refused when the
// joint turns by more than 3 degrees, when the merged cubic leaves either
// piece by more than the tolerance, or when it has an inner x or y extremum
// (parameter in (0.05, 0.95)) or an inflection. A piece shorter than 2 is
// dropped: the other is returned with the outer end points. On success the
// result is written to `out`.
bool mergeCubics(const CurveSegment& a, const CurveSegment& b, double tolerance, CurveSegment& out);

} // namespace sx
