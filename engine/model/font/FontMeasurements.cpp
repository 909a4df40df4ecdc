// Font-wide values estimated from the outlines of well-known reference
// glyphs, and the components that make a requested glyph.
#include <cmath>

#include "engine/curves/Approx.h"
#include "engine/curves/Builder.h"
#include "engine/curves/LineEquation.h"
#include "engine/curves/ToCurve.h"
#include "engine/curves/TrIntersect.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/StyleMetrics.h"

namespace sx {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kDefaultCurveTension = 0.6;
// Tolerance and refinement rounds of the curve-tension measurement.
constexpr double kTensionFitTolerance = 20.0;
constexpr int kTensionFitIterations = 20;

Glyph* firstNamed(const Font& font, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (Glyph* g = font.glyphByName(name))
            return g;
    return nullptr;
}

const Shape* firstShape(const Glyph* glyph)
{
    const Layer* layer = glyph ? glyph->activeLayer() : nullptr;
    return layer && !layer->shapes.empty() ? &layer->shapes.front() : nullptr;
}

// The leftmost and rightmost crossing of the shape with y = level.
bool crossShape(const Shape& shape, double level, double& minX, double& maxX)
{
    TrIntersect cross(level);
    shape.applyTransfer(cross);
    minX = cross.minX;
    maxX = cross.maxX;
    return cross.found();
}

// The box that the italic angle and the vertical stem are measured in:
// Sarnix data only, the components resolved by name.
Rect referenceBox(const Font& font, const Glyph& glyph)
{
    return glyph.boundingBox(GlyphsR(&font), Matrix(), true, true);
}

// The layer of that name when given and present, else the active layer.
Layer* namedOrActiveLayer(Glyph* glyph, const std::string& layerName)
{
    if (!glyph || !glyph->sarnixData())
        return nullptr;
    if (!layerName.empty())
        if (Layer* l = glyph->sarnixData()->layerByName(layerName, true))
            return l;
    return glyph->activeLayer();
}

bool lineIntersection(const Point& a0, const Point& a1, const Point& b0, const Point& b1, Point& out)
{
    LineEquation la{a1.y - a0.y, a0.x - a1.x, 0};
    la.c = -(la.a * a0.x + la.b * a0.y);
    LineEquation lb{b1.y - b0.y, b0.x - b1.x, 0};
    lb.c = -(lb.a * b0.x + lb.b * b0.y);
    return la.intersect(lb, out);
}

double sign(double v)
{
    return v < 0 ? -1.0 : 1.0;
}

// The cubic the arc between two extreme points of the bowl stands for.
bool bowlArc(const Contour& contour, const Rect& box, CurveSegment& out)
{
    enum { None, XStart, YStart } start = None;
    Point arcStart;
    std::vector<CurveSegment> arc;
    std::vector<Point> controls;
    Point current;
    bool haveCurrent = false;
    bool ended = false;
    for (const Node& node : contour.nodes) {
        if (node.type == Node::Curve) {
            controls.push_back(node.point);
            continue;
        }
        if (node.type != Node::Move && node.type != Node::On) {
            controls.clear();
            continue;
        }
        const Point p = node.point;
        if (start != None && haveCurrent) {
            if (controls.size() == 2)
                arc.emplace_back(current, controls[0], controls[1], p);
            else
                arc.push_back(CurveSegment::line(current, p));
            const bool ends = p.y == box.yMax || p.x == box.xMax || (start == XStart && p.y == box.yMin)
                              || (start == YStart && p.x == box.xMin);
            if (ends) {
                ended = true;
                break;
            }
        }
        if (start == None) {
            if (p.x == box.xMin || p.x == box.xMax)
                start = XStart;
            else if (p.y == box.yMin || p.y == box.yMax)
                start = YStart;
            arcStart = p;
        }
        controls.clear();
        current = p;
        haveCurrent = true;
    }
    if (!ended)
        return false; // the contour ended before an arc did
    const Point arcEnd = arc.back().q3;
    const bool endsOnY = arcEnd.y == box.yMax || arcEnd.y == box.yMin;
    if (arc.size() == 1) {
        out = arc.front();
        return true;
    }
    const Point d = arcEnd - arcStart;
    // Tangents along the axes, pointing the way the arc runs.
    const Point startTangent = start == XStart ? Point(0, sign(d.y)) : Point(sign(d.x), 0);
    const Point endTangent = endsOnY ? Point(-sign(d.x), 0) : Point(0, -sign(d.y));
    ApproxAccurate fit;
    fit.start(arcStart);
    for (const CurveSegment& c : arc)
        fit.addCurve(c);
    out = fit.curve(startTangent, endTangent, kTensionFitIterations);
    return true;
}

} // namespace

