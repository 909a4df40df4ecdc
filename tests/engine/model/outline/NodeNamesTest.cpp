#include "engine/model/outline/Layer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using sx::Contour;
using sx::Layer;
using sx::Node;
using sx::Point;

Contour contourOf(std::initializer_list<Point> points, double dx = 0)
{
    Contour c;
    bool first = true;
    for (const Point& p : points) {
        c.nodes.emplace_back(first ? Node::Move : Node::On, Point(p.x + dx, p.y));
        first = false;
    }
    return c;
}

// Two shapes: a square of 4 nodes, then a shape of a triangle and a square
// (10 nodes in all).
Layer tenNodes()
{
    Layer layer;
    sx::Shape a;
    a.contours.push_back(contourOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    sx::Shape b;
    b.contours.push_back(contourOf({{200, 0}, {300, 0}, {250, 80}}));
    b.contours.push_back(contourOf({{400, 0}, {450, 0}, {450, 50}}));
    layer.shapes = {a, b};
    return layer;
}

TEST(NodeNames, LayerWideIndexSideBearingsAndNames)
{
    Layer layer = tenNodes();
    ASSERT_EQ(layer.nodeCount(), 10u);
    layer.nodeAt(5)->name = "top,anchor1";
    EXPECT_EQ(layer.nodeAt(5)->point.x, 300);
    EXPECT_EQ(layer.nodeAt(-1), nullptr);
    EXPECT_EQ(layer.nodeAt(10), nullptr);

    EXPECT_EQ(layer.indexToName(10), "lsb");
    EXPECT_EQ(layer.indexToName(11), "rsb");
    EXPECT_EQ(layer.indexToName(12), "");
    EXPECT_EQ(layer.indexToName(5), "top,anchor1");
    EXPECT_EQ(layer.indexToName(4), "");
    EXPECT_EQ(layer.nameToIndex("lsb"), 10);
    EXPECT_EQ(layer.nameToIndex("rsb"), 11);
    EXPECT_EQ(layer.nameToIndex(""), -1);
    EXPECT_EQ(layer.nameToIndex("nobody"), -1);

    Node* found = nullptr;
    EXPECT_EQ(layer.findNodeByName("top", &found), 5);
    EXPECT_EQ(found, layer.nodeAt(5));
    EXPECT_EQ(layer.findNodeByName("top,anchor1"), 5);
    EXPECT_EQ(layer.findNodeByName("anchor1"), -1);
    EXPECT_EQ(layer.findNodeByName(""), -1); // unnamed nodes answer to no name
    layer.nodeAt(8)->name = ",lead";
    EXPECT_EQ(layer.findNodeByName(",lead"), 8);

    std::map<std::string, int> byName;
    std::map<int, std::string> byIndex = {{99, "stale"}};
    layer.nodeAt(9)->name = "top,anchor1"; // a later node of the same name wins the name map
    layer.nodeNameMaps(byName, byIndex);
    EXPECT_EQ(byName.at("top,anchor1"), 9);
    EXPECT_EQ(byIndex.size(), 3u);
    EXPECT_EQ(byIndex.at(5), "top,anchor1");

    layer.clearNodeNames();
    EXPECT_EQ(layer.findNodeByName("top"), -1);
}

TEST(NodeNames, PrepareNodeNamesNamesReplacePoints)
{
    Layer layer = tenNodes();
    layer.prepareNodeNames(); // no hints: nothing
    EXPECT_EQ(layer.nodeAt(0)->name, "");

    layer.hints = {sx::Hint(0, 100, true), sx::Hint(0, 50, false)};
    layer.prepareNodeNames(); // no program: the first node only
    EXPECT_EQ(layer.nodeAt(0)->name, "hr00");

    layer.nodeAt(9)->name = "mine";
    layer.hintsProgram = {{sx::HintCommand::HintH, 0}, {sx::HintCommand::Replace, 5},
                          {sx::HintCommand::HintV, 1}, {sx::HintCommand::Replace, 9},
                          {sx::HintCommand::Replace, 40}};
    layer.prepareNodeNames();
    EXPECT_EQ(layer.nodeAt(5)->name, "hr01");
    EXPECT_EQ(layer.nodeAt(9)->name, "mine"); // a named node keeps its name...
    auto command = layer.hintsProgram.begin();
    EXPECT_EQ((++command)->pointName, "hr01");
    ++command;
    EXPECT_EQ((++command)->pointName, "mine"); // ...and lends it to the command
    EXPECT_EQ((++command)->pointName, "");     // past the last node
}

TEST(NodeNames, CopyNodeNamesToPartnerContoursOrAnywhere)
{
    sx::Shape source;
    source.contours.push_back(contourOf({{0, 0}, {100, 0}}));
    source.contours.push_back(contourOf({{0, 200}, {100, 200}}));
    source.contours.front().nodes.front().name = "a";
    source.contours.back().nodes.front().name = "b";

    // The target's contours are in the other order: the partner contour of
    // the first source contour is far away from its node.
    sx::Shape target;
    target.contours.push_back(contourOf({{1, 201}, {101, 201}}));
    target.contours.push_back(contourOf({{1, 1}, {101, 1}}));

    sx::Shape pairwise = target;
    source.copyNodeNamesTo(pairwise, -2);
    EXPECT_EQ(pairwise.contours.front().nodes.front().name, "");
    EXPECT_EQ(pairwise.contours.back().nodes.front().name, "");

    sx::Shape anywhere = target;
    anywhere.contours.front().nodes.front().name = "kept";
    source.copyNodeNamesTo(anywhere, 2);
    EXPECT_EQ(anywhere.contours.back().nodes.front().name, "a");
    EXPECT_EQ(anywhere.contours.front().nodes.front().name, "kept");

    sx::Shape near = target;
    std::swap(near.contours.front(), near.contours.back());
    source.copyNodeNamesTo(near, -2);
    EXPECT_EQ(near.contours.front().nodes.front().name, "a");
    EXPECT_EQ(near.contours.back().nodes.front().name, "b");

    sx::Shape moved = target;
    source.copyNodeNamesByPosition(moved);
    EXPECT_EQ(moved.contours.front().nodes.front().name, "a");
    EXPECT_EQ(moved.contours.back().nodes.front().name, "b");
    sx::Shape other;
    other.contours.push_back(contourOf({{0, 0}, {1, 1}, {2, 2}}));
    source.copyNodeNamesByPosition(other); // another structure: nothing
    EXPECT_EQ(other.contours.front().nodes.front().name, "");
}

TEST(LayerHints, CountRemoveAndFind)
{
    Layer layer;
    layer.hints = {sx::Hint(0, 20, true), sx::Hint(1, 30, false), sx::Hint(2, 40, true), sx::Hint(3, 50, false),
                   sx::Hint(4, 60, false)};
    EXPECT_EQ(layer.countHints(true), 2);
    layer.removeHints(true);
    ASSERT_EQ(layer.countHints(false), 3);
    EXPECT_EQ(layer.hints[0].v, 1);
    EXPECT_EQ(layer.hints[2].v, 4);

    layer.hints[1].point0 = "a";
    layer.hints[1].point1 = "b";
    sx::Hint wanted(9, 9, true);
    wanted.point0 = "a";
    wanted.point1 = "b";
    EXPECT_EQ(layer.findHint(wanted), 1); // linked: by names, direction ignored
    wanted.point1 = "c";
    EXPECT_EQ(layer.findHint(wanted), -1);
    EXPECT_EQ(layer.findHint(sx::Hint(4, 60, false)), 2); // unlinked: by value and direction
    EXPECT_EQ(layer.findHint(sx::Hint(4, 60, true)), -1);
    EXPECT_EQ(layer.findHint(sx::Hint(4, 61, false)), -1);

    layer.guides.resize(2);
    layer.guides[1].name = "Baseline";
    ASSERT_NE(layer.findGuide("BASELINE"), nullptr);
    EXPECT_EQ(layer.findGuide("BASELINE"), &layer.guides[1]);
    EXPECT_EQ(layer.findGuide("base"), nullptr);
}

} // namespace
