#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/font/Style.h"
#include "model/contour/Contour.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/glyph/OndrelData.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

// A shape holding one closed square of On nodes.
bxShape squareShape(double x, double y, double size)
{
    QList<bxNode> nodes;
    for (const QPointF& p : {QPointF(x, y), QPointF(x + size, y), QPointF(x + size, y + size), QPointF(x, y + size)})
        nodes.append(bxNode::create(p, bxNode::On));
    bxShape shape = bxShape::create();
    shape.addContour(bxContour::create(nodes, true));
    return shape;
}

// An engine glyph held by the test (one reference) whose application glyph
// has one visible layer "Body" with a 100-unit square at (10, 20).
struct GlyphWithSquare {
    GlyphWithSquare()
        : engine(sx::Ref<sx::Glyph>::adopt(new sx::Glyph("a")))
    {
        glyph = glyphForSxGlyph(engine.get(), nullptr);
        layer = bxLayer::createFor(glyph);
        layer.setName(QStringLiteral("Body"));
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        shape = layer.layerImpl()->addShape(squareShape(10, 20, 100));
    }
    sx::Ref<sx::Glyph> engine;
    bxGlyph glyph;
    bxLayer layer;
    bxShape shape;
};

void expectBox(const sx::Rect& r, double x0, double y0, double x1, double y1)
{
    EXPECT_FALSE(r.empty);
    EXPECT_DOUBLE_EQ(r.xMin, x0);
    EXPECT_DOUBLE_EQ(r.yMin, y0);
    EXPECT_DOUBLE_EQ(r.xMax, x1);
    EXPECT_DOUBLE_EQ(r.yMax, y1);
}

TEST(OndrelData, AttachingGivesKindFiveOnceAndHoldsTheRegisteredGlyph)
{
    const auto engine = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("b"));
    const auto style = sx::Ref<sx::Style>::adopt(new sx::Style);
    const auto font = sx::Ref<sx::Font>::adopt(new sx::Font);
    sx::FontFace package(style.get(), font.get());

    OndrelData* data = attachOndrelData(engine.get(), &package);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->kind(), sx::dtOndrel);
    EXPECT_EQ(data->kind(), 5);
    EXPECT_EQ(data->status, sx::gdsOK);
    EXPECT_EQ(data->refCount(), 1);  // the engine glyph's
    EXPECT_EQ(data->parent(), nullptr);
    EXPECT_TRUE(data->bounds().empty);
    EXPECT_EQ(engine->data(sx::dtOndrel), data);

    const bxGlyph held = data->glyph();
    ASSERT_TRUE(held.isValid());
    EXPECT_EQ(held, glyphForSxGlyph(engine.get(), nullptr));
    EXPECT_EQ(held.glyphImpl()->sxPackage(), &package);
    EXPECT_EQ(held.glyphImpl()->sxGlyphPtr(), engine.get());

    // Again: the same data, no second application glyph.
    EXPECT_EQ(attachOndrelData(engine.get(), &package), data);
    EXPECT_EQ(data->glyph(), held);
    EXPECT_EQ(attachOndrelData(nullptr, &package), nullptr);
}

TEST(OndrelData, AttachingReplacesDataOfTheKindThatIsNoOndrelData)
{
    // A foreign object filed under kind 5 is not the application's data:
    // attaching replaces it (setData releases it).
    struct Foreign : sx::GlyphData {
        int32_t kind() const override { return sx::dtOndrel; }
    };
    const auto engine = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("c"));
    auto* foreign = new Foreign;
    foreign->retain();  // kept alive by the test to see the engine let go
    engine->setData(foreign);
    OndrelData* data = attachOndrelData(engine.get(), nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_NE(static_cast<sx::GlyphData*>(data), foreign);
    EXPECT_EQ(engine->data(sx::dtOndrel), data);
    EXPECT_EQ(foreign->refCount(), 1);
    foreign->release();
}

TEST(OndrelData, ReplacingTheEntryReleasesTheOldEntrysGlyphOnly)
{
    GlyphWithSquare g;
    OndrelData* first = attachOndrelData(g.engine.get(), nullptr);
    ASSERT_EQ(first->glyph(), g.glyph);
    auto* copy = static_cast<OndrelData*>(first->clone());
    const bxGlyph copied = copy->glyph();
    g.engine->setData(copy);  // destroys `first`

    EXPECT_TRUE(g.glyph.isNull());  // released with the old entry
    EXPECT_FALSE(glyphRegistry().contains(quint32(g.engine->id)));
    EXPECT_TRUE(copied.isValid());
    EXPECT_EQ(g.engine->data(sx::dtOndrel), copy);
    EXPECT_EQ(g.engine->refCount(), 1);  // the released glyph gave its reference back
}

