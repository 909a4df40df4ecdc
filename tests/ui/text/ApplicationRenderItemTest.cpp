// Render items of glyphs that carry an application glyph: its layers take
// the place of the engine outline data.

#include "ui/text/GlyphRenderItem.h"

#include "ui/text/GlyphFixtures.h"

#include "engine/model/base/Matrix.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

GlyphRenderItems itemsOf(const EngineFont& font, const AppGlyph& app, bool serviceLayers = false)
{
    GlyphRenderContext context;
    context.showServiceLayers = serviceLayers;
    GlyphRenderItems items;
    return glyphRenderItems(&context, items, font.face.get(), app.engine, sx::Matrix());
}

QRectF itemBox(const GlyphRenderItem& item)
{
    return item.transform.map(item.path).boundingRect();
}

// A builder that makes its composite out of the included shapes.
class CompositeBuilder : public ObjectImpl, public ShapeBuilderQueries {
public:
    int type() const override { return 80; }
    unsigned features() const override { return bfShowsIncludes; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl*) override {}
    void setDestShape(const bxObject&) override {}
};

} // namespace

TEST(ApplicationRenderItems, LayersTakeThePlaceOfTheEngineData)
{
    EngineFont font;
    AppGlyph app(font);
    // Engine data of its own would show at 900; the layers win.
    app.engine->ensureSarnixData()->ensureLayer("Body").shapes.emplace_back();
    app.engine->sarnixData()->layers.back().shapes.back().addContour(engineRect(900, 0, 910, 10));
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 100);
    body.layerImpl()->transform = QTransform::fromTranslate(5, 0);
    app.glyph.glyphImpl()->setActiveLayer(body);

    const GlyphRenderItems items = itemsOf(font, app);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(itemBox(items[0]), QRectF(5, 0, 100, 100));
    EXPECT_EQ(items[0].brush.color(), QColor(Qt::black));

    // Pending engine data (not loaded into the layers yet) is drawn instead.
    app.glyph.glyphImpl()->setSxDataPending(true);
    const GlyphRenderItems pending = itemsOf(font, app);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(itemBox(pending[0]), QRectF(900, 0, 10, 10));
}

TEST(ApplicationRenderItems, HiddenAndServiceLayersAndWireframes)
{
    EngineFont font;
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 10);
    bxLayer hidden = app.addLayer(QStringLiteral("Hidden"), 100, 0, 10);
    hidden.setVisible(false);
    bxLayer mask = app.addLayer(QStringLiteral("mask"), 200, 0, 10);
    mask.setService(true);
    mask.setWireframe(true);
    mask.layerImpl()->wireframeColor = QColor(0, 0, 150);
    app.glyph.glyphImpl()->setActiveLayer(body);

    GlyphRenderItems items = itemsOf(font, app);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(itemBox(items[0]).left(), 0);

    // With service layers the mask shows as a wireframe: no fill, a
    // cosmetic hairline of its colour.
    items = itemsOf(font, app, true);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(itemBox(items[1]).left(), 200);
    EXPECT_EQ(items[1].brush.style(), Qt::NoBrush);
    EXPECT_EQ(items[1].pen.color(), QColor(0, 0, 150));
    EXPECT_TRUE(items[1].pen.isCosmetic());
    EXPECT_DOUBLE_EQ(items[1].pen.widthF(), 0.5);

    // An active mask is no service layer and is never a wireframe.
    app.glyph.glyphImpl()->setActiveLayer(mask);
    items = itemsOf(font, app);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].brush.color(), QColor(Qt::black));
    EXPECT_TRUE(items[1].activeShape == false);

    // A layer filter draws that layer alone, never as a wireframe.
    app.glyph.glyphImpl()->setActiveLayer(body);
    GlyphRenderContext context;
    context.showServiceLayers = true;
    GlyphRenderItems filtered;
    collectApplicationItems(&context, filtered, QTransform(), app.glyph, &mask, nullptr);
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered[0].brush.color(), QColor(Qt::black));
}

TEST(ApplicationRenderItems, OpenContoursImagesAndBuilderComposites)
{
    EngineFont font;
    AppGlyph app(font);
    bxLayer body = app.addLayer(QStringLiteral("Body"), 0, 0, 10);
    app.glyph.glyphImpl()->setActiveLayer(body);
    bxShape line = bxShape::create();
    line.addContour(polygon({{0, 50}, {100, 50}}, false));
    line.setBrush(QBrush(Qt::red));
    line.setPen(QPen(Qt::NoPen));
    line.setActive(true);
    body.layerImpl()->addShape(line);

    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    bxShape image = bxShape::create(picture);
    image.setOpacity(0.5);
    body.layerImpl()->addShape(image);

    bxShape composite = bxShape::create();
    bxShape member = bxShape::create();
    member.addContour(square(300, 0, 10));
    composite.dataImpl()->addInclude(member);
    composite.setTransform(QTransform::fromTranslate(0, 1000));
    composite.setShapeBuilder(bxObject(new CompositeBuilder));
    ASSERT_TRUE(composite.isBuilderComposite());
    body.layerImpl()->addShape(composite);

    for (bool fillOpen : {false, true}) {
        bxPreferences::setEditorFillOpenContours(fillOpen);
        const GlyphRenderItems items = itemsOf(font, app);
        ASSERT_EQ(items.size(), 4u);
        const GlyphRenderItem& open = items[1];
        EXPECT_TRUE(open.openContours);
        EXPECT_TRUE(open.activeShape);
        EXPECT_EQ(open.brush.style() == Qt::NoBrush, !fillOpen);
        // Unstroked open contours get a black hairline, which a fill
        // replaces.
        EXPECT_EQ(open.pen.style() == Qt::NoPen, fillOpen);
        if (!fillOpen) {
            EXPECT_EQ(open.pen.color(), QColor(Qt::black));
        }

        EXPECT_EQ(items[2].image.pixel(0, 0), picture.pixel(0, 0));
        EXPECT_DOUBLE_EQ(items[2].opacity, 0.5);

        // The composite's member is drawn through the composite's placement.
        EXPECT_EQ(itemBox(items[3]), QRectF(300, 1000, 10, 10));
    }
    bxPreferences::setDefaults();
}
