#include "engine/model/glyph/Glyph.h"

#include "engine/curves/Transfer.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sx;

TEST(Glyph, IdsComeFromTheProcessCounter)
{
    const int32_t next = Glyph::peekNextId();
    Glyph a;
    Glyph b("B");
    EXPECT_EQ(a.id, next);
    EXPECT_EQ(b.id, next + 1);
    b.index = 7;
    Glyph c;
    c.copyFrom(b, true);
    EXPECT_EQ(c.id, next + 3);
    EXPECT_EQ(c.index, -1);
    EXPECT_EQ(c.name, "B");
    b.renewId();
    EXPECT_EQ(b.id, next + 4);
    EXPECT_EQ(b.clone(), nullptr);
}

TEST(Glyph, SetNameKeepsTheNameAtom)
{
    Glyph g("glyphtest.atom");
    EXPECT_EQ(g.nameAtom, otl::GlyphNameTable::idOf("glyphtest.atom"));
    g.setName("");
    EXPECT_EQ(g.nameAtom, 0u);
}

TEST(Glyph, IsGeneratedName)
{
    const struct {
        const char* name;
        bool generated;
    } cases[] = {{"", true}, {"_", true}, {"_12", true}, {"_a1", false}, {"a", false}, {"a_1", false}};
    for (const auto& c : cases) {
        Glyph g;
        g.name = c.name;
        EXPECT_EQ(g.isGeneratedName(), c.generated) << '"' << c.name << '"';
    }
}

TEST(Glyph, UnicodeList)
{
    Glyph g;
    g.addUnicode(97);
    g.addUnicode(65);
    g.addUnicode(97);
    EXPECT_EQ(g.unicodes, (std::vector<int32_t>{97, 65}));
    g.setUnicode(65);
    EXPECT_EQ(g.unicodes, (std::vector<int32_t>{65}));
    g.removeUnicode(1);
    g.removeUnicode(65);
    EXPECT_TRUE(g.unicodes.empty());
    EXPECT_FALSE(g.hasUnicode(65));
}

TEST(Glyph, WidthGoesToTheActiveLayer)
{
    Glyph g;
    g.width = 300;
    g.setWidth(250);  // no layers: the default
    EXPECT_EQ(g.width, 250);
    Layer& body = g.ensureSarnixData()->ensureBodyLayer();
    EXPECT_EQ(g.getWidth(), 250);  // the layer has no own width yet
    g.setWidth(500, "");
    EXPECT_TRUE(body.hasWidth);
    EXPECT_EQ(body.width, 500);
    EXPECT_EQ(g.width, 250);
    EXPECT_EQ(g.getWidth("body"), 500);
    EXPECT_EQ(g.getWidth("nothing"), 250);
    g.setHeight(900, "Body");
    EXPECT_EQ(g.getHeight(), 900);
    g.setVsb(12);
    EXPECT_EQ(g.getVsb(), 12);
    EXPECT_EQ(g.vsb, 0);
}

TEST(Glyph, ArrangeLayers)
{
    Glyph g;
    SarnixData& s = *g.ensureSarnixData();
    auto add = [&](const char* name, bool service) {
        s.layers.emplace_back(name);
        s.layers.back().service = service;
        s.layers.back().active = true;
    };
    add("img", false);
    s.layers.back().shapes.emplace_back();
    add("mask.B", true);
    add("A", false);
    add("guides", true);
    add("B", false);
    add("mask.zzz", true);
    g.arrangeLayers(true);
    std::vector<std::string> names;
    for (const Layer& l : s.layers)
        names.push_back(l.name);
    EXPECT_EQ(names, (std::vector<std::string>{"mask.zzz", "A", "mask.B", "B", "guides", "img"}));
    EXPECT_FALSE(s.layerByName("A", true)->active);
    EXPECT_TRUE(s.layerByName("B", true)->active);
    EXPECT_FALSE(s.layerByName("img", true)->visible);

    // An empty "img" layer is not kept.
    s.layers.back().shapes.clear();
    g.arrangeLayers(false);
    EXPECT_EQ(s.layerByName("img", true), nullptr);
}

