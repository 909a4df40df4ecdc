#include "engine/model/outline/Anchor.h"
#include "engine/model/base/Brush.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Guide.h"
#include "engine/model/outline/Hint.h"
#include "engine/model/font/Master.h"
#include "engine/model/kerning/MetricsClass.h"
#include "engine/model/outline/Node.h"
#include "engine/model/font/SelectionFlags.h"
#include "engine/model/font/Stem.h"
#include "engine/model/font/Zone.h"
#include "engine/opentype/HintCommand.h"

#include <gtest/gtest.h>
#include <iterator>

#include <string>
#include <vector>

namespace {

TEST(OutlineRecords, NodeTypesAndDefaults)
{
    const std::vector<std::pair<int32_t, std::string>> types = {
        {sx::Node::Move, "Move"}, {sx::Node::On, "On"}, {sx::Node::Off, "Off"}, {sx::Node::Curve, "Curve"}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i].first, i);
        EXPECT_EQ(sx::nodeTypeName(i), types[i].second);
    }
    EXPECT_STREQ(sx::nodeTypeName(4), "");
    EXPECT_STREQ(sx::nodeTypeName(-1), "");

    sx::Node n;
    EXPECT_EQ(n.type, sx::Node::Move);
    EXPECT_EQ(n.flags, 0u);
    EXPECT_FALSE(n.smooth);

    sx::Contour c;
    EXPECT_FALSE(c.open);
    EXPECT_TRUE(c.nodes.empty());
}

TEST(OutlineRecords, ContourTransformMovesEveryNodeAndCopiesStayApart)
{
    sx::Contour c;
    c.name = "outer";
    c.nodes = {sx::Node(sx::Node::Move, {0, 0}), sx::Node(sx::Node::On, {10, 0}),
               sx::Node(sx::Node::Curve, {10, 5})};
    const sx::Contour moved = c.transformed(sx::Matrix(2, 0, 0, 1, 5, 100));
    std::vector<sx::Point> expected = {{5, 100}, {25, 100}, {25, 105}};
    auto it = moved.nodes.begin();
    for (const sx::Point& p : expected) {
        EXPECT_DOUBLE_EQ(it->point.x, p.x);
        EXPECT_DOUBLE_EQ(it->point.y, p.y);
        ++it;
    }
    EXPECT_EQ(moved.name, "outer");
    EXPECT_DOUBLE_EQ(c.nodes.back().point.x, 10); // the source is untouched
}

TEST(OutlineRecords, ContourConstructionAndAddNode)
{
    const sx::Contour open(true), closed(false), plain;
    EXPECT_TRUE(open.open);
    EXPECT_FALSE(closed.open);
    EXPECT_FALSE(plain.open);
    for (const sx::Contour* c : {&open, &closed, &plain}) {
        EXPECT_TRUE(c->name.empty());
        EXPECT_TRUE(c->nodes.empty());
        EXPECT_EQ(c->contourValue, 0u);
    }

    sx::Contour c(true);
    c.addNode(sx::Node::Move, sx::Point(1, 2));
    c.addNode(sx::Node::Curve, sx::Point(3, 4), true).name = "kept";
    c.addNode(sx::Node::On, sx::Point(5, 6));
    ASSERT_EQ(c.nodes.size(), 3u);
    const sx::Node& first = c.nodes.front();
    EXPECT_EQ(first.type, sx::Node::Move);
    EXPECT_EQ(first.point.x, 1);
    EXPECT_FALSE(first.smooth);
    EXPECT_TRUE(first.name.empty());
    const sx::Node& second = *std::next(c.nodes.begin());
    EXPECT_EQ(second.type, sx::Node::Curve);
    EXPECT_TRUE(second.smooth);
    EXPECT_EQ(second.name, "kept");  // the answer is the node in the list
    EXPECT_EQ(c.nodes.back().point.y, 6);
    EXPECT_TRUE(c.nodes.back().name.empty());
}

TEST(OutlineRecords, SmallRecordDefaults)
{
    sx::Brush brush;
    EXPECT_EQ(brush.kind, sx::Brush::Empty);
    EXPECT_DOUBLE_EQ(brush.size.x, 1.0);
    EXPECT_DOUBLE_EQ(brush.size.y, 0.0);

    sx::Component comp("acute");
    EXPECT_TRUE(comp.matrix.isIdentity());

    sx::Anchor a("top", 250, 700);
    EXPECT_DOUBLE_EQ(a.position().x, 250);
    EXPECT_DOUBLE_EQ(a.position().y, 700);
    EXPECT_EQ(a.mark, 0);

    sx::Guide g;
    g.p0 = {0, 10};
    g.p1 = {100, 10};
    EXPECT_TRUE(g.isHorizontal());
    EXPECT_FALSE(g.isVertical());

    sx::HintCommand cmd(sx::HintCommand::HintH, 3);
    EXPECT_EQ(cmd.subrIndex, -1);
    EXPECT_TRUE(cmd.pointName.empty());
}