double Font::estimateItalicAngle() const
{
    const Glyph* g = firstNamed(*this, {"bracketleft", "bracketright", "I"});
    if (!g)
        return 0.0;
    const Rect box = referenceBox(*this, *g);
    const Shape* shape = firstShape(g);
    if (!box.isValid() || !shape)
        return 0.0;
    const double h = box.yMax - box.yMin;
    double min1, min2, max;
    if (!crossShape(*shape, box.yMin + h / 3, min1, max) || !crossShape(*shape, box.yMin + 2 * h / 3, min2, max))
        return 0.0;
    return std::atan2(min2 - min1, h / 3) * kRadiansToDegrees;
}

double Font::estimateCaretOffset(double angle, double height, const std::string& layerName) const
{
    if (angle == 0.0)
        return 0.0;
    const double t = std::tan(angle * kDegreesToRadians);
    Glyph* g = firstNamed(*this, {"O", "o"});
    if (const Layer* layer = namedOrActiveLayer(g, layerName)) {
        const Rect box = layer->boundingBox(GlyphsR(this), Matrix(1, 0, t, 1, 0, 0), false);
        const double w = g->getWidth();
        return box.isValid() ? (box.xMin + box.xMax - w) * 0.5 : -w * 0.5;
    }
    return t * height * 0.25;
}

double Font::measureHorizontalStem() const
{
    const Shape* shape = firstShape(glyphByName("H"));
    if (!shape)
        return 0.0;
    Shape upright(*shape);
    upright.applyTransform();
    upright.transform(Matrix(0, -1, 1, 0, 0, 0)); // the crossbar stands up
    upright.applyTransform();
    const Rect box = upright.boundingBox(Matrix(), false);
    if (!box.isValid())
        return 0.0;
    double minX, maxX;
    return crossShape(upright, (box.yMin + box.yMax) / 2, minX, maxX) ? maxX - minX : 0.0;
}

double Font::measureVerticalStem(double angle) const
{
    const Glyph* g = glyphByName("I");
    if (!g)
        return 0.0;
    const Rect box = referenceBox(*this, *g);
    const Shape* shape = firstShape(g);
    if (!box.isValid() || !shape)
        return 0.0;
    double minX, maxX;
    if (!crossShape(*shape, (box.yMin + box.yMax) / 2, minX, maxX))
        return 0.0;
    return std::cos(angle * kDegreesToRadians) * (maxX - minX);
}

double Font::estimateCurveTension(const std::string& layerName) const
{
    Glyph* g = firstNamed(*this, {"O", "o"});
    const Layer* layer = g && g->sarnixData()
                             ? (layerName.empty() ? g->activeLayer() : g->sarnixData()->layerByName(layerName, true))
                             : nullptr;
    if (!layer || layer->shapes.empty() || layer->shapes.front().contours.empty())
        return kDefaultCurveTension;
    const Rect box = layer->boundingBox(GlyphsR(this), Matrix(), false);

    Builder builder;
    builder.beginShape("", 1, false);  // collects the converted contour
    {
        MakeCurvesEngine engine(&builder, kTensionFitTolerance, 0);
        layer->shapes.front().contours.front().applyTransfer(engine);
    }
    const auto& converted = builder.currentShape()->contours;
    if (converted.empty())
        return kDefaultCurveTension;
    CurveSegment arc;
    if (!bowlArc(converted.front(), box, arc))
        return kDefaultCurveTension;
    Point x;
    if (!lineIntersection(arc.q0, arc.q1, arc.q3, arc.q2, x))
        return kDefaultCurveTension;
    const double d1 = (x - arc.q0).length(), d2 = (x - arc.q3).length();
    const double t1 = d1 == 0.0 ? kDefaultCurveTension : (arc.q1 - arc.q0).length() / d1;
    const double t2 = d2 == 0.0 ? kDefaultCurveTension : (arc.q2 - arc.q3).length() / d2;
    return (t1 + t2) / 2;
}

