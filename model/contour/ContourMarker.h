#pragma once

// bxContourMarker: a point attached to a contour by its contour parameter
// (the join points of stroke shapes, say). Any model object can serve: the
// marker's whole state lives in three properties of that object, so its own
// kind does not matter. The contour keeps a list of its markers and moves
// their parameters along when nodes are inserted or removed, when it is
// broken and when another contour's markers are appended to it.

#include "model/core/Object.h"

#include <QPointF>

class bxContour;

class bxContourMarker : public bxObject {
public:
    bxContourMarker() = default;
    bxContourMarker(const bxObject& other) : bxObject(other) {}

    // "prop_marker_param_t", 0 when absent.
    double paramT() const;
    void setParamT(double t) const;
    void shiftT(double d) const;
    // "prop_marker_outer": stored as 1, removed when false.
    bool outer() const;
    void setOuter(bool outer) const;
    // "prop_marker_contour"; a null handle removes the property.
    bxContour contour() const;
    void setContour(const bxObject& contour) const;
    // The point of the marker's contour at its parameter; (0, 0) for a
    // marker without a contour.
    QPointF point() const;
};
