// Bounding boxes, canonical orders and XML of engine contours, shapes and
// layers.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"

using sx::Node;
using sx::Point;

namespace {

// A closed rectangle, counter-clockwise (positive area) unless clockwise.
sx::Contour rect(double x0, double y0, double x1, double y1, bool clockwise = false, const std::string& name = {})
{
    sx::Contour c;
    c.name = name;
    if (clockwise)
        c.nodes = {Node(Node::Move, {x0, y0}), Node(Node::On, {x0, y1}), Node(Node::On, {x1, y1}),
                   Node(Node::On, {x1, y0})};
    else
        c.nodes = {Node(Node::Move, {x0, y0}), Node(Node::On, {x1, y0}), Node(Node::On, {x1, y1}),
                   Node(Node::On, {x0, y1})};
    return c;
}

sx::Shape shapeOf(const sx::Contour& c)
{
    sx::Shape s;
    s.contours.push_back(c);
    return s;
}

std::vector<std::string> contourNames(const sx::Shape& s)
{
    std::vector<std::string> out;
    for (const sx::Contour& c : s.contours)
        out.push_back(c.name);
    return out;
}

template <class T>
std::string xmlOf(const T& value)
{
    std::ostringstream out;
    value.writeXml(out);
    return out.str();
}

void expectBox(const sx::Rect& r, double x0, double y0, double x1, double y1)
{
    EXPECT_FALSE(r.empty);
    EXPECT_DOUBLE_EQ(r.xMin, x0);
    EXPECT_DOUBLE_EQ(r.yMin, y0);
    EXPECT_DOUBLE_EQ(r.xMax, x1);
    EXPECT_DOUBLE_EQ(r.yMax, y1);
}

} // namespace

TEST(ShapeBox, OpenContoursStrokeAndMatrices)
{
    sx::Shape s = shapeOf(rect(0, 0, 100, 100));
    sx::Contour line;
    line.open = true;
    line.nodes = {Node(Node::Move, {0, 300}), Node(Node::On, {50, 300})};
    s.contours.push_back(line);
    // Prepared for export and not stroked: the open contour is left out.
    expectBox(s.boundingBox(sx::Matrix(), true), 0, 0, 100, 100);
    expectBox(s.boundingBox(sx::Matrix(), false), 0, 0, 100, 300);

    // Pen of size (6, 8) gives 5, wider than the stroke of 2.
    sx::Shape stroked = shapeOf(rect(0, 0, 100, 100));
    stroked.pen.kind = sx::Brush::Solid;
    stroked.pen.size = Point(6, 8);
    stroked.width = 2;
    expectBox(stroked.boundingBox(sx::Matrix(), false), -5, -5, 105, 105);

    // The shape's matrix first, then the given one.
    sx::Shape moved = shapeOf(rect(0, 0, 10, 10));
    moved.matrix = sx::Matrix(2, 0, 0, 2, 0, 0);
    expectBox(moved.boundingBox(sx::Matrix(1, 0, 0, 1, 100, 0), false), 100, 0, 120, 20);

    // Empty contours and an empty shape add nothing.
    sx::Shape empty;
    empty.contours.emplace_back();
    EXPECT_TRUE(empty.boundingBox(sx::Matrix(), false).empty);
}

TEST(ShapeOrder, ContoursSortByDirectionAndPosition)
{
    sx::Shape s;
    s.contours.push_back(sx::Contour()); // empty: last
    s.contours.back().name = "empty";
    sx::Contour open = rect(0, 0, 10, 10, false, "open");
    open.open = true;
    s.contours.push_back(open);
    s.contours.push_back(rect(500, 0, 600, 100, true, "hole"));
    s.contours.push_back(rect(300, 150, 400, 250, false, "right"));  // centre y 200
    s.contours.push_back(rect(0, 0, 100, 100, false, "left"));       // centre y 50
    s.contours.push_back(rect(0, 600, 100, 700, false, "high"));     // centre y 650
    s.contours.push_back(rect(0, -400, 100, -300, false, "below"));  // centre y -350
    s.sortContours();
    EXPECT_EQ(contourNames(s), (std::vector<std::string>{"left", "right", "high", "below", "hole", "open", "empty"}));

    EXPECT_TRUE(rect(0, 0, 1, 1).sortsBefore(rect(0, 0, 1, 1, true)));
    EXPECT_FALSE(sx::Contour().sortsBefore(rect(0, 0, 1, 1)));
}

