#include "engine/curves/Transfer.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records the calls a walk makes, one short line each.
struct Recorder : sx::Transfer {
    std::vector<std::string> calls;
    bool acceptLayer = true;
    bool acceptShape = true;

    static std::string pt(const sx::Point& p)
    {
        std::ostringstream s;
        s << p.x << "," << p.y;
        return s.str();
    }
    void setMatrix(const sx::Matrix&) override { calls.push_back("matrix"); }
    void setOpacity(double o) override { calls.push_back("opacity " + std::to_string(o)); }
    bool beginContour(bool open, int n) override
    {
        calls.push_back(std::string("contour ") + (open ? "open " : "closed ") + std::to_string(n));
        return true;
    }
    void moveTo(const sx::Point& p, bool) override { calls.push_back("move " + pt(p)); }
    void lineTo(const sx::Point& p, bool) override { calls.push_back("line " + pt(p)); }
    void quadTo(const sx::Point& p, bool) override { calls.push_back("quad " + pt(p)); }
    void curveTo(const sx::Point& a, const sx::Point& b, const sx::Point& e, bool) override
    {
        calls.push_back("curve " + pt(a) + " " + pt(b) + " " + pt(e));
    }
    void nodeName(const std::string& n) override { calls.push_back("name " + n); }
    void closePath() override { calls.push_back("close"); }
    bool endContour(bool byCurve) override
    {
        calls.push_back(std::string("end contour ") + (byCurve ? "curve" : "plain"));
        return true;
    }
    bool beginShape(const std::string& name, int n, bool) override
    {
        calls.push_back("shape " + name + " " + std::to_string(n));
        return acceptShape;
    }
    void setPen(const sx::Brush&) override { calls.push_back("pen"); }
    void setBody(const sx::Brush&) override { calls.push_back("body"); }
    void endShape() override { calls.push_back("end shape"); }
    bool beginLayer(const std::string& name, bool, bool, int n) override
    {
        calls.push_back("layer " + name + " " + std::to_string(n));
        return acceptLayer;
    }
    void endLayer() override { calls.push_back("end layer"); }
    void addGuide(const sx::Point&, const sx::Point&, const std::string& n, const sx::Color&) override
    {
        calls.push_back("guide " + n);
    }
    void addHint(double v, double dv, bool) override
    {
        calls.push_back("hint " + std::to_string(int(v)) + " " + std::to_string(int(dv)));
    }
    void addAnchor(const sx::OtValue&, const sx::OtValue&, const std::string& n, const sx::Color&) override
    {
        calls.push_back("anchor " + n);
    }
};

sx::Contour contourOf(std::initializer_list<sx::Node> nodes, bool open = false)
{
    sx::Contour c;
    c.nodes = nodes;
    c.open = open;
    return c;
}

sx::Contour square(double x, double y, double size)
{
    return contourOf({sx::Node(sx::Node::Move, {x, y}), sx::Node(sx::Node::On, {x + size, y}),
                      sx::Node(sx::Node::On, {x + size, y + size}), sx::Node(sx::Node::On, {x, y + size})});
}

TEST(Layer, DefaultsAndMoveLeavesTheSourceEmpty)
{
    sx::Layer l;
    EXPECT_TRUE(l.visible);
    EXPECT_FALSE(l.locked || l.service || l.active || l.wireframe);
    EXPECT_DOUBLE_EQ(l.opacity, 1.0);
    EXPECT_FALSE(l.hasWidth || l.hasHeight || l.hasVsb);
    EXPECT_TRUE(l.matrix.isIdentity());

    sx::Layer named("Body");
    named.addContour(square(0, 0, 10));
    named.anchors.emplace_back("top", 5, 12);
    named.visible = false;
    sx::Layer moved(std::move(named));
    EXPECT_EQ(moved.name, "Body");
    EXPECT_EQ(moved.shapes.size(), 1u);
    EXPECT_EQ(moved.anchors.size(), 1u);
    EXPECT_FALSE(moved.visible);
    EXPECT_TRUE(named.shapes.empty());
    EXPECT_TRUE(named.anchors.empty());

    sx::Layer assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.shapes.size(), 1u);
    EXPECT_TRUE(moved.shapes.empty());

    // A copy is deep: changing it leaves the original alone.
    sx::Layer copy = assigned;
    copy.shapes.front().contours.front().nodes.front().point.x = 99;
    EXPECT_DOUBLE_EQ(assigned.shapes.front().contours.front().nodes.front().point.x, 0);
}

