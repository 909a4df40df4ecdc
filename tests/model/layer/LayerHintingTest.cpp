#include "engine/hinting/TTInterpreter.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

bxTTHCommand cmd(int type, QStringList points, QVariantList params)
{
    bxTTHCommand c;
    c.type = type;
    c.points = std::move(points);
    c.params = std::move(params);
    return c;
}

// A layer with a square from (0, 0) to (80, 700) whose corners are named
// a, b, c, d, and an interpreter with zones and stems.
struct Fixture {
    Fixture()
    {
        layer = bxLayer::create(QStringLiteral("Body"));
        bxContour contour = polygon({{0, 0}, {80, 0}, {80, 700}, {0, 700}});
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i) {
            bxNode node = contour.nodes()[i];
            node.setName(QString::fromLatin1(names[i]));
        }
        bxShape s = bxShape::create();
        s.addContour(contour);
        shape = layer.layerImpl()->addShape(s);
        interpreter.setZones({{"caps", 695, 15}, {"ascender", 750, 10}}, {{"base", 0, 15}});
        interpreter.setStems({{"V80", 80}}, {{"H30", 30}});
        layer.layerImpl()->fillSxData(engine);
    }
    ~Fixture() { shape.release(); }
    bxLayer layer;
    bxShape shape;
    sx::ttInterpreter interpreter;
    sx::Layer engine;
};

} // namespace

TEST(LayerHinting, CommandTable)
{
    EXPECT_EQ(sx::ttCommandName(1), "alignt");
    EXPECT_EQ(sx::ttCommandShortName(1), "at");
    EXPECT_EQ(sx::ttCommandName(23), "fdeltav");
    EXPECT_EQ(sx::ttCommandShortName(23), "fv");
    EXPECT_EQ(sx::ttCommandName(9), "");
    std::vector<int> vertical;
    for (int code = 0; code < 30; ++code) {
        if (sx::ttCommandIsVertical(code))
            vertical.push_back(code);
    }
    EXPECT_EQ(vertical, (std::vector<int>{1, 2, 4, 6, 8, 14, 16, 21, 23}));
    EXPECT_EQ(sx::alignmentWord(-1), "");
    EXPECT_EQ(sx::alignmentWord(0), "round");
    EXPECT_EQ(sx::alignmentWord(4), "double");
    EXPECT_EQ(sx::alignmentWord(9), "round");
}

