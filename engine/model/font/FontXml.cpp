// The font's XML element: its name, its master layer and the dictionary of
// glyph file names.

#include <ostream>
#include <set>

#include "engine/formats/XmlEscape.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphFileName.h"
#include "engine/model/base/PlistWriter.h"

namespace sx {

bool Font::writeXml(std::ostream& out, std::map<std::string, Glyph*>& files) const
{
    // Every glyph must be reachable through its name: a nameless glyph or a
    // second glyph of one name would be lost from the dictionary.
    std::set<std::string> names;
    for (const Glyph* g : glyphs_)
        if (g && (g->name.empty() || !names.insert(g->name).second))
            return false;

    out << "<font";
    if (!name.empty())
        out << xml::writeAttribute("name", name);
    out << ">\n";
    masterLayer.writeXml(out);
    if (!names.empty()) {
        for (auto& entry : files)
            if (entry.second)
                entry.second->release();
        files.clear();
        std::set<std::string> used;
        std::map<std::string, std::string> fileOfName;
        for (Glyph* g : glyphs_) {
            if (!g)
                continue;
            const std::string file = makeFileName(g->name, &used);
            used.insert(file);
            fileOfName[g->name] = file + ".xml";
            g->retain();
            files[file] = g;
        }
        writePlistStrings("glyphs", out, fileOfName);
    }
    out << "</font>\n";
    return true;
}

} // namespace sx
