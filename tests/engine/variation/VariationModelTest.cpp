#include "engine/model/outline/Anchor.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Shape.h"
#include "engine/variation/BlendLayers.h"
#include "engine/variation/VariationModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sx;

namespace {

mutatorNS::Location at(std::initializer_list<std::pair<const char*, double>> axes)
{
    mutatorNS::Location l;
    for (const auto& [name, value] : axes)
        l.emplace(name, AxisCoordinate(value));
    return l;
}

PointsMath one(double v)
{
    return PointsMath{Point(v, -v)};
}

double valueOf(VariationModel<PointsMath>& model, const mutatorNS::Location& l)
{
    const PointsMath p = model.valueAt(l);
    EXPECT_EQ(p.size(), 1u);
    return p.empty() ? 0 : p.front().x;
}

Layer squareLayer(double size, double advance)
{
    Layer layer("Body");
    Contour contour;
    for (const Point& p : {Point(0, 0), Point(size, 0), Point(size, size), Point(0, size)})
        contour.nodes.emplace_back(Node::On, p);
    layer.shapes.emplace_back().contours.push_back(contour);
    layer.width = advance;
    layer.hasWidth = true;
    return layer;
}

} // namespace

TEST(VariationModel, OneAxisInterpolatesAndExtrapolatesLinearly)
{
    VariationModel<PointsMath> model;
    model.build({{at({{"wt", 0}}), one(10)}, {at({{"wt", 1}}), one(30)}});
    struct Case {
        double q;
        double expected;
    };
    for (const Case& c : {Case{0, 10}, Case{0.5, 20}, Case{1, 30}, Case{2, 50}, Case{-1, -10}})
        EXPECT_DOUBLE_EQ(valueOf(model, at({{"wt", c.q}})), c.expected) << c.q;
    EXPECT_DOUBLE_EQ(model.valueAt(at({{"wt", 0.5}})).front().y, -20);
}

TEST(VariationModel, DesignUnitsTakeTheLowestMasterAsOrigin)
{
    // No master at 0: the origin is the first location in sorted order.
    VariationModel<PointsMath> model;
    const mutatorNS::Location origin = model.build({{at({{"wt", 700}}), one(200)}, {at({{"wt", 300}}), one(100)}});
    EXPECT_DOUBLE_EQ(origin.at("wt").x, 300);
    EXPECT_DOUBLE_EQ(valueOf(model, at({{"wt", 500}})), 150);
    EXPECT_DOUBLE_EQ(valueOf(model, at({{"wt", 900}})), 250);
}

TEST(VariationModel, FourCornersBlendBilinearly)
{
    VariationModel<PointsMath> model;
    model.build({{at({{"a", 0}, {"b", 0}}), one(0)},
                 {at({{"a", 1}, {"b", 0}}), one(10)},
                 {at({{"a", 0}, {"b", 1}}), one(100)},
                 {at({{"a", 1}, {"b", 1}}), one(1000)}});
    EXPECT_DOUBLE_EQ(valueOf(model, at({{"a", 1}, {"b", 1}})), 1000);
    EXPECT_DOUBLE_EQ(valueOf(model, at({{"a", 0.5}, {"b", 0.5}})), (0 + 10 + 100 + 1000) / 4.0);
    EXPECT_DOUBLE_EQ(valueOf(model, at({{"a", 1}, {"b", 0.5}})), 505);
    // An off-axis master listed first is still corrected by the axes.
    VariationModel<PointsMath> reordered;
    reordered.build({{at({{"a", 1}, {"b", 1}}), one(1000)},
                     {at({{"a", 0}, {"b", 0}}), one(0)},
                     {at({{"a", 1}, {"b", 0}}), one(10)},
                     {at({{"a", 0}, {"b", 1}}), one(100)}});
    EXPECT_DOUBLE_EQ(valueOf(reordered, at({{"a", 0.5}, {"b", 0.5}})), 277.5);
}

TEST(VariationModel, SingleAndRepeatedOriginSamples)
{
    VariationModel<PointsMath> single;
    single.build({{at({{"wt", 400}}), one(7)}});
    EXPECT_DOUBLE_EQ(valueOf(single, at({{"wt", 900}})), 7);
    VariationModel<PointsMath> repeated;
    repeated.build({{at({{"wt", 0}}), one(1)}, {at({{"wt", 0}}), one(2)}, {at({{"wt", 1}}), one(4)}});
    EXPECT_DOUBLE_EQ(valueOf(repeated, at({{"wt", 0}})), 2);
    EXPECT_DOUBLE_EQ(valueOf(repeated, at({{"wt", 1}})), 4);
}

