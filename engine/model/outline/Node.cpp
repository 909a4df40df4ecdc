#include "engine/model/outline/Node.h"

#include <ostream>

#include "engine/formats/XmlEscape.h"
#include "engine/formats/XmlText.h"

namespace sx {

const char* nodeTypeName(int32_t type)
{
    static const char* const names[] = {"Move", "On", "Off", "Curve"};
    return type >= 0 && type < 4 ? names[type] : "";
}

std::ostream& Node::writeXml(std::ostream& out) const
{
    out << "<node";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    out << xml::writeAttribute("x", point.x) << xml::writeAttribute("y", point.y);
    switch (type) {
    case Move: out << xml::writeAttribute("kind", "move"); break;
    case Off: out << xml::writeAttribute("kind", "off"); break;
    case Curve: out << xml::writeAttribute("kind", "curve"); break;
    default: break;
    }
    if (smooth)
        out << xml::writeAttribute("smooth", true);
    out << " />\n";
    return out;
}

} // namespace sx