TEST(LayerHinting, ProgramIntoTheInterpreter)
{
    Fixture f;
    f.layer.setTthProgram({
        cmd(1, {"c"}, {"caps"}),
        cmd(1, {"d"}, {"x-height"}),       // unknown zone: alignv 0
        cmd(3, {"a", "b"}, {"V80", 1}),
        cmd(3, {"a", "b"}, {".none", 2}),
        cmd(5, {"a", "b"}, {"missing"}),   // unknown stem: rounding
        cmd(6, {"a", "zz"}, {"H30"}),      // unknown point: left out
        cmd(22, {"a"}, {9, 12, 3, 0}),
        cmd(22, {"b"}, {9, 12, 2, -1}),
        cmd(23, {"c"}, {9, 12, 0, 0}),     // no shift: left out
        cmd(20, {"d"}, {9, 12, 1}),
    });
    ASSERT_TRUE(f.layer.getTthCode(&f.engine, &f.interpreter));
    const auto& out = f.interpreter.commands();
    std::vector<std::pair<int, std::vector<int32_t>>> got;
    for (const sx::TTCommand& c : out)
        got.push_back({c.type, c.params});
    const std::vector<std::pair<int, std::vector<int32_t>>> want = {
        {1, {2, 0}},     {8, {3, 0}},          {3, {0, 1, 0, 1}},   {3, {0, 1, -1, 2}}, {5, {0, 1, -2}},
        {22, {0, 3, 9, 12}}, {22, {1, 2, 9, 12}}, {23, {1, -1, 9, 12}}, {20, {3, 1, 9, 12}},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(out[2].pointNames, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(f.layer.getTthCode(nullptr, &f.interpreter));
    f.layer.setTthProgram({});
    EXPECT_TRUE(f.layer.getTthCode(&f.engine, &f.interpreter));
    EXPECT_TRUE(f.interpreter.commands().empty());
}

TEST(LayerHinting, InterpreterIntoTheProgramMergesFinalDeltas)
{
    Fixture f;
    auto add = [&](int type, std::vector<std::string> names, std::vector<int32_t> params) {
        sx::TTCommand& c = f.interpreter.createCommand(type);
        c.pointNames = std::move(names);
        c.params = std::move(params);
    };
    add(1, {"c"}, {2, 1});
    add(2, {"a"}, {0, 4});            // no such bottom zone
    add(4, {"a", "d"}, {0, 3, 0, 3});
    add(4, {"a", "d"}, {0, 3, 7, 3}); // beyond the stem list
    add(15, {"a", "b"}, {0, 1, -1});
    add(22, {"b"}, {1, 3, 9, 12});
    add(21, {"d"}, {3, 2, 9, 12});
    add(23, {"b"}, {1, -1, 9, 12});
    add(23, {"b"}, {1, 5, 9, 13});   // other ppem range stays apart

    bxTTHProgram program;
    ASSERT_TRUE(bxLayer::tthProgramFromSx(program, &f.interpreter));
    const bxTTHProgram want = {
        cmd(1, {"c"}, {"ascender"}),  cmd(8, {"a"}, {0}),           cmd(4, {"a", "d"}, {"H30", 3}),
        cmd(4, {"a", "d"}, {".round", 3}), cmd(15, {"a", "b"}, {".none"}), cmd(22, {"b"}, {9, 12, 3, -1}),
        cmd(21, {"d"}, {9, 12, 2}),   cmd(23, {"b"}, {9, 13, 0, 5}),
    };
    EXPECT_EQ(program, want);

    f.layer.setTthProgram(program);
    const QStringList lines = f.layer.getTthProgram().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("alignt c ascender"));
    EXPECT_EQ(lines[1], QStringLiteral("alignv a round"));
    EXPECT_EQ(lines[2], QStringLiteral("singlev a, d H30 center"));
    EXPECT_EQ(lines[4], QStringLiteral("smarth a, b .none"));
    EXPECT_EQ(lines[5], QStringLiteral("fdelta b 9-12 3, -1"));
    EXPECT_EQ(lines[6], QStringLiteral("mdeltav d 9-12 2"));
    EXPECT_EQ(lines[7], QStringLiteral("fdeltav b 9-13 5"));

    sx::ttInterpreter empty;
    EXPECT_FALSE(bxLayer::tthProgramFromSx(program, &empty));
    EXPECT_TRUE(program.isEmpty());
}

TEST(LayerHinting, ProgramTextQuotesAwkwardNames)
{
    bxLayer layer = bxLayer::create();
    layer.setTthProgram({cmd(13, {"a", "top left", "x-1"}, {0}), cmd(7, {"k"}, {-1}), cmd(22, {"p"}, {8, 9, 0, 0}),
                         cmd(99, {}, {})});
    EXPECT_EQ(layer.getTthProgram(),
              QStringLiteral("interpolateh a \"top left\", \"x-1\"  round\nalignh k\nfdeltav p 8-9 0\n "));
}

TEST(LayerHinting, RemovingRenamingAndFixing)
{
    Fixture f;
    bxTTHProgram all;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 20, 21, 22, 23})
        all << cmd(code, {"a"}, {QString()});
    f.layer.setTthProgram(all);
    f.layer.tthRemoveCommands(true, false);
    QList<int> left;
    for (const bxTTHCommand& c : f.layer.tthProgram())
        left << c.type;
    EXPECT_EQ(left, (QList<int>{3, 5, 7, 13, 15, 20, 22}));
    f.layer.tthRemoveDeltas(false, true);
    EXPECT_EQ(f.layer.tthProgram().size(), 6);
    EXPECT_EQ(f.layer.tthProgram().last().type, 20);

    f.layer.setTthProgram({cmd(1, {"c"}, {0}), cmd(1, {"c"}, {2}), cmd(2, {"a"}, {"0"}), cmd(2, {"a"}, {-1})});
    f.layer.tthFixZones(&f.interpreter);
    EXPECT_EQ(f.layer.tthProgram()[0].params, QVariantList{"caps"});
    EXPECT_EQ(f.layer.tthProgram()[1].params, QVariantList{2});    // one past the list
    EXPECT_EQ(f.layer.tthProgram()[2].params, QVariantList{"0"});  // already a name
    EXPECT_EQ(f.layer.tthProgram()[3].params, QVariantList{-1});

    f.layer.setTthProgram({cmd(1, {"c"}, {"caps"}), cmd(2, {"a"}, {"base"}), cmd(4, {"a", "d"}, {"H30", 0}),
                           cmd(3, {"a", "b"}, {"V80", 0}), cmd(5, {"a", "b"}, {".none"})});
    EXPECT_TRUE(f.layer.tthRenameZones({{"caps", "Caps"}}, {}));
    EXPECT_EQ(f.layer.tthProgram()[0].params, QVariantList{"Caps"});
    EXPECT_EQ(f.layer.tthProgram()[1], cmd(8, {"a"}, {0}));
    EXPECT_TRUE(f.layer.tthRenameStems({{"H30", "h"}}, {}));
    EXPECT_EQ(f.layer.tthProgram()[2].params, (QVariantList{"h", 0}));
    EXPECT_EQ(f.layer.tthProgram()[3].params, (QVariantList{".round", 0}));
    EXPECT_EQ(f.layer.tthProgram()[4].params, QVariantList{".none"});
    EXPECT_FALSE(f.layer.tthRenameStems({{"h", "h"}}, {{".round", ".round"}}));
}

