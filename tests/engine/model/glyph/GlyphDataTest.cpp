#include "engine/model/glyph/BitmapsData.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/glyph/TrueTypeData.h"

#include <gtest/gtest.h>

using namespace sx;

namespace {

// Counts destructions so that reference handling can be checked.
struct CountedData : GlyphData {
    explicit CountedData(int32_t k, int* deaths) : kind_(k), deaths_(deaths) {}
    ~CountedData() override { ++*deaths_; }
    int32_t kind() const override { return kind_; }
    int32_t kind_;
    int* deaths_;
};

std::vector<std::pair<int, int>> nodePositions(const Contour& c)
{
    std::vector<std::pair<int, int>> out;
    for (const Node& n : c.nodes)
        out.emplace_back(static_cast<int>(n.point.x), static_cast<int>(n.point.y));
    return out;
}

TrueTypeData ttOf(std::vector<uint16_t> endpoints, std::vector<TrueTypePoint> points)
{
    TrueTypeData tt;
    tt.outlineState = 1;
    tt.endpoint = std::move(endpoints);
    tt.points = std::move(points);
    return tt;
}

} // namespace

TEST(GlyphData, KindsAndBaseAnswers)
{
    SarnixData s;
    TrueTypeData t;
    BitmapsData b;
    GlyphData base;
    EXPECT_EQ(base.kind(), dtNone);
    EXPECT_EQ(s.kind(), dtSarnix);
    EXPECT_EQ(t.kind(), dtTrueType);
    EXPECT_EQ(b.kind(), dtBitmaps);
    EXPECT_EQ(dtOndrel, 5);
    EXPECT_TRUE(s.modified());
    EXPECT_FALSE(b.modified());
    EXPECT_EQ(base.clone(), nullptr);
    EXPECT_TRUE(base.boundingBox(GlyphsR(), Matrix(), false).empty);
    EXPECT_EQ(s.status, gdsOK);
    SarnixData invalid(nullptr);
    EXPECT_NE(invalid.status, gdsOK);
}

TEST(GlyphData, SetDataTakesOverTheReference)
{
    int deaths = 0;
    {
        Glyph g;
        auto* first = new CountedData(dtTrueType, &deaths);
        g.setData(first);
        EXPECT_EQ(first->refCount(), 1);
        g.setData(first);  // the same object again: nothing released
        EXPECT_EQ(deaths, 0);
        g.setData(new CountedData(dtTrueType, &deaths));  // replaces and releases the first
        EXPECT_EQ(deaths, 1);
        g.setData(nullptr);
        EXPECT_TRUE(g.hasData(dtTrueType));
    }
    EXPECT_EQ(deaths, 2);  // the glyph released what it held
}

TEST(GlyphData, DataOfKindCreatesOnlyOutlineKinds)
{
    Glyph g;
    EXPECT_EQ(g.dataOfKind(dtBitmaps), nullptr);
    EXPECT_FALSE(g.hasData(dtBitmaps));
    EXPECT_EQ(g.dataOfKind(dtType1), nullptr);
    EXPECT_TRUE(g.dataMap().empty());
    SarnixData* s = g.ensureSarnixData();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(g.dataOfKind(dtSarnix), s);
    EXPECT_NE(g.ensureTrueTypeData(), nullptr);
    EXPECT_EQ(g.dataMap().size(), 2u);
}

TEST(GlyphData, RemoveKeepAndModified)
{
    Glyph g;
    EXPECT_FALSE(g.removeData(dtNone));
    EXPECT_FALSE(g.removeData(dtSarnix));
    g.ensureSarnixData();
    g.ensureTrueTypeData();
    g.setData(new BitmapsData);
    g.modified(dtSarnix);  // TrueType data follows the outline: dropped; bitmaps stay
    EXPECT_TRUE(g.hasData(dtSarnix));
    EXPECT_FALSE(g.hasData(dtTrueType));
    EXPECT_TRUE(g.hasData(dtBitmaps));
    EXPECT_FALSE(g.keepData(dtTrueType));
    EXPECT_TRUE(g.keepData(dtBitmaps));
    EXPECT_EQ(g.dataMap().size(), 1u);
    EXPECT_TRUE(g.removeData(dtNone));
    EXPECT_TRUE(g.dataMap().empty());
}

