// Bounding box, contour order and XML of an engine shape.

#include "engine/model/outline/Shape.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/curves/ContourMeasure.h"
#include "engine/formats/XmlEscape.h"
#include "engine/formats/XmlText.h"
#include "engine/model/outline/OutlineOrder.h"

namespace sx {

namespace {

// Only a valid box adds anything: an empty one must not pull the result
// towards the origin.
void merge(Rect& result, const Rect& box)
{
    if (box.isValid())
        result.unite(box);
}

} // namespace

Rect Shape::boundingBox(const Matrix& m, bool prepareExport) const
{
    Rect result;
    Matrix working = matrix;
    working.multiply(m);
    const double penAllowance = pen.kind == Brush::Empty ? 0.0 : pen.size.length() / 2;
    const double outset = std::max(width, penAllowance);
    for (const Contour& c : contours) {
        if (prepareExport && outset == 0 && c.open)
            continue;
        Rect box = sx::boundingBox(c, working, prepareExport);
        if (!box.isValid())
            continue;
        box.xMin -= outset;
        box.yMin -= outset;
        box.xMax += outset;
        box.yMax += outset;
        merge(result, box);
    }
    if (!picture.isEmpty()) {
        const Rect frame(0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height));
        merge(result, frame.transformed(working));
    }
    if (!pictureBytes.empty())
        merge(result, pictureRect.transformed(working));
    return result;
}

void Shape::sortContours()
{
    sortByKeys<ContourOrderKey>(contours);
}

bool Shape::sortsBefore(const Shape& other) const
{
    return ShapeOrderKey(*this).before(ShapeOrderKey(other));
}

std::ostream& Shape::writeXml(std::ostream& out) const
{
    out << "<shape";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    if (!contours.empty())
        out << xml::writeAttribute("count", static_cast<int32_t>(contours.size()));
    if (opacity != 1.0)
        out << xml::writeAttribute("opacity", opacity);
    const bool identity = matrix.isIdentity();
    if (contours.empty() && identity)
        return out << " />\n";
    out << ">\n";
    if (!identity)
        matrix.writeXml(out);
    for (const Contour& c : contours)
        c.writeXml(out);
    return out << "</shape>\n";
}

} // namespace sx
