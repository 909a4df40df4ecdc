#include "engine/model/base/Object.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// An engine glyph with outline data and an application glyph attached to it.
struct Attached {
    explicit Attached(quint32 id = 0xFFFFFF00u)
        : engine(sx::Ref<sx::Glyph>::adopt(new sx::Glyph("a"))), glyph(bxGlyph::create(QStringLiteral("a")))
    {
        engine->width = 600;
        this->id = id;
    }
    ~Attached()
    {
        glyphRegistry().remove(id);
        glyph.release();
    }
    sx::Layer& addLayer(const char* name, bool active = false)
    {
        sx::Layer& l = engine->ensureSarnixData()->ensureLayer(name);
        l.active = active;
        return l;
    }
    void attach() { GlyphImpl::attachSxGlyph(engine.get(), glyph.glyphImpl(), id, nullptr); }
    QStringList names() const
    {
        QStringList out;
        for (const bxLayer& l : glyph.layers())
            out << l.name();
        return out;
    }
    sx::Ref<sx::Glyph> engine;
    bxGlyph glyph;
    quint32 id;
};

} // namespace

TEST(GlyphSync, AttachCopiesMetricsAndLoadsLayersOnlyWhenAsked)
{
    Attached a;
    a.engine->notes["lsb"] = "=50";
    a.engine->notes["note"] = "check";
    a.glyph.glyphImpl()->metricsRight = QStringLiteral("=n");
    a.addLayer("Body");
    a.attach();
    GlyphImpl* g = a.glyph.glyphImpl();
    EXPECT_EQ(g->metricsLeft, QStringLiteral("=50"));
    EXPECT_EQ(g->metricsRight, QStringLiteral("=n"));
    EXPECT_EQ(g->note, QStringLiteral("check"));
    EXPECT_TRUE(g->sxDataPending());
    EXPECT_TRUE(g->layers().isEmpty());

    // A single engine layer without its own width takes the glyph's.
    a.glyph.syncSxGlyph();
    EXPECT_FALSE(g->sxDataPending());
    ASSERT_EQ(a.names(), QStringList{"Body"});
    EXPECT_TRUE(g->layers().first().hasAdvanceWidth());
    EXPECT_EQ(g->layers().first().advanceWidth(), 600);
    EXPECT_EQ(a.glyph.activeLayer(), g->layers().first());
}

TEST(GlyphSync, LaterActiveEngineLayerWinsAndMasksKeepTheirColour)
{
    Attached a;
    sx::Layer& regular = a.addLayer("Regular", true);
    regular.hasWidth = true;
    regular.width = 480;
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    sx::Shape converted;
    shape.convertToSxShape(converted);
    regular.shapes.push_back(converted);
    shape.release();
    a.addLayer("mask");
    a.addLayer("Bold", true).anchors.emplace_back("top", 250, 700);
    auto* tt = a.engine->ensureTrueTypeData();
    tt->instructions = {1, 2, 3};
    a.attach();
    GlyphImpl* g = a.glyph.glyphImpl();
    g->loadPendingData();

    EXPECT_EQ(a.names(), (QStringList{"Regular", "mask", "Bold"}));
    const bxLayer bold = g->layers()[2];
    EXPECT_EQ(a.glyph.activeLayer(), bold);
    EXPECT_EQ(g->layers()[0].shapes().size(), 1);
    EXPECT_EQ(g->layers()[0].advanceWidth(), 480);
    EXPECT_EQ(g->layers()[0].wireframeColor(), wireframeColorForIndex(0));
    EXPECT_EQ(g->layers()[1].wireframeColor(), QColor(0, 0, 150, 150));
    EXPECT_EQ(bold.wireframeColor(), wireframeColorForIndex(1));
    ASSERT_EQ(bold.anchors().size(), 1);
    EXPECT_EQ(bold.anchors().first().name(), QStringLiteral("top"));
    ASSERT_TRUE(bold.hasTTData());
    EXPECT_EQ(bold.ttData()->instructions.size(), 3u);
    EXPECT_FALSE(g->layers()[0].hasTTData());
}

