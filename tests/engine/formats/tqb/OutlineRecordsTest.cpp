#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/formats/tqb/LegacyNumbering.h"
#include "engine/formats/tqb/OutlineRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/outline/Layer.h"

using Bytes = std::vector<uint8_t>;
using sx::Node;
using sx::Point;

namespace {

sx::Contour contour(std::vector<Node> nodes, bool open = false)
{
    sx::Contour c;
    c.open = open;
    c.nodes.assign(nodes.begin(), nodes.end());
    return c;
}

Bytes bytesOf(const tqb::RecordBuffer& b)
{
    return Bytes(b.data(), b.data() + b.size());
}

// Encoded numbers in a row, for hand-made bodies.
Bytes numbers(std::initializer_list<int32_t> values)
{
    tqb::RecordBuffer b;
    for (int32_t v : values)
        b.putNumber(v);
    return bytesOf(b);
}

std::vector<Point> points(const sx::Contour& c)
{
    std::vector<Point> out;
    for (const Node& n : c.nodes)
        out.push_back(n.point);
    return out;
}

std::vector<int32_t> kinds(const sx::Contour& c)
{
    std::vector<int32_t> out;
    for (const Node& n : c.nodes)
        out.push_back(n.type);
    return out;
}

struct Coder {
    tqb::WriterImpl writer;
    tqb::ParserImpl parser;
    tqb::RecordBuffer out;
    tqb::RecordBuffer in;
    Bytes body;

    void toReader()
    {
        body = bytesOf(out);
        in.attach(body.data(), body.size());
        out.rewind();
    }
    void read(Bytes bytes)
    {
        body = std::move(bytes);
        in.attach(body.data(), body.size());
    }
};

// A closed contour that ends with a curve back to its start, and one with
// a quadratic point: the cases where node numberings could disagree.
sx::Layer mixedLayer()
{
    sx::Layer layer;
    sx::Shape shape;
    shape.contours.push_back(contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::Curve, {150, 50}},
                                      {Node::Curve, {50, 100}}}));
    shape.contours.push_back(contour({{Node::Move, {200, 0}}, {Node::Off, {250, 50}}, {Node::On, {300, 0}},
                                      {Node::On, {300, 200}}}));
    layer.shapes.push_back(shape);
    return layer;
}

}  // namespace

TEST(OutlineRecordsTest, ClosedSquareIsAMoveAndThreeLines)
{
    Coder c;
    sx::Shape square;
    square.contours.push_back(contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::On, {100, 100}},
                                       {Node::On, {0, 100.5}}}));
    ASSERT_TRUE(tqb::encodeOutline(c.writer, c.out, &square));
    Bytes expected = numbers({1, 24, 4});
    for (Bytes record : {Bytes{0, 139, 139}, Bytes{1, 239, 139}, Bytes{1, 139, 239}, Bytes{1, 39}})
        expected.insert(expected.end(), record.begin(), record.end());
    expected.push_back(140);  // 100.5 rounds to 101: dy 1
    EXPECT_EQ(bytesOf(c.out), expected);
    EXPECT_FALSE(tqb::encodeOutline(c.writer, c.out, nullptr));
}

TEST(OutlineRecordsTest, ClosingCurveRepeatsTheFirstNodeOnlyInTheFile)
{
    Coder c;
    sx::Layer layer = mixedLayer();
    ASSERT_TRUE(tqb::encodeOutline(c.writer, c.out, &layer.shapes.front()));
    c.toReader();
    // masters 1, size 6 + 6 + 14 + 6 + 6 + 6 + 6, five plus four records.
    EXPECT_EQ(Bytes(c.body.begin(), c.body.begin() + 3), numbers({1, 50, 7}));

    std::vector<sx::Shape> shapes;
    int32_t masters = 0;
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    EXPECT_EQ(masters, 1);
    ASSERT_EQ(shapes.size(), 1u);
    const auto& read = shapes[0].contours;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(points(read.front()), points(layer.shapes.front().contours.front()));
    EXPECT_EQ(kinds(read.front()), (std::vector<int32_t>{Node::Move, Node::On, Node::Curve, Node::Curve}));
    EXPECT_EQ(kinds(read.back()), (std::vector<int32_t>{Node::Move, Node::Off, Node::On, Node::On}));
    EXPECT_EQ(points(read.back()), points(layer.shapes.front().contours.back()));

    // The one-master reader keeps the repeated node.
    c.in.attach(c.body.data(), c.body.size());
    sx::Shape one;
    ASSERT_TRUE(tqb::decodeOutline(c.parser, c.in, one, masters, 0));
    EXPECT_EQ(kinds(one.contours.front()),
              (std::vector<int32_t>{Node::Move, Node::On, Node::Curve, Node::Curve, Node::On}));
    EXPECT_EQ(one.contours.front().nodes.back().point, Point(0, 0));
}

