#include "engine/model/outline/Layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sx::Contour;
using sx::Hint;
using sx::HintCommand;
using sx::Layer;
using sx::Node;
using sx::Point;

Contour polygon(std::initializer_list<Point> points)
{
    Contour c;
    bool first = true;
    for (const Point& p : points) {
        c.nodes.emplace_back(first ? Node::Move : Node::On, p);
        first = false;
    }
    return c;
}

Contour rectangle(double x0, double y0, double x1, double y1)
{
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

TEST(HintLinks, StemLinksTheNearestCornersAcrossIt)
{
    Layer layer;
    layer.addContour(rectangle(0, 0, 50, 100));
    layer.nodeAt(3)->name = "topLeft"; // named nodes keep their names
    layer.hints = {Hint(0, 100, true)};
    layer.hints2links(1);
    const Hint& h = layer.hints[0];
    EXPECT_EQ(h.point0, "n00");
    EXPECT_EQ(h.point1, "topLeft");
    EXPECT_EQ(layer.nodeAt(0)->name, "n00");
    EXPECT_EQ(layer.nodeAt(1)->name, "");
    EXPECT_EQ(h.points0, (std::vector<int32_t>{0}));
    EXPECT_EQ(h.points1, (std::vector<int32_t>{3}));
    EXPECT_EQ(h.p0, 0);
    EXPECT_EQ(h.p1, 50);
}

TEST(HintLinks, ProgramGivesEachHintItsNodeRange)
{
    Layer layer;
    layer.addContour(rectangle(0, 0, 50, 100));
    layer.addContour(rectangle(100, 0, 150, 100));
    layer.hints = {Hint(0, 100, true), Hint(0, 100, true)};
    layer.hintsProgram = {{HintCommand::HintH, 0}, {HintCommand::Replace, 4}, {HintCommand::HintH, 1},
                          {HintCommand::HintV, 7}}; // no hint 7: ignored
    layer.hints2links(1);
    EXPECT_EQ(layer.hints[0].points0, (std::vector<int32_t>{0}));
    EXPECT_EQ(layer.hints[0].point1, "n03");
    EXPECT_EQ(layer.hints[0].p1, 50);
    EXPECT_EQ(layer.hints[1].point0, "n04");
    EXPECT_EQ(layer.hints[1].point1, "n07");
    EXPECT_EQ(layer.hints[1].p0, 100);
    EXPECT_EQ(layer.hints[1].p1, 150);

    // Without a program both hints see both rectangles: each edge also
    // takes the nearest node of the other contour.
    layer.hintsProgram.clear();
    layer.clearNodeNames();
    layer.hints2links(1);
    EXPECT_EQ(layer.hints[0].points0, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(layer.hints[0].points1, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(layer.hints[0].p1, 150);
}

TEST(HintLinks, GhostLinksOneNodeOnly)
{
    Layer layer;
    layer.addContour(rectangle(0, 0, 50, 100));
    layer.hints = {Hint(0, -20, true)};
    layer.hints2links(1);
    EXPECT_EQ(layer.hints[0].point0, "n00");
    EXPECT_EQ(layer.hints[0].point1, "");
    EXPECT_TRUE(layer.hints[0].points1.empty());
    EXPECT_EQ(layer.hints[0].p1, 50);
}

TEST(HintLinks, OffCurvePointsLevelWithTheirNeighbourCount)
{
    Layer layer;
    Contour c;
    c.nodes = {Node(Node::Move, Point(0, 0)), Node(Node::Curve, Point(80, 0)), Node(Node::Curve, Point(90, 60)),
               Node(Node::On, Point(40, 100))};
    layer.addContour(c);
    layer.hints = {Hint(0, 100, true)};
    layer.hints2links(1);
    EXPECT_EQ(layer.hints[0].p0, 0);
    EXPECT_EQ(layer.hints[0].p1, 80); // the level control point

    layer.nodeAt(1)->point.y = 3;
    layer.hints2links(5);
    EXPECT_EQ(layer.hints[0].p1, 40); // not level: only the on-curve nodes
}

TEST(HintLinks, CuspsNeedASharpTurnAndAFarNextNode)
{
    Layer layer;
    layer.addContour(polygon({{0, 0}, {100, 0}, {0, 10}}));
    layer.hints = {Hint(0, 10, true)};
    std::vector<sx::CuspPoint> cusps;
    layer.hints2links(1, &cusps);
    ASSERT_EQ(cusps.size(), 1u);
    EXPECT_EQ(cusps[0].index, 1);
    EXPECT_EQ(cusps[0].p.x, 100);
    EXPECT_TRUE(cusps[0].middleH()); // inside the hint
    EXPECT_EQ(cusps[0].hlink0, 0);
    EXPECT_EQ(cusps[0].vlink0, -1);
    EXPECT_FALSE(cusps[0].middleV());

    Layer near;
    near.addContour(polygon({{0, 0}, {100, 0}, {96, 3}, {0, 10}}));
    cusps.clear();
    near.hints2links(1, &cusps);
    EXPECT_TRUE(cusps.empty()); // the next node is only 5 units away
}

TEST(HintLinks, CuspBetweenTwoHintsTakesBoth)
{
    Layer layer;
    // A zigzag whose sharp corner at (200, 50) lies between a stem below
    // (0 to 40) and one above (60 to 100), near both of their middles.
    layer.addContour(polygon({{0, 0}, {200, 0}, {200, 40}, {100, 40}, {200, 50}, {100, 60},
                              {200, 60}, {200, 100}, {0, 100}}));
    layer.hints = {Hint(0, 40, true), Hint(60, 40, true)};
    std::vector<sx::CuspPoint> cusps;
    layer.hints2links(1, &cusps);
    const sx::CuspPoint* corner = nullptr;
    for (const sx::CuspPoint& c : cusps)
        if (c.p.x == 200 && c.p.y == 50)
            corner = &c;
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->hlink0, 0);
    EXPECT_EQ(corner->hlink1, 1);
    EXPECT_FALSE(corner->middleH());
}

TEST(HintLinks, EdgeNodesBeyondOtherHintsJoinTheLink)
{
    // A notch rises from the baseline to a ghost at y 40 between x 20 and
    // 40: the baseline node after it (40, 0) is cut off from the linked
    // corner by the ghost's node and joins once the top link follows it.
    Layer layer;
    layer.addContour(polygon({{0, 0}, {20, 0}, {20, 40}, {40, 40}, {40, 0}, {60, 0}, {60, 100}, {0, 100}}));
    layer.hints = {Hint(0, 100, true), Hint(40, -20, true)};
    layer.hints2links(1);
    EXPECT_EQ(layer.hints[1].point0, "n02");
    EXPECT_EQ(layer.hints[0].point0, "n00");
    EXPECT_EQ(layer.hints[0].point1, "n07");
    EXPECT_EQ(layer.hints[0].points0, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(layer.hints[0].points1, (std::vector<int32_t>{7}));
    EXPECT_EQ(layer.nodeAt(4)->name, ""); // joined, not named
    EXPECT_EQ(layer.hints[0].p0, 0);
    EXPECT_EQ(layer.hints[0].p1, 60);
}

TEST(HintLinks, EmptyLayerAndHintsWithoutNodes)
{
    Layer empty;
    empty.hints = {Hint(0, 100, true)};
    empty.hints[0].point0 = "old";
    empty.hints[0].p1 = 9;
    empty.hintsProgram = {{HintCommand::Replace, 40}};
    empty.hints2links(1);
    EXPECT_EQ(empty.hints[0].point0, "old"); // nothing to link: the names stay
    EXPECT_EQ(empty.hints[0].p1, 0);
}

} // namespace
