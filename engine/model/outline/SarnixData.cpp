#include "engine/model/outline/SarnixData.h"

#include "engine/formats/XmlEscape.h"
#include "engine/model/outline/Node.h"
#include "engine/model/glyph/TrueTypeData.h"

#include <algorithm>

namespace sx {

namespace {

bool takesPart(const Layer& layer)
{
    return (layer.visible || layer.active) && !layer.service;
}

} // namespace

SarnixData::SarnixData(const GlyphData* source)
{
    if (!source) {
        status = gdsInvalid;
        return;
    }
    if (source->kind() == dtTrueType)
        convertTrueType(static_cast<const TrueTypeData&>(*source), false);
}

Object* SarnixData::clone() const
{
    auto* copy = new SarnixData;
    copy->layers = layers;
    return copy;
}

bool SarnixData::hasBody(bool prepareExport) const
{
    (void)prepareExport;
    for (const Layer& layer : layers)
        if (takesPart(layer) && (layer.nodeCount() > 0 || layer.hasImageContent(true)))
            return true;
    return false;
}

bool SarnixData::hasPictures(bool includePictureData) const
{
    const Layer* layer = activeLayer();
    return layer && layer->hasImageContent(includePictureData);
}

bool SarnixData::hasPictureData() const
{
    for (const Layer& layer : layers)
        if (layer.hasImageBytes())
            return true;
    return false;
}

bool SarnixData::hasColors() const
{
    const Layer* layer = activeLayer();
    return layer && layer->hasColors();
}

bool SarnixData::hasHints() const
{
    const Layer* layer = activeLayer();
    return layer && !layer->hints.empty();
}

int32_t SarnixData::countPictures() const
{
    const Layer* layer = activeLayer();
    return layer ? layer->countPictures() : 0;
}

int32_t SarnixData::countShapes() const
{
    const Layer* layer = activeLayer();
    return layer ? layer->countShapes() : 0;
}

void SarnixData::transform(const Matrix& matrix, bool layerFlag)
{
    for (Layer& layer : layers)
        layer.transform(matrix, layerFlag);
    resetBbox();
}

LayerList::iterator SarnixData::layerPosition(const std::string& name, bool exact)
{
    if (name.empty())
        return layers.begin();
    for (auto it = layers.begin(); it != layers.end(); ++it)
        if (exact ? it->name == name : equalIgnoreCase(it->name, name))
            return it;
    return layers.end();
}

Layer* SarnixData::layerByName(const std::string& name, bool exact)
{
    auto it = layerPosition(name, exact);
    return it == layers.end() ? nullptr : &*it;
}

Layer* SarnixData::bodyLayer()
{
    for (Layer& layer : layers)
        if (layer.name == "Body")
            return &layer;
    for (Layer& layer : layers)
        if (layer.visible && !layer.service)
            return &layer;
    return nullptr;
}

Layer& SarnixData::ensureBodyLayer()
{
    for (Layer& layer : layers)
        if (layer.name == "Body")
            return layer;
    layers.emplace_back("Body");
    return layers.back();
}

Layer& SarnixData::ensureLayer(const std::string& name)
{
    if (Layer* found = layerByName(name, true))
        return *found;
    layers.emplace_back(name);
    return layers.back();
}

Layer* SarnixData::activeLayer()
{
    if (layers.empty())
        return nullptr;
    for (Layer& layer : layers)
        if (layer.active && !layer.service)
            return &layer;
    return bodyLayer();
}

const Layer* SarnixData::activeLayer() const
{
    return const_cast<SarnixData*>(this)->activeLayer();
}

Layer* SarnixData::maskLayer(bool createIfMissing)
{
    const Layer* active = activeLayer();
    const std::string reference = active ? active->name : std::string();
    Layer* candidate = nullptr;
    for (Layer& layer : layers) {
        const std::string& name = layer.name;
        if (name.size() < 4 || !equalIgnoreCase(name.substr(0, 4), "mask"))
            continue;
        // The layer this operation creates is named just "mask": it must be
        // found again, or every call would add another.
        if (name.size() > 5 && equalIgnoreCase(name.substr(5), reference))
            return &layer;
        candidate = &layer;
    }
    if (candidate || !createIfMissing)
        return candidate;
    Layer mask("mask");
    mask.service = true;
    mask.wireframe = true;
    layers.push_front(std::move(mask));
    return &layers.front();
}

Contour& SarnixData::addContour(const Contour& contour)
{
    return ensureBodyLayer().addContour(contour);
}

Shape& SarnixData::addShape(const Shape& shape)
{
    Layer& body = ensureBodyLayer();
    body.shapes.push_back(shape);
    return body.shapes.back();
}

uint32_t SarnixData::countNodesContours(int32_t& contours) const
{
    contours = 0;
    const Layer* layer = activeLayer();
    if (!layer || layer->shapes.empty())
        return 0;
    contours = layer->countContours();
    return layer->nodeCount();
}

void SarnixData::checkContours()
{
    for (Layer& layer : layers)
        for (Shape& shape : layer.shapes)
            shape.checkContours();
}

void SarnixData::convertTrueType(const TrueTypeData& tt, bool impliedPoints)
{
    Layer& layer = ensureBodyLayer();
    layer.shapes.clear();
    const std::vector<TrueTypePoint>& points = tt.points;
    size_t start = 0;
    for (uint16_t last : tt.endpoint) {
        if (start >= points.size())
            break;  // an endpoint list that runs past the points ends here
        if (last < start)
            continue;
        if (last == start || last == start + 1) {
            start = last + 1u;  // one or two points make no contour
            continue;
        }
        const size_t end = std::min<size_t>(last, points.size() - 1);
        Contour& contour = layer.addContour(Contour());
        int offCount = 0;
        for (size_t i = start; i <= end; ++i) {
            const Point p(points[i].x, points[i].y);
            if (points[i].onCurve()) {
                contour.nodes.emplace_back(Node::On, p);
                offCount = 0;
            } else {
                // A third off-curve point in a row gets the implied on-curve
                // point before it, so that no run is longer than two.
                if (impliedPoints && offCount >= 2) {
                    const Point prev(points[i - 1].x, points[i - 1].y);
                    contour.nodes.emplace_back(Node::On, (prev + p) * 0.5);
                    offCount = 0;
                }
                contour.nodes.emplace_back(Node::Off, p);
                ++offCount;
            }
        }
        start = end + 1;
        Node& first = contour.nodes.front();
        if (first.type != Node::Off && first.type != Node::Curve) {
            first.type = Node::Move;
        } else if (contour.nodes.back().type == Node::On) {
            Node move(Node::Move, contour.nodes.back().point, contour.nodes.back().smooth);
            contour.nodes.pop_back();
            contour.nodes.push_front(move);
        } else {
            const Point mid = (contour.nodes.back().point + first.point) * 0.5;
            contour.nodes.push_front(Node(Node::Move, mid, true));
        }
        contour.autoSmooth();
        contour.autoInterpolated();
    }
    resetBbox();
}

void SarnixData::applyTransfer(Transfer& transfer) const
{
    for (const Layer& layer : layers)
        layer.applyTransfer(transfer);
}

} // namespace sx