TEST(OutlineRecordsTest, RunningPositionContinuesAcrossContoursAndFlagsTravel)
{
    Coder c;
    sx::Shape shape;
    shape.contours.push_back(contour({{Node::Move, {10, 10}}, {Node::Curve, {20, 10}}, {Node::Curve, {30, 20}},
                                      {Node::On, {30, 30}, true}}));
    shape.contours.push_back(contour({{Node::Move, {40, 40}, true}, {Node::On, {50, 40}}}, true));
    tqb::encodeOutline(c.writer, c.out, &shape);
    Bytes body = bytesOf(c.out);
    // Curve record: end point first, then the two control points.
    Bytes curve{0x13, 139 + 20, 139 + 20, 139 - 10, 139 - 20, 139 + 10, 139 + 10};
    EXPECT_EQ(Bytes(body.begin() + 6, body.begin() + 13), curve);
    // The second move is relative to the last point written: (30, 20).
    EXPECT_EQ(Bytes(body.begin() + 13, body.begin() + 16), (Bytes{0x90, 139 + 10, 139 + 20}));
    c.toReader();
    std::vector<sx::Shape> shapes;
    int32_t masters;
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    EXPECT_TRUE(shapes[0].contours.back().open);
    EXPECT_TRUE(shapes[0].contours.back().nodes.front().smooth);
    EXPECT_TRUE(shapes[0].contours.front().nodes.back().smooth);
    EXPECT_EQ(points(shapes[0].contours.back()), (std::vector<Point>{{40, 40}, {50, 40}}));
}

TEST(OutlineRecordsTest, EveryMasterKeepsItsOwnPoints)
{
    // Two masters, a triangle whose second master is moved by (5, 7).
    Bytes body = numbers({2, 0, 3});
    for (auto [type, d] : std::vector<std::pair<uint8_t, std::vector<int32_t>>>{
             {0, {0, 0, 5, 7}}, {1, {100, 0, 100, 0}}, {1, {-50, 80, -50, 80}}}) {
        body.push_back(type);
        Bytes n = numbers({d[0], d[1], d[2], d[3]});
        body.insert(body.end(), n.begin(), n.end());
    }
    Coder c;
    c.read(body);
    std::vector<sx::Shape> shapes;
    int32_t masters;
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(points(shapes[1].contours.front()), (std::vector<Point>{{5, 7}, {105, 7}, {55, 87}}));
    c.in.attach(c.body.data(), c.body.size());
    sx::Shape second;
    ASSERT_TRUE(tqb::decodeOutline(c.parser, c.in, second, masters, 9));  // beyond: the last
    EXPECT_EQ(points(second.contours.front()), (std::vector<Point>{{5, 7}, {105, 7}, {55, 87}}));
}

TEST(OutlineRecordsTest, DamagedOutlinesFail)
{
    Bytes sixteen = numbers({16, 0, 1});
    sixteen.push_back(0);
    for (int i = 0; i < 32; ++i)
        sixteen.push_back(139);
    Bytes seventeen = sixteen;
    seventeen[0] = 139 + 17;
    Bytes unknownKind = numbers({1, 0, 1});
    unknownKind.insert(unknownKind.end(), {2, 139, 139});
    Bytes lineFirst = numbers({1, 0, 1});
    lineFirst.insert(lineFirst.end(), {1, 139, 139});
    Bytes hugeCount = numbers({1, 0, 2000000000});
    hugeCount.insert(hugeCount.end(), {0, 139, 139});
    Bytes cut = numbers({1, 0, 2});
    cut.insert(cut.end(), {0, 139, 139, 1, 139});
    struct Case {
        const char* what;
        Bytes body;
        bool ok;
    } cases[] = {
        {"16 masters", sixteen, true}, {"17 masters", seventeen, false}, {"kind 2", unknownKind, false},
        {"line first", lineFirst, false}, {"huge count", hugeCount, false}, {"cut", cut, false},
        {"empty", {}, false},
    };
    for (const Case& k : cases) {
        Coder c;
        c.read(k.body);
        std::vector<sx::Shape> shapes;
        int32_t masters;
        EXPECT_EQ(tqb::decodeOutlines(c.parser, c.in, shapes, masters), k.ok) << k.what;
        c.in.attach(c.body.data(), c.body.size());
        sx::Shape one;
        EXPECT_EQ(tqb::decodeOutline(c.parser, c.in, one, masters, 0), k.ok) << k.what;
    }
}

