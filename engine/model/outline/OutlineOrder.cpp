#include "engine/model/outline/OutlineOrder.h"

#include <cmath>

#include "engine/curves/ContourMeasure.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Shape.h"

namespace sx {

namespace {

// Shared tail of both orders: rows less than 200 apart in y go left to
// right; otherwise above the baseline before below, each by distance.
bool byCentre(double cyA, double cyB)
{
    if (cyA > 0 && cyB > 0)
        return cyA < cyB;
    if (cyA < 0 && cyB < 0)
        return cyA > cyB;
    return cyA > 0;
}

} // namespace

ContourOrderKey::ContourOrderKey(const Contour& contour)
    : empty(contour.nodes.empty()), open(contour.open)
{
    if (empty)
        return;
    if (!open)
        area = contourArea(contour);
    const Rect box = boundingBox(contour, Matrix(), false);
    cx = (box.xMin + box.xMax) / 2;
    cy = (box.yMin + box.yMax) / 2;
}

bool ContourOrderKey::before(const ContourOrderKey& other) const
{
    if (empty)
        return false;
    if (other.empty)
        return true;
    if (open != other.open)
        return !open;
    if (!open && (area >= 0) != (other.area >= 0))
        return area > 0;
    if (std::fabs(cy - other.cy) < 200)
        return cx < other.cx;
    return byCentre(cy, other.cy);
}

ShapeOrderKey::ShapeOrderKey(const Shape& shape)
    : empty(shape.contours.empty() && shape.picture.isEmpty() && shape.pictureBytes.empty())
{
    if (empty)
        return;
    box = shape.boundingBox(Matrix(), false);
    const bool valid = box.isValid();
    height = valid ? box.yMax - box.yMin : 0.0;
    left = valid ? box.xMin : 0.0;
    cx = (box.xMin + box.xMax) / 2;
    cy = (box.yMin + box.yMax) / 2;
}

bool ShapeOrderKey::before(const ShapeOrderKey& other) const
{
    if (empty)
        return false;
    if (other.empty)
        return true;
    if (height < other.height / 2)
        return false;
    if (other.height < height / 2)
        return true;
    if (std::fabs(cy - other.cy) < 200) {
        if (std::fabs(cx - other.cx) < 200)
            return left < other.left;
        return cx < other.cx;
    }
    // A shape standing on the baseline (its box crossing y = 10) goes first.
    const auto crossesBase = [](const Rect& r) { return r.isValid() && r.yMin <= 10 && r.yMax >= 10; };
    const bool a = crossesBase(box), b = crossesBase(other.box);
    if (a != b)
        return a;
    return byCentre(cy, other.cy);
}

} // namespace sx
