#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/glyph/TrueTypeData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>

using namespace sx;

namespace {

Contour polygon(std::initializer_list<Point> points)
{
    Contour c;
    for (const Point& p : points)
        c.nodes.emplace_back(c.nodes.empty() ? Node::Move : Node::On, p);
    return c;
}

// A square with a closing duplicate, and a pentagon of as many nodes whose
// last node lies elsewhere: compatible, but only the first has a duplicate.
Contour squareClosed(double x)
{
    return polygon({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x + 0.000001, 0}});
}

Contour pentagon(double x)
{
    return polygon({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x - 5, 5}});
}

Layer layerOf(const std::string& name, std::initializer_list<Contour> contours)
{
    Layer layer(name);
    for (const Contour& c : contours)
        layer.addContour(c);
    return layer;
}

size_t nodesOf(const Layer& layer, size_t contour)
{
    auto it = layer.shapes.front().contours.begin();
    std::advance(it, contour);
    return it->nodes.size();
}

} // namespace

TEST(SarnixOutline, RemoveClosingDuplicatesOneLayer)
{
    Glyph none;
    EXPECT_FALSE(none.removeClosingDuplicates());

    Glyph g;
    Contour named = squareClosed(0);
    named.nodes.back().name = "corner";
    g.ensureSarnixData()->addContour(named);
    g.ensureSarnixData()->addContour(pentagon(100));
    EXPECT_TRUE(g.removeClosingDuplicates());
    const Layer& body = g.sarnixData()->layers.front();
    EXPECT_EQ(nodesOf(body, 0), 4u);
    EXPECT_EQ(nodesOf(body, 1), 5u);
    // The removed node's name stays reachable on the node at its place.
    EXPECT_EQ(body.shapes.front().contours.front().nodes.front().name, "corner");
    EXPECT_FALSE(g.removeClosingDuplicates());
}

TEST(SarnixOutline, CompatibleLayersLoseDuplicatesOnlyTogether)
{
    Glyph g;
    SarnixData& data = *g.ensureSarnixData();
    // Contour 0: only Body has a duplicate; contour 1: both have one.
    data.layers.push_back(layerOf("Body", {squareClosed(0), squareClosed(100)}));
    data.layers.push_back(layerOf("Bold", {pentagon(0), squareClosed(100)}));
    Layer mask = layerOf("mask", {squareClosed(0)});
    mask.service = true;
    data.layers.push_back(mask);
    ASSERT_NE(data.layers.front().compareShapes(*std::next(data.layers.begin()), false), 0);

    EXPECT_TRUE(g.removeClosingDuplicates());
    const Layer& body = data.layers.front();
    const Layer& bold = *std::next(data.layers.begin());
    EXPECT_EQ(nodesOf(body, 0), 5u); // kept: Bold has no duplicate there
    EXPECT_EQ(nodesOf(bold, 0), 5u);
    EXPECT_EQ(nodesOf(body, 1), 4u);
    EXPECT_EQ(nodesOf(bold, 1), 4u);
    EXPECT_EQ(nodesOf(data.layers.back(), 0), 4u); // the service layer goes alone
    EXPECT_NE(body.compareShapes(bold, false), 0);

    // Layers that are not compatible are cleaned one by one.
    Glyph h;
    SarnixData& other = *h.ensureSarnixData();
    other.layers.push_back(layerOf("Body", {squareClosed(0)}));
    other.layers.push_back(layerOf("Bold", {squareClosed(0), pentagon(50)}));
    EXPECT_TRUE(h.removeClosingDuplicates());
    EXPECT_EQ(nodesOf(other.layers.front(), 0), 4u);
    EXPECT_EQ(nodesOf(other.layers.back(), 0), 4u);
}

