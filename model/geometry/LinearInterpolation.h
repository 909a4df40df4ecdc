#pragma once

// bxLinearInterpolation (transient kind -44): keeps the nodes of an
// element's contours in proportion to the guide lines some of their nodes
// are anchored to. Collecting takes a snapshot of every contour with an
// anchored node and the reference lines of the anchors; applying puts each
// contour back into its snapshot, moves the anchored nodes with their lines
// and places every node between two anchored nodes linearly between them,
// separately for x and for y.
//
// Only node-to-guide-line anchors take part. Their reference lines are the
// guide lines themselves (the anchors keep no offset and no pin point yet).

#include "model/core/Object.h"

#include <QLineF>
#include <QList>
#include <QPointF>

class LinearInterpolationImpl;

class bxLinearInterpolation : public bxObject {
public:
    static constexpr int kKind = -44;

    bxLinearInterpolation() = default;
    bxLinearInterpolation(const bxObject& other) : bxObject(other) {}
    // A new, enabled interpolation over the objects, collected at once.
    static bxLinearInterpolation create(const QList<bxObject>& anchors);

    LinearInterpolationImpl* interpolationImpl() const;

    // New anchors: the contours and their snapshots are forgotten, then
    // collected anew.
    void setAnchors(const QList<bxObject>& anchors) const;
    // Empties the anchor list only.
    void clear() const;
    int count() const;
    bool isEnabled() const;
    // Switching on collects again (contours keep their first snapshots).
    void setEnabled(bool enabled) const;
    // Runs the interpolation when enabled.
    void apply() const;
};

// The point rule's line evaluations: x of the line at point.y (point.x for
// a line without vertical extent), y at point.x likewise.
double lineXAtY(const QLineF& line, const QPointF& point);
double lineYAtX(const QLineF& line, const QPointF& point);
// The point with x (y) moved by the rule: outside both base lines with the
// nearer line's displacement, between them in proportion.
QPointF interpolatePointX(const QLineF& base1, const QLineF& moved1, const QLineF& base2, const QLineF& moved2,
                          const QPointF& point);
QPointF interpolatePointY(const QLineF& base1, const QLineF& moved1, const QLineF& base2, const QLineF& moved2,
                          const QPointF& point);
