#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphHistory.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A glyph with layers of the given names; released at the end of the test.
struct GlyphFixture {
    explicit GlyphFixture(const QStringList& names)
    {
        glyph = bxGlyph::create(QStringLiteral("a"));
        for (const QString& name : names) {
            bxLayer layer = bxLayer::create(name);
            glyph.glyphImpl()->addLayer(layer, false, false, false);
            layers.append(layer);
        }
    }
    ~GlyphFixture() { glyph.release(); }
    GlyphImpl* impl() const { return glyph.glyphImpl(); }
    // A square element added to the layer.
    bxShape addSquare(int layer)
    {
        bxShape shape = bxShape::create();
        shape.setContours({square(0, 0, 100)});
        return layers[layer].layerImpl()->addShape(shape);
    }

    bxGlyph glyph;
    QList<bxLayer> layers;
};

// A history-capable member of a given kind whose snapshots always read back,
// counting the reads.
class HistoryDouble : public HistObjectImpl {
public:
    explicit HistoryDouble(int kind) : m_kind(kind) {}
    int type() const override { return m_kind; }
    bool read(BlockReader&) override
    {
        ++reads;
        return true;
    }
    int reads = 0;

private:
    int m_kind;
};

} // namespace

TEST(GlyphHistory, FirstStateReachesLayersAndLeavesTheGlyphUnaccepted)
{
    GlyphFixture f({QStringLiteral("Bold"), QStringLiteral("Light")});
    f.glyph.checkInitHistoryState(7);

    for (const bxObject& object : {bxObject(f.glyph), bxObject(f.layers[0]), bxObject(f.layers[1])}) {
        EXPECT_EQ(object.historyStates(false), QSet<int>{7});
        EXPECT_EQ(object.historyIndex(), 7);
    }
    EXPECT_EQ(f.impl()->acceptedHistoryIndex(), 0);
    EXPECT_TRUE(f.glyph.hasHistoryChanges());

    // Existing states stay: a second call adds nothing.
    f.glyph.checkInitHistoryState(9);
    EXPECT_EQ(f.glyph.historyStates(false), QSet<int>{7});

    // A layer's own change shows in the glyph's answer once everything is
    // accepted.
    for (const bxObject& object : {bxObject(f.glyph), bxObject(f.layers[0]), bxObject(f.layers[1])})
        object.acceptHistoryState();
    EXPECT_FALSE(f.glyph.hasHistoryChanges());
    f.layers[1].createHistoryState(8);
    EXPECT_TRUE(f.glyph.hasHistoryChanges());
}

TEST(GlyphHistory, CanSetGlyphHistoryIx)
{
    GlyphFixture f({});
    EXPECT_FALSE(f.glyph.canSetGlyphHistoryIx(0, 1));  // nothing collected
    f.impl()->glyphHistoryIndexes = {1, 4};
    f.impl()->glyphHistoryIndex = 4;
    struct Case {
        int a, b;
        bool expected;
    };
    for (const Case& c : {Case{5, 4, false}, Case{2, 3, true}, Case{5, 6, false}, Case{4, 1, true}}) {
        EXPECT_EQ(f.glyph.canSetGlyphHistoryIx(c.a, c.b), c.expected) << c.a << "," << c.b;
        EXPECT_EQ(f.glyph.setGlyphHistoryIx(c.a, c.b), c.expected) << c.a << "," << c.b;
        f.impl()->glyphHistoryIndex = 4;
    }
    EXPECT_FALSE(bxGlyph().canSetGlyphHistoryIx(2, 3));
}

TEST(GlyphHistory, CollectGathersEveryMemberButBuilders)
{
    GlyphFixture f({QStringLiteral("Body")});
    bxShape shape = f.addSquare(0);
    bxShape other = f.addSquare(0);
    f.glyph.checkInitHistoryState(1);
    f.layers[0].createHistoryState(3);
    shape.createHistoryState(6);
    // A builder's states are not the glyph's; those of kind 185 are.
    auto* builder = new HistoryDouble(80);
    shape.dataImpl()->builder = bxObject(builder);
    builder->createHistoryState(20);
    auto* member = new HistoryDouble(185);
    other.dataImpl()->builder = bxObject(member);
    member->createHistoryState(5);

    EXPECT_EQ(f.glyph.glyphHistoryStates(true), (QList<int>{1, 3, 5, 6}));
    EXPECT_EQ(f.glyph.glyphHistoryIx(), 6u);
    // Collections accumulate: indexes stay after their objects drop them.
    shape.clearAboveHistory(3);
    EXPECT_EQ(f.glyph.glyphHistoryStates(true), (QList<int>{1, 3, 5, 6}));
    EXPECT_EQ(f.glyph.glyphHistoryIx(), 5u);
    shape.dataImpl()->builder = bxObject();
    other.dataImpl()->builder = bxObject();
    shape.release();
    other.release();
}