TEST(GlyphData, BitmapsSurviveGlyphCopies)
{
    Glyph g;
    auto* bitmaps = new BitmapsData;
    bitmaps->bitmaps.emplace_back();
    bitmaps->bitmaps.back().rendered = 12;
    g.setData(bitmaps);
    g.ensureSarnixData()->ensureBodyLayer();
    Glyph copy(g);
    auto* copied = static_cast<BitmapsData*>(copy.data(dtBitmaps));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, bitmaps);
    ASSERT_EQ(copied->bitmaps.size(), 1u);
    EXPECT_EQ(copied->bitmaps.front().rendered, 12);
    ASSERT_NE(copy.sarnixData(), nullptr);
    EXPECT_NE(copy.sarnixData(), g.sarnixData());
    EXPECT_EQ(copy.sarnixData()->layers.size(), 1u);
}

TEST(SarnixData, BodyAndActiveLayers)
{
    SarnixData s;
    EXPECT_EQ(s.activeLayer(), nullptr);
    Layer maskA("mask.A");
    maskA.service = true;
    s.layers.push_back(maskA);
    s.layers.emplace_back("A");
    EXPECT_EQ(s.bodyLayer()->name, "A");
    EXPECT_EQ(s.activeLayer()->name, "A");
    s.layers.back().service = true;
    EXPECT_EQ(s.bodyLayer(), nullptr);
    Layer& body = s.ensureBodyLayer();
    EXPECT_EQ(body.name, "Body");
    EXPECT_EQ(&s.ensureBodyLayer(), &body);
    EXPECT_EQ(s.layerByName("BODY", false), &body);
    EXPECT_EQ(s.layerByName("BODY", true), nullptr);
    EXPECT_EQ(s.layerByName("", true)->name, "mask.A");
}

TEST(SarnixData, MaskLayerPicksTheActiveLayersMaskAndFindsItsOwn)
{
    SarnixData s;
    s.layers.emplace_back("Regular");
    s.layers.emplace_back("Bold");
    s.layers.back().active = true;
    Layer maskRegular("mask.Regular");
    maskRegular.service = true;
    s.layers.push_back(maskRegular);
    Layer maskBold("MASK.bold");
    maskBold.service = true;
    s.layers.push_back(maskBold);
    EXPECT_EQ(s.maskLayer(true)->name, "MASK.bold");
    s.layers.pop_back();
    EXPECT_EQ(s.maskLayer(true)->name, "mask.Regular");
    s.layers.pop_back();
    EXPECT_EQ(s.maskLayer(false), nullptr);

    Layer* created = s.maskLayer(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, "mask");
    EXPECT_TRUE(created->service);
    EXPECT_TRUE(created->wireframe);
    EXPECT_EQ(&s.layers.front(), created);
    // Asked again, the same layer comes back instead of a second one.
    EXPECT_EQ(s.maskLayer(true), created);
    EXPECT_EQ(s.layers.size(), 3u);
}