TEST(Glyph, TransformMovesComponentsAndDefaults)
{
    Glyph g;
    g.width = 100;
    g.height = 50;
    g.components.emplace_back("B");
    g.transform(Matrix(2, 0, 0, 3, 10, 20), true);
    EXPECT_EQ(g.width, 200);
    EXPECT_EQ(g.height, 150);
    EXPECT_EQ(g.components.front().matrix.xOffset, 10);
    EXPECT_NE(g.findComponent("B"), g.components.end());
    EXPECT_EQ(g.findComponent("C"), g.components.end());
}

TEST(Glyph, HasContent)
{
    Glyph g;
    EXPECT_FALSE(g.hasContent(false));
    g.components.emplace_back("B");
    EXPECT_TRUE(g.hasContent(false));
    EXPECT_FALSE(g.hasContent(true));
}

TEST(Glyph, AppendLayerCopiesFromASnapshot)
{
    Glyph g;
    Layer& body = g.ensureSarnixData()->ensureBodyLayer();
    body.shapes.emplace_back();
    body.shapes.back().name = "s";
    // Appending a glyph to itself copies the shapes present at the start once.
    Glyph::appendLayer(&g, &g, "", Matrix(1, 0, 0, 1, 5, 0));
    ASSERT_EQ(body.shapes.size(), 2u);
    EXPECT_EQ(body.shapes.back().matrix.xOffset, 5);

    Glyph target;
    Glyph::appendLayer(&target, &g, "Body", Matrix());
    ASSERT_NE(target.sarnixData(), nullptr);
    EXPECT_EQ(target.sarnixData()->layerByName("Body", true)->shapes.size(), 2u);
    Glyph::appendLayer(&target, nullptr, "", Matrix());
    Glyph::appendLayer(&target, &g, "missing", Matrix());
    EXPECT_EQ(target.sarnixData()->layers.size(), 1u);
}

TEST(Glyph, BoundingBoxOfComponentsEndsOnCycles)
{
    // Glyphs without outlines: the walk must still end on A -> B -> A.
    Glyph a("bbA"), b("bbB"), self("bbSelf");
    a.components.emplace_back("bbB");
    b.components.emplace_back("bbA");
    self.components.emplace_back("bbSelf");
    std::vector<Glyph*> all{&a, &b, &self};
    GlyphsR glyphs(&all);
    EXPECT_TRUE(a.boundingBox(glyphs).empty);
    EXPECT_TRUE(self.boundingBox(glyphs).empty);
}

namespace {

struct Recorder : Transfer {
    std::vector<std::string> calls;
    bool skip = false;
    bool beginGlyph(const std::string& name, int tag) override
    {
        calls.push_back("glyph " + name + " " + std::to_string(tag));
        return true;
    }
    bool copyGlyph(const Glyph&) override { return skip; }
    void addUnicode(uint32_t code) override { calls.push_back("unicode " + std::to_string(code)); }
    void addTag(const std::string& k, const std::string& v) override { calls.push_back("tag " + k + "=" + v); }
    void addComponent(const std::string& name, const Matrix&) override { calls.push_back("component " + name); }
    void endGlyph() override { calls.push_back("end"); }
};

} // namespace

TEST(Glyph, TransferWalk)
{
    Glyph g("walk");
    g.addUnicode(65);
    g.tags["k"] = "v";
    g.components.emplace_back("base");
    Recorder r;
    g.applyTransfer(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"glyph walk -1", "unicode 65", "tag k=v", "component base", "end"}));
    Recorder skipping;
    skipping.skip = true;
    g.applyTransfer(skipping);
    EXPECT_EQ(skipping.calls, (std::vector<std::string>{"glyph walk -1", "end"}));
}

