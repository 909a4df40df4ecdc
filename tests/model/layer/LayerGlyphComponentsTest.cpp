#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"
#include "model/builders/CompositeBuilders.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/package/PackageTestSupport.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A package whose glyphs have one layer "Bold" of squares and anchors.
struct Components {
    bxPackage package = bxPackage::create();
    QList<bxGlyph> glyphs;

    bxLayer addGlyph(const QString& name, double advance, const QList<QRectF>& squares,
                     const QList<QPair<QString, QPointF>>& anchors)
    {
        bxGlyph glyph = addPackageGlyph(package, name);
        glyphs.append(glyph);
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(QStringLiteral("Bold"));
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        layer.setAdvanceWidth(advance);
        for (const QRectF& r : squares) {
            bxShape s = bxShape::create();
            s.addContour(square(r.x(), r.y(), r.width()));
            layer.layerImpl()->addShape(s);
        }
        for (const auto& a : anchors) {
            bxPinPoint pin = bxPinPoint::create(a.second);
            pin.setName(a.first);
            layer.addAnchor(pin);
        }
        return layer;
    }
    bxLayer target(const QString& glyphName, const QString& layerName)
    {
        bxGlyph glyph = bxGlyph::create(glyphName);
        glyphs.append(glyph);
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(layerName);
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        return layer;
    }
    ~Components()
    {
        for (bxGlyph& g : glyphs)
            g.release();
    }
};

GlyphComponent component(const char* name, bool useAnchors = false)
{
    GlyphComponent c;
    c.name_id = otl::GlyphNameTable::idOf(name);
    c.use_anchors = useAnchors;
    return c;
}

} // namespace

TEST(LayerGlyphComponents, MarksAttachThroughAnchorsAndTheLastAdvanceStands)
{
    Components f;
    f.addGlyph(QStringLiteral("A"), 500, {QRectF(0, 0, 100, 100)}, {{QStringLiteral("top"), QPointF(50, 700)}});
    f.addGlyph(QStringLiteral("acute"), 0, {QRectF(0, 0, 20, 20)},
               {{QStringLiteral("_top"), QPointF(10, 0)}, {QStringLiteral("top"), QPointF(10, 200)}});
    // The master part of the name picks the component layers "Bold".
    bxLayer layer = f.target(QStringLiteral("Aacute"), QStringLiteral("|temp|bold#preview"));
    layer.layerImpl()->addShape(bxShape::create());  // replaced by the build

    ASSERT_TRUE(layer.setGlyphComponents({component("A"), component("acute", true)}, 0, f.package, false));
    const QList<bxShape> shapes = layer.shapes();
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[0].shapeData().name(), QStringLiteral("A"));
    EXPECT_EQ(shapes[1].shapeData().name(), QStringLiteral("acute"));
    EXPECT_EQ(shapes[1].transform().map(QPointF(10, 0)), QPointF(50, 700));
    // The mark's top moves the base's; its "_top" is not copied.
    ASSERT_TRUE(layer.findAnchor(QStringLiteral("top")).isValid());
    EXPECT_EQ(layer.findAnchor(QStringLiteral("top")).point(), QPointF(50, 900));
    EXPECT_FALSE(layer.findAnchor(QStringLiteral("_top")).isValid());
    EXPECT_EQ(layer.anchors().size(), 1);
    EXPECT_DOUBLE_EQ(layer.advanceWidth(), 0);

    ASSERT_TRUE(layer.setGlyphComponents({component("A")}, 0, f.package, false));
    EXPECT_DOUBLE_EQ(layer.advanceWidth(), 500);
    EXPECT_EQ(layer.shapes().size(), 1);
}

TEST(LayerGlyphComponents, SeveralOutlinesOfSeveralComponentsAreGrouped)
{
    Components f;
    f.addGlyph(QStringLiteral("i"), 300, {QRectF(0, 0, 50, 50), QRectF(0, 100, 50, 50)}, {});
    f.addGlyph(QStringLiteral("j"), 300, {QRectF(0, 0, 50, 50), QRectF(0, 100, 50, 50)}, {});
    bxLayer layer = f.target(QStringLiteral("ij"), QStringLiteral("Bold"));
    GlyphComponent second = component("j");
    second.transform = QTransform::fromTranslate(300, 0);
    ASSERT_TRUE(layer.setGlyphComponents({component("i"), second}, 600, f.package, true));
    ASSERT_EQ(layer.shapes().size(), 2);
    for (const bxShape& group : layer.shapes()) {
        EXPECT_EQ(group.includedShapes().size(), 2);
        EXPECT_EQ(group.shapeData().builder().type(), GroupShapesBuilderImpl::Kind);
    }
    EXPECT_EQ(layer.shapes()[1].transform(), second.transform);
    // Colouring leaves the first component alone and gives the second hue 30.
    EXPECT_EQ(layer.shapes()[0].includedShapes()[0].brush().color(), QColor(Qt::black));
    EXPECT_EQ(layer.shapes()[1].includedShapes()[0].brush().color().hslHue(), 30);
    EXPECT_DOUBLE_EQ(layer.advanceWidth(), 600);

    // One component alone: plain shapes whose data are numbered.
    bxLayer single = f.target(QStringLiteral("dotless"), QStringLiteral("Bold"));
    f.addGlyph(QStringLiteral("colon"), 200, {QRectF(0, 0, 50, 50), QRectF(0, 100, 50, 50)}, {});
    ASSERT_TRUE(single.setGlyphComponents({component("colon")}, 0, f.package, false));
    ASSERT_EQ(single.shapes().size(), 2);
    EXPECT_EQ(single.shapes()[0].shapeData().name(), QStringLiteral("colon1"));
    EXPECT_EQ(single.shapes()[1].shapeData().name(), QStringLiteral("colon2"));
}

TEST(LayerGlyphComponents, AComponentOfTheLayersOwnGlyphIsRefused)
{
    Components f;
    bxLayer layer = f.addGlyph(QStringLiteral("O"), 600, {QRectF(0, 0, 100, 100)},
                               {{QStringLiteral("top"), QPointF(50, 700)}});
    EXPECT_FALSE(layer.setGlyphComponents({component("O")}, 0, f.package, false));
    EXPECT_TRUE(layer.anchors().isEmpty());
    EXPECT_EQ(layer.shapes().size(), 1);
    EXPECT_DOUBLE_EQ(layer.advanceWidth(), 600);
    // A component whose glyph the package lacks adds nothing.
    bxLayer other = f.target(QStringLiteral("Q"), QStringLiteral("Bold"));
    EXPECT_TRUE(other.setGlyphComponents({component("missing-glyph")}, 0, f.package, false));
    EXPECT_TRUE(other.shapes().isEmpty());
}