TEST(TrueTypeData, UpdateBoundsAndReset)
{
    TrueTypeData tt = ttOf({2}, {{-5, 10, 1}, {20, -3, 0}, {7, 7, 1}});
    tt.updateBounds();
    EXPECT_EQ(tt.xMin, -5);
    EXPECT_EQ(tt.yMin, -3);
    EXPECT_EQ(tt.xMax, 20);
    EXPECT_EQ(tt.yMax, 10);
    EXPECT_TRUE(tt.hasBody(false));
    tt.points.clear();
    tt.updateBounds();  // no points: a neutral box, not 32767 / -32767
    EXPECT_EQ(tt.xMin, 0);
    EXPECT_EQ(tt.yMin, 0);
    EXPECT_EQ(tt.xMax, 0);
    EXPECT_EQ(tt.yMax, 0);
    EXPECT_FALSE(tt.hasBody(false));
    tt.instructions = {1, 2};
    tt.yPels = false;
    tt.reset(true);
    EXPECT_TRUE(tt.instructions.empty());
    EXPECT_TRUE(tt.yPels);
    TrueTypeData copy(ttOf({1}, {{1, 1, 1}, {2, 2, 1}}));
    EXPECT_EQ(copy.points.size(), 2u);
    std::unique_ptr<Object, void (*)(Object*)> cloned(copy.clone(), [](Object* o) { o->release(); });
    EXPECT_EQ(static_cast<TrueTypeData*>(cloned.get())->endpoint, copy.endpoint);
}

TEST(TrueTypeData, ConversionDropsTinyContoursAndStopsAtTheLastPoint)
{
    // Contours 0-1 (two points), 2-5, then an endpoint past the 8 points.
    std::vector<TrueTypePoint> pts;
    for (int i = 0; i < 8; ++i)
        pts.emplace_back(int16_t(i * 10), int16_t(i), 1);
    SarnixData s;
    s.convertTrueType(ttOf({3, 9}, pts), false);
    const Layer* body = s.layerByName("Body", true);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->shapes.size(), 1u);
    const auto& contours = body->shapes.front().contours;
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(nodePositions(contours.front()), (std::vector<std::pair<int, int>>{{0, 0}, {10, 1}, {20, 2}, {30, 3}}));
    EXPECT_EQ(nodePositions(contours.back()), (std::vector<std::pair<int, int>>{{40, 4}, {50, 5}, {60, 6}, {70, 7}}));
    EXPECT_EQ(contours.front().nodes.front().type, Node::Move);

    SarnixData tiny;
    tiny.convertTrueType(ttOf({0, 2, 6}, pts), false);
    // One point, then two points: both dropped; the third contour has 4.
    const auto& kept = tiny.layerByName("Body", true)->shapes.front().contours;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().nodes.size(), 4u);
}

TEST(TrueTypeData, OffCurveOnlyContourStartsAtAMidpoint)
{
    TrueTypeData tt = ttOf({3}, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    SarnixData s(&tt);
    const Contour& c = s.layerByName("Body", true)->shapes.front().contours.front();
    ASSERT_EQ(c.nodes.size(), 5u);
    EXPECT_EQ(c.nodes.front().type, Node::Move);
    EXPECT_TRUE(c.nodes.front().smooth);
    EXPECT_EQ(c.nodes.front().point, Point(0, 50));

    // Ending on-curve: that last point moves to the front as the Move node.
    TrueTypeData closing = ttOf({2}, {{0, 0, 0}, {100, 0, 0}, {50, 50, 1}});
    SarnixData t(&closing);
    const Contour& d = t.layerByName("Body", true)->shapes.front().contours.front();
    ASSERT_EQ(d.nodes.size(), 3u);
    EXPECT_EQ(d.nodes.front().type, Node::Move);
    EXPECT_EQ(d.nodes.front().point, Point(50, 50));
}

TEST(TrueTypeData, ImpliedPointsBreakRunsOfThreeOffCurvePoints)
{
    // On, then four off-curve points: the third and the next two-run get an
    // on-curve point between them and the point before, so no run of
    // off-curve nodes is longer than two.
    TrueTypeData tt = ttOf({5}, {{0, 0, 1}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}});
    SarnixData s;
    s.convertTrueType(tt, true);
    const Contour& c = s.layerByName("Body", true)->shapes.front().contours.front();
    std::vector<int32_t> types;
    for (const Node& n : c.nodes)
        types.push_back(n.type);
    EXPECT_EQ(types, (std::vector<int32_t>{Node::Move, Node::Off, Node::Off, Node::On, Node::Off, Node::Off, Node::On,
                                           Node::Off}));
    EXPECT_EQ(nodePositions(c)[3], std::make_pair(25, 0));
    EXPECT_EQ(nodePositions(c)[6], std::make_pair(45, 0));

    // Without implied points every off-curve point stays as it is.
    SarnixData plain(&tt);
    EXPECT_EQ(plain.layerByName("Body", true)->shapes.front().contours.front().nodes.size(), 6u);
}