TEST(GlyphsR, LookupsOverEachContainer)
{
    Glyph a("ra"), b("rb");
    a.addUnicode(65);
    b.components.emplace_back("ra");
    std::vector<Glyph*> vec{&a, nullptr, &b};
    std::list<Glyph*> lst{&a, &b};
    std::map<std::string, Glyph*> map{{"ra", &a}, {"rb", &b}};
    for (const GlyphsR& r : {GlyphsR(&vec), GlyphsR(&lst)}) {
        EXPECT_EQ(r.glyphByName("rb"), &b);
        EXPECT_EQ(r.glyphByName(""), nullptr);
        EXPECT_EQ(r.glyphByUnicode(65), &a);
        EXPECT_EQ(r.glyphById(b.id), &b);
        EXPECT_EQ(r.glyphById(0), nullptr);
        EXPECT_EQ(r.glyphAt(-1), nullptr);
        EXPECT_EQ(r.glyphAt(7), nullptr);
        std::list<std::pair<int32_t, int32_t>> users;
        r.componentUsers(users, {3, a.id});
        EXPECT_EQ(users, (std::list<std::pair<int32_t, int32_t>>{{3, b.id}}));
    }
    EXPECT_EQ(GlyphsR(&vec).indexOf(&b), 2);
    EXPECT_EQ(GlyphsR(&lst).indexById(b.id), 1);
    const GlyphsR byName(&map);
    EXPECT_EQ(byName.glyphByName("ra"), &a);
    EXPECT_EQ(byName.glyphByUnicode(65), nullptr);
    EXPECT_EQ(byName.glyphAt(0), nullptr);
    EXPECT_EQ(byName.indexOf(&a), -1);
    EXPECT_TRUE(sameGlyphKey({0, 5}, {9, 5}));
    EXPECT_FALSE(sameGlyphKey({1, 5}, {9, 5}));
    EXPECT_EQ(glyphKey(nullptr, &a), std::make_pair(0, a.id));
}

TEST(GlyphXml, GlyphElementExactText)
{
    Glyph g("A");
    g.width = 500;
    g.addUnicode(0x41);
    std::ostringstream out;
    g.writeXml(out);
    EXPECT_EQ(out.str(),
              "<glyph name=\"A\" advanceWidth=\"500\" advanceHeight=\"0\" vsb=\"0\">\n"
              "<unicode hex=\"0041\" />\n"
              "</glyph>\n");
}

TEST(GlyphXml, AttributeOrderComponentsAndMaps)
{
    Glyph g("q\"&<");
    g.mark = 3;
    g.index = 0;
    g.width = 12.5;
    g.addUnicode(0x1F600);
    g.components.emplace_back("B");
    g.components.emplace_back("C", Matrix(1, 0, 0, 1, 10, 0));
    g.tags["t"] = "x";
    g.flags["f"] = true;
    g.ensureSarnixData()->ensureBodyLayer().hasWidth = true;
    g.activeLayer()->width = 600;
    std::ostringstream out;
    g.writeXml(out);
    EXPECT_EQ(out.str(),
              "<glyph name=\"q&quot;&amp;&lt;\" mark=\"3\" index=\"0\" advanceWidth=\"600\" advanceHeight=\"0\" vsb=\"0\">\n"
              "<unicode hex=\"1f600\" />\n"
              "<component link=\"B\" />\n"
              "<component link=\"C\">\n<matrix xOffset=\"10\" />\n</component>\n"
              "<tags>\n  <key>t</key>\n  <string>x</string>\n</tags>\n"
              "<flags>\n  <key>f</key>\n  <boolean>true</boolean>\n</flags>\n"
              "</glyph>\n");
}

TEST(GlyphXml, UnnamedComponentAndGlyph)
{
    std::ostringstream out;
    Component("").writeXml(out);
    EXPECT_EQ(out.str(), "<component />\n");
    Glyph g;
    std::ostringstream glyph;
    g.writeXml(glyph);
    EXPECT_EQ(glyph.str(), "<glyph advanceWidth=\"0\" advanceHeight=\"0\" vsb=\"0\">\n</glyph>\n");
}
