// Outline work over all layers of the Sarnix data: the cached bounding box
// and the removal of closing duplicates.

#include "engine/model/outline/SarnixData.h"

#include "engine/model/glyph/ComponentBoxWalk.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sx {

namespace {

bool takesPart(const Layer& layer)
{
    return (layer.visible || layer.active) && !layer.service;
}

bool sameMatrix(const Matrix& a, const Matrix& b)
{
    return almostEqualUlps(a.xScale, b.xScale) && almostEqualUlps(a.xyScale, b.xyScale)
        && almostEqualUlps(a.yxScale, b.yxScale) && almostEqualUlps(a.yScale, b.yScale)
        && almostEqualUlps(a.xOffset, b.xOffset) && almostEqualUlps(a.yOffset, b.yOffset);
}

// Removes the closing duplicate; its name goes to the first node when that
// has none, so that hints and scripts that refer to it still find a node.
// (Nodes do not move, so no other name needs restoring.)
bool dropClosingDuplicate(Contour& contour)
{
    if (!contour.removeClosingDuplicate(false))
        return false;
    const std::string name = contour.nodes.back().name;
    contour.removeClosingDuplicate(true);
    if (contour.nodes.front().name.empty())
        contour.nodes.front().name = name;
    return true;
}

bool removeInLayer(Layer& layer)
{
    bool removed = false;
    for (Shape& shape : layer.shapes)
        for (Contour& contour : shape.contours)
            removed = dropClosingDuplicate(contour) || removed;
    return removed;
}

// Layers of one structure: contours at the same place lose their duplicate
// together or not at all.
bool removeInStep(const std::vector<Layer*>& layers)
{
    bool removed = false;
    std::vector<ShapeList::iterator> shapes;
    for (Layer* layer : layers)
        shapes.push_back(layer->shapes.begin());
    for (; shapes[0] != layers[0]->shapes.end(); std::for_each(shapes.begin(), shapes.end(), [](auto& s) { ++s; })) {
        std::vector<ContourList::iterator> contours;
        for (auto& s : shapes)
            contours.push_back(s->contours.begin());
        for (; contours[0] != shapes[0]->contours.end();
             std::for_each(contours.begin(), contours.end(), [](auto& c) { ++c; })) {
            const bool everywhere = std::all_of(contours.begin(), contours.end(),
                                                [](auto& c) { return c->removeClosingDuplicate(false); });
            if (!everywhere)
                continue;
            for (auto& c : contours)
                dropClosingDuplicate(*c);
            removed = true;
        }
    }
    return removed;
}

} // namespace

Rect SarnixData::layersBox(ComponentBoxWalk& walk, const Matrix& matrix) const
{
    Rect result;
    for (const Layer& layer : layers) {
        if (!takesPart(layer))
            continue;
        const Rect box = walk.layerBox(layer, matrix);
        if (box.isValid())
            result.unite(box);
    }
    return result;
}

Rect SarnixData::boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport)
{
    // A box through components depends on other glyphs, which change
    // without telling this data: only an outline of its own is cached.
    const bool cacheable = std::none_of(layers.begin(), layers.end(), [](const Layer& layer) {
        return takesPart(layer) && !layer.components.empty();
    });
    if (cacheable && boxFlag_ == prepareExport && !box_.empty && !box_.isInverted()
        && sameMatrix(boxMatrix_, matrix))
        return box_;
    // A layer without content answers an empty box of zeros: it must not
    // pull the union towards the origin.
    ComponentBoxWalk walk(glyphs, prepareExport);
    const Rect result = layersBox(walk, matrix);
    if (cacheable) {
        box_ = result;
        boxMatrix_ = matrix;
        boxFlag_ = prepareExport;
    }
    return result;
}

bool SarnixData::removeClosingDuplicates()
{
    bool removed = false;
    std::vector<Layer*> body;
    for (Layer& layer : layers) {
        if (layer.service)
            removed = removeInLayer(layer) || removed;
        else
            body.push_back(&layer);
    }
    bool compatible = body.size() > 1;
    for (size_t i = 1; compatible && i < body.size(); ++i)
        compatible = body[i]->compareShapes(*body[0], false) != 0;
    if (compatible) {
        removed = removeInStep(body) || removed;
    } else {
        for (Layer* layer : body)
            removed = removeInLayer(*layer) || removed;
    }
    if (removed)
        resetBbox();
    return removed;
}

} // namespace sx
