#include "engine/model/base/Rect.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Component.h"
#include "engine/model/outline/SarnixData.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectsList.h"
#include "model/core/PropertiesProcessor.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/package/PackageTestSupport.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A glyph with one layer holding one square of the given size at (x, 0).
struct SquareGlyph {
    bxGlyph glyph;
    bxLayer layer;
    bxShape shape;

    SquareGlyph(const QString& name, double x, double size, const QString& layerName = QStringLiteral("Body"))
        : glyph(bxGlyph::create(name))
    {
        layer = bxLayer::createFor(glyph);
        layer.setName(layerName);
        shape = bxShape::create();
        shape.addContour(square(x, 0, size));
        layer.layerImpl()->addShape(shape);
        glyph.glyphImpl()->addLayer(layer, false, false, true);
    }
    ~SquareGlyph()
    {
        shape.release();
        glyph.release();
    }
};

} // namespace

// Every operation of a null or released handle does nothing and answers a
// neutral value instead of reaching through a null implementation.
TEST(GlyphHandle, NullAndReleasedHandlesAnswerNeutrally)
{
    bxGlyph released = bxGlyph::create(QStringLiteral("a"));
    released.release();
    QHash<ObjectImpl*, bxObject> map;
    double offset = 7;
    for (const bxGlyph& g : {bxGlyph(), released}) {
        EXPECT_EQ(g.glyphName(), QString());
        EXPECT_EQ(g.mark(), 0);
        g.setMark(3);
        EXPECT_EQ(g.note(), QString());
        g.setNote(QStringLiteral("n"));
        EXPECT_TRUE(g.layers().isEmpty());
        EXPECT_TRUE(g.activeLayer().isNull());
        EXPECT_TRUE(g.findLayerCreate(QStringLiteral("x")).isNull());
        g.addLayer(bxLayer::create(QStringLiteral("x")));
        EXPECT_FALSE(g.hasLayer(bxLayer()));
        EXPECT_EQ(g.sxGlyph(true), nullptr);
        g.setSxGlyph(nullptr);
        EXPECT_EQ(g.sxPackage(), nullptr);
        EXPECT_EQ(g.sxPackageId(), 0);
        EXPECT_TRUE(g.package().isNull());
        EXPECT_EQ(g.advanceWidth(), 0);
        g.setRightMetric(QPointF(10, 10));
        EXPECT_EQ(g.rightMetric(), QPointF(0, 0));
        g.setRawAdvanceWidth(5);
        g.setAscender(9);
        EXPECT_EQ(g.ascender(), 0);
        g.setMetricsLeft(QStringLiteral("=5"));
        EXPECT_EQ(g.metricsLeft(), QString());
        g.resetMetricsWidth();
        g.autoSidebearings();
        EXPECT_FALSE(g.measurementLine().has_value());
        EXPECT_EQ(g.italicSlant(offset), 0);
        EXPECT_EQ(offset, 0);
        EXPECT_TRUE(g.inkBox().isNull());
        EXPECT_FALSE(g.setSB(1, 1, true, true));
        EXPECT_TRUE(g.propertiesProcessor().isNull());
        EXPECT_TRUE(g.cloneWith(GlyphImpl::kCloneSerialising, map).isNull());
        EXPECT_TRUE(g.getStateObject().isNull());
        g.syncSxGlyph();
        g.setPreviewState(2);
        EXPECT_EQ(g.previewState(), 0);
        EXPECT_EQ(g.getFastSarnixData(), nullptr);
        offset = 7;
    }
}

