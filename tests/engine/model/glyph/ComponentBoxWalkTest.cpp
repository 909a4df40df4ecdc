// Bounding boxes through glyph-level and layer-level components: every
// component counts, shared sub-trees are measured once, and a cached box
// never answers for a question it was not asked.

#include "engine/model/glyph/Glyph.h"

#include "engine/model/glyph/ComponentFixtures.h"
#include "engine/model/glyph/GlyphsR.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace sx;
using namespace componenttest;

TEST(ComponentBoxWalk, LayerBoxCountsEveryComponent)
{
    Glyph dot("dot");
    dot.ensureSarnixData()->addContour(square(0, 0, 10));
    Glyph many("many");
    many.ensureSarnixData()->addContour(square(0, 0, 5));
    for (int i = 0; i < 12; ++i)
        body(many).components.emplace_back("dot", shift(100.0 * i));
    std::vector<Glyph*> all{&dot, &many};
    const Rect box = body(many).boundingBox(GlyphsR(&all), Matrix(), false);
    EXPECT_EQ(box.xMin, 0);
    EXPECT_EQ(box.xMax, 1110);  // the twelfth component counts too
    EXPECT_EQ(many.boundingBox(GlyphsR(&all)).xMax, 1110);
}

TEST(ComponentBoxWalk, LayerChainsFollowTheGlyphDepthAndCycleRule)
{
    // A chain of n glyphs through layer components, the outline n - 1
    // levels down, each level shifted by one unit: the same sixteen levels
    // as the glyph box.
    const struct {
        int glyphs;
        bool reached;
    } cases[] = {{16, true}, {17, true}, {18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyphs);
        FanFont font(c.glyphs, 1, true);
        const Rect box = body(*font.owned[0]).boundingBox(GlyphsR(&font.all), Matrix(), false);
        EXPECT_EQ(box.isValid(), c.reached);
        if (c.reached)
            EXPECT_EQ(box.xMin, 0);
    }

    Glyph a("A"), b("B");
    a.ensureSarnixData()->addContour(square(0, 0, 10));
    b.ensureSarnixData()->addContour(square(50, 0, 10));
    body(a).components.emplace_back("B", shift(0, 100));
    body(b).components.emplace_back("A", shift(0, 100));
    std::vector<Glyph*> cycle{&a, &b};
    const Rect round = a.boundingBox(GlyphsR(&cycle));
    EXPECT_EQ(round.yMax, 110);  // A, then B above it; A is not entered again
    EXPECT_EQ(round.xMax, 60);
}

TEST(ComponentBoxWalk, RotatedPlacementIsMeasuredExactly)
{
    Glyph bar("bar"), user("user");
    bar.ensureSarnixData()->addContour(square(0, 0, 10));
    user.components.emplace_back("bar", Matrix(0, 1, -1, 0, 100, 0));  // a quarter turn
    user.components.emplace_back("bar", shift(200));
    std::vector<Glyph*> all{&bar, &user};
    const Rect box = user.boundingBox(GlyphsR(&all));
    EXPECT_DOUBLE_EQ(box.xMin, 90);
    EXPECT_DOUBLE_EQ(box.yMax, 10);
    EXPECT_DOUBLE_EQ(box.xMax, 210);
}

TEST(ComponentBoxWalk, SharedSubtreesAreMeasuredOnce)
{
    // 13 glyphs each using the next one four times: 4^12 paths to the
    // outline. Every path must still count, and the answer must come at
    // once.
    for (bool layerComponents : {false, true}) {
        SCOPED_TRACE(layerComponents);
        FanFont font(13, 4, layerComponents);
        Rect box;
        const GlyphsR source(&font.all);
        Glyph& top = *font.owned[0];
        const double seconds = secondsFor([&] {
            box = layerComponents ? body(top).boundingBox(source, Matrix(), false) : top.boundingBox(source);
        });
        EXPECT_EQ(box.xMin, 0);
        EXPECT_EQ(box.xMax, 10 + 3 * 12);
        EXPECT_LT(seconds, 1.0);
    }
}

TEST(ComponentBoxWalk, CachedBoxDependsOnTheGlyphSource)
{
    Glyph accent("accent"), composite("composite");
    accent.ensureSarnixData()->addContour(square(500, 0, 10));
    composite.ensureSarnixData()->addContour(square(0, 0, 10));
    body(composite).components.emplace_back("accent");
    SarnixData& data = *composite.sarnixData();

    EXPECT_EQ(data.boundingBox(GlyphsR(), Matrix(), false).xMax, 10);
    std::vector<Glyph*> all{&accent, &composite};
    EXPECT_EQ(data.boundingBox(GlyphsR(&all), Matrix(), false).xMax, 510);

    // The component glyph changes without telling the composite.
    accent.sarnixData()->transform(shift(100), false);
    EXPECT_EQ(data.boundingBox(GlyphsR(&all), Matrix(), false).xMax, 610);
}
