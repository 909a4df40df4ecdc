#pragma once

// Conversion between contours and the engine's contour record. Engine node
// types: Move 0 (the contour's first on-curve node), On 1, Off 2, Curve 3;
// the model's On 1, Off 2, Curve 4. Names, smooth flags (on-curve nodes
// only) and the flags InterpolatedX, InterpolatedY and G2 travel both ways.

#include "model/contour/Contour.h"

#include <QTransform>

namespace sx {
struct Contour;
}

// Writes the contour, its nodes mapped through t, into `out` (replacing
// its nodes): names, types and smooth flags; open unless closed.
void contourToEngine(const bxContour& contour, sx::Contour& out, const QTransform& t = QTransform());
// Gives the contour the engine contour's geometry (its own node objects are
// reused, nodes added or removed at the end) and closed flag; a node of a
// negative (unknown) kind becomes a plain On node, and nodes that cannot
// be smooth lose the flag. Reports the change.
void assignContourFromEngine(bxContour& contour, const sx::Contour& source);
