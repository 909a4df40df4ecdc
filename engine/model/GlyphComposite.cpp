// Component walks of a glyph: bounding box, decomposition, composite fixing
// and layer appending. Every walk follows component chains at most
// Glyph::kMaxComponentDepth deep and never re-enters a glyph already on its
// path, so cyclic references end.

#include "engine/model/Glyph.h"

#include "engine/model/Layer.h"
#include "engine/model/SarnixData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sx {

namespace {

Matrix followedBy(const Matrix& first, const Matrix& second)
{
    Matrix m = first;
    m.multiply(second);
    return m;
}

bool onPath(const std::vector<const Glyph*>& path, const Glyph* g)
{
    return std::find(path.begin(), path.end(), g) != path.end();
}

void boxStep(const Glyph& g, const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport, bool sarnixOnly,
             std::vector<const Glyph*>& path, Rect& result)
{
    path.push_back(&g);
    if (static_cast<int>(path.size()) <= Glyph::kMaxComponentDepth) {
        for (const Component& c : g.components) {
            const Glyph* base = glyphs.glyphByName(c.baseGlyph);
            if (!base || onPath(path, base))
                continue;
            Rect part;
            boxStep(*base, glyphs, followedBy(c.matrix, matrix), prepareExport, sarnixOnly, path, part);
            result.unite(part);
        }
    }
    for (const auto& entry : g.dataMap()) {
        GlyphData* d = entry.second;
        if (!d || (sarnixOnly && entry.first != dtSarnix) || !d->hasBody(prepareExport))
            continue;
        result.unite(d->boundingBox(glyphs, matrix, prepareExport));
    }
    path.pop_back();
}

} // namespace

Rect Glyph::boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport, bool sarnixOnly) const
{
    Rect result;
    std::vector<const Glyph*> path;
    boxStep(*this, glyphs, matrix, prepareExport, sarnixOnly, path, result);
    return result;
}

void Glyph::appendLayer(Glyph* target, const Glyph* source, const std::string& layerName, const Matrix& matrix)
{
    if (!target || !source)
        return;
    Glyph* src = const_cast<Glyph*>(source);
    const Layer* from = layerName.empty() ? src->activeLayer() : src->layerByName(layerName);
    if (!from)
        return;
    // Copy before touching the target: source and target may be one layer.
    const std::list<Shape> shapes = from->shapes;
    SarnixData& data = *target->ensureSarnixData();
    Layer* into = nullptr;
    if (layerName.empty()) {
        into = &data.ensureBodyLayer();
    } else {
        into = data.layerByName(layerName, true);
        if (!into) {
            data.layers.emplace_back(layerName);
            into = &data.layers.back();
        }
    }
    const bool identity = matrix.isIdentity();
    for (const Shape& shape : shapes) {
        into->shapes.push_back(shape);
        if (!identity)
            into->shapes.back().matrix.multiply(matrix);
    }
    data.resetBbox();
}

} // namespace sx