TEST(Shape, DefaultStyleIsPlainBlack)
{
    sx::Shape s;
    EXPECT_EQ(s.body.kind, sx::Brush::Solid);
    EXPECT_EQ(s.body.solid, sx::Color(0, 0, 0, 1));
    EXPECT_EQ(s.pen.kind, sx::Brush::Empty);
    EXPECT_EQ(s.join_type, 2);
    EXPECT_EQ(s.cap_type, 2);
    EXPECT_DOUBLE_EQ(s.opacity, 1.0);
    EXPECT_TRUE(s.matrix.isIdentity());
    EXPECT_TRUE(s.picture.isEmpty());
    EXPECT_EQ(s.picture.bitsPerPixel, 32);
    EXPECT_TRUE(s.pictureRect.empty);
    EXPECT_FALSE(s.hasColors());

    struct Case { const char* what; void (*change)(sx::Shape&); };
    const Case cases[] = {
        {"half opacity", [](sx::Shape& x) { x.opacity = 0.5; }},
        {"a pen", [](sx::Shape& x) { x.pen.kind = sx::Brush::Solid; }},
        {"a red body", [](sx::Shape& x) { x.body.solid.r = 1; }},
        {"no body", [](sx::Shape& x) { x.body.kind = sx::Brush::Empty; }},
    };
    for (const Case& c : cases) {
        sx::Shape x;
        c.change(x);
        EXPECT_TRUE(x.hasColors()) << c.what;
    }
    sx::Shape nearlyBlack;
    nearlyBlack.body.solid.r = 5e-6;
    EXPECT_FALSE(nearlyBlack.hasColors());
}

TEST(Shape, CountsOpenContoursOnlyWhenStroked)
{
    sx::Shape s;
    s.addContour(square(0, 0, 10));
    s.addContour(contourOf({sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::Off, {5, 5}),
                            sx::Node(sx::Node::On, {10, 0})}, true));
    EXPECT_EQ(s.nodeCount(), 7u);
    EXPECT_EQ(s.countContours(), 1);
    s.width = 2;
    EXPECT_EQ(s.countContours(), 2);
    EXPECT_TRUE(s.containsOffPoint());
    EXPECT_FALSE(s.containsCurvePoint());
    EXPECT_EQ(s.addShape(s, 0), 0);
    EXPECT_EQ(s.contours.size(), 2u);
}

TEST(Shape, TransformComposesAndApplyMovesTheNodes)
{
    sx::Shape s;
    s.addContour(square(0, 0, 10));
    s.transform(sx::Matrix(1, 0, 0, 1, 10, 0));
    EXPECT_DOUBLE_EQ(s.contours.front().nodes.front().point.x, 0); // contours untouched
    s.transform(sx::Matrix(2, 0, 0, 2, 0, 0));
    // Translation first, then the scale.
    EXPECT_DOUBLE_EQ(s.matrix.xOffset, 20);
    s.applyTransform();
    EXPECT_TRUE(s.matrix.isIdentity());
    EXPECT_DOUBLE_EQ(s.contours.front().nodes.front().point.x, 20);
    EXPECT_DOUBLE_EQ(s.contours.front().nodes.back().point.y, 20);
}

TEST(Shape, CheckContoursSplitsAtInnerMoves)
{
    sx::Shape s;
    s.addContour(contourOf({sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::On, {1, 0}),
                            sx::Node(sx::Node::On, {1, 1}), sx::Node(sx::Node::Move, {5, 5}),
                            sx::Node(sx::Node::On, {6, 5}), sx::Node(sx::Node::Move, {9, 9}),
                            sx::Node(sx::Node::On, {9, 8})}, true));
    s.addContour(square(20, 20, 1));
    s.checkContours();
    ASSERT_EQ(s.contours.size(), 4u);
    std::vector<size_t> sizes;
    std::vector<double> firstX;
    for (const sx::Contour& c : s.contours) {
        sizes.push_back(c.nodes.size());
        firstX.push_back(c.nodes.front().point.x);
        EXPECT_EQ(c.open, firstX.back() != 20) << firstX.back();
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 4, 2, 2}));
    EXPECT_EQ(firstX, (std::vector<double>{0, 20, 5, 9}));
}