// ---- vertical dimensions ----------------------------------------------------

namespace {

enum class Edge { Top, Bottom };

double estimateFrom(const Font* font, std::initializer_list<const char*> names, Edge edge, double own)
{
    if (!font)
        return own;
    const Glyph* g = firstNamed(*font, names);
    if (!g)
        return own;
    const Rect box = g->boundingBox(font->glyphSource(), Matrix(), true, false);
    if (!box.isValid())
        return 0.0;
    return edge == Edge::Top ? box.yMax : box.yMin;
}

} // namespace

double FontDimensions::estimateAscender(const Font* font) const
{
    return estimateFrom(font, {"h", "b"}, Edge::Top, ascender);
}

double FontDimensions::estimateDescender(const Font* font) const
{
    return estimateFrom(font, {"p", "q"}, Edge::Bottom, descender);
}

double FontDimensions::estimateCapsHeight(const Font* font) const
{
    return estimateFrom(font, {"H", "I"}, Edge::Top, capsHeight);
}

double FontDimensions::estimateXHeight(const Font* font) const
{
    return estimateFrom(font, {"x", "y"}, Edge::Top, xHeight);
}

// ---- components of a requested glyph -------------------------------------

bool Font::componentsFor(int32_t u, const std::vector<int32_t>& decomposition, const std::string& glyphName,
                         const GlyphBoxCallback& measure, std::vector<Glyph*>& glyphs,
                         std::vector<Point>& offsets, double& width) const
{
    glyphs.clear();
    offsets.clear();
    width = 0.0;
    auto boxOf = [&](Glyph* g) {
        if (measure)
            return measure(*this, *g, Matrix(), std::string());
        const Layer* layer = g->sarnixData() ? g->activeLayer() : nullptr;
        return layer ? layer->boundingBox(GlyphsR(this), Matrix(), false) : Rect();
    };
    // (W - (xMin + xMax)) / 2: a mark centred on an advance of W.
    auto centred = [&](Glyph* mark, double w) {
        const Rect box = boxOf(mark);
        return box.isValid() ? (w - (box.xMin + box.xMax)) * 0.5 : w * 0.5;
    };
    auto only = [&](Glyph* g) {
        glyphs.assign(1, g);
        offsets.assign(1, Point());
        width = g->getWidth();
        return true;
    };

    if (u != -1)
        if (Glyph* g = glyphByUnicode(u))
            return only(g);
    if (!glyphName.empty())
        if (Glyph* g = glyphByName(glyphName))
            return only(g);

    if (u != -1 && !decomposition.empty()) {
        Glyph* base = glyphByUnicode(decomposition.front());
        if (!base)
            return false;
        only(base);
        for (size_t i = 1; i < decomposition.size(); ++i) {
            Glyph* mark = glyphByUnicode(decomposition[i]);
            if (!mark)
                continue;
            glyphs.push_back(mark);
            offsets.emplace_back(centred(mark, width), 0.0);
        }
        return true;
    }

    if (glyphName.empty())
        return false;
    std::string name = glyphName;
    const size_t dot = name.find('.');
    if (dot != std::string::npos) {
        if (Glyph* g = glyphByName(name.substr(0, dot)))
            return only(g);
        name.resize(dot);
    }
    if (name.find_first_of("+_") == std::string::npos)
        return false;

    Point pen;
    Glyph* base = nullptr;
    Point basePosition;
    size_t from = 0;
    bool isMark = false;
    while (from <= name.size()) {
        const size_t to = std::min(name.find_first_of("+_", from), name.size());
        Glyph* g = to > from ? glyphByName(name.substr(from, to - from)) : nullptr;
        if (g && !isMark) {
            glyphs.push_back(g);
            offsets.push_back(pen);
            base = g;
            basePosition = pen;
            const double w = g->getWidth();
            pen.x += w;
            width += w;
        } else if (g) {
            glyphs.push_back(g);
            if (base) {
                const double w = base->getWidth();
                offsets.emplace_back(basePosition.x + centred(g, w), basePosition.y);
                pen.x = basePosition.x + w;
            } else {
                offsets.push_back(basePosition);
            }
        }
        if (to >= name.size())
            break;
        isMark = name[to] == '+';
        from = to + 1;
    }
    return !glyphs.empty();
}

} // namespace sx
