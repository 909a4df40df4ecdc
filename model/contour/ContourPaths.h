#pragma once

// Painter paths built from a node list by the segment walk: the whole
// outline, or the outline split into its selected and unselected runs (a
// segment is selected when both its end nodes are). Qt's default fill rule.

#include "model/core/ItemInfo.h"
#include "model/core/Node.h"

#include <QList>
#include <QPainterPath>
#include <QTransform>

class bxContour;

// One path; closed when the contour is and a segment was emitted.
QPainterPath buildContourPath(const QList<bxNode>& nodes, bool closed);
// Each change of selected state starts a new sub-path in the path it
// switches to; neither path is closed.
void buildSelectionPaths(const QList<bxNode>& nodes, bool closed, QPainterPath& selected, QPainterPath& unselected);
// buildContourPath of the contour's nodes and closed flag (empty for a null
// contour), drawn from the contour's segment cache.
QPainterPath contourPath(const bxContour& contour);
void contourSelectionPaths(const bxContour& contour, QPainterPath& selected, QPainterPath& unselected);
// One node info per node (the repeated closing node of a closed contour
// left out); true when out is not empty afterwards.
bool collectContourNodeInfos(const bxContour& contour, const QTransform& tx, QList<bxNodeInfo>& out);
