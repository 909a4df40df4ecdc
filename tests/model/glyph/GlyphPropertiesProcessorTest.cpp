#include "model/core/GuideLine.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphPropertiesProcessor.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

#include <gtest/gtest.h>

namespace {

// A layer with two horizontal guide lines, "over" following "top" by 20.
bxLayer layerWithGuides(const QString& name)
{
    bxLayer layer = bxLayer::create(name);
    bxGuideLine top = bxGuideLine::createHorizontal(QPointF(0, 100));
    top.setName(QStringLiteral("top"));
    bxGuideLine over = bxGuideLine::createHorizontal(QPointF(0, 0));
    over.setName(QStringLiteral("over"));
    over.setExpression(QStringLiteral("top+20"));
    layer.appendGuidelines({top, over});
    layer.layerImpl()->initPropertiesProcessor();
    return layer;
}

PropertiesProcessorImpl* processorOf(const bxLayer& layer)
{
    return layer.layerImpl()->propertiesProcessor.processorImpl();
}

struct TwoLayerGlyph {
    TwoLayerGlyph()
    {
        glyph = bxGlyph::create(QStringLiteral("a"));
        glyph.glyphImpl()->addLayer(bold, false, false, true);
        glyph.glyphImpl()->addLayer(light, false, false, false);
    }
    ~TwoLayerGlyph() { glyph.release(); }
    bxGlyph glyph;
    bxLayer bold = layerWithGuides(QStringLiteral("Bold"));
    bxLayer light = layerWithGuides(QStringLiteral("Light"));
};

} // namespace

TEST(GlyphPropertiesProcessor, MadeOnceAndReleasedWithTheGlyph)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    const bxPropertiesProcessor processor = glyph.propertiesProcessor();
    ASSERT_TRUE(processor.isValid());
    EXPECT_EQ(processor.type(), 213);
    EXPECT_EQ(glyph.propertiesProcessor(), processor);
    // Without layers nothing is linked and nothing changes.
    processor.prepareData(bxPropertiesProcessor(), QTransform());
    EXPECT_TRUE(processor.properties().isEmpty());
    EXPECT_FALSE(processor.hasChanges());

    glyph.release();
    EXPECT_TRUE(processor.isNull());
    EXPECT_TRUE(glyph.propertiesProcessor().isNull());
    EXPECT_TRUE(bxGlyph().propertiesProcessor().isNull());
}

TEST(GlyphPropertiesProcessor, LinksOnlyTheActiveLayersProcessor)
{
    TwoLayerGlyph f;
    const bxPropertiesProcessor processor = f.glyph.propertiesProcessor();
    PropertiesProcessorImpl* glyphProcessor = processor.processorImpl();
    processor.prepareData(bxPropertiesProcessor(), QTransform());

    EXPECT_EQ(processorOf(f.bold)->topProcessor(), glyphProcessor);
    EXPECT_TRUE(processorOf(f.bold)->properties().contains(QStringLiteral("top")));
    EXPECT_EQ(processorOf(f.light)->topProcessor(), nullptr);
    // The glyph processor gathers no entries of its own.
    EXPECT_TRUE(processor.properties().isEmpty());

    // Another active layer is linked at the next preparation.
    f.glyph.glyphImpl()->setActiveLayer(f.light);
    processor.prepareData(bxPropertiesProcessor(), QTransform());
    EXPECT_EQ(processorOf(f.light)->topProcessor(), glyphProcessor);
}

TEST(GlyphPropertiesProcessor, ChangesAndUnbindingReachEveryLayer)
{
    TwoLayerGlyph f;
    const bxPropertiesProcessor processor = f.glyph.propertiesProcessor();
    PropertiesProcessorImpl* light = processorOf(f.light);
    light->prepareData(nullptr, QTransform());
    EXPECT_FALSE(processor.hasChanges());

    // The inactive layer's evaluation moves "over": the glyph sees it.
    light->process();
    EXPECT_TRUE(light->hasChanges());
    EXPECT_TRUE(processor.hasChanges());

    light->bindProperies();
    ASSERT_FALSE(light->notifier().impl()->dependencies().isEmpty());
    processor.unbindProperties();
    EXPECT_TRUE(light->notifier().impl()->dependencies().isEmpty());
}
