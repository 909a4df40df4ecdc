#pragma once

// CuttingLine: the line a knife gesture draws across outlines, kept in view
// coordinates and in model coordinates, with the crossings found on the
// last segment it was tested against.

#include "model/geometry/CurveEx.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTransform>

class CuttingLine {
public:
    // Stores the model-to-view transform and rebuilds the model-space line
    // from viewLine; answers its length. A transform without an inverse
    // leaves no line (length 0, nothing crosses it).
    double setTransform(const QTransform& tx);
    // Replaces the three lists by the crossings of the segment with the
    // line: points, parameters on the segment (its leftIdx plus the local
    // parameter) and on the line. True when there is one.
    bool intersect(const CurveEx& segment);
    // Appends the crossing points mapped back into view coordinates.
    void mappedCrossings(QList<QPointF>& out) const;

    QTransform transform;
    QLineF viewLine;
    // The model-space line's box, widened by 0.01 on an axis without extent.
    QRectF rect;
    double length = 0;
    CurveEx curve;
    QList<QPointF> crossings;
    QList<double> lineParams;
    QList<double> segmentParams;
};
