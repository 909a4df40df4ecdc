#pragma once
// PostScript alignment zones measured from the outlines of well-known
// glyphs, found by name: flat letters give the baseline, x-height, cap
// height and descender, round or pointed letters the overshoot beyond them.

#include <string>
#include <vector>

#include "engine/model/base/Rect.h"
#include "engine/model/font/Zone.h"

namespace sx {

class Font;
class Glyph;

class ZoneMeasurer {
public:
    ZoneMeasurer(const Font* font, double unitsPerEm, std::string layerName = std::string())
        : font_(font), unitsPerEm_(unitsPerEm), layerName_(std::move(layerName)) {}

    // Replaces zones by the measured ones: the baseline zone always, then
    // the x-height, cap-height and descender zones that the font's glyphs
    // give.
    void measure();
    // The box of the glyph's measured layer (components included); empty
    // when the glyph or the layer is missing.
    Rect glyphBox(const Glyph* glyph) const;

    std::vector<Zone> zones;

private:
    // The box of the named glyph, empty when it is missing.
    Rect boxOf(const char* name) const;
    // The farthest top (bottom when downward) beyond the base among the
    // glyphs within 30% of it; false when no glyph was measured.
    bool overshoot(const std::vector<const char*>& names, double base, bool upward, double& result) const;

    const Font* font_;
    double unitsPerEm_;
    std::string layerName_;
};

} // namespace sx
