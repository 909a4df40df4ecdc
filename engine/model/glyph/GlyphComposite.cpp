// Component walks of a glyph: bounding box, decomposition, composite fixing
// and layer appending. Every walk follows component chains at most
// Glyph::kMaxComponentDepth deep and never re-enters a glyph already on its
// path, so cyclic references end. Decomposition and composite fixing first
// bound what they would produce: a glyph used many times by glyphs used
// many times multiplies out, and past Glyph::kMaxExpandedParts the glyph is
// left as it is.

#include "engine/model/glyph/Glyph.h"

#include "engine/model/glyph/ComponentBoxWalk.h"

#include "engine/model/outline/Layer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/outline/SarnixData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <ostream>
#include <utility>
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

// Upper bounds of what a walk below a glyph produces, summed once per glyph
// and depth (shared sub-trees are not walked again) and stopped just past
// the limit. Cycles are not cut here, so the bound holds whatever the path.
using ExpansionMemo = std::map<std::pair<const Glyph*, int>, uint64_t>;

uint64_t saturated(uint64_t a, uint64_t b)
{
    const uint64_t cap = Glyph::kMaxExpandedParts + 1;
    return std::min(cap, a + b);
}

uint64_t copiedParts(const Glyph& g)
{
    uint64_t parts = 1;
    if (const SarnixData* source = g.sarnixData())
        for (const Layer& layer : source->layers)
            if (!layer.service)
                parts += layer.shapes.size() + layer.hints.size();
    return parts;
}

// Shapes and hints decomposeStep copies (plus one per glyph it enters).
uint64_t decomposedParts(const Glyph& g, const GlyphsR& glyphs, int depth, ExpansionMemo& memo)
{
    const auto key = std::make_pair(&g, depth);
    const auto known = memo.find(key);
    if (known != memo.end())
        return known->second;
    uint64_t total = depth > 0 ? copiedParts(g) : 0;
    if (depth < Glyph::kMaxComponentDepth) {
        for (const Component& c : g.components) {
            if (c.baseGlyph == g.name)
                continue;
            if (const Glyph* base = glyphs.glyphByName(c.baseGlyph))
                total = saturated(total, decomposedParts(*base, glyphs, depth + 1, memo));
            if (total > Glyph::kMaxExpandedParts)
                break;
        }
    }
    memo[key] = total;
    return total;
}

// Components flattenStep produces.
uint64_t flattenedComponents(const Glyph& g, const GlyphsR& glyphs, int depth, ExpansionMemo& memo)
{
    const auto key = std::make_pair(&g, depth);
    const auto known = memo.find(key);
    if (known != memo.end())
        return known->second;
    uint64_t total = 0;
    if (depth < Glyph::kMaxComponentDepth) {
        for (const Component& c : g.components) {
            const Glyph* base = glyphs.glyphByName(c.baseGlyph);
            if (!base)
                continue;
            total = saturated(total, base->components.empty()
                                         ? 1
                                         : flattenedComponents(*base, glyphs, depth + 1, memo));
            if (total > Glyph::kMaxExpandedParts)
                break;
        }
    }
    memo[key] = total;
    return total;
}

void reportTooLarge(const Glyph& g, const char* what)
{
    logStream() << "[Warning!] " << what << " glyph " << g.name << " would give more than "
                << Glyph::kMaxExpandedParts << " parts through its components; left unchanged\n";
}

// Copies the layers of a component glyph g into the target at matrix m.
void copyComponentLayers(const Glyph& g, const Matrix& m, SarnixData& target)
{
    const SarnixData* source = g.sarnixData();
    if (!source || source->layers.empty())
        return;
    // Two glyphs may hold one data object: then walk a copy of the layers,
    // never the list that grows.
    LayerList snapshot;
    const LayerList* sourceLayers = &source->layers;
    if (source == &target) {
        snapshot = source->layers;
        sourceLayers = &snapshot;
    }
    for (const Layer& layer : *sourceLayers) {
        if (layer.service)
            continue;
        auto same = std::find_if(target.layers.begin(), target.layers.end(),
                                 [&](const Layer& l) { return l.name == layer.name; });
        Layer* into = same == target.layers.end() ? nullptr : &*same;
        if (!into && sourceLayers->size() == 1 && !target.layers.empty())
            into = &target.layers.back();
        if (!into) {
            Layer added(layer.name);
            added.matrix = layer.matrix;
            added.visible = layer.visible;
            target.layers.push_back(std::move(added));
            into = &target.layers.back();
        }
        for (const Shape& shape : layer.shapes) {
            into->shapes.push_back(shape);
            into->shapes.back().matrix = followedBy(shape.matrix, m);
        }
        for (const Hint& hint : layer.hints)
            into->hints.push_back(hint.transformed(m));
    }
    target.resetBbox();
}

