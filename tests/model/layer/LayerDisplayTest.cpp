#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

struct Glyph {
    Glyph() : glyph(bxGlyph::create(QStringLiteral("a"))) {}
    ~Glyph() { glyph.release(); }
    bxLayer add(const QString& name, bool visible = true, bool service = false)
    {
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(name);
        layer.setVisible(visible);
        layer.setService(service);
        glyph.glyphImpl()->addLayer(layer, false, false, false);
        return layer;
    }
    bxGlyph glyph;
};

} // namespace

TEST(LayerDisplay, MasksFollowTheLayerTheyMask)
{
    Glyph g;
    bxLayer body = g.add(QStringLiteral("Body"));
    bxLayer bold = g.add(QStringLiteral("Bold"), false);
    bxLayer maskBold = g.add(QStringLiteral("mask.Bold"), true, true);
    bxLayer mask = g.add(QStringLiteral("Mask"), true, true);
    bxLayer orphan = g.add(QStringLiteral("mask.Gone"), true, true);
    bxLayer hiddenMask = g.add(QStringLiteral("mask.Body"), false, true);
    g.glyph.glyphImpl()->setActiveLayer(body);

    EXPECT_TRUE(body.isVisibleA());
    EXPECT_FALSE(bold.isVisibleA());
    EXPECT_FALSE(maskBold.isVisibleA());  // Bold is hidden
    EXPECT_TRUE(mask.isVisibleA());       // a bare mask follows the first layer, Body
    EXPECT_TRUE(orphan.isVisibleA());
    EXPECT_FALSE(hiddenMask.isVisibleA());

    body.setVisible(false);
    EXPECT_TRUE(body.isVisibleA());  // the active layer is always visible
    EXPECT_TRUE(mask.isVisibleA());

    // An active mask is shown and is no service layer.
    EXPECT_TRUE(maskBold.isServiceMA());
    g.glyph.glyphImpl()->setActiveLayer(maskBold);
    EXPECT_TRUE(maskBold.isActive());
    EXPECT_TRUE(maskBold.isVisibleA());
    EXPECT_FALSE(maskBold.isServiceMA());
    EXPECT_TRUE(mask.isServiceMA());

    EXPECT_FALSE(bxLayer().isVisibleA());
    EXPECT_FALSE(bxLayer().isServiceMA());
    EXPECT_TRUE(bxLayer().shapes().isEmpty());
}

TEST(LayerDisplay, TheInstanceLayerFollowsItsPreference)
{
    Glyph g;
    bxLayer body = g.add(QStringLiteral("Body"));
    bxLayer instance = g.add(QStringLiteral("#instance"));
    bxLayer instanceMask = g.add(QStringLiteral("mask.#instance"), true, true);
    g.glyph.glyphImpl()->setActiveLayer(instance);
    EXPECT_TRUE(instance.isVisibleA());
    EXPECT_TRUE(instanceMask.isVisibleA());

    bxPreferences::setEditorInstanceLayer(false);
    EXPECT_FALSE(instance.isVisibleA());  // even the active layer
    EXPECT_FALSE(instanceMask.isVisibleA());
    EXPECT_TRUE(body.isVisibleA());
    g.glyph.glyphImpl()->setActiveLayer(body);
    EXPECT_FALSE(instance.isVisibleA());
    bxPreferences::setDefaults();
    EXPECT_TRUE(instance.isVisibleA());
}