TEST(LayerHinting, ZonesAndStemsMeasuredAtThePoints)
{
    Fixture f;
    f.layer.setTthProgram({cmd(1, {"c"}, {"old"}), cmd(2, {"c"}, {"base"}), cmd(8, {"a"}, {0}), cmd(8, {"d"}, {0}),
                           cmd(3, {"a", "b"}, {"x", 0}), cmd(4, {"a", "d"}, {"H30", 0}), cmd(5, {"a", "b"}, {".none"})});
    f.layer.tthReassignZones(&f.interpreter, true);
    const bxTTHProgram p = f.layer.tthProgram();
    EXPECT_EQ(p[0], cmd(1, {"c"}, {"caps"}));
    EXPECT_EQ(p[1], cmd(8, {"c"}, {0}));  // c is at the top
    EXPECT_EQ(p[2], cmd(2, {"a"}, {"base"}));
    EXPECT_EQ(p[3], cmd(1, {"d"}, {"caps"}));
    f.layer.tthReassignStems(&f.interpreter);
    EXPECT_EQ(f.layer.tthProgram()[4].params, (QVariantList{"V80", 0}));
    EXPECT_EQ(f.layer.tthProgram()[5].params, (QVariantList{".round", 0}));  // 700 is no stem
    EXPECT_EQ(f.layer.tthProgram()[6].params, QVariantList{".none"});
}

TEST(LayerHinting, OwnedTrueTypeDataIsACopy)
{
    bxLayer layer = bxLayer::create();
    EXPECT_FALSE(layer.hasTTData());
    sx::TrueTypeData data;
    data.advanceWidth = 600;
    layer.setTtData(&data);
    data.advanceWidth = 1;
    ASSERT_TRUE(layer.hasTTData());
    EXPECT_EQ(layer.ttData()->advanceWidth, 600);
    bxLayer copy(layer.layerImpl()->clone());
    EXPECT_EQ(bxLayer(copy).ttData()->advanceWidth, 600);
    EXPECT_NE(bxLayer(copy).ttData(), layer.ttData());
    layer.setTtData(nullptr);
    EXPECT_FALSE(layer.hasTTData());
}

TEST(LayerHinting, TransferMovesProgramAndPointNamesToAMatchingLayer)
{
    Fixture f;
    f.layer.setTthProgram({cmd(sx::ttSingleH, {"a", "b"}, {"V80", 0}), cmd(sx::ttAlignTop, {"d"}, {"caps"})});

    // The target is the same structure, placed elsewhere and a little wider.
    bxLayer target = bxLayer::create(QStringLiteral("Bold"));
    bxShape s = bxShape::create();
    s.addContour(polygon({{0, 0}, {90, 0}, {90, 710}, {0, 710}}));
    bxShape placed = target.layerImpl()->addShape(s);
    placed.setTransform(QTransform::fromTranslate(300, 0));
    bxNode stale = placed.getContours().first().nodes()[2];
    stale.setName(QStringLiteral("old"));

    ASSERT_TRUE(f.layer.transferTTH(target));
    QStringList names;
    for (const bxNode& n : placed.getContours().first().nodes())
        names << n.name();
    EXPECT_EQ(names, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(target.tthProgram(), f.layer.tthProgram());

    // A different number of shapes: nothing moves.
    bxLayer two = bxLayer::create(QStringLiteral("Two"));
    bxShape first = bxShape::create();
    first.addContour(polygon({{0, 0}, {10, 0}, {10, 10}}));
    bxShape second = bxShape::create();
    second.addContour(polygon({{20, 0}, {30, 0}, {30, 10}}));
    two.layerImpl()->addShape(first);
    two.layerImpl()->addShape(second);
    EXPECT_FALSE(f.layer.transferTTH(two));
    EXPECT_FALSE(two.hasTTH());

    // The same count but another structure: nothing moves either.
    bxLayer triangle = bxLayer::create(QStringLiteral("Tri"));
    bxShape t = bxShape::create();
    t.addContour(polygon({{0, 0}, {10, 0}, {10, 10}}));
    triangle.layerImpl()->addShape(t);
    EXPECT_FALSE(f.layer.transferTTH(triangle));
    EXPECT_FALSE(triangle.hasTTH());
    EXPECT_FALSE(bxLayer::create().transferTTH(target));
}

TEST(LayerHinting, AutohintMakesHintLinesFromTheOutline)
{
    Fixture f;
    bxGuideLine oldHint = bxGuideLine::createHorizontal(QPointF(0, 333));
    oldHint.setHint(true);
    f.layer.appendGuidelines({oldHint});
    const quint32 saved = bxPreferences::tthHintingFlag();
    bxPreferences::setTthHintingFlag(saved | 0x100);
    EXPECT_TRUE(f.layer.autohint());
    bxPreferences::setTthHintingFlag(saved);

    // The 80-unit stem of the square is found; the old hint is gone.
    bool stem = false;
    for (const bxGuideLine& line : f.layer.guidelines()) {
        ASSERT_TRUE(line.isHint());
        EXPECT_NE(line.centerPoint().y(), 333);
        if (line.isVertical()) {
            const double a = line.centerPoint().x();
            const double b = a + line.extPosition();
            stem |= std::min(a, b) == 0 && std::max(a, b) == 80;
        }
    }
    EXPECT_TRUE(stem);
}