TEST(GlyphHandle, RegistryQuestionsAndLinkingTakeAnEngineReference)
{
    // An engine glyph of id 0 has no application glyph, even when a free
    // glyph was made for it.
    auto* unnumbered = new sx::Glyph("u");
    unnumbered->id = 0;
    bxGlyph instance = bxGlyph::createInstance();
    EXPECT_EQ(instance.sxGlyphId(), 0u);
    EXPECT_FALSE(bxGlyph::hasInstance(unnumbered));
    EXPECT_FALSE(bxGlyph::hasInstance(nullptr));
    EXPECT_FALSE(bxGlyph::isRegisteredId(0));
    EXPECT_FALSE(bxGlyph::linkInstances(instance, unnumbered));
    EXPECT_EQ(instance.sxGlyph(false) == unnumbered, false);
    EXPECT_EQ(unnumbered->refCount(), 1);
    EXPECT_FALSE(bxGlyph::linkInstances(instance, nullptr));
    EXPECT_FALSE(bxGlyph::linkInstances(bxGlyph(), unnumbered));

    auto* engine = new sx::Glyph("b");
    engine->renewId();
    ASSERT_NE(engine->id, 0);
    EXPECT_FALSE(bxGlyph::hasInstance(engine));
    ASSERT_TRUE(bxGlyph::linkInstances(instance, engine));
    EXPECT_TRUE(bxGlyph::hasInstance(engine));
    EXPECT_TRUE(bxGlyph::isRegisteredId(quint32(engine->id)));
    EXPECT_EQ(instance.sxGlyphId(), quint32(engine->id));
    EXPECT_EQ(bxGlyph(engine), instance);
    EXPECT_FALSE(instance.isSxDataPending());
    // The glyph holds its own engine reference: the font letting go does
    // not delete the engine glyph under it.
    EXPECT_EQ(engine->refCount(), 2);
    engine->release();
    EXPECT_EQ(instance.sxGlyph(false), engine);
    EXPECT_EQ(instance.glyphName(), QStringLiteral("b"));
    engine->setName("b.alt");
    bxGlyph::syncNameFromSxGlyph(engine);
    EXPECT_EQ(instance.name(), QStringLiteral("b.alt"));

    // Linking another glyph replaces the entry; the setter moves the glyph's
    // one reference and leaves the registry alone.
    bxGlyph other = bxGlyph::createInstance();
    ASSERT_TRUE(bxGlyph::linkInstances(other, engine));
    EXPECT_EQ(bxGlyph(engine), other);
    EXPECT_EQ(engine->refCount(), 2);
    instance.setSxGlyph(unnumbered);
    EXPECT_EQ(engine->refCount(), 1);
    EXPECT_EQ(unnumbered->refCount(), 2);
    EXPECT_EQ(instance.sxGlyphId(), 0u);
    EXPECT_EQ(bxGlyph(engine), other);
    instance.setSxGlyph(nullptr);
    EXPECT_EQ(unnumbered->refCount(), 1);
    EXPECT_EQ(instance.glyphName(), QString());

    unnumbered->release();
    instance.release();
    other.release();
    EXPECT_FALSE(bxGlyph::hasInstance(nullptr));
}

TEST(GlyphHandle, EnsureSxDataWritesOnlyFromLoadedGlyphs)
{
    EXPECT_EQ(bxGlyph::ensureSxData(nullptr), nullptr);
    SquareGlyph a(QStringLiteral("a"), 0, 100);
    GlyphImpl* g = a.glyph.glyphImpl();
    g->registerSxGlyph();
    sx::Glyph* engine = g->sxGlyphPtr();
    ASSERT_EQ(engine->sarnixData(), nullptr);

    // Engine data still pending is the only copy of the outline: nothing is
    // made from the (empty) layers.
    g->setSxDataPending(true);
    EXPECT_EQ(bxGlyph::ensureSxData(engine), nullptr);
    EXPECT_EQ(engine->sarnixData(), nullptr);
    g->setSxDataPending(false);

    sx::SarnixData* data = bxGlyph::ensureSxData(engine);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(engine->sarnixData(), data);
    ASSERT_NE(data->layerByName("Body", true), nullptr);
    EXPECT_EQ(data->layerByName("Body", true)->shapes.size(), 1u);
    // Existing data is handed back as it is.
    a.layer.setName(QStringLiteral("Renamed"));
    EXPECT_EQ(bxGlyph::ensureSxData(engine), data);
    EXPECT_NE(data->layerByName("Body", true), nullptr);

    // An engine glyph without application glyph gets nothing.
    auto* loose = new sx::Glyph("loose");
    loose->renewId();
    EXPECT_EQ(bxGlyph::ensureSxData(loose), nullptr);
    loose->release();
}

