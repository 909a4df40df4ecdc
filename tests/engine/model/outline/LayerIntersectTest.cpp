// Crossings of an engine layer's outline with a horizontal line.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/outline/Layer.h"

using sx::Node;

namespace {

// Triangle (0, 0) - (100, 0) - (50, 100): at height y its sides are at
// x = y / 2 and x = 100 - y / 2.
sx::Layer triangleLayer()
{
    sx::Contour c;
    c.nodes = {Node(Node::Move, {0, 0}), Node(Node::On, {100, 0}), Node(Node::On, {50, 100})};
    sx::Layer layer("Body");
    layer.addContour(c);
    return layer;
}

TEST(LayerIntersect, CrossingsInsideTheBoxAndNoneOutside)
{
    const sx::Layer layer = triangleLayer();
    struct Case { double y; bool found; double xMin, xMax; };
    const Case cases[] = {
        {50, true, 25, 75},
        {0, true, 0, 100},    // the base lies on the line
        {100, true, 50, 50},  // through the apex node only
        {100.5, false, -1, -1},
        {-0.5, false, -1, -1},
    };
    for (const Case& c : cases) {
        double xMin = -1, xMax = -1;
        EXPECT_EQ(layer.intersectLine(c.y, xMin, xMax), c.found) << c.y;
        EXPECT_DOUBLE_EQ(xMin, c.xMin) << c.y; // untouched when nothing is found
        EXPECT_DOUBLE_EQ(xMax, c.xMax) << c.y;
    }
}

TEST(LayerIntersect, LayerMatrixHiddenLayersAndEmptyLayers)
{
    sx::Layer moved = triangleLayer();
    moved.matrix.xOffset = 10;
    moved.matrix.yOffset = 20;
    double xMin = 0, xMax = 0;
    ASSERT_TRUE(moved.intersectLine(70, xMin, xMax)); // box and crossings both moved
    EXPECT_DOUBLE_EQ(xMin, 35);
    EXPECT_DOUBLE_EQ(xMax, 85);
    EXPECT_FALSE(moved.intersectLine(10, xMin, xMax));

    sx::Layer hidden = triangleLayer();
    hidden.visible = false;
    EXPECT_FALSE(hidden.intersectLine(50, xMin, xMax));

    sx::Layer onlyComponent("Body");
    onlyComponent.components.emplace_back();
    onlyComponent.components.back().baseGlyph = "A";
    EXPECT_FALSE(onlyComponent.intersectLine(0, xMin, xMax));
}

TEST(LayerIntersect, CurvesAreCrossedNearTheirTrueOutline)
{
    // A closed cubic lens from (0, 0) to (100, 0), bulging to y = 75 at x = 50.
    sx::Contour c;
    c.nodes = {Node(Node::Move, {0, 0}), Node(Node::Curve, {0, 100}), Node(Node::Curve, {100, 100}),
               Node(Node::On, {100, 0})};
    sx::Layer layer;
    layer.addContour(c);
    double xMin = 0, xMax = 0;
    ASSERT_TRUE(layer.intersectLine(37.5, xMin, xMax));
    // y(t) = 300 t (1 - t) = 37.5 at t = (1 - sqrt(0.5)) / 2, where
    // x(t) = 100 t^2 (3 - 2 t) = 5.806...; the other side is symmetric about
    // x = 50. The chord pieces stay close to the curve.
    const double t = (1 - std::sqrt(0.5)) / 2;
    const double exact = 100 * t * t * (3 - 2 * t);
    EXPECT_NEAR(xMin, exact, 0.5);
    EXPECT_NEAR(xMax, 100 - exact, 0.5);
}

} // namespace
