#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

bxShape squareShape()
{
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    return shape;
}

// Glyph "A" whose layers Regular and Bold show one shape data named "A".
struct SharedData {
    SharedData() : glyph(bxGlyph::create(QStringLiteral("A")))
    {
        shared = squareShape();
        shared.shapeData().setName(QStringLiteral("A"));
        for (const char* name : {"Regular", "Bold"}) {
            bxLayer layer = bxLayer::createFor(glyph);
            layer.setName(QString::fromLatin1(name));
            glyph.glyphImpl()->addLayer(layer, false, false, true);
            layer.layerImpl()->addShape(layers.isEmpty() ? shared : bxShape::create(shared.shapeData()));
            layers << layer;
        }
    }
    ~SharedData() { glyph.release(); }
    bxGlyph glyph;
    bxShape shared;
    QList<bxLayer> layers;
};

TEST(LayerComposites, SharedDataCountsOrdinaryLayersOnly)
{
    SharedData f;
    EXPECT_EQ(f.shared.shapeData().ownerLayersCount(), 2);
    EXPECT_TRUE(f.layers[0].hasGlyphComposite());
    EXPECT_TRUE(f.layers[1].hasSharedComposite());

    // A derived layer showing the data adds nothing.
    bxLayer automatic = bxLayer::createFor(f.glyph);
    automatic.setName(QStringLiteral("Auto"));
    automatic.setAutoLayer(true);
    f.glyph.glyphImpl()->addLayer(automatic, false, false, true);
    automatic.layerImpl()->addShape(bxShape::create(f.shared.shapeData()));
    EXPECT_EQ(f.shared.shapeData().ownerLayersCount(), 2);
    EXPECT_TRUE(automatic.isDerivedLayer());

    // Bold taking its content from elsewhere leaves one ordinary user.
    f.layers[1].setVirtualSource(QStringLiteral("Light"));
    EXPECT_TRUE(f.layers[1].hasVirtualSource());
    EXPECT_EQ(f.shared.shapeData().ownerLayersCount(), 1);
    EXPECT_FALSE(f.layers[0].hasGlyphComposite());
    EXPECT_FALSE(f.layers[0].hasSharedComposite());
    f.layers[1].setVirtualSource(QString());

    // A second outline shape: no longer the glyph's composite, still shared.
    f.layers[0].layerImpl()->addShape(squareShape());
    EXPECT_FALSE(f.layers[0].hasGlyphComposite());
    EXPECT_TRUE(f.layers[0].hasSharedComposite());

    // Data named after another glyph is shared but is no glyph composite.
    f.shared.shapeData().setName(QStringLiteral("B"));
    EXPECT_FALSE(f.layers[1].hasGlyphComposite());
    EXPECT_TRUE(f.layers[1].hasSharedComposite());

    // Without a glyph neither check holds.
    bxLayer loose = bxLayer::create(QStringLiteral("Loose"));
    loose.layerImpl()->addShape(bxShape::create(f.shared.shapeData()));
    EXPECT_FALSE(loose.hasSharedComposite());
}

TEST(LayerComposites, PathTransformMultipliesTheCompositesOutermostFirst)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape inner = bxShape::create();
    bxShape member = squareShape();
    inner.includeShape(member);
    inner.setTransform(QTransform::fromScale(2, 2));
    bxShape outer = bxShape::create();
    outer.includeShape(inner);
    outer.setTransform(QTransform::fromTranslate(10, 0));
    const bxShape plain = layer.layerImpl()->addShape(squareShape());
    layer.layerImpl()->addShape(outer);
    const bxShape placedOuter = layer.shapes().last();

    QList<bxShape> path;
    ASSERT_TRUE(bxLayer::findShapePath(layer.shapes(), member, path));
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[0], placedOuter);
    EXPECT_EQ(path[1], inner);
    // Outer first: scale by 2 after moving by 10.
    EXPECT_EQ(layer.shapePathTransform(member).map(QPointF(1, 1)), QPointF(22, 2));

    path.clear();
    EXPECT_TRUE(bxLayer::findShapePath(layer.shapes(), plain, path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(layer.shapePathTransform(plain).isIdentity());
    EXPECT_FALSE(bxLayer::findShapePath(layer.shapes(), squareShape(), path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(layer.shapePathTransform(squareShape()).isIdentity());
}

TEST(LayerComposites, AutoSourceAndComponents)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("Aacute"));
    bxLayer layer = bxLayer::createFor(glyph);
    layer.setAutoSource(QStringLiteral("Aacute"));
    EXPECT_TRUE(layer.autoSource().isEmpty());
    layer.setAutoSource(QStringLiteral("A"));
    EXPECT_EQ(layer.autoSource(), QStringLiteral("A"));

    GlyphComponent base(QStringLiteral("A"));
    GlyphComponent accent(QStringLiteral("acute"));
    accent.transform = QTransform::fromTranslate(100, 500);
    layer.setComponents({base});
    layer.addComponent(accent);
    EXPECT_TRUE(layer.hasComponents());
    ASSERT_EQ(layer.componentsCount(), 2);
    EXPECT_EQ(layer.components()[1].transform, accent.transform);
    // A clone takes the recipe but not the components.
    const bxLayer copy(layer.clone());
    EXPECT_EQ(copy.componentsCount(), 0);
    EXPECT_EQ(copy.autoSource(), QStringLiteral("A"));
    layer.clearComponents();
    EXPECT_FALSE(layer.hasComponents());
    glyph.release();
}

} // namespace