TEST(GlyphSync, StoreWritesNoteAndMetricExpressionsAndErasesEmptyOnes)
{
    Attached a;
    a.engine->notes["note"] = "old";
    a.engine->notes["rsb"] = "=n";
    a.addLayer("Body");
    a.attach();
    GlyphImpl* g = a.glyph.glyphImpl();
    g->loadPendingSxData();
    g->note.clear();
    g->metricsLeft = QStringLiteral("=o");
    g->metricsRight.clear();
    g->metricsWidth = QStringLiteral("=600");
    g->storePending = true;
    g->storeToSxGlyph(false);
    EXPECT_FALSE(g->storePending);
    const auto& notes = a.engine->notes;
    EXPECT_EQ(notes.count("note"), 0u);
    EXPECT_EQ(notes.count("rsb"), 0u);
    EXPECT_EQ(notes.at("lsb"), "=o");
    EXPECT_EQ(notes.at("advance"), "=600");

    // Attaching again reads what was stored.
    bxGlyph again = bxGlyph::create(QStringLiteral("a"));
    GlyphImpl::attachSxGlyph(a.engine.get(), again.glyphImpl(), 0xFFFFFF0Fu, nullptr);
    EXPECT_EQ(again.glyphImpl()->metricsWidth, QStringLiteral("=600"));
    glyphRegistry().remove(0xFFFFFF0Fu);
    again.release();
}

TEST(GlyphSync, ChangeHookDropsEngineOutlinesAndRecordsAtMostFortyIds)
{
    updatedGlyphIds().clear();
    {
        Attached pending(0xFFFFFE00u);
        pending.addLayer("Body");
        pending.attach();
        pending.glyph.glyphImpl()->update();
        EXPECT_TRUE(pending.engine->sarnixData());  // not loaded yet: kept
        EXPECT_TRUE(updatedGlyphIds().isEmpty());
    }
    std::vector<std::unique_ptr<Attached>> glyphs;
    for (quint32 i = 0; i < 45; ++i) {
        glyphs.push_back(std::make_unique<Attached>(0xFFFFFE00u + i));
        glyphs.back()->addLayer("Body");
        glyphs.back()->attach();
        glyphs.back()->glyph.glyphImpl()->loadPendingSxData();
        glyphs.back()->glyph.glyphImpl()->update();
        EXPECT_FALSE(glyphs.back()->engine->sarnixData());
    }
    EXPECT_EQ(updatedGlyphIds().size(), kUpdatedGlyphIdsLimit);
    EXPECT_TRUE(updatedGlyphIds().contains(0xFFFFFE00u + 39));
    EXPECT_FALSE(updatedGlyphIds().contains(0xFFFFFE00u + 40));
    updatedGlyphIds().clear();

    // Asked for again, the engine data is written from the layers.
    sx::Glyph* engine = glyphs.front()->glyph.glyphImpl()->sxGlyph(true);
    ASSERT_TRUE(engine->sarnixData());
    EXPECT_TRUE(engine->sarnixData()->layerByName("Body", true));
}

TEST(GlyphSync, ChangeHookAlsoDropsDataDerivedFromTheGlyph)
{
    Attached a(0xFFFFFD00u);
    a.addLayer("Body");
    a.engine->ensureTrueTypeData()->instructions = {0xB0, 0x01};
    a.attach();
    a.glyph.glyphImpl()->loadPendingSxData();
    // The active layer keeps its own copy of the TrueType data.
    ASSERT_TRUE(a.glyph.activeLayer().hasTTData());
    a.glyph.glyphImpl()->update();
    EXPECT_FALSE(a.engine->sarnixData());
    EXPECT_FALSE(a.engine->trueTypeData());
    EXPECT_TRUE(a.glyph.activeLayer().hasTTData());
    updatedGlyphIds().remove(0xFFFFFD00u);
}

namespace {

// A builder double that counts its update calls.
struct CountingBuilder : ObjectImpl {
    int updates = 0;
    bool update() override
    {
        ++updates;
        return true;
    }
};

} // namespace

TEST(GlyphSync, StoreRebuildsCompositesFirst)
{
    Attached a(0xFFFFFC00u);
    a.addLayer("Body");
    a.attach();
    a.glyph.glyphImpl()->loadPendingSxData();
    bxLayer body = a.glyph.activeLayer();
    ASSERT_TRUE(body.isValid());
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    shape = body.layerImpl()->addShape(shape);
    auto* builder = new CountingBuilder;
    const bxObject builderHandle(builder);
    shape.shapeData().setBuilder(builderHandle);
    a.glyph.glyphImpl()->storeToSxGlyph(true);
    EXPECT_EQ(builder->updates, 1);
    shape.shapeData().setBuilder(bxObject());
}

