#pragma once

// Geometry of one contour as shape data needs it: its painter path, its
// boxes, its signed area, its direction and containment of another contour.
//
// Node types: On nodes end segments; two Curve nodes between On nodes make
// a cubic, one makes a quadratic; runs of Off nodes make quadratics with the
// implied on-curve points halfway between neighbouring Off nodes.

#include "model/contour/Contour.h"
#include "model/contour/ContourPaths.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

// The box of the node positions mapped through t; null without nodes.
QRectF contourBoundingBox(const bxContour& contour, const QTransform& t = QTransform());
// The exact box of the outline mapped through t; null without nodes.
QRectF contourInkBox(const bxContour& contour, const QTransform& t = QTransform());
// The signed area of the outline (positive for a counter-clockwise contour
// with y up), exact for lines, quadratics and cubics. An open contour counts
// as closed by a line.
double contourSignedArea(const bxContour& contour);
// Reverses the direction. A closed contour keeps its first node; an open
// contour starts at its former end. Markers keep their place on the
// outline (parameter mirrored, side swapped). Reports the change.
void reverseContour(const bxContour& contour);
// The outline of `outer` encloses the outline of `inner`.
bool contourContains(const bxContour& outer, const bxContour& inner);