TEST(Shape, AssignStyleKeepsContours)
{
    sx::Shape a, b;
    b.name = "b";
    b.opacity = 0.25;
    b.width = 3;
    b.pictureBytes = {1, 2};
    b.addContour(square(0, 0, 1));
    a.addContour(square(0, 0, 2));
    a.addContour(square(0, 0, 3));
    a.assignStyle(b);
    EXPECT_EQ(a.name, "b");
    EXPECT_DOUBLE_EQ(a.opacity, 0.25);
    EXPECT_DOUBLE_EQ(a.width, 3);
    EXPECT_EQ(a.contours.size(), 2u);
    EXPECT_TRUE(a.pictureBytes.empty());
}

TEST(Layer, CountsAndContentQueries)
{
    sx::Layer l;
    EXPECT_FALSE(l.hasColors());
    sx::Contour& stored = l.addContour(square(0, 0, 10));
    l.addContour(square(20, 0, 10));
    ASSERT_EQ(l.shapes.size(), 1u);
    EXPECT_EQ(&stored, &l.shapes.front().contours.front());

    sx::Shape bytesOnly;
    bytesOnly.pictureBytes = {0x89, 'P', 'N', 'G'};
    l.shapes.push_back(bytesOnly);
    sx::Shape picture;
    picture.picture.create(4, 4, 8);
    l.shapes.push_back(picture);

    EXPECT_EQ(l.nodeCount(), 8u);
    EXPECT_EQ(l.countContours(), 2);
    EXPECT_EQ(l.countShapes(), 1);
    EXPECT_EQ(l.countPictures(), 2);
    EXPECT_TRUE(l.hasImageContent(false));
    EXPECT_TRUE(l.hasImageBytes());
    l.shapes.pop_back();
    EXPECT_FALSE(l.hasImageContent(false));
    EXPECT_TRUE(l.hasImageContent(true));

    l.shapes.back().opacity = 0.5;
    EXPECT_TRUE(l.hasColors());

    l.components.emplace_back("a");
    l.components.emplace_back("acute");
    l.components.emplace_back("acute");
    EXPECT_EQ(l.findComponent("acute"), std::next(l.components.begin()));
    EXPECT_EQ(l.findComponent("acut"), l.components.end());
}

TEST(Layer, TransformMapsShapesAndOwnMetrics)
{
    sx::Layer l;
    l.addContour(square(0, 0, 10));
    l.hasWidth = true;
    l.width = 500;
    l.height = 700; // no own height: left alone
    l.anchors.emplace_back("top", 5, 10);
    l.transform(sx::Matrix(2, 0, 0, 1, 30, 0), true);
    EXPECT_DOUBLE_EQ(l.width, 1000);
    EXPECT_DOUBLE_EQ(l.height, 700);
    EXPECT_DOUBLE_EQ(l.shapes.front().contours.front().nodes.back().point.x, 30);
    EXPECT_DOUBLE_EQ(std::next(l.shapes.front().contours.front().nodes.begin())->point.x, 50);
    EXPECT_TRUE(l.matrix.isIdentity());
    EXPECT_TRUE(l.shapes.front().matrix.isIdentity());
    EXPECT_DOUBLE_EQ(l.anchors.front().x.coordinate, 5);

    // Without apply the shapes only carry the transform.
    sx::Layer lazy;
    lazy.addContour(square(0, 0, 10));
    lazy.transform(sx::Matrix(1, 0, 0, 1, 0, 5), false);
    EXPECT_DOUBLE_EQ(lazy.shapes.front().matrix.yOffset, 5);
    EXPECT_DOUBLE_EQ(lazy.shapes.front().contours.front().nodes.front().point.y, 0);
}

TEST(Layer, ApplyTransformLeavesOnlyIdentityMatrices)
{
    sx::Layer l;
    l.addContour(square(0, 0, 10));
    l.shapes.front().matrix = sx::Matrix(2, 0, 0, 2, 0, 0);
    l.matrix = sx::Matrix(1, 0, 0, 1, 0, 100);
    l.applyTransform();
    EXPECT_TRUE(l.matrix.isIdentity());
    EXPECT_TRUE(l.shapes.front().matrix.isIdentity());
    const sx::Point last = l.shapes.front().contours.front().nodes.back().point;
    EXPECT_DOUBLE_EQ(last.x, 0);
    EXPECT_DOUBLE_EQ(last.y, 120); // scaled by the shape first, then moved up by the layer
}

