#include "engine/model/outline/Contour.h"

#include <ostream>

#include "engine/curves/Transfer.h"
#include "engine/formats/XmlEscape.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/outline/OutlineOrder.h"

namespace sx {

Contour& Contour::transform(const Matrix& matrix)
{
    if (matrix.isIdentity())
        return *this;
    for (Node& node : nodes)
        node.point.transform(matrix);
    return *this;
}

Contour Contour::transformed(const Matrix& matrix) const
{
    Contour copy(*this);
    copy.transform(matrix);
    return copy;
}

bool Contour::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginContour(open, static_cast<int>(nodes.size())))
        return false;

    int pending = 0; // cubic control points waiting for their end point
    Point c1, c2;
    Point start;
    bool startSmooth = false;
    bool first = true;
    for (const Node& node : nodes) {
        const int32_t type = first ? Node::Move : node.type;
        first = false;
        switch (type) {
        case Node::Move:
            if (pending == 2) {
                transfer.curveTo(c1, c2, start, startSmooth);
                transfer.closePath();
            }
            pending = 0;
            transfer.moveTo(node.point, node.smooth);
            start = node.point;
            startSmooth = node.smooth;
            break;
        case Node::On:
            if (pending == 2)
                transfer.curveTo(c1, c2, node.point, node.smooth);
            else
                transfer.lineTo(node.point, node.smooth);
            pending = 0;
            break;
        case Node::Off:
            transfer.quadTo(node.point, false);
            pending = 0;
            break;
        case Node::Curve:
            if (pending == 0) {
                c1 = node.point;
                pending = 1;
            } else {
                c2 = node.point;
                pending = 2;
            }
            break;
        default:
            continue; // unknown node types carry no geometry
        }
        if (!node.name.empty())
            transfer.nodeName(node.name);
    }

    bool closedByCurve = false;
    if (pending == 2 && !open) {
        transfer.curveTo(c1, c2, start, startSmooth);
        closedByCurve = true;
    }
    if (!open)
        transfer.closePath();
    return transfer.endContour(closedByCurve);
}

bool Contour::sortsBefore(const Contour& other) const
{
    return ContourOrderKey(*this).before(ContourOrderKey(other));
}

std::ostream& Contour::writeXml(std::ostream& out) const
{
    out << "<contour";
    if (open)
        out << xml::writeAttribute("open", true);
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    if (nodes.empty())
        return out << " />\n";
    out << xml::writeAttribute("count", static_cast<int32_t>(nodes.size())) << ">\n";
    for (const Node& node : nodes)
        node.writeXml(out);
    return out << "</contour>\n";
}

} // namespace sx
