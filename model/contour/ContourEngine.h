#pragma once

// Conversion between contours and the engine's contour record. Engine node
// types: Move 0 (first point), On 1, Off 2, Curve 3; the model's On 1,
// Off 2, Curve 4. The first node of an engine contour is written as Move
// when it is on-curve.

#include "model/contour/Contour.h"

#include <QTransform>

namespace sx {
struct Contour;
}

// Writes the contour, its nodes mapped through t, into `out` (replacing
// its nodes): names, types and smooth flags; open unless closed.
void contourToEngine(const bxContour& contour, sx::Contour& out, const QTransform& t = QTransform());
// Gives the contour the engine contour's geometry (its own node objects are
// reused, nodes added or removed at the end) and closed flag.
void assignContourFromEngine(bxContour& contour, const sx::Contour& source);