TEST(OutlineRecordsTest, LayerOutlineUsesTransformsOrWritesAnEmptyOutline)
{
    Coder c;
    sx::Layer empty;
    tqb::encodeLayerOutline(c.writer, c.out, nullptr, &empty);
    EXPECT_EQ(bytesOf(c.out), numbers({1, 0, 0}));
    c.out.rewind();
    sx::Layer layer;
    sx::Shape shape;
    shape.matrix = sx::Matrix(1, 0, 0, 1, 10, 0);
    shape.contours.push_back(contour({{Node::Move, {0, 0}}, {Node::On, {5, 0}}}));
    layer.shapes.push_back(shape);
    layer.shapes.emplace_back();  // a shape without contours adds nothing
    layer.matrix = sx::Matrix(2, 0, 0, 2, 0, 0);
    tqb::encodeLayerOutline(c.writer, c.out, nullptr, &layer);
    c.toReader();
    std::vector<sx::Shape> shapes;
    int32_t masters;
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    EXPECT_EQ(points(shapes[0].contours.front()), (std::vector<Point>{{20, 0}, {30, 0}}));
}

TEST(OutlineRecordsTest, GuidesAreWrittenAsPositionAndSlope)
{
    Coder c;
    sx::Guide slanted;
    slanted.p0 = {0, 100};
    slanted.p1 = {500, 150};
    sx::Guide vertical;
    vertical.p0 = {200, 0};
    vertical.p1 = {200, 700};
    sx::Guide offset;  // meets x = 0 at y = 40
    offset.p0 = {100, 50};
    offset.p1 = {200, 60};
    tqb::encodeGuides(c.writer, c.out, {vertical, slanted, offset});
    EXPECT_EQ(bytesOf(c.out), numbers({2, 100, 1000, 40, 1000, 1, 200, 0}));
    c.toReader();
    sx::Layer a, b;
    ASSERT_TRUE(tqb::decodeGuides(c.parser, c.in, {&a}));
    ASSERT_EQ(a.guides.size(), 3u);
    EXPECT_EQ(a.guides[0].p0, Point(0, 100));
    EXPECT_EQ(a.guides[0].p1, Point(100, 110));
    EXPECT_EQ(a.guides[2].p0, Point(200, 0));
    EXPECT_EQ(a.guides[2].p1, Point(200, 100));

    // Two masters in the file: the one-master reader keeps the wanted pair.
    c.read(numbers({1, 10, 0, 20, 0, 0}));
    c.parser.masterCount = 2;
    ASSERT_TRUE(tqb::decodeGuidesOfMaster(c.parser, c.in, b, 1));
    ASSERT_EQ(b.guides.size(), 1u);
    EXPECT_EQ(b.guides[0].p0, Point(0, 20));
    // Counts above 5000 stop reading without failure.
    c.read(numbers({5001, 1, 1}));
    sx::Layer d;
    EXPECT_TRUE(tqb::decodeGuides(c.parser, c.in, {&d}));
    EXPECT_TRUE(d.guides.empty());
}

TEST(OutlineRecordsTest, GuidePropertiesCarryColourAndName)
{
    Coder c;
    std::vector<sx::Guide> guides(3);
    guides[0].p1 = {100, 0};  // horizontal
    guides[0].color = sx::Color(1, 0.5, 0, 1);
    guides[0].name = "cap";
    guides[1].p1 = {0, 100};  // vertical, transparent
    guides[1].color = sx::Color(1, 1, 1, 0);
    guides[2].p1 = {100, 1};
    guides[2].color = sx::Color(-1, 2, 0.2, 0.5);
    tqb::encodeGuideProperties(c.writer, c.out, guides);
    tqb::RecordBuffer expected;
    for (auto [index, color, name] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
             {1, 33023, "cap"}, {2, 255 * 256 + 51 * 65536, ""}}) {
        expected.putNumber(index);
        expected.putNumber(color);
        expected.putString(name);
    }
    expected.putNumber(0);
    expected.putNumber(1);
    expected.putNumber(-1);
    expected.putString("");
    expected.putNumber(0);
    EXPECT_EQ(bytesOf(c.out), bytesOf(expected));

    c.toReader();
    sx::Layer layer;
    layer.guides = {sx::Guide(), sx::Guide(), sx::Guide()};
    layer.guides[2].color = sx::Color(0, 0, 1, 1);
    ASSERT_TRUE(tqb::decodeGuidePropertiesOfMaster(c.parser, c.in, layer));
    EXPECT_EQ(layer.guides[0].name, "cap");
    EXPECT_EQ(layer.guides[0].color, sx::Color(1, 128 / 255.0, 0, 1));
    EXPECT_EQ(layer.guides[1].color, sx::Color(0, 1, 0.2, 1));
    // The vertical group's entry 1 follows the two entries of the first.
    EXPECT_EQ(layer.guides[2].color, sx::Color());
}

