#pragma once
// Small glyphs for font tests: rectangles and polygons in the body layer.

#include <initializer_list>
#include <string>

#include "engine/model/outline/Contour.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"

namespace sxtest {

inline sx::Contour polygon(std::initializer_list<sx::Point> points)
{
    sx::Contour c;
    for (const sx::Point& p : points)
        c.nodes.emplace_back(c.nodes.empty() ? sx::Node::Move : sx::Node::On, p);
    return c;
}

inline sx::Contour rect(double x0, double y0, double x1, double y1)
{
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A glyph with the contours in one shape of its body layer, added to the font.
inline sx::Glyph* addGlyph(sx::Font& font, const std::string& name, double width,
                           std::initializer_list<sx::Contour> contours, int32_t unicode = -1)
{
    auto* g = new sx::Glyph(name);
    g->width = width;
    sx::Layer& body = g->ensureSarnixData()->ensureBodyLayer();
    for (const sx::Contour& c : contours)
        body.addContour(c);
    if (unicode != -1)
        g->unicodes.push_back(unicode);
    font.addGlyph(g);
    return g;
}

} // namespace sxtest
