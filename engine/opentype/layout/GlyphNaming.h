#pragma once
// Naming glyphs that a font leaves unnamed after the substitutions that
// produce them.

#include <string>

#include "engine/opentype/Coverage.h"

namespace sx {
class Font;
class Glyph;
}

namespace otl {

// The font's glyph of the id, or null.
sx::Glyph* fontGlyph(const sx::Font& font, uint32_t id);
// The font has no glyph of exactly that name.
bool isFreeGlyphName(const sx::Font& font, const std::string& name);
// Renames the glyph (moving it in the font's indexes) and records the
// change of id in renames.
void nameGlyph(sx::Font& font, sx::Glyph& glyph, const std::string& name, GlyphIdRemap& renames);

} // namespace otl