TEST(GlyphHandle, UsesSxGlyphByComponentOrSharedElementData)
{
    auto* a = new sx::Glyph("a");
    auto* b = new sx::Glyph("b");
    a->renewId();
    b->renewId();
    EXPECT_TRUE(bxGlyph::usesSxGlyph(a, a));
    EXPECT_FALSE(bxGlyph::usesSxGlyph(a, nullptr));
    EXPECT_FALSE(bxGlyph::usesSxGlyph(a, b));
    a->components.emplace_back("b");
    EXPECT_TRUE(bxGlyph::usesSxGlyph(a, b));
    EXPECT_FALSE(bxGlyph::usesSxGlyph(b, a));
    a->components.clear();

    // Two application glyphs showing the same element data.
    SquareGlyph ga(QStringLiteral("a"), 0, 100);
    SquareGlyph gb(QStringLiteral("b"), 0, 100);
    ASSERT_TRUE(bxGlyph::linkInstances(ga.glyph, a));
    ASSERT_TRUE(bxGlyph::linkInstances(gb.glyph, b));
    EXPECT_FALSE(bxGlyph::usesSxGlyph(a, b));
    bxShape sharing = bxShape::create(gb.shape.shapeData());
    bxLayer second = bxLayer::createFor(ga.glyph);
    second.setName(QStringLiteral("Second"));
    second.layerImpl()->addShape(sharing);
    ga.glyph.glyphImpl()->addLayer(second, false, false, false);
    EXPECT_TRUE(bxGlyph::usesSxGlyph(a, b));
    EXPECT_TRUE(ga.glyph.hasShapeDataInLayers(gb.shape.shapeData()));
    EXPECT_FALSE(gb.glyph.hasShapeDataInLayers(ga.shape.shapeData()));
    QSet<const void*> ofB;
    gb.glyph.collectUsedShapeData(ofB);
    EXPECT_TRUE(bxGlyph::usesSxGlyph(a, b, &ofB));
    const QSet<const void*> none;
    EXPECT_FALSE(bxGlyph::usesSxGlyph(a, b, &none));

    // Sharing only through a hidden, service or wireframe layer does not count.
    const std::function<void(bxLayer&, bool)> kinds[] = {
        [](bxLayer& l, bool on) { l.setVisible(!on); },
        [](bxLayer& l, bool on) { l.setService(on); },
        [](bxLayer& l, bool on) { l.setWireframe(on); },
    };
    for (const auto& make : kinds) {
        make(second, true);
        EXPECT_FALSE(bxGlyph::usesSxGlyph(a, b));
        make(second, false);
        EXPECT_TRUE(bxGlyph::usesSxGlyph(a, b));
    }
    sharing.release();
    a->release();
    b->release();
}

TEST(GlyphHandle, BoundingBoxCallbackMeasuresTheNamedLayer)
{
    SquareGlyph a(QStringLiteral("a"), 10, 100, QStringLiteral("Bold"));
    GlyphImpl* g = a.glyph.glyphImpl();
    g->registerSxGlyph();
    sx::Font font;
    const sx::Glyph& engine = *g->sxGlyphPtr();

    const sx::Rect active = bxGlyph::sxBoundingBox(font, engine, sx::Matrix(), std::string());
    ASSERT_FALSE(active.empty);
    EXPECT_DOUBLE_EQ(active.xMin, 10);
    EXPECT_DOUBLE_EQ(active.xMax, 110);
    const sx::Rect moved = bxGlyph::sxBoundingBox(font, engine, sx::Matrix(2, 0, 0, 1, 5, 0), "Bold");
    EXPECT_DOUBLE_EQ(moved.xMin, 25);
    EXPECT_DOUBLE_EQ(moved.xMax, 225);
    const sx::Rect missing = bxGlyph::sxBoundingBox(font, engine, sx::Matrix(), "Light");
    EXPECT_TRUE(missing.empty);
    EXPECT_EQ(missing.xMin, 0);
    EXPECT_EQ(missing.xMax, 0);

    // An engine glyph alone is measured from its own outline data.
    sx::Glyph loose("loose");
    loose.ensureSarnixData()->ensureLayer("Body");
    EXPECT_TRUE(bxGlyph::sxBoundingBox(font, loose, sx::Matrix(), "Light").empty);
}

