#include "engine/formats/postscript/psHintSets.h"

#include <gtest/gtest.h>

#include "engine/formats/postscript/Convert2Curves.h"
#include "engine/formats/postscript/psBuilder.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/FontTestGlyphs.h"

namespace {

TEST(psHintSets, CommandsSplitIntoSets)
{
    sx::Layer layer;
    layer.hints = {sx::Hint(0, 20, true), sx::Hint(100, 80, false), sx::Hint(300, 40, true)};
    layer.hintsProgram = {{sx::HintCommand::Replace, 0, -1, "hr01"}, {sx::HintCommand::HintH, 0},
                          {sx::HintCommand::HintV, 1}, {sx::HintCommand::Replace, 5, -1, "hr02"},
                          {sx::HintCommand::HintH, 2}, {sx::HintCommand::HintH, 9}};
    const auto sets = ps::hintSets(layer);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(sets[0].horizontal.empty() && sets[0].vertical.empty());
    EXPECT_EQ(sets[1].horizontal, std::vector<int>{0});
    EXPECT_EQ(sets[1].vertical, std::vector<int>{1});
    EXPECT_EQ(sets[1].pointTag, "hr01");
    EXPECT_EQ(sets[2].horizontal, std::vector<int>{2}); // index 9 lies outside the list
    EXPECT_EQ(sets[2].nodeIndex, 5);

    layer.hintsProgram.clear();
    const auto all = ps::hintSets(layer);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].horizontal, (std::vector<int>{0, 2}));
}

TEST(psHintSets, XmlOfASet)
{
    sx::Layer layer;
    layer.hints = {sx::Hint(0, 20, true), sx::Hint(100, 80, false)};
    ps::psBuilder b;
    b.buildAllHintsSet(layer, false);
    EXPECT_EQ(b.commands().back().op, ps::op::kReturn);
    EXPECT_EQ(b.hintSetXml("hr00"), "    <hintset pointTag=\"hr00\">\n"
                                    "      <hstem pos=\"0\" width=\"20\" />\n"
                                    "      <vstem pos=\"100\" width=\"80\" />\n"
                                    "    </hintset>\n");

    layer.hints = {sx::Hint(620, 20, true), sx::Hint(300, 40, true), sx::Hint(0, 20, true), sx::Hint(12.5, 12, false)};
    b.buildAllHintsSet(layer, false);
    const std::string xml = b.hintSetXml("a&b");
    EXPECT_NE(xml.find("pointTag=\"a&amp;b\""), std::string::npos);
    EXPECT_NE(xml.find("      <hstem3 stem3List=\"0,20,300,40,620,20\" />\n"), std::string::npos);
    EXPECT_NE(xml.find("<vstem pos=\"12.5\" width=\"12\" />"), std::string::npos);
}

TEST(psHintSets, ShiftMeasuresFromTheLeftOfTheBox)
{
    sx::Layer layer;
    layer.addContour(sxtest::rect(35, 0, 200, 100));
    layer.hints = {sx::Hint(60, 30, false), sx::Hint(700, -20, true)};
    ps::psBuilder b;
    b.buildAllHintsSet(layer, true);
    EXPECT_NE(b.hintSetXml("t").find("<vstem pos=\"25\" width=\"30\" />"), std::string::npos);
    EXPECT_NE(b.hintSetXml("t").find("<hstem pos=\"700\" width=\"-20\" />"), std::string::npos);
    b.setOptions(false, false, false, false); // hints off: nothing
    b.buildAllHintsSet(layer, true);
    EXPECT_TRUE(b.commands().empty());
}

TEST(Convert2Curves, QuadraticContourBecomesCubic)
{
    sx::Shape source;
    sx::Contour c;
    c.addNode(sx::Node::Move, {0, 0});
    c.addNode(sx::Node::Off, {50, 100});
    c.addNode(sx::Node::On, {100, 0});
    c.addNode(sx::Node::Off, {50, -100});
    source.addContour(c);
    sx::Shape target;
    ps::Convert2Curves::convertShape(source, target, false);
    ASSERT_EQ(target.contours.size(), 1u);
    for (const sx::Node& n : target.contours.front().nodes)
        EXPECT_NE(n.type, sx::Node::Off);
    EXPECT_EQ(target.contours.front().nodes.size(), 7u); // move, 2 x (2 controls + on)
}

TEST(Convert2Curves, StraightAndRoundedCurves)
{
    EXPECT_TRUE(ps::isStraightCubic({0, 0}, {10, 0.001}, {20, 0}, {30, 0}));
    EXPECT_FALSE(ps::isStraightCubic({0, 0}, {10, 5}, {20, 5}, {30, 0}));

    sx::Shape target;
    {
        ps::Convert2Curves conv(target, false);
        conv.addNode(sx::Node(sx::Node::Move, {0, 0}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Off, {50, 0}), sx::Matrix()); // on its chord
        conv.addNode(sx::Node(sx::Node::On, {100, 0}), sx::Matrix());
    }
    ASSERT_EQ(target.contours.size(), 1u);
    EXPECT_EQ(target.contours.front().nodes.size(), 2u);

    sx::Shape rounded;
    {
        // The raised control points of (0,0)-(15.6,-15.75)-(0,-31.5) lie at
        // (10.4, -10.5) and (10.4, -21).
        ps::Convert2Curves conv(rounded, true);
        conv.addNode(sx::Node(sx::Node::Move, {0, 0}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Off, {15.6, -15.75}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::On, {0, -31.5}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::On, {-10.5, 0.4}), sx::Matrix()); // a line keeps its point
    }
    const auto& nodes = rounded.contours.front().nodes;
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(std::next(nodes.begin())->point, sx::Point(10, -11));
    EXPECT_EQ(nodes.back().point, sx::Point(-10.5, 0.4));
}

TEST(Convert2Curves, CubicBuffering)
{
    sx::Shape target;
    {
        ps::Convert2Curves conv(target, false);
        conv.addNode(sx::Node(sx::Node::Move, {0, 0}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Curve, {1, 1}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Curve, {2, 2}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Curve, {3, 3}), sx::Matrix()); // overwrites the second
        conv.addNode(sx::Node(sx::Node::On, {4, 0}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Curve, {5, 5}), sx::Matrix());
        conv.addNode(sx::Node(sx::Node::Curve, {6, 6}), sx::Matrix());
        conv.finish(); // closing curve onto the start
        conv.addNode(sx::Node(sx::Node::Move, {9, 9}), sx::Matrix());
    }
    ASSERT_EQ(target.contours.size(), 2u);
    std::vector<sx::Point> points;
    for (const sx::Node& n : target.contours.front().nodes)
        points.push_back(n.point);
    EXPECT_EQ(points, (std::vector<sx::Point>{{0, 0}, {1, 1}, {3, 3}, {4, 0}, {5, 5}, {6, 6}, {0, 0}}));
    EXPECT_EQ(target.contours.back().nodes.size(), 1u); // a lone move is kept
}

} // namespace