TEST(SarnixOutline, BoundingBoxIsCachedPerMatrixAndFlag)
{
    SarnixData data;
    data.addContour(polygon({{0, 0}, {10, 0}, {10, 20}}));
    data.layers.push_back(layerOf("Empty", {})); // contributes nothing
    Layer hidden = layerOf("Hidden", {polygon({{-500, -500}, {-400, -500}, {-400, -400}})});
    hidden.visible = false;
    data.layers.push_back(hidden);
    Layer service = layerOf("mask", {polygon({{500, 500}, {600, 500}, {600, 600}})});
    service.service = true;
    data.layers.push_back(service);

    const GlyphsR glyphs;
    const Rect box = data.boundingBox(glyphs, Matrix(), false);
    EXPECT_EQ(box.xMin, 0);
    EXPECT_EQ(box.yMin, 0);
    EXPECT_EQ(box.xMax, 10);
    EXPECT_EQ(box.yMax, 20);

    // Changed without telling the data: the cached box answers.
    data.layers.front().shapes.front().contours.front().nodes.front().point = Point(-100, 0);
    EXPECT_EQ(data.boundingBox(glyphs, Matrix(), false).xMin, 0);
    // Another matrix or flag computes it again.
    EXPECT_EQ(data.boundingBox(glyphs, Matrix(1, 0, 0, 1, 5, 0), false).xMin, -95);
    EXPECT_EQ(data.boundingBox(glyphs, Matrix(1, 0, 0, 1, 5, 0), true).xMin, -95);
    data.layers.front().shapes.front().contours.front().nodes.front().point = Point(-200, 0);
    data.updated();
    EXPECT_EQ(data.boundingBox(glyphs, Matrix(1, 0, 0, 1, 5, 0), true).xMin, -195);

    SarnixData empty;
    EXPECT_TRUE(empty.boundingBox(glyphs, Matrix(), false).empty);
}

TEST(SarnixOutline, TrueTypeConversionSetsSmoothAndStraightFlags)
{
    TrueTypeData tt;
    tt.endpoint = {4};
    tt.points = {{0, 100, 1}, {0, 0, 0}, {50, 0, 1}, {100, 0, 0}, {100, 100, 1}};
    SarnixData s(&tt);
    const auto& nodes = s.layerByName("Body", true)->shapes.front().contours.front().nodes;
    ASSERT_EQ(nodes.size(), 5u);
    auto middle = std::next(nodes.begin(), 2);
    EXPECT_EQ(middle->point, Point(50, 0));
    EXPECT_TRUE(middle->smooth);
    EXPECT_EQ(middle->flags, Node::InterpolatedX);
    EXPECT_FALSE(nodes.front().smooth);
    EXPECT_FALSE(nodes.back().smooth);
    EXPECT_EQ(nodes.back().flags, 0u);
}

TEST(OutlineCompare, ShapesAndLayers)
{
    Shape square;
    square.addContour(polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    Shape shifted;
    shifted.addContour(polygon({{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    Shape triangle;
    triangle.addContour(polygon({{0, 0}, {10, 0}, {10, 10}}));
    Shape two = square;
    two.addContour(polygon({{50, 0}, {60, 0}, {60, 10}, {50, 10}}));

    EXPECT_EQ(Shape().compareContours(Shape(), true), 2);
    EXPECT_EQ(square.compareContours(square, true), 2);
    EXPECT_EQ(square.compareContours(shifted, false), 2);
    EXPECT_EQ(square.compareContours(shifted, true), 1);
    EXPECT_EQ(square.compareContours(triangle, false), 0);
    EXPECT_EQ(square.compareContours(two, false), 0);

    Layer a, b;
    EXPECT_EQ(a.compareShapes(b, false), 2);
    a.shapes = {square, square};
    b.shapes = {square, shifted};
    EXPECT_EQ(a.compareShapes(b, true), 1); // the smallest pair result
    b.shapes = {square, triangle};
    EXPECT_EQ(a.compareShapes(b, false), 0);
    b.shapes = {square};
    EXPECT_EQ(a.compareShapes(b, false), 0);
}

TEST(NodeNames, SaveAndRestoreByPosition)
{
    Layer layer;
    Contour c = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    c.nodes.front().name = "start";
    std::next(c.nodes.begin(), 2)->name = "top";
    layer.addContour(c);
    NodeList saved;
    saved.emplace_back(); // replaced, not appended to
    layer.namedNodes(saved);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.front().name, "start");

    // The outline is rebuilt: the nodes move a little and come in another order.
    Contour rebuilt = polygon({{10.5, 10}, {0, 10}, {0, 0.5}, {10, 0}});
    rebuilt.nodes.front().name = "stale";
    layer.shapes.front().contours.front() = rebuilt;
    layer.restoreNodeNames(saved, -1.0); // the tolerance counts by its size
    const auto& nodes = layer.shapes.front().contours.front().nodes;
    EXPECT_EQ(nodes.front().name, "top");
    EXPECT_EQ(std::next(nodes.begin(), 2)->name, "start");
    EXPECT_EQ(std::next(nodes.begin(), 1)->name, "");

    layer.restoreNodeNames(saved, 0.25); // too far: names are only cleared
    for (const Node& n : nodes)
        EXPECT_EQ(n.name, "");
}
