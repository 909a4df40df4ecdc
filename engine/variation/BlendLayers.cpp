#include "engine/variation/BlendLayers.h"

#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Hint.h"
#include "engine/model/outline/Shape.h"
#include "engine/variation/VariationModel.h"

#include <cmath>
#include <map>

namespace sx {

namespace {

template <class T> using Samples = std::vector<typename VariationModel<T>::Sample>;

// The blended value, or the first sample's exactly when all agree.
template <class T>
T blendWhenDifferent(const Samples<T>& samples, const mutatorNS::Location& at, const T& fallback,
                     bool (*differ)(const T&, const T&))
{
    if (samples.empty())
        return fallback;
    bool different = false;
    for (const auto& s : samples)
        different = different || differ(s.second, samples.front().second);
    if (!different)
        return samples.front().second;
    VariationModel<T> model;
    model.build(samples);
    return model.valueAt(at);
}

// Hints follow the blended nodes they are linked to on the default master;
// a hint without links (or linked past the blended points) is dropped.
std::vector<Hint> blendedHints(const Layer& base, const PointsMath& points)
{
    std::vector<Hint> linked = base.hints;
    Layer scratch = base;  // linking names nodes; the result keeps its own
    scratch.hints2linksOf(linked, 16);
    std::vector<Hint> out;
    const auto pointAt = [&points](const std::vector<int32_t>& links, Point& p) {
        if (links.empty() || links.front() < 0 || size_t(links.front()) >= points.size())
            return false;
        p = points[size_t(links.front())];
        return true;
    };
    for (const Hint& hint : linked) {
        Point p0;
        if (!pointAt(hint.points0, p0))
            continue;
        double position = hint.horizontal ? p0.y : p0.x;
        double width = hint.dv;
        const bool singleEdge = hint.horizontal && (hint.dv == -20 || hint.dv == -21);
        // A single-edge hint of width -21 stands 21 units above its edge:
        // it keeps that distance to the node it follows.
        if (singleEdge)
            position += hint.v - hint.lowEdge();
        if (!singleEdge) {
            Point p1;
            if (!pointAt(hint.points1, p1))
                continue;
            width = hint.horizontal ? p1.y - p0.y : p1.x - p0.x;
        }
        out.emplace_back(position, width, hint.horizontal);
    }
    return out;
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
    std::vector<Samples<Brush>> bodySamples(base->shapes.size());
    std::vector<Samples<Brush>> penSamples(base->shapes.size());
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
            for (const Shape& shape : layer.shapes) {
                shapeSamples[i].emplace_back(location, shape.matrix);
                bodySamples[i].emplace_back(location, shape.body);
                penSamples[i].emplace_back(location, shape.pen);
                ++i;
            }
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
    if (!blended.setNodePositions(points))  // a different count keeps the base's
        blended.nodePositions(points);
    blended.hints = blendedHints(*base, points);
    blended.hasWidth = true;
    blended.width = advance;
    blended.name = "Body";

    size_t i = 0;
    for (Component& component : blended.components) {
        component.matrix = blendWhenDifferent(componentSamples[i], at, component.matrix, &matricesDiffer);
        ++i;
    }
    i = 0;
    for (Shape& shape : blended.shapes) {
        shape.matrix = blendWhenDifferent(shapeSamples[i], at, shape.matrix, &matricesDiffer);
        shape.body = blendWhenDifferent(bodySamples[i], at, shape.body, &brushesDiffer);
        shape.pen = blendWhenDifferent(penSamples[i], at, shape.pen, &brushesDiffer);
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
