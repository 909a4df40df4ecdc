#include <gtest/gtest.h>

#include "engine/curves/TrIntersect.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/Shape.h"

using sx::Node;
using sx::Point;

namespace {

sx::Contour square(double x0, double y0, double size)
{
    sx::Contour c;
    c.nodes.emplace_back(Node::Move, Point(x0, y0));
    c.nodes.emplace_back(Node::On, Point(x0 + size, y0));
    c.nodes.emplace_back(Node::On, Point(x0 + size, y0 + size));
    c.nodes.emplace_back(Node::On, Point(x0, y0 + size));
    return c;
}

} // namespace

TEST(TrIntersectWalkTest, LayerWalkFindsExtremesOverShapesAndSkipsHiddenLayers)
{
    sx::Layer layer("Body");
    sx::Shape a;
    a.contours.push_back(square(0, 0, 100));
    sx::Shape b;
    b.contours.push_back(square(300, 20, 50));
    layer.shapes.push_back(a);
    layer.shapes.push_back(b);

    sx::TrIntersect t(40);
    layer.applyTransfer(t);
    EXPECT_EQ(t.minX, 0);
    EXPECT_EQ(t.maxX, 350);

    // The layer's matrix moves every crossing.
    layer.matrix = sx::Matrix(1, 0, 0, 1, -10, 0);
    sx::TrIntersect moved(40);
    layer.applyTransfer(moved);
    EXPECT_EQ(moved.minX, -10);
    EXPECT_EQ(moved.maxX, 340);

    // A hidden layer resets and contributes nothing.
    layer.visible = false;
    layer.applyTransfer(t);
    EXPECT_FALSE(t.found());
}