TEST(LayerOrder, TallShapesFirstThenPosition)
{
    sx::Layer layer;
    sx::Shape small = shapeOf(rect(0, 0, 100, 100));
    small.name = "small";
    sx::Shape tall = shapeOf(rect(500, 0, 600, 300));
    tall.name = "tall";
    sx::Shape empty;
    empty.name = "empty";
    layer.shapes = {empty, small, tall};
    layer.sortShapes();
    std::vector<std::string> names;
    for (const sx::Shape& s : layer.shapes)
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"tall", "small", "empty"}));

    // Equal heights on one row: left to right.
    sx::Shape a = shapeOf(rect(400, 0, 500, 100));
    sx::Shape b = shapeOf(rect(0, 0, 100, 100));
    EXPECT_TRUE(b.sortsBefore(a));
    EXPECT_FALSE(a.sortsBefore(b));
    // Rows apart: a shape standing on the baseline goes before one above it.
    sx::Shape accent = shapeOf(rect(0, 700, 100, 800));
    EXPECT_TRUE(b.sortsBefore(accent));
    EXPECT_FALSE(accent.sortsBefore(b));
}

TEST(LayerBox, ComponentsThroughTheGlyphSource)
{
    // Glyph "dot" is a 10 x 10 square; "base" places it 12 times.
    std::vector<sx::Glyph*> glyphs;
    sx::Ref<sx::Glyph> dot = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("dot"));
    dot->ensureSarnixData()->ensureLayer("Body").addContour(rect(0, 0, 10, 10));
    glyphs.push_back(dot.get());
    const sx::GlyphsR source(&glyphs);

    sx::Layer layer("Body");
    layer.addContour(rect(0, 0, 5, 5));
    for (int i = 1; i <= 12; ++i)
        layer.components.emplace_back("dot", sx::Matrix(1, 0, 0, 1, 100.0 * i, 0));
    layer.components.emplace_back("missing", sx::Matrix(1, 0, 0, 1, 5000, 0));
    // Every component counts; a missing glyph adds nothing.
    expectBox(layer.boundingBox(source, sx::Matrix(), false), 0, 0, 1210, 10);

    // The layer matrix moves its shapes, not its components.
    sx::Layer moved("Body");
    moved.addContour(rect(0, 0, 5, 5));
    moved.matrix = sx::Matrix(1, 0, 0, 1, 0, -100);
    moved.components.emplace_back("dot", sx::Matrix(1, 0, 0, 1, 50, 0));
    expectBox(moved.boundingBox(source, sx::Matrix(2, 0, 0, 2, 0, 0), false), 0, -200, 120, 20);
}

TEST(LayerBox, SelfReferenceEnds)
{
    std::vector<sx::Glyph*> glyphs;
    sx::Ref<sx::Glyph> loop = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("loop"));
    sx::Layer& body = loop->ensureSarnixData()->ensureLayer("Body");
    body.addContour(rect(0, 0, 10, 10));
    body.components.emplace_back("loop", sx::Matrix(1, 0, 0, 1, 0, 10));
    glyphs.push_back(loop.get());
    // The layer and its glyph's layer once, 10 higher: the glyph is then on
    // the path and is not entered again.
    expectBox(body.boundingBox(sx::GlyphsR(&glyphs), sx::Matrix(), false), 0, 0, 10, 20);
}

