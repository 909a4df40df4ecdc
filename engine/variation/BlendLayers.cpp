#include "engine/variation/BlendLayers.h"

#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Shape.h"
#include "engine/variation/VariationModel.h"

#include <cmath>
#include <map>

namespace sx {

namespace {

template <class T> using Samples = std::vector<typename VariationModel<T>::Sample>;

bool sameMatrix(const Matrix& a, const Matrix& b)
{
    return a.xScale == b.xScale && a.xyScale == b.xyScale && a.yxScale == b.yxScale && a.yScale == b.yScale
        && a.xOffset == b.xOffset && a.yOffset == b.yOffset;
}

// The blended matrix, or the first sample's when all agree.
Matrix blendMatrix(const Samples<Matrix>& samples, const mutatorNS::Location& at, const Matrix& fallback)
{
    if (samples.empty())
        return fallback;
    bool differ = false;
    for (const auto& s : samples)
        differ = differ || !sameMatrix(s.second, samples.front().second);
    if (!differ)
        return samples.front().second;
    VariationModel<Matrix> model;
    model.build(samples);
    return model.valueAt(at);
}

bool sameComponentNames(const Layer& a, const Layer& b)
{
    if (a.components.size() != b.components.size())
        return false;
    auto ib = b.components.begin();
    for (const Component& c : a.components) {
        if (c.baseGlyph != (ib++)->baseGlyph)
            return false;
    }
    return true;
}

} // namespace

bool blendLayers(const mutatorNS::Location& at, const std::vector<BlendMaster>& masters, size_t defaultIndex,
                 Layer& result)
{
    if (masters.empty())
        return false;
    if (defaultIndex >= masters.size() || !masters[defaultIndex].layer)
        defaultIndex = 0;
    const Layer* base = masters[defaultIndex].layer;
    if (!base)
        return false;
    if (masters.size() == 1) {
        result = *base;
        result.hasWidth = true;
        result.width = masters.front().advanceWidth;
        return true;
    }
    Layer blended = *base;
    std::vector<Samples<Matrix>> shapeSamples(base->shapes.size());
    std::vector<Samples<Matrix>> componentSamples(base->components.size());
    std::map<std::string, Samples<PointsMath>> anchorSamples;
    Samples<PointsMath> outline;
    std::optional<size_t> expected;
    for (const BlendMaster& master : masters) {
        if (!master.layer)
            continue;
        const Layer& layer = *master.layer;
        mutatorNS::Location location = master.location;
        for (const auto& axis : at)
            location.emplace(axis.first, AxisCoordinate(0.0));
        if (layer.shapes.size() == base->shapes.size()) {
            size_t i = 0;
            for (const Shape& shape : layer.shapes)
                shapeSamples[i++].emplace_back(location, shape.matrix);
        }
        if (sameComponentNames(layer, *base)) {
            size_t i = 0;
            for (const Component& component : layer.components)
                componentSamples[i++].emplace_back(location, component.matrix);
        }
        for (const Anchor& anchor : layer.anchors) {
            const Point p(std::trunc(anchor.x.coordinate), std::trunc(anchor.y.coordinate));
            anchorSamples[anchor.name].emplace_back(location, PointsMath{p});
        }
        PointsMath points;
        layer.nodePositions(points);
        if (!expected)
            expected = points.size();
        if (points.size() != *expected)
            continue;
        points.emplace_back(master.advanceWidth, 0.0);
        outline.emplace_back(location, std::move(points));
    }

    VariationModel<PointsMath> model;
    model.build(outline);
    PointsMath points = model.valueAt(at);
    const double advance = points.empty() ? masters[defaultIndex].advanceWidth : points.back().x;
    if (!points.empty())
        points.pop_back();
    blended.setNodePositions(points);  // a different count keeps the base's
    blended.hasWidth = true;
    blended.width = advance;
    blended.name = "Body";

    size_t i = 0;
    for (Component& component : blended.components) {
        component.matrix = blendMatrix(componentSamples[i], at, component.matrix);
        ++i;
    }
    i = 0;
    for (Shape& shape : blended.shapes) {
        shape.matrix = blendMatrix(shapeSamples[i], at, shape.matrix);
        ++i;
    }
    blended.anchors.clear();
    for (const auto& [name, samples] : anchorSamples) {
        VariationModel<PointsMath> anchorModel;
        anchorModel.build(samples);
        const PointsMath p = anchorModel.valueAt(at);
        if (!p.empty())
            blended.anchors.emplace_back(name, p.front().x, p.front().y);
    }
    result = std::move(blended);
    return true;
}

} // namespace sx
