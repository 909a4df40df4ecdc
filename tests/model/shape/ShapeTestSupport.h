#pragma once

// Small outline builders for the shape tests.

#include "model/contour/Contour.h"
#include "model/shape/Shape.h"

#include <QList>
#include <QPointF>

// A polygon of On nodes, closed unless told otherwise.
inline bxContour polygon(const QList<QPointF>& points, bool closed = true)
{
    QList<bxNode> nodes;
    for (const QPointF& p : points)
        nodes.append(bxNode::create(p, bxNode::On));
    return bxContour::create(nodes, closed);
}

// An axis-aligned square, counter-clockwise (positive area) unless clockwise.
inline bxContour square(double x, double y, double size, bool clockwise = false)
{
    QList<QPointF> points = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    if (clockwise)
        std::reverse(points.begin() + 1, points.end());
    return polygon(points);
}

// Releases the shapes at the end of a test (a shape and its data keep each
// other alive until the shape is released).
struct Releaser {
    QList<bxShape> shapes;
    ~Releaser()
    {
        for (bxShape& s : shapes)
            s.release();
    }
    bxShape operator()(const bxShape& s)
    {
        shapes.append(s);
        return s;
    }
};
