#include "engine/model/glyph/ComponentBoxWalk.h"

#include <algorithm>
#include <cstring>

#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

namespace sx {

namespace {

// Bit patterns make a strict order even for NaN entries.
uint64_t bits(double v)
{
    uint64_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

Matrix linearPart(const Matrix& m)
{
    return Matrix(m.xScale, m.xyScale, m.yxScale, m.yScale, 0, 0);
}

Matrix followedBy(const Matrix& first, const Matrix& second)
{
    Matrix m = first;
    m.multiply(second);
    return m;
}

// Only a valid box adds anything: an empty one must not pull the result
// towards the origin.
void merge(Rect& result, const Rect& box)
{
    if (box.isValid())
        result.unite(box);
}

} // namespace

ComponentBoxWalk::ComponentBoxWalk(const GlyphsR& glyphs, bool prepareExport)
    : glyphs_(glyphs), prepareExport_(prepareExport)
{
}

Rect ComponentBoxWalk::glyphBox(const Glyph& glyph, const Matrix& matrix, bool sarnixOnly)
{
    return measured(&glyph, sarnixOnly ? GlyphSarnix : GlyphAll, matrix);
}

Rect ComponentBoxWalk::layerBox(const Layer& layer, const Matrix& matrix)
{
    return measured(&layer, LayerOnly, matrix);
}

Rect ComponentBoxWalk::ownLayerBox(const Layer& layer, const Matrix& matrix)
{
    levelsAbove_ = 1;
    const Rect box = layerBox(layer, matrix);
    levelsAbove_ = 0;
    return box;
}

Rect ComponentBoxWalk::measured(const void* node, Mode mode, const Matrix& matrix)
{
    Matrix linear = linearPart(matrix);
    const bool bounded = !linear.isIdentity() && static_cast<int>(memo_.size()) >= kExactMeasurements;
    if (bounded)
        linear = Matrix();
    const Key key(node, mode, static_cast<int>(path_.size()) + levelsAbove_, bits(linear.xScale), bits(linear.xyScale),
                  bits(linear.yxScale), bits(linear.yScale));
    auto it = memo_.find(key);
    if (it == memo_.end()) {
        const Rect box = mode == LayerOnly ? measureLayer(*static_cast<const Layer*>(node), linear)
                                           : measureGlyph(*static_cast<const Glyph*>(node), linear, mode == GlyphSarnix);
        it = memo_.emplace(key, box).first;
    }
    if (!it->second.isValid())
        return Rect();
    if (bounded)
        return it->second.transformed(matrix);
    return it->second.transformed(Matrix(1, 0, 0, 1, matrix.xOffset, matrix.yOffset));
}

bool ComponentBoxWalk::onPath(const Glyph* glyph) const
{
    return std::find(path_.begin(), path_.end(), glyph) != path_.end();
}

bool ComponentBoxWalk::mayDescend() const
{
    return static_cast<int>(path_.size()) + levelsAbove_ <= Glyph::kMaxComponentDepth;
}

Rect ComponentBoxWalk::measureGlyph(const Glyph& glyph, const Matrix& linear, bool sarnixOnly)
{
    Rect result;
    path_.push_back(&glyph);
    if (mayDescend()) {
        for (const Component& c : glyph.components) {
            const Glyph* base = glyphs_.glyphByName(c.baseGlyph);
            if (base && !onPath(base))
                merge(result, glyphBox(*base, followedBy(c.matrix, linear), sarnixOnly));
        }
    }
    for (const auto& entry : glyph.dataMap()) {
        GlyphData* d = entry.second;
        if (!d || (sarnixOnly && entry.first != dtSarnix) || !d->hasBody(prepareExport_))
            continue;
        if (entry.first == dtSarnix)
            merge(result, static_cast<const SarnixData*>(d)->layersBox(*this, linear));
        else
            merge(result, d->boundingBox(glyphs_, linear, prepareExport_));
    }
    path_.pop_back();
    return result;
}

Rect ComponentBoxWalk::measureLayer(const Layer& layer, const Matrix& linear)
{
    Rect result;
    if (mayDescend()) {
        for (const Component& c : layer.components) {
            const Glyph* base = glyphs_.glyphByName(c.baseGlyph);
            const SarnixData* data = base ? base->sarnixData() : nullptr;
            const Layer* active = data ? data->activeLayer() : nullptr;
            if (!active || onPath(base))
                continue;
            path_.push_back(base);
            merge(result, layerBox(*active, followedBy(c.matrix, linear)));
            path_.pop_back();
        }
    }
    const Matrix shapeMatrix = followedBy(layer.matrix, linear);
    for (const Shape& s : layer.shapes)
        merge(result, s.boundingBox(shapeMatrix, prepareExport_));
    return result;
}

} // namespace sx
