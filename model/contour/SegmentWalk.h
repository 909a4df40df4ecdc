#pragma once

// The segment walk: cuts a contour's node list into its segments (lines,
// quadratics and cubics) in order and hands each to a consumer.
//
// On nodes end segments; two Curve nodes between On nodes make a cubic; a
// run of Off nodes makes quadratics whose ends between two Off nodes are
// implied at their midpoints (a closed run of Off nodes alone is a loop of
// quadratics through those midpoints). An open contour starts at its first
// On node (control nodes before it end no segment). A closed contour stored
// from inside its closing cubic starts at its first On node too; its
// closing cubic comes last, from the last On node (its leftIdx) round to
// the first (its rightIdx is n plus that node's index, so indices keep
// rising along the walk). A malformed sequence (three Curve
// nodes in a row, a closed quadratic contour whose last node is a Curve
// node) ends the walk early; what was emitted until then stays valid.

#include "model/core/Node.h"
#include "model/geometry/CurveEx.h"

#include <QList>
#include <QTransform>

#include <functional>

struct SegmentConsumer {
    // Called with each segment (leftIdx, rightIdx, contourIx, paramT and
    // brect filled in) and the consumer itself, whose segmentSelected the
    // walk has just set.
    std::function<void(const CurveEx& segment, SegmentConsumer& self)> callback;
    // When set, each segment is handed over mapped through `transform`.
    bool useTransform = false;
    QTransform transform;
    // Both ends of the segment are selected nodes.
    bool segmentSelected = false;
};

// Walks the nodes and returns the number of points held at the end (a
// non-zero value other than 1 after a complete walk tells of an unfinished
// segment). The closing segment of a closed contour ends at index n (n
// plus the first On node's index when stored from inside that segment).
int forEachSegment(SegmentConsumer& consumer, const QList<bxNode>& nodes, bool closed, int contourIx = -1);

// The segments as a list (appended to out).
void collectSegments(const QList<bxNode>& nodes, bool closed, int contourIx, QList<CurveEx>& out);
