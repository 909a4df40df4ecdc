#pragma once

// Crossings of a closed polygon with itself, by a sweep over its edges
// sorted by their left end.

#include <QPointF>
#include <QVector>

// One crossing: t1 and t2 are positions along the polygon (edge index plus
// the fraction along that edge in the polygon's own direction), t1 on the
// edge whose left end comes first.
struct SelfCrossing {
    double t1 = 0;
    double t2 = 0;
    QPointF point;
};

// Appends every crossing of two edges of the closed polygon (edge i runs
// from point i to point (i + 1) mod n). Neighbouring edges, which always
// meet at their shared point, and meetings at an end of both edges are
// not crossings.
void polygonSelfIntersections(const QVector<QPointF>& polygon, QVector<SelfCrossing>& out);