TEST(GlyphHandle, AdvancesSnapToNearIntegersAndLeftMetricStaysZero)
{
    struct Case {
        double in;
        double stored;
    };
    const Case cases[] = {{500.000004, 500}, {500.2, 500.2}, {-20.000001, -20}, {499.99999, 500}};
    for (const Case& c : cases) {
        bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
        glyph.glyphImpl()->createSxGlyph();
        glyph.setRightMetric(QPointF(c.in, c.in));
        EXPECT_DOUBLE_EQ(glyph.rightMetric().x(), c.stored) << c.in;
        EXPECT_DOUBLE_EQ(glyph.rawAdvanceHeight(), c.stored) << c.in;
        EXPECT_DOUBLE_EQ(glyph.sxGlyph(false)->height, c.stored) << c.in;
        glyph.setRawAdvanceWidth(c.in);
        EXPECT_DOUBLE_EQ(glyph.rawAdvanceWidth(), c.stored) << c.in;
        EXPECT_DOUBLE_EQ(glyph.sxGlyph(false)->width, c.stored) << c.in;
        glyph.setLeftMetric(QPointF(30, 40));
        EXPECT_EQ(glyph.leftMetric(), QPointF(0, 0));
        glyph.release();
    }
    // The raw setters leave the layers alone.
    SquareGlyph a(QStringLiteral("a"), 0, 10);
    a.layer.setAdvanceWidth(300);
    a.glyph.setRawAdvanceWidth(600);
    EXPECT_DOUBLE_EQ(a.layer.advanceWidth(), 300);
    EXPECT_DOUBLE_EQ(a.glyph.advanceWidth(), 300);
    EXPECT_DOUBLE_EQ(a.glyph.rawAdvanceWidth(), 600);
}

TEST(GlyphHandle, FindLayerCreateInsertsFirstWithoutActivating)
{
    SquareGlyph a(QStringLiteral("a"), 0, 10, QStringLiteral("Bold"));
    a.glyph.setFlag(ofChanged, false);
    const bxLayer found = a.glyph.findLayerCreate(QStringLiteral("BOLD"), Qt::CaseInsensitive);
    EXPECT_EQ(found, a.layer);
    EXPECT_EQ(a.glyph.layers().size(), 1);
    EXPECT_FALSE(a.glyph.testFlag(ofChanged));

    const bxLayer created = a.glyph.findLayerCreate(QStringLiteral("mask.Bold"));
    ASSERT_TRUE(created.isValid());
    ASSERT_EQ(a.glyph.layers().size(), 2);
    EXPECT_EQ(a.glyph.layers().first(), created);
    EXPECT_EQ(a.glyph.activeLayer(), a.layer);
    EXPECT_TRUE(a.glyph.testFlag(ofChanged));
    EXPECT_TRUE(a.glyph.hasLayer(created));
    EXPECT_EQ(created.glyph(), a.glyph);
    EXPECT_EQ(a.glyph.nonMaskLayersCount(), 1);
    // A case-sensitive look-up makes a new layer beside the one differing in
    // letter case.
    EXPECT_NE(a.glyph.findLayerCreate(QStringLiteral("BOLD")), a.layer);
    EXPECT_EQ(a.glyph.layers().size(), 3);
}

