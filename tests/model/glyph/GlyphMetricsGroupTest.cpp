#include "engine/model/glyph/Glyph.h"
#include "model/core/GuideLine.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A glyph with an active layer "Regular" (square x 50..150) and its mask
// (square x 40..140), advance 500.
struct Fixture {
    Fixture() : glyph(bxGlyph::create(QStringLiteral("a")))
    {
        g = glyph.glyphImpl();
        g->setAdvanceWidth(500);
        regular = add(QStringLiteral("Regular"), 50);
        g->setActiveLayer(regular);
        mask = add(QStringLiteral("mask"), 40);
        mask.setService(true);
        regular.setAdvanceWidth(500);
        mask.setAdvanceWidth(500);
    }
    ~Fixture()
    {
        for (bxShape& s : shapes.shapes)
            s.release();
        glyph.release();
    }
    bxLayer add(const QString& name, double x)
    {
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(name);
        g->addLayer(layer, false, false, false);
        bxShape shape = bxShape::create();
        shape.addContour(square(x, 0, 100));
        shapes(layer.layerImpl()->addShape(shape));
        return layer;
    }
    bxGlyph glyph;
    GlyphImpl* g;
    bxLayer regular;
    bxLayer mask;
    Releaser shapes;
};

} // namespace

TEST(GlyphMetricsGroup, SideBearingsMoveTheGroupByTheSameAmount)
{
    Fixture f;
    EXPECT_EQ(f.g->metricsLayers(false), (QList<bxLayer>{f.regular, f.mask}));
    EXPECT_EQ(f.g->metricsLayers(true).size(), 2);
    EXPECT_EQ(f.g->getLSB(), 50);
    EXPECT_FALSE(f.g->setLSB(50 + 1e-7, true, false));
    EXPECT_TRUE(f.g->setLSB(60, true, false));
    EXPECT_EQ(f.regular.getLSB(), 60);
    EXPECT_EQ(f.mask.getLSB(), 50);
    EXPECT_EQ(f.regular.advanceWidth(), 510);

    EXPECT_TRUE(f.g->setRSB(400, false));
    EXPECT_EQ(f.regular.getRSB(), 400);
    EXPECT_EQ(f.mask.getRSB(), 410);  // 10 more, as before
    EXPECT_TRUE(f.g->setSB(0, 0, false, false));
    EXPECT_EQ(f.g->getRSB(), 0);
    EXPECT_EQ(f.mask.getLSB(), -10);
}

TEST(GlyphMetricsGroup, PlainNumberExpressionsApply)
{
    Fixture f;
    f.regular.setMetricsLeft(QStringLiteral("=40"));
    f.regular.setMetricsRight(QStringLiteral("=30"));
    f.regular.setMetricsWidth(QStringLiteral("=600"));
    EXPECT_TRUE(f.g->updateSidebearings(false));
    EXPECT_EQ(f.regular.getLSB(), 40);
    EXPECT_EQ(f.regular.advanceWidth(), 600);
    EXPECT_EQ(f.mask.advanceWidth(), 600);

    for (const char* text : {"=abc", "= 40"}) {
        Fixture other;
        other.regular.setMetricsLeft(QString::fromLatin1(text));
        EXPECT_FALSE(other.g->updateSidebearings(false)) << text;
        EXPECT_EQ(other.regular.getLSB(), 50) << text;
    }
}

TEST(GlyphMetricsGroup, RefreshingMetricExpressions)
{
    Fixture f;
    f.regular.setMetricsLeft(QStringLiteral("=40"));
    f.regular.setTransform(QTransform::fromTranslate(2.4, 0));
    f.g->refreshLeftMetric();
    EXPECT_EQ(f.regular.metricsLeft(), QStringLiteral("=52"));
    f.regular.setMetricsRight(QStringLiteral("n"));
    f.g->refreshRightMetric();
    EXPECT_EQ(f.regular.metricsRight(), QString());

    bxGlyph bare = bxGlyph::create(QStringLiteral("b"));
    bare.glyphImpl()->metricsLeft = QStringLiteral("n");
    bare.glyphImpl()->refreshLeftMetric();
    EXPECT_EQ(bare.glyphImpl()->metricsLeft, QString());
    bare.release();
}

