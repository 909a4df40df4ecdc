// Bounding box through component glyphs, shape order and XML of an engine
// layer.

#include "engine/model/outline/Layer.h"

#include <cmath>
#include <ostream>

#include "engine/formats/XmlEscape.h"
#include "engine/formats/XmlText.h"
#include "engine/model/glyph/ComponentBoxWalk.h"
#include "engine/model/outline/OutlineOrder.h"

namespace sx {

Rect Layer::boundingBox(const GlyphsR& glyphs, const Matrix& m, bool prepareExport) const
{
    ComponentBoxWalk walk(glyphs, prepareExport);
    return walk.ownLayerBox(*this, m);
}

void Layer::sortShapes()
{
    sortByKeys<ShapeOrderKey>(shapes);
}

std::ostream& Layer::writeXml(std::ostream& out) const
{
    const bool identity = matrix.isIdentity();
    const bool hasReference = !reference.isNull();
    bool children = !identity || !guides.empty() || !hints.empty() || !anchors.empty() || hasReference;
    out << "<layer";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    if (!shapes.empty()) {
        out << xml::writeAttribute("count", static_cast<int32_t>(shapes.size()));
        children = true;
    }
    if (opacity != 1.0)
        out << xml::writeAttribute("opacity", opacity);
    if (!visible)
        out << xml::writeAttribute("visible", false);
    if (locked)
        out << xml::writeAttribute("locked", true);
    if (service)
        out << xml::writeAttribute("service", true);
    if (!children)
        return out << " />\n";
    // Guides, hints and anchors open the element but are kept elsewhere.
    out << ">\n";
    if (!identity)
        matrix.writeXml(out);
    if (hasReference)
        reference.writeXml(out);
    for (const Shape& s : shapes)
        s.writeXml(out);
    return out << "</layer>\n";
}

} // namespace sx