TEST(OndrelData, CopyHoldsAClonedGlyphAndNoParent)
{
    GlyphWithSquare g;
    OndrelData* source = attachOndrelData(g.engine.get(), nullptr);
    source->setParent(g.engine.get());
    source->status = sx::gdsInvalid;
    source->updated();
    EXPECT_EQ(source->parent(), g.engine.get());

    sx::Object* object = source->clone();
    auto* copy = dynamic_cast<OndrelData*>(object);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->refCount(), 1);
    EXPECT_EQ(copy->status, sx::gdsOK);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->bounds().empty);
    const bxGlyph copied = copy->glyph();
    ASSERT_TRUE(copied.isValid());
    EXPECT_NE(copied, g.glyph);
    EXPECT_EQ(copied.name(), g.glyph.name());
    EXPECT_EQ(copied.glyphImpl()->layers().size(), 1);
    EXPECT_EQ(source->refCount(), 1);

    copy->release();
    EXPECT_TRUE(copied.isNull());  // the copy's own glyph went with it
    EXPECT_TRUE(g.glyph.isValid());
    EXPECT_TRUE(source->hasValidGlyph());
}

TEST(OndrelData, EngineGlyphCopiesCarryAnIndependentData)
{
    GlyphWithSquare g;
    attachOndrelData(g.engine.get(), nullptr);
    const auto twin = sx::Ref<sx::Glyph>::adopt(new sx::Glyph(*g.engine));
    auto* copied = dynamic_cast<OndrelData*>(twin->data(sx::dtOndrel));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->parent(), twin.get());  // the engine copy tells its data
    EXPECT_NE(copied->glyph(), g.glyph);
    EXPECT_TRUE(copied->glyph().isValid());
}

TEST(OndrelData, SarnixDataIsNullWithoutALiveGlyph)
{
    OndrelData empty;
    EXPECT_EQ(empty.getSarnixData(), nullptr);
    EXPECT_FALSE(empty.hasBody(false));

    GlyphWithSquare g;
    OndrelData* data = attachOndrelData(g.engine.get(), nullptr);
    auto* copy = static_cast<OndrelData*>(data->clone());
    bxGlyph held = copy->glyph();
    held.release();
    EXPECT_FALSE(copy->hasValidGlyph());
    EXPECT_EQ(copy->getSarnixData(), nullptr);
    for (bool flag : {false, true})
        EXPECT_FALSE(copy->hasBody(flag));
    copy->release();
}

TEST(OndrelData, SarnixDataIsWrittenFromTheLayersWhenTheEngineGlyphHasNone)
{
    GlyphWithSquare g;
    bxLayer hidden = bxLayer::createFor(g.glyph);
    hidden.setName(QStringLiteral("mask"));
    hidden.setService(true);
    g.glyph.glyphImpl()->addLayer(hidden, false, false, false);
    OndrelData* data = attachOndrelData(g.engine.get(), nullptr);
    ASSERT_FALSE(g.engine->hasData(sx::dtSarnix));

    sx::SarnixData* outlines = data->getSarnixData();
    ASSERT_NE(outlines, nullptr);
    EXPECT_EQ(g.engine->sarnixData(), outlines);
    EXPECT_EQ(outlines->refCount(), 2);  // the engine glyph's and the caller's
    ASSERT_EQ(outlines->layers.size(), 2u);
    const sx::Layer& body = outlines->layers.front();
    EXPECT_EQ(body.name, "Body");
    EXPECT_TRUE(body.active);
    EXPECT_FALSE(outlines->layers.back().active);
    EXPECT_TRUE(outlines->layers.back().service);
    ASSERT_EQ(body.shapes.size(), 1u);
    ASSERT_EQ(body.shapes.front().contours.size(), 1u);
    EXPECT_EQ(body.shapes.front().nodeCount(), 4u);
    outlines->release();

    // Outlines already there are handed out as they are.
    sx::SarnixData* again = data->getSarnixData();
    EXPECT_EQ(again, outlines);
    again->release();
    EXPECT_EQ(outlines->refCount(), 1);
}

