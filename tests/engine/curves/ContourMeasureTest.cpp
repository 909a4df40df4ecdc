// The contour walk and the measuring transfers: area, length, exact box.

#include <gtest/gtest.h>

#include <vector>

#include "engine/curves/ContourMeasure.h"
#include "engine/model/outline/Contour.h"
#include "engine/curves/RecordingTransfer.h"

using sx::Node;
using sx::Point;

namespace {

sx::Contour contour(bool open, const std::vector<Node>& nodes)
{
    sx::Contour c;
    c.open = open;
    c.nodes.assign(nodes.begin(), nodes.end());
    return c;
}

Node on(double x, double y) { return Node(Node::On, Point(x, y)); }
Node move(double x, double y) { return Node(Node::Move, Point(x, y)); }
Node curve(double x, double y) { return Node(Node::Curve, Point(x, y)); }
Node off(double x, double y) { return Node(Node::Off, Point(x, y)); }

std::string walk(const sx::Contour& c)
{
    sxtest::RecordingTransfer rec;
    c.applyTransfer(rec);
    return rec.joined();
}

// A closed TrueType-style contour ending on a quadratic control point:
// (0,0) -> (100,0), then the quadratic through (100,100) back to the start.
sx::Contour quadraticClose()
{
    return contour(false, {move(0, 0), on(100, 0), off(100, 100)});
}

} // namespace

TEST(ContourWalk, FirstNodeIsAMoveAndNamesFollowTheirNode)
{
    Node named = on(10, 0);
    named.name = "b";
    Node first = on(0, 0); // stored as on-curve, still walked as the move
    first.smooth = true;
    EXPECT_EQ(walk(contour(true, {first, named, off(20, 10), on(30, 0)})),
              "beginContour 1 4; moveTo (0,0) smooth; lineTo (10,0); nodeName b; quadTo (20,10); lineTo (30,0); "
              "endContour 0");
}

TEST(ContourWalk, PendingCubicControls)
{
    // Two pending controls close onto the start: curveTo, closePath, endContour(true).
    Node start = move(0, 0);
    start.smooth = true;
    EXPECT_EQ(walk(contour(false, {start, on(100, 0), curve(100, 50), curve(50, 100)})),
              "beginContour 0 4; moveTo (0,0) smooth; lineTo (100,0); curveTo (100,50)(50,100)(0,0) smooth; "
              "closePath; endContour 1");
    // A lone control point is a straight segment: it is dropped.
    EXPECT_EQ(walk(contour(true, {move(0, 0), curve(5, 5), on(10, 0)})),
              "beginContour 1 3; moveTo (0,0); lineTo (10,0); endContour 0");
    // An open contour does not close its pending controls.
    EXPECT_EQ(walk(contour(true, {move(0, 0), on(10, 0), curve(20, 5), curve(30, 5)})),
              "beginContour 1 4; moveTo (0,0); lineTo (10,0); endContour 0");
    // A move in the middle closes the earlier subpath's pending curve.
    EXPECT_EQ(walk(contour(false, {move(0, 0), curve(0, 10), curve(10, 10), move(50, 50), on(60, 50)})),
              "beginContour 0 5; moveTo (0,0); curveTo (0,10)(10,10)(0,0); closePath; moveTo (50,50); "
              "lineTo (60,50); closePath; endContour 0");
}

TEST(ContourWalk, RefusedContourStopsTheWalk)
{
    sxtest::RecordingTransfer rec;
    rec.acceptContour = false;
    EXPECT_FALSE(contour(false, {move(0, 0), on(1, 0)}).applyTransfer(rec));
    EXPECT_EQ(rec.joined(), "beginContour 0 2");
}

TEST(ContourArea, SignFollowsDirection)
{
    const auto square = contour(false, {move(0, 0), on(1, 0), on(1, 1), on(0, 1)});
    EXPECT_DOUBLE_EQ(sx::contourArea(square), 1.0);
    EXPECT_DOUBLE_EQ(sx::contourArea(contour(false, {move(0, 0), on(0, 1), on(1, 1), on(1, 0)})), -1.0);
    auto open = square;
    open.open = true;
    EXPECT_EQ(sx::contourArea(open), 0.0);
    EXPECT_EQ(sx::contourArea(sx::Contour()), 0.0);
    // A cubic quarter: (0,0) -> (100,0) -> curve back to the start.
    const auto lens = contour(false, {move(0, 0), on(100, 0), curve(100, 100), curve(0, 100)});
    EXPECT_GT(sx::contourArea(lens), 0.0);
}

