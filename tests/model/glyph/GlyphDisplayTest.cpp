#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeTestSupport.h"

#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"

#include <gtest/gtest.h>

TEST(GlyphDisplay, InstanceStateAndTheStaleInstanceLayer)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    bxLayer instance = bxLayer::createFor(glyph);
    instance.setName(QStringLiteral("#instance"));
    glyph.glyphImpl()->addLayer(instance, false, false, false);

    EXPECT_EQ(glyph.previewState(), 0);
    glyph.glyphImpl()->previewState = 2;
    EXPECT_EQ(glyph.updateInstanceLayer(), 2);  // current: unchanged
    EXPECT_EQ(glyph.layers().size(), 1);
    // A stale instance cannot be interpolated without an instance location:
    // the layer goes and the state is 0.
    glyph.invalidatePreview();
    EXPECT_EQ(glyph.previewState(), 1);
    EXPECT_EQ(glyph.updateInstanceLayer(), 0);
    EXPECT_TRUE(glyph.layers().isEmpty());
    EXPECT_EQ(bxGlyph().updateInstanceLayer(), 0);
    glyph.release();
}

TEST(GlyphDisplay, SyncLoadsPendingDataFirstThenStoresPendingEdits)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    GlyphImpl* g = glyph.glyphImpl();
    g->registerSxGlyph();
    sx::Glyph* engine = g->sxGlyphPtr();

    // Engine data still waiting to be loaded is the only copy: it becomes
    // the layers and is never written over.
    engine->ensureSarnixData()->ensureLayer("Old");
    g->setSxDataPending(true);
    g->storePending = true;
    glyph.syncSxGlyph();
    EXPECT_FALSE(g->sxDataPending());
    EXPECT_TRUE(engine->sarnixData()->layerByName("Old", true));
    ASSERT_EQ(glyph.layers().size(), 1);
    EXPECT_EQ(glyph.layers().first().name(), QStringLiteral("Old"));
    EXPECT_TRUE(g->storePending);

    bxLayer body = bxLayer::createFor(glyph);
    body.setName(QStringLiteral("Body"));
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    body.layerImpl()->addShape(shape);
    g->addLayer(body, false, false, true);
    EXPECT_EQ(glyph.activeLayer(), body);
    body.setAdvanceWidth(321);
    EXPECT_DOUBLE_EQ(glyph.advanceWidth(), 321);

    glyph.syncSxGlyph();
    EXPECT_FALSE(g->storePending);
    ASSERT_TRUE(engine->sarnixData()->layerByName("Body", true));
    EXPECT_TRUE(engine->sarnixData()->layerByName("Old", true));
    EXPECT_EQ(engine->sarnixData()->layerByName("Body", true)->shapes.size(), 1u);
    glyph.release();
}