TEST(OutlineRecordsTest, HintCommandsReadTheirNumbers)
{
    // One horizontal and one vertical hint, commands: hintV with -1 (its
    // complement 0), replace with -3 (legacy node 2), hintH 0.
    Coder c;
    Bytes body = numbers({1, 10, 20, 1, 30, 40, 3});
    for (auto [code, n] : std::vector<std::pair<uint8_t, int32_t>>{{2, -1}, {255, -3}, {1, 0}}) {
        body.push_back(code);
        Bytes v = numbers({n});
        body.insert(body.end(), v.begin(), v.end());
    }
    c.read(body);
    sx::Layer layer;
    sx::Shape square;
    square.contours.push_back(contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::On, {100, 100}},
                                       {Node::On, {0, 100}}}));
    layer.shapes.push_back(square);
    ASSERT_TRUE(tqb::decodeHints(c.parser, c.in, {&layer}));
    ASSERT_EQ(layer.hints.size(), 2u);
    EXPECT_TRUE(layer.hints[0].horizontal);
    EXPECT_FALSE(layer.hints[1].horizontal);
    EXPECT_EQ(layer.hints[1].v, 30);
    std::vector<sx::HintCommand> commands(layer.hintsProgram.begin(), layer.hintsProgram.end());
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].code, sx::HintCommand::HintV);
    EXPECT_EQ(commands[0].index, 1);  // the vertical hint's place in the whole list
    EXPECT_EQ(commands[1].code, sx::HintCommand::Replace);
    EXPECT_EQ(commands[1].index, 2);
    EXPECT_EQ(commands[2].index, 0);
}

TEST(OutlineRecordsTest, HorizontalGhostLinkGetsWidthMinus21)
{
    Coder c;
    c.read(numbers({1, 4, -2, 0}));
    sx::Layer layer = mixedLayer();
    ASSERT_TRUE(tqb::decodeHintLinks(c.parser, c.in, {&layer}));
    ASSERT_EQ(layer.hints.size(), 1u);
    // Legacy numbers: 0 move, 1 line, 2 closing curve, 3 second move, 4 quadratic point.
    EXPECT_EQ(layer.hints[0].v, 50);
    EXPECT_EQ(layer.hints[0].dv, -21);
    EXPECT_EQ(layer.hints[0].point0, "5");
    EXPECT_EQ(layer.hints[0].point1, "");
}

