#include "engine/curves/TrIntersect.h"

#include "engine/curves/CurveSegment.h"
#include "engine/curves/Vector.h"

namespace sx {

void TrIntersect::cross(const Point& from, const Point& to)
{
    double x;
    if (!Vector(from, to).intersectY(level, x))
        return;
    if (x < minX)
        minX = x;
    if (x > maxX)
        maxX = x;
}

bool TrIntersect::beginContour(bool openFlag, int nodeCount)
{
    (void)nodeCount;
    open = openFlag ? 1 : 0;
    return true;
}

void TrIntersect::moveTo(const Point& p, bool smooth)
{
    (void)smooth;
    current = p.transformed(matrix);
    contourStart = current;
}

void TrIntersect::lineTo(const Point& p, bool smooth)
{
    (void)smooth;
    const Point to = p.transformed(matrix);
    cross(current, to);
    current = to;
}

void TrIntersect::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    (void)smooth;
    const CurveSegment curve(current, c1.transformed(matrix), c2.transformed(matrix), end.transformed(matrix));
    RenderedPoints pieces;
    const int count = curve.renderPoints(pieces, kMaxPieces);
    for (int i = 0; i < count; ++i) {
        cross(current, pieces[i]);
        current = pieces[i];
    }
    // The flattener may drop a degenerate curve entirely; the walk still
    // continues from the curve's end.
    current = curve.q3;
}

void TrIntersect::closePath()
{
    if (!open)
        cross(current, contourStart);
}

bool TrIntersect::beginShape(const std::string& name, int contourCount, bool hasPicture)
{
    (void)name;
    (void)contourCount;
    (void)hasPicture;
    return true;
}

bool TrIntersect::beginLayer(const std::string& name, bool visible, bool locked, int shapeCount)
{
    (void)name;
    (void)locked;
    (void)shapeCount;
    minX = kNoMin;
    maxX = kNoMax;
    return visible;
}

} // namespace sx