TEST(Layer, NodePositionsRoundTripAndWrongLengthIsRefused)
{
    sx::Layer l;
    l.addContour(square(0, 0, 10));
    sx::Shape second;
    second.addContour(square(50, 50, 1));
    l.shapes.push_back(second);
    std::vector<sx::Point> pts = {{7, 7}};
    EXPECT_EQ(l.nodePositions(pts), 8u);
    ASSERT_EQ(pts.size(), 8u);
    EXPECT_DOUBLE_EQ(pts[4].x, 50);
    for (sx::Point& p : pts)
        p.y += 1;
    EXPECT_TRUE(l.setNodePositions(pts));
    EXPECT_DOUBLE_EQ(l.shapes.back().contours.front().nodes.front().point.y, 51);

    pts.pop_back();
    EXPECT_FALSE(l.setNodePositions(pts));
    EXPECT_DOUBLE_EQ(l.shapes.front().contours.front().nodes.front().point.y, 1);
}

TEST(ContourTransfer, NodeKindsBecomeTheirCalls)
{
    sx::Contour c = contourOf({sx::Node(sx::Node::Curve, {0, 0}), sx::Node(sx::Node::On, {10, 0}),
                               sx::Node(sx::Node::Off, {15, 5}), sx::Node(sx::Node::On, {10, 10}),
                               sx::Node(sx::Node::Curve, {5, 12}), sx::Node(sx::Node::Curve, {0, 12})});
    c.nodes.front().name = "start";
    Recorder r;
    EXPECT_TRUE(c.applyTransfer(r));
    // The first node is a move whatever its type; a closed contour ending in
    // two control points is closed by a curve onto its start.
    EXPECT_EQ(r.calls, (std::vector<std::string>{
        "contour closed 6", "move 0,0", "name start", "line 10,0", "quad 15,5", "line 10,10",
        "curve 5,12 0,12 0,0", "close", "end contour curve"}));

    // Open: the pending control points are dropped, nothing closes.
    c.open = true;
    r.calls.clear();
    c.applyTransfer(r);
    EXPECT_EQ(r.calls.back(), "end contour plain");
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "close"), 0);

    // An inner move closes the pending cubic of the subpath before it.
    sx::Contour two = contourOf({sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::Curve, {1, 1}),
                                 sx::Node(sx::Node::Curve, {2, 1}), sx::Node(sx::Node::Move, {5, 5}),
                                 sx::Node(sx::Node::On, {6, 5})}, true);
    r.calls.clear();
    two.applyTransfer(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{
        "contour open 5", "move 0,0", "curve 1,1 2,1 0,0", "close", "move 5,5", "line 6,5",
        "end contour plain"}));
}

TEST(LayerTransfer, WalkOrderAndRefusals)
{
    sx::Layer l("Body");
    l.opacity = 0.5;
    l.addContour(contourOf({sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::On, {1, 0})}, true));
    l.shapes.front().name = "s";
    l.shapes.front().matrix = sx::Matrix(1, 0, 0, 1, 3, 0);
    l.guides.push_back(sx::Guide{});
    l.guides.back().name = "g";
    l.hints.emplace_back(100, 20, true);
    l.anchors.emplace_back("top", 1, 2);

    Recorder r;
    EXPECT_TRUE(l.applyTransfer(r));
    EXPECT_EQ(r.calls, (std::vector<std::string>{
        "layer Body 1", "opacity 0.500000", "shape s 1", "pen", "body", "matrix",
        "contour open 2", "move 0,0", "line 1,0", "end contour plain", "end shape",
        "guide g", "hint 100 20", "anchor top", "end layer"}));

    Recorder refusesShape;
    refusesShape.acceptShape = false;
    l.applyTransfer(refusesShape);
    EXPECT_EQ(std::count(refusesShape.calls.begin(), refusesShape.calls.end(), "end shape"), 0);
    EXPECT_EQ(refusesShape.calls.back(), "end layer");

    Recorder refusesLayer;
    refusesLayer.acceptLayer = false;
    EXPECT_FALSE(l.applyTransfer(refusesLayer));
    EXPECT_EQ(refusesLayer.calls, (std::vector<std::string>{"layer Body 1"}));
}

} // namespace
