#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/core/Model.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerObject, DefaultsWithAndWithoutGlyph)
{
    const bxGlyph glyph = bxGlyph::create();
    const bxLayer owned = bxLayer::createFor(glyph);
    LayerImpl* d = owned.layerImpl();
    ASSERT_TRUE(d);
    EXPECT_EQ(owned.type(), 61);
    EXPECT_EQ(d->tag(), QStringLiteral("layer"));
    EXPECT_EQ(d->opacity, 1.0);
    EXPECT_TRUE(owned.isVisible());
    EXPECT_FALSE(owned.isLocked());
    EXPECT_FALSE(owned.isService());
    EXPECT_FALSE(d->isWireframe);
    EXPECT_EQ(d->wireframeColor, QColor("#004b96"));
    EXPECT_EQ(d->wireframeColorIx, -1);
    EXPECT_EQ(owned.glyph(), glyph);

    const bxLayer free = bxLayer::create(QStringLiteral("Bold"));
    EXPECT_EQ(free.name(), QStringLiteral("Bold"));
    EXPECT_TRUE(free.glyph().isNull());
    EXPECT_EQ(free.layerImpl()->wireframeColor, LayerImpl::paletteColor(0));
    EXPECT_EQ(free.layerImpl()->wireframeColorIx, -1);

    bool ok = false;
    EXPECT_EQ(bxModel::createObject(61, ok).type(), 61);
    EXPECT_TRUE(ok);
}

TEST(LayerObject, PaletteMaskAndAdvanceFallback)
{
    const QColor c = LayerImpl::paletteColor(7);
    EXPECT_NEAR(c.hueF(), 130.0 / 360.0, 1e-3);
    EXPECT_NEAR(c.valueF(), 0.6, 1e-3);

    EXPECT_TRUE(bxLayer::create(QStringLiteral("MASK.Bold")).isMask());
    EXPECT_FALSE(bxLayer::create(QStringLiteral("Xmask")).isMask());

    bxLayer layer = bxLayer::create();
    EXPECT_EQ(layer.advanceWidth(), 0);  // no own width, no glyph
    const bxGlyph glyph = bxGlyph::create();
    glyph.glyphImpl()->setAdvanceWidth(600);
    layer.setGlyph(glyph);
    EXPECT_EQ(layer.advanceWidth(), 600);
    layer.setAdvanceWidth(480);
    EXPECT_TRUE(layer.hasAdvanceWidth());
    EXPECT_EQ(layer.advanceWidth(), 480);

    bxLayer none;
    none.setAdvanceWidth(5);
    EXPECT_FALSE(none.hasAdvanceWidth());
    EXPECT_EQ(none.advanceWidth(), 0);
}

TEST(LayerObject, CloneCopiesPropertiesOnlyWithTheirFlag)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    layer.setLocked(true);
    layer.setAdvanceWidth(512);
    layer.layerImpl()->hasMark = true;
    layer.layerImpl()->mark = 30;
    layer.layerImpl()->note = QStringLiteral("n");

    const bxLayer copy(layer.clone());
    ASSERT_TRUE(copy.isValid());
    EXPECT_NE(copy, layer);
    EXPECT_EQ(copy.name(), QStringLiteral("Body"));
    EXPECT_TRUE(copy.isLocked());
    EXPECT_EQ(copy.advanceWidth(), 512);
    EXPECT_EQ(copy.layerImpl()->note, QStringLiteral("n"));
    EXPECT_FALSE(copy.layerImpl()->hasMark);  // marks are not cloned

    QHash<ObjectImpl*, bxObject> map;
    const bxLayer bare = layer.cloneCustom(0, map);
    EXPECT_TRUE(bare.name().isEmpty());
    EXPECT_FALSE(bare.isLocked());
}

TEST(LayerObject, OutlivingItsGlyphLeavesNoDanglingOwner)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    {
        bxGlyph glyph = bxGlyph::create();
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        EXPECT_EQ(layer.glyph(), glyph);
        // The glyph drops its layers' dependency links and back references
        // when it goes without a release.
        glyph.glyphImpl()->unlinkLayers();
    }
    EXPECT_TRUE(layer.glyph().isNull());
    EXPECT_EQ(layer.layerImpl()->glyph(), nullptr);
}

} // namespace