TEST(GlyphHistory, ClearAboveTrimsEveryMemberAndTheList)
{
    GlyphFixture f({QStringLiteral("Body")});
    bxShape shape = f.addSquare(0);
    f.glyph.checkInitHistoryState(1);
    f.layers[0].createHistoryState(3);
    shape.createHistoryState(5);
    f.impl()->createHistoryState(5);
    f.glyph.collectGlyphHistoryStates();
    ASSERT_EQ(f.glyph.glyphHistoryStates(false), (QList<int>{1, 3, 5}));

    EXPECT_TRUE(f.glyph.clearAboveGlyphHistory(3));
    EXPECT_EQ(f.glyph.glyphHistoryStates(false), (QList<int>{1, 3}));
    EXPECT_EQ(f.glyph.historyStates(false), QSet<int>{1});
    EXPECT_EQ(f.layers[0].historyStates(false), (QSet<int>{1, 3}));
    EXPECT_EQ(shape.historyStates(false), QSet<int>{1});
    EXPECT_EQ(shape.shapeData().historyStates(false), QSet<int>{1});

    // Above the highest index nothing is touched.
    f.layers[0].createHistoryState(9);
    f.glyph.clearAboveGlyphHistory(4);
    EXPECT_TRUE(f.layers[0].historyStates(false).contains(9));
    shape.release();
}

TEST(GlyphHistory, HasChangesOncePastTheFirstAction)
{
    GlyphFixture f({QStringLiteral("Body")});
    bxShape shape = f.addSquare(0);
    f.glyph.checkInitHistoryState(1);
    EXPECT_FALSE(f.glyph.hasChanges());
    shape.shapeData().createHistoryState(2);
    EXPECT_TRUE(f.glyph.hasChanges());
    EXPECT_FALSE(bxGlyph().hasChanges());
    shape.release();
}

TEST(GlyphHistory, SetIndexRestoresMembersThatExistedThen)
{
    GlyphFixture f({QStringLiteral("Body")});
    bxShape early = f.addSquare(0);
    f.glyph.checkInitHistoryState(1);
    early.setOpacity(0.25);
    early.createHistoryState(4);

    // A shape first stored at 9 did not exist at 5 and is left alone.
    bxShape late = f.addSquare(0);
    late.setOpacity(0.75);
    late.createHistoryState(9);
    late.setOpacity(0.5);
    late.createHistoryState(12);
    f.glyph.collectGlyphHistoryStates();
    ASSERT_EQ(f.glyph.glyphHistoryIx(), 12u);

    EXPECT_TRUE(f.glyph.setGlyphHistoryIx(12, 2));
    EXPECT_EQ(f.glyph.glyphHistoryIx(), 2u);
    EXPECT_DOUBLE_EQ(early.opacity(), 1.0);
    EXPECT_EQ(early.historyIndex(), 1);
    EXPECT_DOUBLE_EQ(late.opacity(), 0.5);
    EXPECT_EQ(late.historyIndex(), 12);

    // At 10 both existed: the late shape goes back to its state 9.
    EXPECT_TRUE(f.glyph.setGlyphHistoryIx(2, 10));
    EXPECT_DOUBLE_EQ(early.opacity(), 0.25);
    EXPECT_DOUBLE_EQ(late.opacity(), 0.75);
    early.release();
    late.release();
}

TEST(GlyphHistory, StrokeBuilderIsNeverRestoredOtherBuildersAre)
{
    GlyphFixture f({QStringLiteral("Body")});
    bxShape first = f.addSquare(0);
    bxShape second = f.addSquare(0);
    auto* stroke = new HistoryDouble(82);
    auto* merger = new HistoryDouble(72);
    first.dataImpl()->builder = bxObject(stroke);
    second.dataImpl()->builder = bxObject(merger);
    for (HistoryDouble* builder : {stroke, merger}) {
        builder->createHistoryState(1);
        builder->createHistoryState(3);
    }
    f.glyph.checkInitHistoryState(1);
    f.layers[0].createHistoryState(3);
    f.glyph.collectGlyphHistoryStates();

    EXPECT_TRUE(f.glyph.setGlyphHistoryIx(3, 1));
    EXPECT_EQ(stroke->reads, 0);
    EXPECT_EQ(stroke->historyIndex(), 3);
    EXPECT_EQ(merger->reads, 1);
    EXPECT_EQ(merger->historyIndex(), 1);
    first.dataImpl()->builder = bxObject();
    second.dataImpl()->builder = bxObject();
    first.release();
    second.release();
}

TEST(GlyphHistory, GlyphSnapshotHoldsItsFieldsAndLayersByIdentity)
{
    GlyphFixture f({QStringLiteral("Bold"), QStringLiteral("Light")});
    GlyphImpl* g = f.impl();
    g->note = QStringLiteral("first");
    f.glyph.checkInitHistoryState(1);

    g->note = QStringLiteral("second");
    f.layers[0].setName(QStringLiteral("Heavy"));
    g->removeLayer(f.layers[1]);
    g->createHistoryState(2);
    ASSERT_EQ(g->layers().size(), 1);

    // The glyph alone: its note and its layer list come back, the very
    // same layer objects, and a layer keeps the content of its own state.
    ASSERT_TRUE(f.glyph.restoreHistoryState(1));
    EXPECT_EQ(g->note, QStringLiteral("first"));
    ASSERT_EQ(g->layers().size(), 2);
    EXPECT_EQ(g->layers().at(0), f.layers[0]);
    EXPECT_EQ(g->layers().at(1), f.layers[1]);
    EXPECT_EQ(f.layers[0].name(), QStringLiteral("Heavy"));

    // Through the glyph history every member goes back.
    f.glyph.restoreHistoryState(2);
    f.layers[0].createHistoryState(2);
    f.glyph.collectGlyphHistoryStates();
    EXPECT_TRUE(f.glyph.setGlyphHistoryIx(2, 1));
    EXPECT_EQ(g->note, QStringLiteral("first"));
    EXPECT_EQ(g->layers().size(), 2);
    EXPECT_EQ(f.layers[0].name(), QStringLiteral("Bold"));
}
