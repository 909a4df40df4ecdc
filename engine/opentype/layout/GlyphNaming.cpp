#include "engine/opentype/layout/GlyphNaming.h"

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"

namespace otl {

sx::Glyph* fontGlyph(const sx::Font& font, uint32_t id) { return font.glyphByNameId(id); }

bool isFreeGlyphName(const sx::Font& font, const std::string& name)
{
    return font.glyphByName(name, false) == nullptr;
}

void nameGlyph(sx::Font& font, sx::Glyph& glyph, const std::string& name, GlyphIdRemap& renames)
{
    const uint32_t old = glyph.nameAtom;
    font.renameGlyph(&glyph, name);
    renames[old] = glyph.nameAtom;
}

} // namespace otl
