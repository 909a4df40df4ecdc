#include "engine/model/outline/Layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/curves/Transfer.h"

namespace sx {

Layer::Layer(Layer&& other) noexcept
{
    takeFrom(other);
}

Layer& Layer::operator=(Layer&& other) noexcept
{
    if (this != &other)
        takeFrom(other);
    return *this;
}

void Layer::takeFrom(Layer& other) noexcept
{
    name = std::move(other.name);
    matrix = other.matrix;
    opacity = other.opacity;
    visible = other.visible;
    locked = other.locked;
    service = other.service;
    wireframe = other.wireframe;
    active = other.active;
    layerValue = other.layerValue;
    reference = other.reference;
    shapes = std::move(other.shapes);
    guides = std::move(other.guides);
    hints = std::move(other.hints);
    hintsProgram = std::move(other.hintsProgram);
    layerBytes = std::move(other.layerBytes);
    layerTexts = std::move(other.layerTexts);
    anchors = std::move(other.anchors);
    components = std::move(other.components);
    carets = std::move(other.carets);
    hasWidth = other.hasWidth;
    hasHeight = other.hasHeight;
    hasVsb = other.hasVsb;
    width = other.width;
    height = other.height;
    vsb = other.vsb;

    // Moved-from standard containers are only "valid but unspecified":
    // leave the source plainly empty.
    other.name.clear();
    other.shapes.clear();
    other.guides.clear();
    other.hints.clear();
    other.hintsProgram.clear();
    other.layerBytes.clear();
    other.layerTexts.clear();
    other.anchors.clear();
    other.components.clear();
    other.carets.clear();
}

void Layer::resetProperties()
{
    opacity = 1.0;
    visible = true;
    locked = service = wireframe = active = false;
    hasWidth = hasHeight = hasVsb = false;
    width = height = vsb = 0.0;
}

void Layer::assignProperties(const Layer& other)
{
    if (this != &other)
        name = other.name;
    matrix = other.matrix;
    opacity = other.opacity;
    visible = other.visible;
    locked = other.locked;
    service = other.service;
    wireframe = other.wireframe;
    active = other.active;
    reference = other.reference;
}

uint32_t Layer::nodeCount() const
{
    uint32_t count = 0;
    for (const Shape& s : shapes)
        count += s.nodeCount();
    return count;
}

int Layer::countContours() const
{
    int count = 0;
    for (const Shape& s : shapes)
        count += s.countContours();
    return count;
}

int Layer::countPictures() const
{
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(),
                                          [](const Shape& s) { return s.hasImageContent(true); }));
}

int Layer::countShapes() const
{
    return static_cast<int>(std::count_if(shapes.begin(), shapes.end(),
                                          [](const Shape& s) { return !s.contours.empty(); }));
}

bool Layer::hasImageContent(bool alsoBytes) const
{
    return std::any_of(shapes.begin(), shapes.end(),
                       [alsoBytes](const Shape& s) { return s.hasImageContent(alsoBytes); });
}

bool Layer::hasImageBytes() const
{
    return std::any_of(shapes.begin(), shapes.end(), [](const Shape& s) { return s.hasImageBytes(); });
}

bool Layer::hasColors() const
{
    return std::any_of(shapes.begin(), shapes.end(), [](const Shape& s) { return s.hasColors(); });
}

void Layer::checkContours()
{
    for (Shape& s : shapes)
        s.checkContours();
}

Contour& Layer::addContour(const Contour& contour)
{
    if (shapes.empty())
        shapes.emplace_back();
    return shapes.front().addContour(contour);
}

Contour& Layer::addContour(Contour&& contour)
{
    if (shapes.empty())
        shapes.emplace_back();
    return shapes.front().addContour(std::move(contour));
}

std::list<Component>::iterator Layer::findComponent(const std::string& glyphName)
{
    return std::find_if(components.begin(), components.end(),
                        [&glyphName](const Component& c) { return c.baseGlyph == glyphName; });
}

std::list<Component>::const_iterator Layer::findComponent(const std::string& glyphName) const
{
    return std::find_if(components.begin(), components.end(),
                        [&glyphName](const Component& c) { return c.baseGlyph == glyphName; });
}

Layer& Layer::transform(const Matrix& m, bool apply)
{
    if (m.isIdentity())
        return *this;
    for (Shape& s : shapes) {
        s.transform(m);
        if (apply)
            s.applyTransform();
    }
    Matrix linear = m;
    linear.xOffset = linear.yOffset = 0.0;
    if (hasWidth)
        width = Point(width, 0).transformed(linear).x;
    if (hasHeight)
        height = Point(0, height).transformed(linear).y;
    return *this;
}

void Layer::applyTransform()
{
    for (Shape& s : shapes) {
        s.transform(matrix);
        s.applyTransform();
    }
    matrix = Matrix();
}

uint32_t Layer::nodePositions(std::vector<Point>& out) const
{
    out.clear();
    out.reserve(nodeCount());
    for (const Shape& s : shapes)
        for (const Contour& c : s.contours)
            for (const Node& n : c.nodes)
                out.push_back(n.point);
    return static_cast<uint32_t>(out.size());
}

bool Layer::setNodePositions(const std::vector<Point>& points)
{
    if (points.size() != nodeCount())
        return false;
    auto p = points.begin();
    for (Shape& s : shapes)
        for (Contour& c : s.contours)
            for (Node& n : c.nodes)
                n.point = *p++;
    return true;
}

namespace {

// An anchor's mark is a hue in degrees (0 = none); the colour is that hue at
// full saturation and half lightness.
Color hueColor(int32_t hue)
{
    double h = std::fmod(static_cast<double>(hue), 360.0);
    if (h < 0)
        h += 360.0;
    const double x = 1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60.0)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
    }
    return Color(r, g, b, 1.0);
}

} // namespace

bool Layer::applyTransfer(Transfer& transfer) const
{
    if (!transfer.beginLayer(name, visible, locked, static_cast<int>(shapes.size())))
        return false;
    if (!matrix.isIdentity())
        transfer.setMatrix(matrix);
    if (opacity != 1.0)
        transfer.setOpacity(opacity);
    for (const Shape& s : shapes)
        s.applyTransfer(transfer);
    for (const Guide& g : guides)
        transfer.addGuide(g.p0, g.p1, g.name, g.color);
    for (const Hint& h : hints)
        transfer.addHint(h.v, h.dv, h.horizontal);
    for (const Anchor& a : anchors)
        transfer.addAnchor(a.x, a.y, a.name, hueColor(a.mark));
    transfer.endLayer();
    return true;
}

Layer transformed(const Layer& layer, const Matrix& m, bool apply)
{
    Layer copy(layer);
    copy.transform(m, apply);
    return copy;
}

} // namespace sx
