// The glyph and component elements of the engine's glyph XML files.

#include "engine/formats/XmlEscape.h"
#include "engine/formats/XmlText.h"
#include "engine/model/outline/Component.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/base/PlistWriter.h"

#include <cstdio>
#include <ostream>

namespace sx {

std::ostream& Component::writeXml(std::ostream& out) const
{
    out << "<component";
    if (!baseGlyph.empty())
        out << xml::writeAttribute("link", baseGlyph);
    if (matrix.isIdentity())
        return out << " />\n";
    out << ">\n";
    matrix.writeXml(out);
    return out << "</component>\n";
}

std::ostream& Glyph::writeXml(std::ostream& out) const
{
    out << "<glyph";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    if (mark != 0)
        out << xml::writeAttribute("mark", mark);
    if (index >= 0)
        out << xml::writeAttribute("index", index);
    const Layer* layer = activeLayer();
    const double advanceWidth = layer && layer->hasWidth ? layer->width : width;
    const double advanceHeight = layer && layer->hasHeight ? layer->height : height;
    out << xml::writeAttribute("advanceWidth", advanceWidth) << xml::writeAttribute("advanceHeight", advanceHeight)
        << xml::writeAttribute("vsb", getVsb()) << ">\n";
    for (int32_t u : unicodes) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%.4lx", static_cast<unsigned long>(static_cast<uint32_t>(u)));
        out << "<unicode" << xml::writeAttribute("hex", std::string(hex)) << " />\n";
    }
    for (const Component& component : components)
        component.writeXml(out);
    writePlistStrings("tags", out, tags);
    writePlistBooleans("flags", out, flags);
    return out << "</glyph>\n";
}

} // namespace sx