TEST(OutlineXml, ContourAndNodes)
{
    EXPECT_EQ(xmlOf(sx::Contour()), "<contour />\n");
    sx::Contour c;
    c.open = true;
    c.name = "a\"b";
    c.nodes = {Node(Node::Move, {0, 0}), Node(Node::Curve, {1.5, 2}), Node(Node::Off, {3, 4}),
               Node(Node::On, {5, 6}, true)};
    c.nodes.back().name = "top";
    EXPECT_EQ(xmlOf(c), "<contour open=\"true\" name=\"a&quot;b\" count=\"4\">\n"
                        "<node x=\"0\" y=\"0\" kind=\"move\" />\n"
                        "<node x=\"1.5\" y=\"2\" kind=\"curve\" />\n"
                        "<node x=\"3\" y=\"4\" kind=\"off\" />\n"
                        "<node name=\"top\" x=\"5\" y=\"6\" smooth=\"true\" />\n"
                        "</contour>\n");
}

TEST(OutlineXml, Shape)
{
    EXPECT_EQ(xmlOf(sx::Shape()), "<shape />\n");
    sx::Shape s;
    s.name = "bowl";
    s.contours.emplace_back();
    EXPECT_EQ(xmlOf(s), "<shape name=\"bowl\" count=\"1\">\n<contour />\n</shape>\n");
    // A matrix alone gives children; opacity as a trimmed number.
    sx::Shape m;
    m.matrix = sx::Matrix(1, 0, 0, 1, 10, 0);
    m.opacity = 0.5;
    EXPECT_EQ(xmlOf(m), "<shape opacity=\"0.5\">\n" + xmlOf(m.matrix) + "</shape>\n");
}

TEST(OutlineXml, Layer)
{
    EXPECT_EQ(xmlOf(sx::Layer()), "<layer />\n");
    sx::Layer guided("Body");
    guided.guides.emplace_back();
    EXPECT_EQ(xmlOf(guided), "<layer name=\"Body\">\n</layer>\n");

    sx::Layer full("mask");
    full.visible = false;
    full.locked = true;
    full.service = true;
    full.opacity = 0.25;
    full.reference = Point(10, 0);
    full.shapes.emplace_back();
    EXPECT_EQ(xmlOf(full), "<layer name=\"mask\" count=\"1\" opacity=\"0.25\" visible=\"false\" locked=\"true\" "
                           "service=\"true\">\n<point x=\"10\" y=\"0\" />\n<shape />\n</layer>\n");
    // A reference within 1e-5 of the origin is not written.
    sx::Layer nearOrigin;
    nearOrigin.reference = Point(5e-6, 0);
    EXPECT_EQ(xmlOf(nearOrigin), "<layer />\n");
}

TEST(Shape, AreaCountsClosedContoursOnly)
{
    sx::Shape s;
    EXPECT_EQ(s.area(), 0.0);
    s.contours.push_back(rect(0, 0, 10, 10));
    s.contours.push_back(rect(2, 2, 4, 4, true));
    sx::Contour open = rect(0, 0, 100, 100);
    open.open = true;
    s.contours.push_back(open);
    EXPECT_DOUBLE_EQ(s.area(), 100.0 - 4.0);

    s.reverseContours();
    EXPECT_DOUBLE_EQ(s.area(), -100.0 + 4.0);
    EXPECT_EQ(s.contours.front().nodes.front().point, Point(0, 0)); // start point kept
}

TEST(Shape, SmoothAndStraightHandleFlagsOverEveryContour)
{
    // A vertical tangent at (10,5): both handles share its x.
    sx::Contour curved;
    curved.nodes = {Node(Node::Move, {0, 0}), Node(Node::Curve, {10, 0}), Node(Node::On, {10, 5}),
                    Node(Node::Curve, {10, 10}), Node(Node::On, {0, 10})};
    sx::Shape s;
    s.contours.push_back(rect(0, 0, 10, 10));
    s.contours.push_back(curved);
    EXPECT_TRUE(s.autoSmooth());
    EXPECT_TRUE(std::next(s.contours.back().nodes.begin(), 2)->smooth);
    EXPECT_FALSE(s.autoSmooth()); // nothing changes a second time

    EXPECT_TRUE(s.autoInterpolated());
    EXPECT_EQ(std::next(s.contours.back().nodes.begin(), 2)->flags, Node::InterpolatedY);
    sx::Shape lines = shapeOf(rect(0, 0, 10, 10));
    EXPECT_FALSE(lines.autoInterpolated());
    EXPECT_FALSE(lines.autoSmooth());
}