TEST(OndrelData, SarnixDataOfAGlyphWithoutContoursIsEmpty)
{
    const auto engine = sx::Ref<sx::Glyph>::adopt(new sx::Glyph("space"));
    OndrelData* data = attachOndrelData(engine.get(), nullptr);
    sx::SarnixData* outlines = data->getSarnixData();
    ASSERT_NE(outlines, nullptr);
    EXPECT_TRUE(outlines->layers.empty());
    EXPECT_FALSE(data->hasBody(false));
    outlines->release();
}

TEST(OndrelData, HasBodyFollowsVisibleNonServiceLayers)
{
    GlyphWithSquare g;
    OndrelData* data = attachOndrelData(g.engine.get(), nullptr);
    EXPECT_TRUE(data->hasBody(false));
    EXPECT_TRUE(data->hasBody(true));
    g.layer.setService(true);
    EXPECT_FALSE(data->hasBody(false));
    g.layer.setService(false);
    g.layer.setVisible(false);
    EXPECT_FALSE(data->hasBody(false));
}

TEST(OndrelData, UpdatedCachesTheBodyBoxUntilCalledAgain)
{
    bxChangesController* changes = bxChangesController::instance();
    GlyphWithSquare g;
    OndrelData* data = attachOndrelData(g.engine.get(), nullptr);
    EXPECT_TRUE(data->bounds().empty);
    data->updated();
    expectBox(data->bounds(), 10, 20, 110, 120);

    // The outline moves: the record keeps the old box until updated().
    changes->flushChangesAndComplete();
    g.shape.setTransform(QTransform::fromTranslate(50, -30));
    g.shape.changed();
    changes->flushChangesAndComplete();
    expectBox(data->bounds(), 10, 20, 110, 120);
    data->updated();
    expectBox(data->bounds(), 60, -10, 160, 90);

    // A glyph without a body has no box.
    g.layer.setVisible(false);
    data->updated();
    EXPECT_TRUE(data->bounds().empty);
    OndrelData empty;
    empty.updated();
    EXPECT_TRUE(empty.bounds().empty);
}

TEST(OndrelData, GlyphBoundsIsTheInkBoxUnderTheMatrix)
{
    OndrelData empty;
    const sx::Rect none = empty.glyphBounds(sx::Matrix());
    EXPECT_TRUE(none.empty);
    EXPECT_EQ(none.xMin, 0.0);
    EXPECT_EQ(none.yMax, 0.0);

    GlyphWithSquare g;
    OndrelData* data = attachOndrelData(g.engine.get(), nullptr);
    expectBox(data->glyphBounds(sx::Matrix()), 10, 20, 110, 120);
    // Scale 2 in x, then move by (5, 7): the six numbers in stored order.
    expectBox(data->glyphBounds(sx::Matrix(2, 0, 0, 1, 5, 7)), 25, 27, 225, 127);
    // A skew term lands where QTransform puts m21: x' = x + 0.5 y.
    expectBox(data->glyphBounds(sx::Matrix(1, 0, 0.5, 1, 0, 0)), 20, 20, 170, 120);

    // Without a layer with ink: the empty box.
    g.layer.setVisible(false);
    g.glyph.glyphImpl()->resetInkBox();
    EXPECT_TRUE(data->glyphBounds(sx::Matrix()).empty);
}

TEST(OndrelData, SetGlyphHoldsTheRegisteredGlyphAndClearsTheStatus)
{
    GlyphWithSquare g;
    OndrelData data;
    data.status = sx::gdsInvalid;
    EXPECT_TRUE(data.setGlyph(g.engine.get()));
    EXPECT_EQ(data.status, sx::gdsOK);
    EXPECT_EQ(data.glyph(), g.glyph);
    // A held handle is a counted copy.
    const int before = g.glyph.refCnt();
    {
        const bxGlyph extra = data.glyph();
        EXPECT_EQ(g.glyph.refCnt(), before + 1);
    }
    EXPECT_TRUE(data.setGlyph(nullptr));
    EXPECT_TRUE(data.glyph().isNull());
    EXPECT_TRUE(g.glyph.isValid());  // letting go is no release
}

} // namespace