void decomposeStep(const Glyph& g, const GlyphsR& glyphs, const Matrix& m, SarnixData& target,
                   std::vector<const Glyph*>& path)
{
    if (!path.empty())
        copyComponentLayers(g, m, target);
    if (static_cast<int>(path.size()) >= Glyph::kMaxComponentDepth)
        return;
    path.push_back(&g);
    for (const Component& c : g.components) {
        if (c.baseGlyph == g.name)
            continue;
        const Glyph* base = glyphs.glyphByName(c.baseGlyph);
        if (base && !onPath(path, base))
            decomposeStep(*base, glyphs, followedBy(c.matrix, m), target, path);
    }
    path.pop_back();
}

// Flattens nested components into out; false on a cycle or a chain deeper
// than the limit.
bool flattenStep(const Glyph& g, const GlyphsR& glyphs, const Matrix& m, std::list<Component>& out,
                 std::vector<const Glyph*>& path)
{
    if (static_cast<int>(path.size()) >= Glyph::kMaxComponentDepth)
        return false;
    path.push_back(&g);
    bool ok = true;
    for (const Component& c : g.components) {
        const Glyph* base = glyphs.glyphByName(c.baseGlyph);
        if (!base)
            continue;
        if (onPath(path, base)) {
            ok = false;
            break;
        }
        const Matrix placed = followedBy(c.matrix, m);
        if (!base->components.empty()) {
            if (!flattenStep(*base, glyphs, placed, out, path)) {
                ok = false;
                break;
            }
        } else {
            out.emplace_back(c.baseGlyph, placed);
        }
    }
    path.pop_back();
    return ok;
}

} // namespace

Rect Glyph::boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport, bool sarnixOnly) const
{
    ComponentBoxWalk walk(glyphs, prepareExport);
    return walk.glyphBox(*this, matrix, sarnixOnly);
}

bool Glyph::decompose(const GlyphsR& glyphs)
{
    if (components.empty())
        return false;
    ExpansionMemo memo;
    if (decomposedParts(*this, glyphs, 0, memo) > kMaxExpandedParts) {
        reportTooLarge(*this, "Decomposing");
        return false;
    }
    SarnixData& target = *ensureSarnixData();
    std::vector<const Glyph*> path;
    decomposeStep(*this, glyphs, Matrix(), target, path);
    components.clear();
    return true;
}

bool Glyph::fixComposites(const GlyphsR& glyphs, bool fixRotation)
{
    if (components.empty())
        return false;
    ExpansionMemo memo;
    if (flattenedComponents(*this, glyphs, 0, memo) > kMaxExpandedParts) {
        reportTooLarge(*this, "Fixing the components of");
        return false;
    }
    std::list<Component> flat;
    std::vector<const Glyph*> path;
    // A cycle (or a runaway chain) keeps the references as they are: they
    // are the only record of what the glyph is made of.
    if (!flattenStep(*this, glyphs, Matrix(), flat, path)) {
        logStream() << "[Warning!] Components of glyph " << name
                    << " form a cycle or nest deeper than " << kMaxComponentDepth << " levels; left unchanged\n";
        return false;
    }
    if (fixRotation) {
        for (const Component& c : flat) {
            if (c.matrix.xyScale != 0.0 || c.matrix.yxScale != 0.0) {
                decompose(glyphs);
                return true;
            }
        }
    }
    components = std::move(flat);
    return true;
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
    const ShapeList shapes = from->shapes;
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

void Glyph::setLeftMargin(const GlyphsR& glyphs, double value, const Matrix& matrix)
{
    Layer* layer = activeLayer();
    if (!layer)
        return;
    const Rect box = layer->boundingBox(glyphs, matrix, true);
    const double d = value - box.xMin;
    if (std::abs(d) < 0.1)
        return;
    const double previous = layer->hasWidth ? layer->width : width;
    transform(Matrix(1, 0, 0, 1, d, 0), true);
    layer = activeLayer();
    layer->hasWidth = true;
    layer->width = previous + d;
}

} // namespace sx
