#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Rect.h"

namespace sx {

class Glyph;
class GlyphsR;
struct Layer;

// One bounding-box computation through component references, of glyphs
// (their glyph-level components and their data) and of layers (their
// layer-level components and shapes). Chains are followed at most
// Glyph::kMaxComponentDepth deep and never re-enter a glyph already on the
// path, so cyclic references end.
//
// Each glyph or layer is measured once per depth and linear part of the
// matrix: a translation only moves a box, so a glyph used many times (and
// used by glyphs used many times) is not walked again. Past a budget of
// distinct measurements, a scaled, rotated or slanted placement takes the
// box of the unscaled outline mapped through the matrix (larger than the
// exact box under rotation or slant, and outsets scale with it), so the
// work stays bounded for any font.
class ComponentBoxWalk {
public:
    ComponentBoxWalk(const GlyphsR& glyphs, bool prepareExport);

    Rect glyphBox(const Glyph& glyph, const Matrix& matrix, bool sarnixOnly);
    Rect layerBox(const Layer& layer, const Matrix& matrix);
    // The box of a layer asked for on its own: its glyph is not known, but
    // counts as one level of the chain, as it would in glyphBox.
    Rect ownLayerBox(const Layer& layer, const Matrix& matrix);

    // Distinct measurements after which placements other than translations
    // are bounded by the mapped box of the unscaled outline.
    static constexpr int kExactMeasurements = 100000;

private:
    enum Mode { GlyphAll, GlyphSarnix, LayerOnly };
    using Key = std::tuple<const void*, int, int, uint64_t, uint64_t, uint64_t, uint64_t>;

    Rect measured(const void* node, Mode mode, const Matrix& matrix);
    Rect measureGlyph(const Glyph& glyph, const Matrix& linear, bool sarnixOnly);
    Rect measureLayer(const Layer& layer, const Matrix& linear);
    bool onPath(const Glyph* glyph) const;
    bool mayDescend() const;

    const GlyphsR& glyphs_;
    const bool prepareExport_;
    std::vector<const Glyph*> path_;
    int levelsAbove_ = 0;  // levels of the chain not on the path
    std::map<Key, Rect> memo_;
};

} // namespace sx