TEST(FontRecords, MasterZoneAndStemDefaults)
{
    sx::Master m;
    EXPECT_EQ(m.penColor, 1);
    EXPECT_DOUBLE_EQ(m.weightValue, -1.0);
    EXPECT_DOUBLE_EQ(m.widthValue, -1.0);
    EXPECT_TRUE(m.position.empty());
    sx::Master named("Bold");
    EXPECT_EQ(named.name, "Bold");
    EXPECT_EQ(named.penColor, 1);

    EXPECT_TRUE(sx::Zone().top);
    sx::Zone bottom(-10, 12, false);
    EXPECT_FALSE(bottom.top);
    EXPECT_DOUBLE_EQ(bottom.position, -10);
    EXPECT_DOUBLE_EQ(bottom.width, 12);

    sx::Stem s(80);
    s.name = "stem";
    s.program[12] = 2;
    sx::Stem t;
    t = s;
    EXPECT_EQ(t.name, "stem");
    EXPECT_DOUBLE_EQ(t.value, 80);
    EXPECT_EQ(t.program, s.program);
    const sx::Stem& self = t;
    t = self; // self-assignment keeps the program
    EXPECT_EQ(t.program.at(12), 2);
}

TEST(FontRecords, MetricsClassCopiesSetAndList)
{
    sx::MetricsClass mc;
    EXPECT_FALSE(mc.left || mc.right || mc.width);
    mc.name = "O";
    mc.glyphs.add(7);
    mc.glyphs.add(3);
    mc.right = true;
    const sx::MetricsClass copy = mc;
    EXPECT_EQ(copy.name, "O");
    EXPECT_TRUE(copy.right);
    EXPECT_EQ(copy.glyphs.list(), (otl::GlyphIDsSet::IdList{7, 3}));
    EXPECT_TRUE(copy.glyphs.contains(3));
}

TEST(FontRecords, SelectionFlagsRoundTripTenBits)
{
    sx::SelectionFlags f;
    EXPECT_EQ(f.bits(), 0x80); // only "use typo metrics" by default
    for (int bit = 0; bit < 10; ++bit) {
        sx::SelectionFlags one(static_cast<uint16_t>(1u << bit));
        EXPECT_EQ(one.bits(), 1u << bit) << bit;
    }
    sx::SelectionFlags high(0xFC00);
    EXPECT_EQ(high.bits(), 0);
    sx::SelectionFlags mix(0x0221);
    EXPECT_TRUE(mix.italic);
    EXPECT_TRUE(mix.bold);
    EXPECT_TRUE(mix.oblique);
    EXPECT_FALSE(mix.useTypoMetrics);

    sx::OS2Record os2;
    EXPECT_EQ(os2.pairFirst, 2);
    EXPECT_EQ(os2.pairSecond, 0);
    EXPECT_TRUE(os2.selection.useTypoMetrics);
}

} // namespace

#include "engine/fontinfo/Axis.h"

namespace {

TEST(FontRecords, AxisConstructors)
{
    sx::Axis w("weight");
    EXPECT_EQ(w.type, "weight");
    ASSERT_EQ(w.map.size(), 2u);
    EXPECT_DOUBLE_EQ(w.map[1].x, 1000);
    EXPECT_DOUBLE_EQ(w.maximum, 1000);
    EXPECT_TRUE(sx::Axis("").type.empty());

    sx::Axis wd("width", "wd", "wdth", 50, 200);
    EXPECT_DOUBLE_EQ(wd.defaultValue, 50);
    EXPECT_DOUBLE_EQ(wd.minimum, 50);
    EXPECT_DOUBLE_EQ(wd.maximum, 200);
    EXPECT_TRUE(wd.map.empty());

    sx::AxisValueRecord r;
    r.name = "Bold";
    r.reset(700);
    EXPECT_EQ(r.name, "Bold");
    EXPECT_DOUBLE_EQ(r.rangeMinimum, 700);
    EXPECT_DOUBLE_EQ(r.linkedValue, 700);
}

} // namespace