TEST(OutlineRecordsTest, HintsAndLinksSurviveASaveAndLoad)
{
    sx::Layer layer = mixedLayer();
    // Nodes: 0 move, 1 line, 2 and 3 controls of the closing curve; 4 move,
    // 5 quadratic point, 6 line, 7 line.
    layer.hints.emplace_back(0, 100, false);  // vertical first in the list
    layer.hints.back().point0 = "0";
    layer.hints.back().point1 = "1";
    layer.hints.emplace_back(0, 200, true);
    layer.hints.back().point0 = "6";
    layer.hints.back().point1 = "7";
    layer.hints.emplace_back(200, -21, true);
    layer.hints.back().point0 = "4";
    layer.hintsProgram = {{sx::HintCommand::HintH, 1}, {sx::HintCommand::HintV, 0},
                          {sx::HintCommand::Replace, 6}, {sx::HintCommand::HintH, 2}};

    Coder c;
    tqb::encodeOutline(c.writer, c.out, &layer.shapes.front());
    Bytes outline = bytesOf(c.out);
    c.out.rewind();
    tqb::encodeHints(c.writer, c.out, layer);
    Bytes hints = bytesOf(c.out);
    c.out.rewind();
    tqb::encodeHintLinks(c.writer, c.out, layer);
    Bytes links = bytesOf(c.out);

    sx::Layer back;
    std::vector<sx::Shape> shapes;
    int32_t masters;
    c.read(outline);
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    back.shapes.assign(shapes.begin(), shapes.end());
    c.read(hints);
    ASSERT_TRUE(tqb::decodeHints(c.parser, c.in, {&back}));
    // Replacement points and hint references land on the same nodes.
    std::vector<sx::HintCommand> commands(back.hintsProgram.begin(), back.hintsProgram.end());
    ASSERT_EQ(commands.size(), 4u);
    ASSERT_EQ(back.hints.size(), 3u);
    EXPECT_EQ(back.hints[size_t(commands[0].index)].v, 0);
    EXPECT_EQ(back.hints[size_t(commands[0].index)].dv, 200);
    EXPECT_FALSE(back.hints[size_t(commands[1].index)].horizontal);
    EXPECT_EQ(commands[2].index, 6);
    EXPECT_EQ(back.hints[size_t(commands[3].index)].dv, -21);

    sx::Layer linked;
    linked.shapes = back.shapes;
    c.read(links);
    ASSERT_TRUE(tqb::decodeHintLinks(c.parser, c.in, {&linked}));
    ASSERT_EQ(linked.hints.size(), 3u);
    EXPECT_EQ(linked.hints[0].point0, "6");
    EXPECT_EQ(linked.hints[0].point1, "7");
    EXPECT_EQ(linked.hints[0].dv, 200);
    EXPECT_EQ(linked.hints[1].point0, "4");
    EXPECT_EQ(linked.hints[1].dv, -21);
    EXPECT_FALSE(linked.hints[2].horizontal);
    EXPECT_EQ(linked.hints[2].point1, "1");
    EXPECT_EQ(linked.hints[2].dv, 100);
}

TEST(OutlineRecordsTest, AContourEndingInsideACurveRunIsWrittenWithoutReadingPastIt)
{
    // A lone control point at the end has no partner: it is written as a
    // line, and the numbering still gives every node one record.
    Coder c;
    sx::Layer layer;
    sx::Shape shape;
    shape.contours.push_back(contour({{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::Curve, {50, 50}}}));
    layer.shapes.push_back(shape);
    ASSERT_TRUE(tqb::encodeOutline(c.writer, c.out, &layer.shapes.front()));
    c.toReader();
    EXPECT_EQ(Bytes(c.body.begin(), c.body.begin() + 3), numbers({1, 18, 3}));
    std::vector<sx::Shape> shapes;
    int32_t masters;
    ASSERT_TRUE(tqb::decodeOutlines(c.parser, c.in, shapes, masters));
    EXPECT_EQ(kinds(shapes[0].contours.front()), (std::vector<int32_t>{Node::Move, Node::On, Node::On}));
    EXPECT_EQ(points(shapes[0].contours.front()), (std::vector<Point>{{0, 0}, {100, 0}, {50, 50}}));
    tqb::LegacyNumbering numbering(layer);
    EXPECT_EQ(numbering.nodeOfNumber, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(numbering.numberOfNode, (std::vector<int32_t>{0, 1, 2}));
}

TEST(OutlineRecordsTest, LegacyNumbersCountRecordsAndTheClosingCurve)
{
    // 0 move, 1 line, 2 the curve back to the start (its controls are
    // nodes 2 and 3), then 3 move, 4 quadratic point, 5 and 6 lines.
    tqb::LegacyNumbering numbering(mixedLayer());
    EXPECT_EQ(numbering.nodeOfNumber, (std::vector<int32_t>{0, 1, 0, 4, 5, 6, 7}));
    EXPECT_EQ(numbering.numberOfNode, (std::vector<int32_t>{0, 1, 2, 2, 3, 4, 5, 6}));
    EXPECT_EQ(numbering.node(7), -1);
    EXPECT_EQ(numbering.number(-1), -1);
}

TEST(OutlineRecordsTest, LinksByNodeNameAreWrittenByNumber)
{
    sx::Layer layer = mixedLayer();
    auto node = [&layer](int i) { return layer.nodeAt(i); };
    node(6)->name = "n06";
    node(7)->name = "n07";
    layer.hints.emplace_back(0, 200, true);
    layer.hints.back().point0 = "n06";
    layer.hints.back().point1 = "0x7";  // C's "%i": hexadecimal
    Coder c;
    tqb::encodeHintLinks(c.writer, c.out, layer);
    EXPECT_EQ(bytesOf(c.out), numbers({1, 5, 6, 0}));
}