TEST(GlyphMetricsGroup, AdvanceOfALayerlessGlyphSnapsButTheEngineKeepsItExact)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("c"));
    GlyphImpl* g = glyph.glyphImpl();
    g->registerSxGlyph();
    g->setAdvanceWidth(499.999996);
    EXPECT_EQ(g->advanceWidth(), 500);
    EXPECT_DOUBLE_EQ(g->sxGlyphPtr()->getWidth(), 499.999996);
    glyph.release();
}

TEST(GlyphMetricsGroup, Rectangles)
{
    Fixture f;
    EXPECT_TRUE(f.g->metricsRect().isNull());  // no engine package
    bxPackage package = bxPackage::create();
    PackageMaster* master = package.packageImpl()->currentMaster();
    master->ascender = 800;
    master->descender = -200;
    master->lineGap = 100;
    f.g->setSxPackage(package.sxPackage());
    const QRectF m = f.g->metricsRect();
    EXPECT_EQ(m.top(), -250);
    EXPECT_EQ(m.bottom(), 850);
    EXPECT_EQ(m.width(), 500);

    f.mask.setVisible(false);
    f.regular.layerImpl()->resetInkBox();
    bxShape tall = bxShape::create();
    tall.addContour(polygon({{100, 0}, {400, 0}, {400, 700}, {100, 700}}));
    f.shapes(f.regular.layerImpl()->addShape(tall));
    const QRectF r = f.g->glyphRect();
    EXPECT_EQ(r, QRectF(0, 0, 500, 700));

    f.regular.appendGuidelines({bxGuideLine::create(90, QPointF(-30, 0), 0x4000, gsGlyphGuideline)});
    f.regular.guidelines().first().setName(QStringLiteral("stem"));
    double x = 0;
    EXPECT_TRUE(f.g->findVerticalGuideline(QStringLiteral("stem"), x));
    EXPECT_EQ(x, -30);
    EXPECT_FALSE(f.g->findVerticalGuideline(QStringLiteral("other"), x));
    EXPECT_LE(f.g->boundingBox().left(), -30);
    f.g->setSxPackage(nullptr);
    package.release();
}

TEST(GlyphMetricsGroup, TransformMovesLayersAndScalesTheAdvance)
{
    Fixture f;
    f.g->setAdvanceWidth(500);  // the active layer's own
    bxGlyph bare = bxGlyph::create(QStringLiteral("t"));
    bare.glyphImpl()->setAdvanceWidth(500);
    EXPECT_FALSE(bare.glyphImpl()->applyTransform(QTransform::fromScale(2, 1)));
    EXPECT_EQ(bare.glyphImpl()->advanceWidth(), 1000);
    bare.glyphImpl()->applyTransform(QTransform(0, 1, 1, 0, 0, 0));  // a turn keeps the advance
    EXPECT_EQ(bare.glyphImpl()->advanceWidth(), 1000);
    bare.release();

    bxGuideLine guide = bxGuideLine::create(90, QPointF(10, 0), 0x4000, gsGlyphGuideline);
    f.regular.appendGuidelines({guide});
    f.regular.layerImpl()->anchors << bxPinPoint::create(QPointF(1, 2));
    f.g->applyTransform(QTransform::fromTranslate(5, 0));
    EXPECT_EQ(f.regular.getLSB(), 55);
    EXPECT_EQ(f.mask.getLSB(), 45);
    EXPECT_EQ(guide.centerPoint().x(), 15);
    EXPECT_EQ(f.regular.anchors().first().point(), QPointF(6, 2));
    EXPECT_EQ(f.g->nodesCount(), 4);

    bxGuideLine hint = bxGuideLine::createHorizontal(QPointF(0, 300));
    hint.setHint(true);
    f.regular.appendGuidelines({hint, bxGuideLine::createHorizontal(QPointF(0, 10))});
    f.regular.removeGuides(false, true);
    EXPECT_EQ(f.regular.guidelines().size(), 2);  // the hint and the horizontal guide stay
    EXPECT_TRUE(f.regular.hasHints());
    f.regular.removeHints(true, true);
    EXPECT_FALSE(f.regular.hasHints());
    EXPECT_TRUE(f.regular.hasGuides());
}
