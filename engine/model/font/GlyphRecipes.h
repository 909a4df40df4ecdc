#pragma once
// Types shared by the font's glyph composition from recipes and from
// Unicode decompositions (Font::composeGlyph, Font::componentsFor).
//
// A recipe builds a glyph from others of the font:
//   "A+acute"      a mark placed on the base (centred, raised for capitals)
//   "f_f_i"        ligature parts set side by side, with their kerning
//   "a.sc"         a suffixed variant copied from its base
//   "...=name"     the new glyph's name; "%" decomposes the result.
// After "+" come modifiers: "<" ">" "|" ":" (left, right, none, centre; each
// may take a signed offset in thousandths of the em), "^" raise to caps
// height, "~" no vertical move, "," lower to the descender, "*N" scale by N
// per cent. A component name may be quoted with single quotes.

#include <functional>
#include <string>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Rect.h"

namespace sx {

class Font;
class Glyph;

// Box of a glyph under a matrix for a layer name (empty: the active layer).
using GlyphBoxCallback =
    std::function<Rect(const Font& font, const Glyph& glyph, const Matrix& matrix, const std::string& layerName)>;

// Places a component glyph into the new glyph: matrix is null for "as it
// is"; position counts the components named in the recipe. Answers success.
using GlyphPlaceCallback = std::function<bool(void* owner, Glyph* newGlyph, const Glyph& component,
                                              const Matrix* matrix, int position, int flags,
                                              const std::string& layerName)>;

// Flags of composeGlyph.
enum GlyphRecipeFlags : int {
    RecipeUseComponents = 1,    // base and ligature parts as component references
    RecipeEvenWhenExisting = 2, // look for a recipe even when the glyph exists
};

// Longest recipe text and component name used.
constexpr size_t kMaxRecipeLength = 1023;
constexpr size_t kMaxRecipeComponentName = 126;

} // namespace sx
