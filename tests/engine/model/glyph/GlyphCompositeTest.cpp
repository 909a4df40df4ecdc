#include "engine/model/glyph/Glyph.h"

#include "engine/model/glyph/ComponentFixtures.h"

#include "engine/model/outline/Layer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/outline/SarnixData.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace sx;

namespace {

// A square contour of the given size at (x, y) in the glyph's body layer.
void addSquare(Glyph& g, double x, double y, double size)
{
    Contour c;
    c.nodes.emplace_back(Node::Move, Point(x, y));
    c.nodes.emplace_back(Node::On, Point(x + size, y));
    c.nodes.emplace_back(Node::On, Point(x + size, y + size));
    c.nodes.emplace_back(Node::On, Point(x, y + size));
    g.ensureSarnixData()->addContour(c);
}

size_t shapeCount(const Glyph& g)
{
    const SarnixData* s = g.sarnixData();
    return s && !s->layers.empty() ? s->layers.front().shapes.size() : 0;
}

// A chain g0 -> g1 -> ... -> g(n-1), the last one with an outline.
std::vector<std::unique_ptr<Glyph>> chain(int n)
{
    std::vector<std::unique_ptr<Glyph>> glyphs;
    for (int i = 0; i < n; ++i)
        glyphs.push_back(std::make_unique<Glyph>("chain" + std::to_string(i)));
    for (int i = 0; i + 1 < n; ++i)
        glyphs[i]->components.emplace_back("chain" + std::to_string(i + 1), Matrix(1, 0, 0, 1, 1, 0));
    addSquare(*glyphs.back(), 0, 0, 10);
    return glyphs;
}

std::vector<Glyph*> pointers(const std::vector<std::unique_ptr<Glyph>>& owned)
{
    std::vector<Glyph*> out;
    for (const auto& g : owned)
        out.push_back(g.get());
    return out;
}

} // namespace

TEST(GlyphComposite, BoundingBoxVisitsEveryComponent)
{
    Glyph dot("cdot");
    addSquare(dot, 0, 0, 10);
    Glyph many("cmany");
    for (int i = 0; i < 12; ++i)
        many.components.emplace_back("cdot", Matrix(1, 0, 0, 1, 100.0 * i, 0));
    std::vector<Glyph*> all{&dot, &many};
    const Rect box = many.boundingBox(GlyphsR(&all));
    EXPECT_FALSE(box.empty);
    EXPECT_EQ(box.xMin, 0);
    EXPECT_EQ(box.xMax, 1110);  // the twelfth component counts too

    // A component without an outline adds nothing (no pull to the origin).
    Glyph blank("cblank"), placed("cplaced");
    addSquare(placed, 100, 100, 10);
    placed.components.emplace_back("cblank");
    std::vector<Glyph*> withBlank{&blank, &placed};
    const Rect only = placed.boundingBox(GlyphsR(&withBlank));
    EXPECT_EQ(only.xMin, 100);
    EXPECT_EQ(only.yMin, 100);

    // A cycle with outlines: each glyph counts once.
    Glyph a("cbA"), b("cbB");
    addSquare(a, 0, 0, 10);
    addSquare(b, 50, 0, 10);
    a.components.emplace_back("cbB", Matrix(1, 0, 0, 1, 0, 100));
    b.components.emplace_back("cbA", Matrix(1, 0, 0, 1, 0, 100));
    std::vector<Glyph*> cycle{&a, &b};
    const Rect round = a.boundingBox(GlyphsR(&cycle));
    EXPECT_EQ(round.yMax, 110);
    EXPECT_EQ(round.xMax, 60);
}

TEST(GlyphComposite, DecomposeFollowsSixteenLevels)
{
    // chain(n) puts the outline n - 1 levels down.
    const struct {
        int glyphs;
        size_t shapes;
    } cases[] = {{16, 1}, {17, 1}, {18, 0}, {20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyphs);
        auto owned = chain(c.glyphs);
        auto all = pointers(owned);
        EXPECT_TRUE(owned[0]->decompose(GlyphsR(&all)));
        EXPECT_TRUE(owned[0]->components.empty());
        ASSERT_EQ(shapeCount(*owned[0]), c.shapes);
        if (c.shapes)
            EXPECT_EQ(owned[0]->sarnixData()->layers.front().shapes.front().matrix.xOffset, c.glyphs - 1);
    }
    auto some = pointers(chain(2));
    Glyph plain;
    EXPECT_FALSE(plain.decompose(GlyphsR(&some)));
}

