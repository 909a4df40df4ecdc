#include "engine/opentype/GlyphIndex.h"

#include "engine/model/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

GlyphIndex::GlyphIndex(const std::vector<Glyph*>& glyphs)
{
    for (const Glyph* glyph : glyphs) {
        if (!glyph)
            continue;
        // The atom follows the name; a glyph named without setName still counts.
        const uint32_t id = glyph->nameAtom ? glyph->nameAtom : otl::GlyphNameTable::idOf(glyph->name);
        if (id != 0)
            ids_.insert(id);
    }
}

} // namespace sx