TEST(GlyphHandle, DefaultColouredLayersTakeTheColourOfTheirIndex)
{
    SquareGlyph a(QStringLiteral("a"), 0, 10, QStringLiteral("One"));
    a.glyph.addLayer(bxLayer::create(QStringLiteral("Two")), false, false, false);
    a.glyph.addLayer(bxLayer::create(QStringLiteral("Three")), false, false, false);
    ASSERT_EQ(a.glyph.layers().size(), 3);

    bxLayer fourth = bxLayer::create(QStringLiteral("Four"));
    fourth.setWireframeColor(QColor(QStringLiteral("#004b96")));
    bxLayer expected = bxLayer::create(QStringLiteral("Probe"));
    expected.setWireframeColorFromIndex(3);
    a.glyph.addLayer(fourth, false, false, false);
    EXPECT_EQ(fourth.wireframeColor(), expected.wireframeColor());
    EXPECT_NE(fourth.wireframeColor(), QColor(QStringLiteral("#004b96")));

    // A colour of the designer's own stays.
    bxLayer red = bxLayer::create(QStringLiteral("Red"));
    red.setWireframeColor(Qt::red);
    a.glyph.addLayer(red, false, false, false);
    EXPECT_EQ(red.wireframeColor(), QColor(Qt::red));
}

TEST(GlyphHandle, MarkAndNoteAreMirroredIntoTheActiveLayerAndEngineGlyph)
{
    bxGlyph bare = bxGlyph::create(QStringLiteral("a"));
    bare.glyphImpl()->createSxGlyph();
    bare.setMark(5);
    EXPECT_EQ(bare.mark(), 5);
    EXPECT_EQ(bare.rawMark(), 5);
    EXPECT_EQ(bare.sxGlyph(false)->mark, 5);
    EXPECT_TRUE(bare.layers().isEmpty());
    bare.release();

    SquareGlyph a(QStringLiteral("a"), 0, 10);
    a.glyph.glyphImpl()->createSxGlyph();
    a.glyph.setMark(9);
    EXPECT_EQ(a.layer.mark(), 9);
    EXPECT_EQ(a.glyph.rawMark(), 9);
    EXPECT_EQ(a.glyph.sxGlyph(false)->mark, 9);
    a.layer.setMark(4);
    EXPECT_EQ(a.glyph.mark(), 4);
    EXPECT_EQ(a.glyph.rawMark(), 9);

    a.glyph.setNote(QStringLiteral("both"));
    EXPECT_EQ(a.layer.note(), QStringLiteral("both"));
    EXPECT_EQ(a.glyph.glyphImpl()->note, QStringLiteral("both"));
    a.layer.setNote(QString());
    a.glyph.glyphImpl()->note = QStringLiteral("glyph");
    EXPECT_EQ(a.glyph.note(), QStringLiteral("glyph"));
    a.layer.setNote(QStringLiteral("layer"));
    EXPECT_EQ(a.glyph.note(), QStringLiteral("layer"));
}

TEST(GlyphHandle, MetricExpressionsGoToTheActiveLayerElseTheGlyph)
{
    bxGlyph bare = bxGlyph::create(QStringLiteral("a"));
    bare.setMetricsLeft(QStringLiteral("=12"));
    bare.setMetricsRight(QStringLiteral("=o"));
    EXPECT_EQ(bare.glyphMetricsLeft(), QStringLiteral("=12"));
    EXPECT_EQ(bare.metricsRight(), QStringLiteral("=o"));
    bare.resetMetricsLeft();
    bare.resetMetricsRight();
    EXPECT_EQ(bare.glyphMetricsLeft(), QStringLiteral("=12"));  // a plain number stays
    EXPECT_EQ(bare.glyphMetricsRight(), QString());
    bare.release();

    SquareGlyph a(QStringLiteral("a"), 0, 10);
    a.glyph.setGlyphMetricsWidth(QStringLiteral("=n"));
    a.glyph.setMetricsWidth(QStringLiteral("=500"));
    EXPECT_EQ(a.layer.metricsWidth(), QStringLiteral("=500"));
    EXPECT_EQ(a.glyph.glyphMetricsWidth(), QStringLiteral("=n"));
    EXPECT_EQ(a.glyph.metricsWidth(), QStringLiteral("=500"));
}