TEST(GlyphComposite, DecomposePlacesLayersShapesAndHints)
{
    Glyph base("dpBase");
    addSquare(base, 0, 0, 10);
    Layer& body = base.sarnixData()->layers.front();
    body.hints.emplace_back(0, 10, true);  // horizontal stem at y 0..10
    body.hints.emplace_back(0, 10, false); // vertical stem at x 0..10
    Layer bold("Bold");
    bold.addContour(Contour());
    base.sarnixData()->layers.push_back(bold);
    Layer service("mask");
    service.service = true;
    service.addContour(Contour());
    base.sarnixData()->layers.push_back(service);

    Glyph user("dpUser");
    user.components.emplace_back("dpBase", Matrix(2, 0, 0, 2, 100, 50));
    std::vector<Glyph*> all{&base, &user};
    ASSERT_TRUE(user.decompose(GlyphsR(&all)));
    const SarnixData* data = user.sarnixData();
    ASSERT_EQ(data->layers.size(), 2u); // Body and Bold; the service layer stays behind
    const Layer& into = data->layers.front();
    EXPECT_EQ(into.name, "Body");
    const Matrix& m = into.shapes.front().matrix;
    EXPECT_EQ(m.xScale, 2);
    EXPECT_EQ(m.xOffset, 100);
    EXPECT_EQ(m.yOffset, 50);
    ASSERT_EQ(into.hints.size(), 2u);
    EXPECT_EQ(into.hints[0].v, 50); // y through the component's matrix
    EXPECT_EQ(into.hints[0].dv, 20);
    EXPECT_EQ(into.hints[1].v, 100); // x through it
    EXPECT_EQ(into.hints[1].dv, 20);
    EXPECT_EQ(data->layers.back().name, "Bold");
    EXPECT_EQ(user.boundingBox(GlyphsR(&all)).xMax, 120);
}

TEST(GlyphComposite, DecomposeThroughACycleEnds)
{
    Glyph a("cycA"), b("cycB");
    addSquare(a, 0, 0, 5);
    addSquare(b, 50, 0, 5);
    a.components.emplace_back("cycB");
    b.components.emplace_back("cycA");
    std::vector<Glyph*> all{&a, &b};
    EXPECT_TRUE(a.decompose(GlyphsR(&all)));
    EXPECT_EQ(shapeCount(a), 2u);  // its own square and B's, nothing copied into itself
}

TEST(GlyphComposite, FixCompositesFlattensNestedReferences)
{
    Glyph base("fxBase"), mid("fxMid"), top("fxTop");
    addSquare(base, 0, 0, 10);
    mid.components.emplace_back("fxBase", Matrix(1, 0, 0, 1, 5, 0));
    top.components.emplace_back("fxMid", Matrix(1, 0, 0, 1, 0, 7));
    std::vector<Glyph*> all{&base, &mid, &top};
    EXPECT_TRUE(top.fixComposites(GlyphsR(&all), false));
    ASSERT_EQ(top.components.size(), 1u);
    EXPECT_EQ(top.components.front().baseGlyph, "fxBase");
    EXPECT_EQ(top.components.front().matrix.xOffset, 5);
    EXPECT_EQ(top.components.front().matrix.yOffset, 7);

    Glyph slanted("fxSlant");
    slanted.components.emplace_back("fxBase", Matrix(1, 0, 0.2, 1, 0, 0));
    EXPECT_TRUE(slanted.fixComposites(GlyphsR(&all), true));
    EXPECT_TRUE(slanted.components.empty());
    EXPECT_EQ(shapeCount(slanted), 1u);
}

