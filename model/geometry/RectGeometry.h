#pragma once

// Growing, comparing and mapping rectangles, as the model and the tools use
// them. A null QRectF at the origin counts as empty.

#include "engine/model/base/Rect.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

// Every coordinate and both sides are finite numbers.
bool isFiniteRect(const QRectF& r);
// Grows r to include p; an empty rectangle becomes the point.
void addPointToRect(const QPointF& p, QRectF& r);
// Grows an engine rectangle to include p (empty or inverted: becomes p).
void addPointToRect(sx::Rect& box, const QPointF& p);
// The normalised rectangles have the same corners within 1e-9 in all.
bool rectsEqual(const QRectF& a, const QRectF& b);
// Intersection [lo, hi] of the bounding boxes of ab and cd; false when empty.
bool boxesOverlap(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF& lo, QPointF& hi);
// The transform taking the corners of `from` onto those of `to`; with
// keepAspect, `from` is first reshaped about its centre to to's aspect.
bool rectToRectTransform(QRectF from, const QRectF& to, QTransform& out, bool keepAspect);
