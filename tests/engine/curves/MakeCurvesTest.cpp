#include <gtest/gtest.h>

#include <cmath>

#include "engine/curves/Builder.h"
#include "engine/curves/ToCurve.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Layer.h"
#include "RecordingTransfer.h"

using sx::Node;
using sx::Point;

namespace {

sx::Contour contour(const std::vector<std::pair<int, Point>>& nodes, bool open = false)
{
    sx::Contour c;
    c.open = open;
    for (const auto& n : nodes)
        c.nodes.emplace_back(n.first, n.second);
    return c;
}

// Walks a contour through the curve-making transfer into a builder and
// answers the builder's first collected contour.
sx::Contour makeCurves(const sx::Contour& input, double tolerance = 20)
{
    sx::Builder builder;
    builder.beginShape("", 1, false);
    {
        sx::MakeCurvesEngine engine(&builder, tolerance, 0);
        input.applyTransfer(engine);
    }
    const auto& made = builder.currentShape()->contours;
    EXPECT_EQ(made.size(), 1u);
    return made.empty() ? sx::Contour() : made.front();
}

std::vector<int> types(const sx::Contour& c)
{
    std::vector<int> out;
    for (const Node& n : c.nodes)
        out.push_back(n.type);
    return out;
}

std::vector<Point> points(const sx::Contour& c)
{
    std::vector<Point> out;
    for (const Node& n : c.nodes)
        out.push_back(n.point);
    return out;
}

// Records what a converter emits.
class Emitted : public sx::ToCurve {
public:
    std::vector<sx::CurveSegment> curves;
    std::vector<Point> lines;
    Point current;
    void emitLine(const Point& p) override
    {
        lines.push_back(p);
        current = p;
    }
    void emitCurve(const sx::CurveSegment& c) override
    {
        curves.push_back(c);
        current = c.q3;
    }
};

} // namespace

TEST(MakeCurves, StraightContourStaysStraightAndRepeatsVanish)
{
    const sx::Contour input = contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::On, {100, 0}},
                                       {Node::On, {100, 100}}, {Node::On, {0, 100}}});
    const sx::Contour out = makeCurves(input);
    EXPECT_EQ(types(out), (std::vector<int>{Node::Move, Node::On, Node::On, Node::On}));
    EXPECT_EQ(points(out), (std::vector<Point>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_FALSE(out.open);
}

TEST(MakeCurves, SingleOffCurvePointsBecomeTheirExactCubics)
{
    const Point P0(0, 0), Q(50, 100), P1(100, 0), Q2(50, -80);
    const sx::Contour out = makeCurves(contour({{Node::Move, P0}, {Node::Off, Q}, {Node::On, P1}, {Node::Off, Q2}}));
    // The closing run is fitted back to the start; the builder drops the
    // start's copy.
    ASSERT_EQ(types(out), (std::vector<int>{Node::Move, Node::Curve, Node::Curve, Node::On, Node::Curve, Node::Curve}));
    const std::vector<Point> p = points(out);
    const double third = 1.0 / 3.0;
    EXPECT_EQ(p[1], (P0 + Q * 2.0) * third);
    EXPECT_EQ(p[2], (Q * 2.0 + P1) * third);
    EXPECT_EQ(p[3], P1);
    EXPECT_EQ(p[4], (P1 + Q2 * 2.0) * third);
    EXPECT_EQ(p[5], (Q2 * 2.0 + P0) * third);
    EXPECT_NEAR(p[1].y, 66.666666666, 1e-6);
}

TEST(MakeCurves, ExistingCubicsPassUnchanged)
{
    const sx::Contour input = contour({{Node::Move, {0, 0}}, {Node::Curve, {10, 50}}, {Node::Curve, {40, 90}},
                                       {Node::On, {100, 100}}, {Node::On, {100, 0}}},
                                      true);
    sxtest::RecordingTransfer rec;
    sx::MakeCurvesEngine engine(&rec, 20, 0);
    sx::Layer layer("Body");
    layer.addContour(input);
    layer.applyTransfer(engine);
    // Contours only reach the downstream transfer: no shape, no layer, no
    // closePath.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"beginContour 1 5", "moveTo (0,0)", "curveTo (10,50)(40,90)(100,100)",
                                                   "lineTo (100,0)", "endContour 0"}));
}

TEST(MakeCurves, QuadraticCutIntoPiecesIsGivenBack)
{
    // A quadratic raised to a cubic, cut at t = i/k: the off-curve points
    // of the pieces are blossoms, the implied on-curve points the cuts.
    const Point A(0, 0), C(200, 400), B(400, 0);
    const sx::CurveSegment cubic = sx::CurveSegment::quadratic(A, C, B);
    for (int k : {2, 3, 4, 5, 7}) {
        Emitted fit;
        fit.tolerance = 3.0;
        fit.begin(A);
        for (int i = 1; i <= k; ++i) {
            const double t0 = double(i - 1) / k, t1 = double(i) / k;
            // Blossom of the quadratic at (t0, t1).
            const Point q = A * ((1 - t0) * (1 - t1)) + C * ((1 - t0) * t1 + t0 * (1 - t1)) + B * (t0 * t1);
            fit.addPoint(q, false, true);
        }
        fit.addPoint(B, true, true);
        ASSERT_EQ(fit.curves.size(), 1u) << k;
        EXPECT_NEAR((fit.curves[0].q1 - cubic.q1).length(), 0, 1e-6) << k;
        EXPECT_NEAR((fit.curves[0].q2 - cubic.q2).length(), 0, 1e-6) << k;
        EXPECT_EQ(fit.current, B);
    }
}

TEST(MakeCurves, RunThatNoCubicFitsIsSplitAndStaysClose)
{
    // A wavy run: no single cubic stands for it.
    std::vector<Point> offs = {{50, 100}, {150, -100}, {250, 100}, {350, -100}, {450, 100}};
    Emitted fit;
    fit.tolerance = 1.0;
    fit.begin({0, 0});
    for (const Point& p : offs)
        fit.addPoint(p, false, true);
    fit.addPoint({500, 0}, true, true);
    ASSERT_GT(fit.curves.size(), 1u);
    EXPECT_EQ(fit.curves.front().q0, Point(0, 0));
    EXPECT_EQ(fit.curves.back().q3, Point(500, 0));
    for (size_t i = 1; i < fit.curves.size(); ++i)
        EXPECT_EQ(fit.curves[i].q0, fit.curves[i - 1].q3); // a connected chain
    EXPECT_TRUE(fit.lines.empty());
}

TEST(MakeCurves, OpenContourKeepsItsTrailingRunOpen)
{
    const sx::Contour out = makeCurves(contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::Off, {150, 50}}},
                                               true));
    // An open contour is not closed onto its start: the dangling off-curve
    // point is not fitted.
    EXPECT_TRUE(out.open);
    EXPECT_EQ(types(out), (std::vector<int>{Node::Move, Node::On}));
}