TEST(GlyphComposite, FixCompositesKeepsReferencesOnACycle)
{
    std::ostringstream log;
    setLogStream(&log);
    Glyph a("fcA"), b("fcB"), self("fcSelf");
    a.components.emplace_back("fcB");
    b.components.emplace_back("fcA");
    self.components.emplace_back("fcSelf");
    std::vector<Glyph*> all{&a, &b, &self};
    EXPECT_FALSE(a.fixComposites(GlyphsR(&all), false));
    ASSERT_EQ(a.components.size(), 1u);
    EXPECT_EQ(a.components.front().baseGlyph, "fcB");
    EXPECT_FALSE(self.fixComposites(GlyphsR(&all), false));
    EXPECT_EQ(self.components.size(), 1u);
    auto deep = chain(20);
    auto ptrs = pointers(deep);
    EXPECT_FALSE(deep[0]->fixComposites(GlyphsR(&ptrs), false));
    EXPECT_EQ(deep[0]->components.size(), 1u);
    setLogStream(nullptr);
    EXPECT_NE(log.str().find("Components of glyph fcA form a cycle"), std::string::npos);
    EXPECT_NE(log.str().find("glyph chain0"), std::string::npos);

    // Seventeen levels flatten; eighteen are too deep.
    auto ok = chain(17);
    auto okPtrs = pointers(ok);
    EXPECT_TRUE(ok[0]->fixComposites(GlyphsR(&okPtrs), false));
    ASSERT_EQ(ok[0]->components.size(), 1u);
    EXPECT_EQ(ok[0]->components.front().baseGlyph, "chain16");
    EXPECT_EQ(ok[0]->components.front().matrix.xOffset, 16);
    setLogStream(&log);
    auto tooDeep = chain(18);
    auto tooDeepPtrs = pointers(tooDeep);
    EXPECT_FALSE(tooDeep[0]->fixComposites(GlyphsR(&tooDeepPtrs), false));
    setLogStream(nullptr);
    EXPECT_EQ(tooDeep[0]->components.front().baseGlyph, "chain1");
}

TEST(GlyphComposite, DecomposeOfGlyphsSharingOneDataObject)
{
    // Two glyphs holding the same outline data: the copy must not walk the
    // layer list it grows.
    Glyph a("shA"), b("shB");
    addSquare(a, 0, 0, 10);
    SarnixData* shared = a.sarnixData();
    shared->retain();
    b.setData(shared);
    a.components.emplace_back("shB", Matrix(1, 0, 0, 1, 20, 0));
    std::vector<Glyph*> all{&a, &b};
    EXPECT_TRUE(a.decompose(GlyphsR(&all)));
    EXPECT_EQ(shared->layers.size(), 1u);
    EXPECT_EQ(shapeCount(a), 2u);
}

TEST(GlyphComposite, SetLeftMarginIgnoresTinyChanges)
{
    Glyph g;
    addSquare(g, 20, 0, 10);
    g.setWidth(100);
    g.setLeftMargin(GlyphsR(), 20.05);
    EXPECT_EQ(g.getWidth(), 100);
    g.setLeftMargin(GlyphsR(), 50);
    EXPECT_EQ(g.getWidth(), 130);
    EXPECT_EQ(g.boundingBox(GlyphsR()).xMin, 50);
}

// Glyphs that use one another many times multiply out: 13 levels of four
// uses each would copy 4^12 shapes. Such a glyph is left unchanged with a
// warning, at once; a modest fan still expands in full.
TEST(GlyphComposite, ExpansionPastTheLimitLeavesTheGlyphUnchanged)
{
    using componenttest::FanFont;
    std::ostringstream log;
    setLogStream(&log);
    FanFont huge(13, 4, false);
    const GlyphsR source(&huge.all);
    Glyph& top = *huge.owned[0];
    bool decomposed = true, fixed = true;
    const double seconds = componenttest::secondsFor([&] {
        decomposed = top.decompose(source);
        fixed = top.fixComposites(source, false);
    });
    setLogStream(nullptr);
    EXPECT_FALSE(decomposed);
    EXPECT_FALSE(fixed);
    EXPECT_LT(seconds, 1.0);
    EXPECT_EQ(top.components.size(), 4u);
    EXPECT_EQ(top.sarnixData(), nullptr);  // nothing was created either
    EXPECT_NE(log.str().find("Decomposing glyph f0 would give more than 100000 parts"), std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find("Fixing the components of glyph f0"), std::string::npos);

    FanFont modest(5, 4, false);
    const GlyphsR modestSource(&modest.all);
    Glyph copy(*modest.owned[0]);
    ASSERT_TRUE(modest.owned[0]->fixComposites(modestSource, false));
    EXPECT_EQ(modest.owned[0]->components.size(), 256u);
    EXPECT_EQ(modest.owned[0]->components.back().matrix.xOffset, 12);
    ASSERT_TRUE(copy.decompose(modestSource));
    EXPECT_EQ(shapeCount(copy), 256u);
}
