#include "engine/curves/Builder.h"

#include <iterator>

#include "engine/curves/CurveSegment.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/Style.h"

namespace sx {

namespace {

// Name ids 13 to 26 live in the style's keyed strings under these keys.
const char* const kKeyedNames[] = {
    "version", "creation_date", "description", "uid", "script", "vendor_code", "manufacturer",
    "designer", "trademark", "copyright", "license", "url_vendor", "url_designer", "url_license",
};
constexpr int kFirstKeyedName = 13;
constexpr int kLastKeyedName = kFirstKeyedName + static_cast<int>(std::size(kKeyedNames)) - 1;

// Lines closer than this (squared) to the last node count as tiny.
constexpr double kTinySquared = 0.01;
constexpr double kTinyLength = 0.1;
constexpr double kFlatTolerance = 0.1;

} // namespace

Builder::Builder()
{
    fillKeyTables();
}

Builder::~Builder()
{
    releaseGlyph();
    releaseFont();
    releaseStyle();
}

void Builder::fillKeyTables()
{
    nameKeys_ = {
        {"TFN", 0}, {"TSN", 1}, {"SGN", 2}, {"SLN", 3}, {"FFN", 4}, {"PSN", 5},
        {"OFN", 6}, {"MSN", 7}, {"MRN", 8}, {"width_name", 9}, {"weight_name", 10},
    };
    dimensionKeys_ = {
        {"upm", 0}, {"ascender", 1}, {"descender", 2}, {"line_gap", 3}, {"safe_top", 4},
        {"safe_bottom", 5}, {"x_height", 6}, {"caps_height", 7}, {"italic_angle", 8},
        {"weight", 9}, {"width", 10}, {"underline_position", 11}, {"underline_thickness", 12},
    };
    flagKeys_ = {{"bold", 0}, {"italic", 1}, {"monospaced", 2}};
}

void Builder::releaseFont()
{
    if (owns_ && font_)
        font_->release();
    font_ = nullptr;
}

void Builder::releaseStyle()
{
    if (owns_ && style_)
        style_->release();
    style_ = nullptr;
}

void Builder::releaseGlyph()
{
    if (glyph_)
        glyph_->release();
    glyph_ = nullptr;
}

void Builder::setFont(Font* font)
{
    releaseFont();
    font_ = font;
    owns_ = false;
}

void Builder::setStyle(Style* style)
{
    releaseStyle();
    style_ = style;
    owns_ = false;
}

// ---- plain values ---------------------------------------------------------

void Builder::setMatrix(const Matrix& matrix)
{
    matrix_ = matrix;
}

void Builder::setPicture(const Bitmap& picture)
{
    if (shape_)
        shape_->picture = picture;
}

void Builder::setColor(const Color& color)
{
    color_ = color;
    if (brush_)
        brush_->solid = color;
}

void Builder::setOpacity(double opacity)
{
    opacity_ = opacity;
}

void Builder::setPoints(int count, const Point* points)
{
    auto list = std::make_unique<std::vector<Point>>();
    if (count > 0 && points)
        list->assign(points, points + count);
    points_ = std::move(list);
}

bool Builder::beginBrush(int kind)
{
    brush_ = std::make_unique<Brush>(kind, Color());
    return true;
}

void Builder::setBrushSize(const Point& size)
{
    if (brush_)
        brush_->size = size;
}

void Builder::endBrush() {}

// ---- contours -------------------------------------------------------------

bool Builder::beginContour(bool open, int)
{
    contour_ = std::make_unique<Contour>();
    contour_->open = open;
    return true;
}

void Builder::moveTo(const Point& p, bool smooth)
{
    if (contour_)
        contour_->nodes.emplace_back(Node::Move, p, smooth);
}

void Builder::lineTo(const Point& p, bool smooth)
{
    if (!contour_)
        return;
    auto& nodes = contour_->nodes;
    if (dropTinySegments && !nodes.empty()) {
        const Point d = p - nodes.back().point;
        if (d.x * d.x + d.y * d.y < kTinySquared)
            return;
    }
    nodes.emplace_back(Node::On, p, smooth);
}

void Builder::quadTo(const Point& p, bool smooth)
{
    if (contour_)
        contour_->nodes.emplace_back(Node::Off, p, smooth);
}

void Builder::curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
{
    if (!contour_)
        return;
    auto& nodes = contour_->nodes;
    if (dropTinySegments && !nodes.empty()) {
        const Point last = nodes.back().point;
        const CurveSegment curve(last, c1, c2, end);
        if (curve.quickLength() < kTinyLength)
            return;
        if (curve.isFlat(kFlatTolerance)) {
            if (!(end == last))
                nodes.emplace_back(Node::On, end, smooth);
            return;
        }
    }
    nodes.emplace_back(Node::Curve, c1, false);
    nodes.emplace_back(Node::Curve, c2, false);
    nodes.emplace_back(Node::On, end, smooth);
}

void Builder::nodeName(const std::string& name)
{
    if (contour_ && !contour_->nodes.empty())
        contour_->nodes.back().name = name;
}

bool Builder::endContour(bool closedByCurve)
{
    if (!contour_)
        return false;
    auto& nodes = contour_->nodes;
    if (!nodes.empty()) {
        nodes.front().type = Node::Move;
        if (closedByCurve) {
            // The closing curve ended on a copy of the start point.
            nodes.pop_back();
        } else if (!contour_->open && nodes.size() > 2
                   && (nodes.back().type == Node::Move || nodes.back().type == Node::On)
                   && nodes.back().point == nodes.front().point) {
            nodes.pop_back();
        }
    }
    if (shape_) {
        shape_->contours.push_back(std::move(*contour_));
        contour_.reset();
    }
    return true;
}

// ---- shapes and layers ----------------------------------------------------

bool Builder::beginShape(const std::string& name, int, bool)
{
    shape_ = std::make_unique<Shape>();
    shape_->name = name;
    return true;
}

void Builder::setPen(const Brush& pen)
{
    if (shape_)
        shape_->pen = pen;
}

void Builder::setBody(const Brush& body)
{
    if (shape_)
        shape_->body = body;
}

void Builder::endShape()
{
    if (shape_ && layer_)
        layer_->shapes.push_back(std::move(*shape_));
    shape_.reset();
}

bool Builder::beginLayer(const std::string& name, bool visible, bool locked, int)
{
    layer_ = std::make_unique<Layer>(name);
    layer_->visible = visible;
    layer_->locked = locked;
    return true;
}

void Builder::endLayer()
{
    if (!layer_)
        return;
    // A finished layer belongs to the open glyph's outline data, or, with no
    // glyph open, is the font's master layer; dropping it would lose every
    // layer of a glyph walked part by part.
    if (glyph_) {
        SarnixData* data = glyph_->ensureSarnixData();
        data->layers.push_back(std::move(*layer_));
        data->updated();
    }
    else if (font_)
        font_->masterLayer = std::move(*layer_);
    layer_.reset();
}

// ---- glyphs ---------------------------------------------------------------

bool Builder::beginGlyph(const std::string& name, int)
{
    releaseGlyph();
    glyph_ = new Glyph();
    glyph_->setName(name);
    return true;
}

bool Builder::copyGlyph(const Glyph& glyph)
{
    if (!glyph_)
        return false;
    glyph_->copyFrom(glyph, true);
    return true;
}

void Builder::addTag(const std::string& key, const std::string& value)
{
    if (glyph_)
        glyph_->tags.emplace(key, value);
}

void Builder::addUnicode(uint32_t code)
{
    if (glyph_)
        glyph_->unicodes.push_back(static_cast<int32_t>(code));
}

void Builder::addGuide(const Point& p1, const Point& p2, const std::string& name, const Color& color)
{
    if (!layer_)
        return;
    Guide guide;
    guide.p0 = p1;
    guide.p1 = p2;
    guide.name = name;
    guide.color = color;
    layer_->guides.push_back(std::move(guide));
}

void Builder::addHorizontalGuide(double y, const std::string& name, const Color& color)
{
    addGuide(Point(0, y), Point(1000, y), name, color);
}

void Builder::addVerticalGuide(double x, const std::string& name, const Color& color)
{
    addGuide(Point(x, 0), Point(x, 1000), name, color);
}

void Builder::addHint(double position, double width, bool horizontal)
{
    if (layer_)
        layer_->hints.emplace_back(position, width, horizontal);
}

void Builder::addHintCommand(int command, int value)
{
    if (layer_)
        layer_->hintsProgram.emplace_back(command, value, -1);
}

void Builder::addComponent(const std::string& glyphName, const Matrix& matrix)
{
    if (glyph_)
        glyph_->components.emplace_back(glyphName, matrix);
}

void Builder::endGlyph()
{
    if (!glyph_ || !font_)
        return;
    font_->appendGlyph(glyph_); // the index becomes the count before the append
    glyph_ = nullptr;
}

// ---- fonts ----------------------------------------------------------------

bool Builder::beginFont(const std::string& name, int)
{
    if (owns_) {
        releaseFont();
        font_ = new Font();
    }
    if (font_)
        font_->name = name;
    return true;
}

bool Builder::copyFont(const Font& font)
{
    if (font_ && font_ != &font)
        *font_ = font;
    return true;
}

void Builder::endFont()
{
    fontDone(font_);
    if (owns_)
        releaseFont();
}

void Builder::fontDone(Font*) {}

// ---- style ----------------------------------------------------------------

void Builder::setName(int id, const std::string& text)
{
    if (!style_)
        return;
    Style::Names& names = style_->names;
    std::string* const slots[] = {
        &names.tfn, &names.tsn, &names.sgn, &names.sln, &names.ffn, &names.psn, nullptr,
        &names.msn, &names.mrn, &names.width, &names.weight, &names.slope, &names.other,
    };
    if (id >= 0 && id < static_cast<int>(std::size(slots))) {
        if (slots[id]) // id 6 has no place in the style
            *slots[id] = text;
    } else if (id >= kFirstKeyedName && id <= kLastKeyedName) {
        names.info[kKeyedNames[id - kFirstKeyedName]] = text;
    }
}

void Builder::setNameByKey(const std::string& key, const std::string& value)
{
    if (!style_)
        return;
    const auto it = nameKeys_.find(key);
    if (it != nameKeys_.end())
        setName(it->second, value);
    else
        style_->names.info[key] = value;
}

void Builder::setNameRecord(const std::string& key, const std::string& text, int code)
{
    if (style_)
        style_->names.translated.emplace(std::make_pair(key, static_cast<uint32_t>(code)), text);
}

void Builder::setDimension(int id, double value)
{
    if (!style_)
        return;
    Style::Metrics& m = style_->metrics;
    double* const slots[] = {
        &m.upm, &m.ascender, &m.descender, &m.lineGap, &m.safeTop, &m.safeBottom, &m.xHeight,
        &m.capsHeight, &m.italicAngle, &m.weight, &m.width, &m.underlinePosition, &m.underlineThickness,
    };
    if (id >= 0 && id < static_cast<int>(std::size(slots)))
        *slots[id] = value;
}

void Builder::setDimensionByKey(const std::string& key, double value)
{
    if (!style_)
        return;
    const auto it = dimensionKeys_.find(key);
    if (it != dimensionKeys_.end())
        setDimension(it->second, value);
    else
        style_->metrics.custom[key] = value;
}

void Builder::setFlag(int id, bool value)
{
    if (!style_)
        return;
    switch (id) {
    case 0: style_->flags.bold = value; break;
    case 1: style_->flags.italic = value; break;
    case 2: style_->flags.monospaced = value; break;
    default: break;
    }
}

void Builder::setFlagByKey(const std::string& key, int value)
{
    if (!style_)
        return;
    const auto it = flagKeys_.find(key);
    if (it != flagKeys_.end())
        setFlag(it->second, value != 0);
    else
        style_->values[key] = value;
}

} // namespace sx