TEST(RegionScalars, HatsOnOneAxisAndProductsOffTheAxes)
{
    const AxisStopList stops = {{"wt", AxisCoordinate(0.0)}, {"wt", AxisCoordinate(0.5)}, {"wt", AxisCoordinate(1.0)}};
    struct Case {
        double q;
        double region;
        double expected;
    };
    for (const Case& c : {Case{0.25, 0.5, 0.5}, Case{0.25, 1, 0}, Case{0.75, 0.5, 0.5}, Case{0.75, 1, 0.5},
                          Case{1.5, 1, 2}, Case{1.5, 0.5, -1}}) {
        EXPECT_DOUBLE_EQ(axisScalar(at({{"wt", c.q}}), "wt", stops, at({{"wt", c.region}})), c.expected)
            << c.q << " " << c.region;
    }
    const AxisStopList two = {{"wt", AxisCoordinate(0.0)}, {"wt", AxisCoordinate(1.0)}};
    EXPECT_DOUBLE_EQ(axisScalar(at({{"wt", -0.5}}), "wt", two, at({{"wt", 1}})), -0.5);
    const AxisStopList ofOrigin = {{"origin", AxisCoordinate(0.0)}, {"origin", AxisCoordinate(1.0)}};
    EXPECT_DOUBLE_EQ(axisScalar(at({{"origin", 7}}), "origin", ofOrigin, at({{"origin", 1}})), 1);

    const std::vector<mutatorNS::Location> regions = {at({{"a", 1}, {"b", 0}}), at({{"a", 0}, {"b", 1}}),
                                                     at({{"a", 1}, {"b", 1}})};
    const mutatorNS::Location corner = at({{"a", 1}, {"b", 1}});
    struct Off {
        double a;
        double b;
        double expected;
    };
    for (const Off& c : {Off{0.5, 0.5, 0.25}, Off{2, 2, 4}, Off{1, 0, 0}}) {
        const mutatorNS::Location q = at({{"a", c.a}, {"b", c.b}});
        EXPECT_DOUBLE_EQ(multiAxisScalar(q, corner, computeAxisBrackets(regions, q)), c.expected) << c.a << c.b;
    }
}

TEST(BlendLayers, NodesAdvanceTransformsAndAnchorsFollowTheLocation)
{
    Layer light = squareLayer(100, 400);
    Layer bold = squareLayer(200, 600);
    light.anchors.emplace_back("top", 50.9, 100);
    light.anchors.back().mark = 5;
    bold.anchors.emplace_back("top", 100.9, 200);
    bold.anchors.emplace_back("bottom", 10, 0);
    bold.shapes.front().matrix = Matrix(1, 0, 0, 1, 20, 0);
    const std::vector<BlendMaster> masters = {{at({{"wt", 300}}), &light, 400}, {at({{"wt", 700}}), &bold, 600}};

    Layer result;
    ASSERT_TRUE(blendLayers(at({{"wt", 500}}), masters, 0, result));
    EXPECT_EQ(result.name, "Body");
    ASSERT_TRUE(result.hasWidth);
    EXPECT_DOUBLE_EQ(result.width, 500);
    std::vector<Point> points;
    result.nodePositions(points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[2].x, 150);
    EXPECT_DOUBLE_EQ(points[2].y, 150);
    EXPECT_DOUBLE_EQ(result.shapes.front().matrix.xOffset, 10);
    // Anchors by name, truncated to whole units, without marks; one found
    // in a single master stays where that master has it.
    ASSERT_EQ(result.anchors.size(), 2u);
    EXPECT_EQ(result.anchors[0].name, "bottom");
    EXPECT_DOUBLE_EQ(result.anchors[0].x.coordinate, 10);
    EXPECT_EQ(result.anchors[1].name, "top");
    EXPECT_DOUBLE_EQ(result.anchors[1].x.coordinate, 75);
    EXPECT_EQ(result.anchors[1].mark, 0);

    // A master of another node count takes no part in the outline.
    Layer odd = squareLayer(300, 900);
    odd.shapes.front().contours.front().nodes.pop_back();
    std::vector<BlendMaster> withOdd = masters;
    withOdd.push_back({at({{"wt", 900}}), &odd, 900});
    ASSERT_TRUE(blendLayers(at({{"wt", 500}}), withOdd, 0, result));
    EXPECT_DOUBLE_EQ(result.width, 500);

    // One master: its copy with its advance; none: false, result kept.
    ASSERT_TRUE(blendLayers(at({{"wt", 900}}), {masters.front()}, 0, result));
    EXPECT_DOUBLE_EQ(result.width, 400);
    EXPECT_FALSE(blendLayers(at({{"wt", 900}}), {}, 0, result));
    EXPECT_DOUBLE_EQ(result.width, 400);
}