TEST(GlyphHandle, PackageValuesSlantAndMeasurementLine)
{
    bxPackage package = bxPackage::create();
    bxGlyph glyph = addPackageGlyph(package, QStringLiteral("a"));
    glyph.setSxPackage(package.sxPackage());
    ASSERT_EQ(glyph.package(), package);
    PackageMaster* master = package.packageImpl()->currentMaster();
    master->italicAngle = -12;
    master->caretOffset = 30;
    master->measurement = 420;
    double caret = 0;
    EXPECT_NEAR(glyph.italicSlant(caret), -0.21256, 1e-5);
    EXPECT_DOUBLE_EQ(caret, 30);
    ASSERT_TRUE(glyph.measurementLine().has_value());
    EXPECT_DOUBLE_EQ(*glyph.measurementLine(), 420);

    glyph.setAscender(812);
    glyph.setDescender(-188);
    EXPECT_DOUBLE_EQ(glyph.ascender(), 812);
    EXPECT_DOUBLE_EQ(package.ascenderValue(), 812);
    EXPECT_DOUBLE_EQ(package.sxPackage()->style->metrics.ascender, 812);
    EXPECT_DOUBLE_EQ(glyph.descender(), -188);
    EXPECT_DOUBLE_EQ(package.sxPackage()->style->metrics.descender, -188);
    EXPECT_EQ(glyph.sxPackageId(), package.sxId());
    glyph.release();
}

TEST(GlyphHandle, AutoSidebearingsEstimateOrFallBackToTheInkWidth)
{
    bxPackage package = bxPackage::create();
    package.sxPackage()->style->metrics.upm = 1000;

    // A plain rectangle: no white on its left, the measurement edge on its
    // right; both bearings land near the 50-unit base.
    SquareGlyph block(QStringLiteral("block"), 200, 400);
    block.glyph.setSxPackage(package.sxPackage());
    block.glyph.glyphImpl()->registerSxGlyph();
    block.glyph.autoSidebearings();
    double left = 0;
    double right = 0;
    block.glyph.getSB(left, right);
    EXPECT_NEAR(left, 50, 1e-9);
    EXPECT_GT(right, 35);
    EXPECT_LT(right, 50);

    // Nothing happens without an engine glyph.
    SquareGlyph free(QStringLiteral("free"), 200, 400);
    free.glyph.autoSidebearings();
    EXPECT_DOUBLE_EQ(free.glyph.getLSB(), 200);

    // An open outline leaves nothing to render: 15 % of the ink width on
    // each side.
    SquareGlyph open(QStringLiteral("open"), 0, 1);
    open.shape.clearContours();
    open.shape.addContour(polygon({{100, 0}, {300, 0}, {300, 300}}, false));
    open.glyph.setSxPackage(package.sxPackage());
    open.glyph.glyphImpl()->registerSxGlyph();
    const double ink = open.glyph.inkBox().width();
    ASSERT_GT(ink, 0);
    open.glyph.autoSidebearings();
    open.glyph.getSB(left, right);
    EXPECT_NEAR(left, 0.15 * ink, 1e-9);
    EXPECT_NEAR(right, 0.15 * ink, 1e-9);
}

TEST(GlyphHandle, PropertiesProcessorIsMadeOnceAndGoesWithTheGlyph)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    const bxPropertiesProcessor first = glyph.propertiesProcessor();
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.type(), 213);
    EXPECT_EQ(glyph.propertiesProcessor(), first);
    glyph.release();
    EXPECT_TRUE(first.isNull());
}