TEST(GlyphSync, StoreRebuildsSharedCompositeDataOnce)
{
    Attached a(0xFFFFFC01u);
    a.addLayer("Body");
    a.attach();
    a.glyph.glyphImpl()->loadPendingSxData();
    bxLayer body = a.glyph.activeLayer();
    ASSERT_TRUE(body.isValid());
    bxShape shape = bxShape::create();
    shape.addContour(square(0, 0, 10));
    shape = body.layerImpl()->addShape(shape);
    bxShape twin = body.layerImpl()->addShape(bxShape::create(shape.shapeData(), true));
    twin.setTransform(QTransform::fromTranslate(50, 0));
    ASSERT_EQ(twin.shapeData(), shape.shapeData());
    ASSERT_EQ(body.shapes().size(), 2);
    auto* builder = new CountingBuilder;
    const bxObject builderHandle(builder);
    shape.shapeData().setBuilder(builderHandle);
    a.glyph.glyphImpl()->storeToSxGlyph(true);
    EXPECT_EQ(builder->updates, 1);
    shape.shapeData().setBuilder(bxObject());
}

TEST(GlyphSync, FastOutlineDataTakesTheActiveLayersContoursOnly)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("f"));
    bxLayer body = bxLayer::createFor(glyph);
    body.setName(QStringLiteral("Body"));
    glyph.glyphImpl()->addLayer(body, false, false, true);
    QList<bxNode> nodes;
    const int types[] = {bxNode::On, bxNode::Curve, bxNode::Curve, bxNode::On};
    for (int i = 0; i < 4; ++i)
        nodes.append(bxNode::create(QPointF(i * 10, i), types[i]));
    nodes[3].setInterpolated(true, false);
    bxShape shape = bxShape::create();
    shape.addContour(bxContour::create(nodes, false));
    shape.addContour(square(0, 0, 5));
    shape = body.layerImpl()->addShape(shape);
    shape.setTransform(QTransform::fromTranslate(100, 0));
    body.appendGuidelines({bxGuideLine::createHorizontal(QPointF(0, 500))});

    sx::SarnixData* data = glyph.glyphImpl()->getFastSarnixData();
    ASSERT_EQ(data->layers.size(), 1u);
    const sx::Layer& layer = data->layers.front();
    EXPECT_EQ(layer.name, "Body");
    EXPECT_TRUE(layer.guides.empty());
    ASSERT_EQ(layer.shapes.size(), 1u);
    ASSERT_EQ(layer.shapes.front().contours.size(), 2u);
    const sx::Contour& open = layer.shapes.front().contours.front();
    EXPECT_TRUE(open.open);
    std::vector<int> engineTypes;
    for (const sx::Node& n : open.nodes)
        engineTypes.push_back(n.type);
    EXPECT_EQ(engineTypes, (std::vector<int>{0, 3, 3, 1}));
    EXPECT_DOUBLE_EQ(open.nodes.back().point.x, 130);
    EXPECT_EQ(open.nodes.back().flags, sx::Node::InterpolatedX);
    EXPECT_TRUE(open.nodes.back().name.empty());
    EXPECT_EQ(layer.shapes.front().contours.back().nodes.front().type, sx::Node::Move);
    data->release();
    glyph.release();
}

TEST(GlyphSync, FastOutlineDataMovesToTheFirstOnCurveNode)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("g"));
    bxLayer body = bxLayer::createFor(glyph);
    body.setName(QStringLiteral("Body"));
    glyph.glyphImpl()->addLayer(body, false, false, true);
    QList<bxNode> nodes;
    const int types[] = {bxNode::Off, bxNode::On, bxNode::Off, bxNode::On};
    for (int i = 0; i < 4; ++i)
        nodes.append(bxNode::create(QPointF(i * 10, i * 5), types[i]));
    nodes[1].setName(QStringLiteral("top"));
    bxShape shape = bxShape::create();
    shape.addContour(bxContour::create(nodes, true));
    body.layerImpl()->addShape(shape);

    sx::SarnixData* data = glyph.glyphImpl()->getFastSarnixData();
    ASSERT_EQ(data->layers.size(), 1u);
    ASSERT_EQ(data->layers.front().shapes.size(), 1u);
    const sx::Contour& closed = data->layers.front().shapes.front().contours.front();
    std::vector<int> engineTypes;
    for (const sx::Node& n : closed.nodes)
        engineTypes.push_back(n.type);
    EXPECT_EQ(engineTypes, (std::vector<int>{2, 0, 2, 1}));
    EXPECT_TRUE(std::next(closed.nodes.begin())->name.empty());
    data->release();
    glyph.release();
}