TEST(SarnixData, QueriesLookAtTheirLayers)
{
    SarnixData s;
    EXPECT_FALSE(s.hasBody(false));
    EXPECT_FALSE(s.hasColors());
    int32_t contours = -1;
    EXPECT_EQ(s.countNodesContours(contours), 0u);
    EXPECT_EQ(contours, 0);

    // A service layer with an outline and picture bytes is no body, but its
    // picture bytes count for hasPictureData.
    Layer mask("mask");
    mask.service = true;
    mask.addContour(Contour());
    mask.shapes.front().contours.front().nodes.emplace_back(Node::Move, Point(1, 1));
    mask.shapes.front().pictureBytes = {1, 2};
    s.layers.push_back(mask);
    EXPECT_FALSE(s.hasBody(false));
    EXPECT_TRUE(s.hasPictureData());
    EXPECT_FALSE(s.hasPictures(true));

    // A hidden layer counts only when active.
    Layer hidden("Hidden");
    hidden.visible = false;
    Contour square;
    for (const Point& p : {Point(0, 0), Point(10, 0), Point(10, 10)})
        square.nodes.emplace_back(square.nodes.empty() ? Node::Move : Node::On, p);
    hidden.addContour(square);
    hidden.addContour(square);
    hidden.hints.emplace_back(0, 10, true);
    s.layers.push_back(hidden);
    EXPECT_FALSE(s.hasBody(false));
    s.layers.back().active = true;
    EXPECT_TRUE(s.hasBody(false));
    EXPECT_EQ(s.countNodesContours(contours), 6u);
    EXPECT_EQ(contours, 2);
    EXPECT_TRUE(s.hasHints());
    EXPECT_EQ(s.countShapes(), 1);
    EXPECT_EQ(s.countPictures(), 0);

    // Plain black fill is no colour; half opacity is.
    EXPECT_FALSE(s.hasColors());
    s.layers.back().shapes.front().opacity = 0.5;
    EXPECT_TRUE(s.hasColors());
}

TEST(GlyphsR, OutlineStatisticsCountGlyphsWithOutlineData)
{
    Contour triangle;
    for (const Point& p : {Point(0, 0), Point(10, 0), Point(10, 10)})
        triangle.nodes.emplace_back(triangle.nodes.empty() ? Node::Move : Node::On, p);
    Glyph one, two, empty, none;
    one.ensureSarnixData()->addContour(triangle);
    two.ensureSarnixData()->addContour(triangle);
    two.ensureSarnixData()->addContour(triangle);
    empty.ensureSarnixData();
    std::vector<Glyph*> all{&one, &two, &empty, &none, nullptr};
    double avgNodes = -1, avgContours = -1;
    int32_t maxNodes = -1, maxContours = -1;
    EXPECT_EQ(GlyphsR(&all).outlineStatistics(avgNodes, avgContours, maxNodes, maxContours), 3);
    EXPECT_DOUBLE_EQ(avgNodes, 3.0);  // (3 + 6 + 0) / 3
    EXPECT_DOUBLE_EQ(avgContours, 1.0);
    EXPECT_EQ(maxNodes, 6);
    EXPECT_EQ(maxContours, 2);

    std::vector<Glyph*> nothing{&none};
    EXPECT_EQ(GlyphsR(&nothing).outlineStatistics(avgNodes, avgContours, maxNodes, maxContours), 0);
    EXPECT_EQ(avgNodes, 0.0);
    EXPECT_EQ(maxContours, 0);
}