TEST(VariationModel, AnisotropicLocationsTakeXAndYFromTheirOwnValues)
{
    VariationModel<PointsMath> points;
    points.build({{at({{"wt", 0}}), PointsMath{Point(0, 0)}}, {at({{"wt", 1}}), PointsMath{Point(10, 10)}}});
    mutatorNS::Location split = at({{"wt", 0.3}});
    split["wt"].count = 2;
    split["wt"].y = 0.7;
    split["wt"].yUndefined = false;
    const PointsMath p = points.valueAt(split);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_DOUBLE_EQ(p.front().x, 3);
    EXPECT_DOUBLE_EQ(p.front().y, 7);

    VariationModel<Matrix> matrices;
    matrices.build({{at({{"wt", 0}}), Matrix()}, {at({{"wt", 1}}), Matrix(2, 0, 0, 2, 10, 10)}});
    const Matrix m = matrices.valueAt(split);
    EXPECT_DOUBLE_EQ(m.xScale, 1.3);
    EXPECT_DOUBLE_EQ(m.xOffset, 3);
    EXPECT_DOUBLE_EQ(m.yOffset, 7);
}

TEST(BlendValues, BrushArithmeticAndWhenValuesDiffer)
{
    const Brush solid(Brush::Solid, Color(0.2, 0.4, 0.6, 1));
    const Brush empty(Brush::Empty, Color(0, 0, 0, 0));
    EXPECT_EQ(BlendValue<Brush>::add(solid, empty).kind, Brush::Solid);
    const Brush half = BlendValue<Brush>::scaled(solid, 0.5);
    EXPECT_EQ(half.kind, Brush::Solid);
    EXPECT_DOUBLE_EQ(half.solid.b, 0.3);

    const Matrix identity;
    Matrix close = identity;
    close.xScale = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
    EXPECT_FALSE(matricesDiffer(identity, close));
    close.xOffset = std::nan("");
    EXPECT_TRUE(matricesDiffer(identity, close));
    EXPECT_TRUE(matricesDiffer(identity, Matrix(1, 0, 0, 1, 0.001, 0)));

    const Brush clearRed(Brush::Solid, Color(1, 0, 0, 0));
    const Brush clearBlue(Brush::Solid, Color(0, 0, 1, 0));
    EXPECT_FALSE(brushesDiffer(clearRed, clearBlue));
    EXPECT_TRUE(brushesDiffer(clearRed, Brush(Brush::Solid, Color(0, 0, 1, 0.5))));
    EXPECT_TRUE(brushesDiffer(solid, Brush(Brush::Gradient, solid.solid)));
}

TEST(BlendLayers, HintsFollowTheirLinkedNodes)
{
    Layer light = squareLayer(100, 400);
    Layer bold = squareLayer(200, 600);
    light.hints.emplace_back(0, 100, true);    // both edges on nodes
    light.hints.emplace_back(121, -21, true);  // a single edge 21 below it
    light.hints.emplace_back(500, 30, true);   // far from every node
    bold.shapes.front().body = Brush(Brush::Solid, Color(1, 0, 0, 1));
    const std::vector<BlendMaster> masters = {{at({{"wt", 0}}), &light, 400}, {at({{"wt", 1}}), &bold, 600}};
    Layer result;
    ASSERT_TRUE(blendLayers(at({{"wt", 0.5}}), masters, 0, result));
    ASSERT_EQ(result.hints.size(), 2u);
    EXPECT_DOUBLE_EQ(result.hints[0].v, 0);
    EXPECT_DOUBLE_EQ(result.hints[0].dv, 150);
    EXPECT_DOUBLE_EQ(result.hints[1].v, 171);
    EXPECT_DOUBLE_EQ(result.hints[1].dv, -21);
    EXPECT_TRUE(result.hints[0].name.empty());
    // The fill colour differs between the masters: blended halfway.
    EXPECT_DOUBLE_EQ(result.shapes.front().body.solid.r, 0.5);
}