TEST(ContourArea, PendingQuadraticClosesAsACurve)
{
    // The region between the x axis and the quadratic is 2/3 of the control
    // triangle (area 5000), not the triangle itself.
    EXPECT_NEAR(sx::contourArea(quadraticClose()), 10000.0 / 3, 1e-9);
    // A run of two controls has an implied point halfway between them.
    const auto run = contour(false, {move(0, 0), off(0, 100), off(100, 100), on(100, 0)});
    const double expected = -(sx::CurveSegment::quadratic({0, 0}, {0, 100}, {50, 100}).areaTerm()
                              + sx::CurveSegment::quadratic({50, 100}, {100, 100}, {100, 0}).areaTerm()
                              + sx::CurveSegment::line({100, 0}, {0, 0}).areaTerm());
    EXPECT_NEAR(sx::contourArea(run), expected, 1e-9);
}

TEST(ContourLength, ChordOnlyForClosedContours)
{
    // Open polyline: 3 + 4, no chord back to the start.
    EXPECT_DOUBLE_EQ(sx::contourLength(contour(true, {move(0, 0), on(3, 0), on(3, 4)})), 7.0);
    EXPECT_DOUBLE_EQ(sx::contourLength(contour(false, {move(0, 0), on(3, 0), on(3, 4)})), 12.0);
    EXPECT_DOUBLE_EQ(sx::contourLength(contour(true, {move(0, 0), curve(1, 0), curve(2, 0), on(3, 0)})), 3.0);
    EXPECT_EQ(sx::contourLength(sx::Contour()), 0.0);
    const double quad = sx::CurveSegment::quadratic({100, 0}, {100, 100}, {0, 0}).length(10);
    EXPECT_NEAR(sx::contourLength(quadraticClose()), 100.0 + quad, 1e-9);
}

TEST(ContourBox, ExactBoxReachesCurveExtrema)
{
    const auto arch = contour(true, {move(0, 0), curve(0, 10), curve(10, 10), on(10, 0)});
    const sx::Rect exact = sx::boundingBox(arch, sx::Matrix(), true);
    EXPECT_FALSE(exact.empty);
    EXPECT_DOUBLE_EQ(exact.yMax, 7.5);
    EXPECT_DOUBLE_EQ(exact.xMin, 0.0);
    EXPECT_DOUBLE_EQ(exact.xMax, 10.0);
    EXPECT_DOUBLE_EQ(sx::boundingBox(arch, sx::Matrix(), false).yMax, 10.0);

    // Through a matrix: scaled by 2 and moved up by 5.
    const sx::Rect moved = sx::boundingBox(arch, sx::Matrix(2, 0, 0, 2, 0, 5), true);
    EXPECT_DOUBLE_EQ(moved.yMax, 20.0);
    EXPECT_DOUBLE_EQ(moved.yMin, 5.0);
    EXPECT_DOUBLE_EQ(moved.xMax, 20.0);

    EXPECT_TRUE(sx::boundingBox(sx::Contour(), sx::Matrix(), true).empty);
    EXPECT_TRUE(sx::boundingBox(sx::Contour(), sx::Matrix(), false).empty);
}

TEST(ContourBox, ClosingQuadraticBelongsToTheBox)
{
    const sx::Rect box = sx::boundingBox(quadraticClose(), sx::Matrix(), true);
    EXPECT_DOUBLE_EQ(box.yMin, 0.0);
    EXPECT_DOUBLE_EQ(box.yMax, 50.0); // the curve's top, not the control point
    EXPECT_DOUBLE_EQ(box.xMax, 100.0);
    // Open, the trailing control point adds nothing.
    auto open = quadraticClose();
    open.open = true;
    EXPECT_DOUBLE_EQ(sx::boundingBox(open, sx::Matrix(), true).yMax, 0.0);
}

TEST(RectAdd, EmptyOrInvertedBecomesThePoint)
{
    sx::Rect r;
    r.add(Point(5, -3));
    EXPECT_FALSE(r.empty);
    EXPECT_EQ(r.xMin, 5);
    EXPECT_EQ(r.yMax, -3);
    r.add(Point(-1, 4));
    EXPECT_EQ(r.xMin, -1);
    EXPECT_EQ(r.yMin, -3);
    EXPECT_EQ(r.xMax, 5);
    EXPECT_EQ(r.yMax, 4);
    sx::Rect inverted(10, 10, 0, 0);
    inverted.add(Point(2, 2));
    EXPECT_EQ(inverted.xMin, 2);
    EXPECT_EQ(inverted.xMax, 2);
}

namespace {

// The cubic controls of the quadratic p0 -> q -> p2.
std::vector<Node> asCubic(Point p0, Point q, Point p2)
{
    return {curve(p0.x + 2.0 / 3 * (q.x - p0.x), p0.y + 2.0 / 3 * (q.y - p0.y)),
            curve(p2.x + 2.0 / 3 * (q.x - p2.x), p2.y + 2.0 / 3 * (q.y - p2.y))};
}

std::vector<Node> joined(std::initializer_list<std::vector<Node>> parts)
{
    std::vector<Node> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace

// Every mix of lines, quadratic runs and cubics measures as the same outline
// written with cubics only and the implied on-curve points made explicit:
// area, length and box come from one walk.
TEST(ContourMeasure, MixedSegmentsMeasureAsTheirCubicEquivalent)
{
    const Point q(-100, 50), c1(50, 100), mid(-25, 75);  // mid: halfway from q to c1
    const struct {
        const char* name;
        bool open;
        std::vector<Node> mixed;
        std::vector<Node> cubic;
    } cases[] = {
        {"quadratic, cubic, then a line", false,
         {move(0, 0), off(q.x, q.y), curve(c1.x, c1.y), curve(150, 100), on(200, 0), on(200, -50)},
         joined({{move(0, 0)}, asCubic({0, 0}, q, mid), {on(mid.x, mid.y), curve(c1.x, c1.y), curve(150, 100),
                                                           on(200, 0), on(200, -50)}})},
        {"open: quadratic, cubic, then a line", true,
         {move(0, 0), off(q.x, q.y), curve(c1.x, c1.y), curve(150, 100), on(200, 0), on(200, -50)},
         joined({{move(0, 0)}, asCubic({0, 0}, q, mid), {on(mid.x, mid.y), curve(c1.x, c1.y), curve(150, 100),
                                                           on(200, 0), on(200, -50)}})},
        {"two quadratic controls, then a cubic", false,
         {move(0, 0), off(-100, 0), off(-100, 100), curve(0, 150), curve(100, 150), on(100, 0)},
         joined({{move(0, 0)}, asCubic({0, 0}, {-100, 0}, {-100, 50}), {on(-100, 50)},
                 asCubic({-100, 50}, {-100, 100}, {-50, 125}), {on(-50, 125), curve(0, 150), curve(100, 150),
                                                                 on(100, 0)}})},
        {"cubic closing onto the start after a quadratic", false,
         {move(0, 0), on(100, 0), off(200, 50), curve(100, 200), curve(0, 100)},
         joined({{move(0, 0), on(100, 0)}, asCubic({100, 0}, {200, 50}, {150, 125}),
                 {on(150, 125), curve(100, 200), curve(0, 100), on(0, 0)}})},
        {"cubic, then a quadratic closing onto the start", false,
         {move(0, 0), curve(50, -100), curve(150, -100), on(200, 0), off(100, 200)},
         joined({{move(0, 0), curve(50, -100), curve(150, -100), on(200, 0)}, asCubic({200, 0}, {100, 200}, {0, 0}),
                 {on(0, 0)}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sx::Contour mixed = contour(c.open, c.mixed), cubic = contour(c.open, c.cubic);
        EXPECT_NEAR(sx::contourArea(mixed), sx::contourArea(cubic), 1e-6);
        EXPECT_NEAR(sx::contourLength(mixed), sx::contourLength(cubic), 1e-3);
        const sx::Matrix slanted(1, 0, 0.3, 2, 5, 7);
        for (const sx::Matrix& m : {sx::Matrix(), slanted}) {
            const sx::Rect a = sx::boundingBox(mixed, m, true), b = sx::boundingBox(cubic, m, true);
            EXPECT_NEAR(a.xMin, b.xMin, 1e-9);
            EXPECT_NEAR(a.yMin, b.yMin, 1e-9);
            EXPECT_NEAR(a.xMax, b.xMax, 1e-9);
            EXPECT_NEAR(a.yMax, b.yMax, 1e-9);
        }
    }
    // The quadratic's own bulge, not its control point, bounds the box.
    const sx::Contour first = contour(false, cases[0].mixed);
    EXPECT_NEAR(sx::boundingBox(first, sx::Matrix(), true).xMin, -400.0 / 7, 1e-9);
}
