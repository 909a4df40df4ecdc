// The glyph's block form (binary and JSON), its undo snapshots and the
// legacy stream.

#include "../shape/ShapeFormsSupport.h"

#include "engine/model/glyph/Glyph.h"
#include "model/formats/LegacyBlockReader.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

#include <gtest/gtest.h>

#include <functional>

using namespace formstest;

namespace {

constexpr int TagGlyph = 11;

bxLayer layerNamed(const QString& name, double width = -1)
{
    bxLayer layer = bxLayer::create(name);
    if (width >= 0) {
        layer.layerImpl()->hasAdvanceWidth = true;
        layer.layerImpl()->advanceWidth = width;
    }
    return layer;
}

QStringList layerNames(const bxGlyph& glyph)
{
    QStringList names;
    for (const bxLayer& l : glyph.glyphImpl()->layers())
        names << l.name();
    return names;
}

// A glyph with every stored field away from its default; layers Body,
// "#instance" and Bold, Bold active.
bxGlyph fullGlyph()
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("Adieresis"));
    GlyphImpl* g = glyph.glyphImpl();
    g->createSxGlyph();
    g->sxGlyphPtr()->addUnicode(0xC4);
    g->sxGlyphPtr()->addUnicode(0x1F600);
    g->sxGlyphPtr()->otInfo.glyphClass = 1;
    g->lastModified = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    g->mark = 120;
    g->note = QStringLiteral("  check the dots \r\n\t");
    g->metricsLeft = QStringLiteral("A");
    g->metricsRight = QStringLiteral("=A");
    g->metricsWidth = QStringLiteral("600");
    g->tags = {QStringLiteral("accent"), QStringLiteral("Ä-tag")};
    const bxLayer bold = layerNamed(QStringLiteral("Bold"), 640);
    g->addLayers({layerNamed(QStringLiteral("Body"), 600), layerNamed(QStringLiteral("#instance"), 620), bold});
    g->setActiveLayer(bold);
    return glyph;
}

using Trip = std::function<bxGlyph(const bxGlyph&)>;

const std::pair<const char*, Trip> kTrips[] = {
    {"binary", [](const bxGlyph& g) { return bxGlyph(readBinary(writeBinary(g, TagGlyph))); }},
    {"json", [](const bxGlyph& g) { return bxGlyph(readJson(writeJson(g, TagGlyph))); }},
};

TEST(GlyphForms, RoundTripKeepsEveryFieldInBothForms)
{
    bxGlyph glyph = fullGlyph();
    for (const auto& trip : kTrips) {
        bxGlyph back = trip.second(glyph);
        ASSERT_TRUE(back.isValid()) << trip.first;
        GlyphImpl* b = back.glyphImpl();
        EXPECT_EQ(back.name(), QStringLiteral("Adieresis")) << trip.first;
        // "#instance" is never written; Bold is the second layer written.
        EXPECT_EQ(layerNames(back), (QStringList{"Body", "Bold"})) << trip.first;
        EXPECT_EQ(b->activeLayer().name(), QStringLiteral("Bold")) << trip.first;
        EXPECT_EQ(b->advanceWidth(), 640) << trip.first;
        ASSERT_NE(b->sxGlyphPtr(), nullptr);
        EXPECT_NE(b->sxGlyphPtr(), glyph.glyphImpl()->sxGlyphPtr()) << trip.first;
        EXPECT_EQ(b->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0xC4, 0x1F600})) << trip.first;
        EXPECT_EQ(b->sxGlyphPtr()->otInfo.glyphClass, 1) << trip.first;
        EXPECT_EQ(b->sxGlyphPtr()->name, "Adieresis") << trip.first;
        EXPECT_EQ(b->sxGlyphPtr()->mark, 120) << trip.first;
        EXPECT_EQ(b->lastModified, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7))) << trip.first;
        EXPECT_EQ(b->mark, 120) << trip.first;
        // Trailing blanks go, leading ones stay.
        EXPECT_EQ(b->note, QStringLiteral("  check the dots")) << trip.first;
        EXPECT_EQ(b->metricsLeft, QStringLiteral("A")) << trip.first;
        EXPECT_EQ(b->metricsRight, QStringLiteral("=A")) << trip.first;
        EXPECT_EQ(b->metricsWidth, QStringLiteral("600")) << trip.first;
        EXPECT_EQ(b->tags, glyph.glyphImpl()->tags) << trip.first;
        for (const bxLayer& l : b->layers())
            EXPECT_EQ(l.glyph(), back) << trip.first;
        back.release();
    }
    glyph.release();
}

TEST(GlyphForms, TagsComeInTheStoredOrder)
{
    bxGlyph glyph = fullGlyph();
    const QString json = writeJson(glyph, TagGlyph);
    const char* order[] = {"\"name\"", "\"unicodes\"", "\"lastModified\"", "\"openTypeGlyphClass\"", "\"mark\"",
                           "\"layers\"", "\"activeLayerIx\"", "\"note\"", "\"metricsLeft\"", "\"metricsRight\"",
                           "\"metricsWidth\"", "\"tags\""};
    int last = -1;
    for (const char* key : order) {
        const int at = json.indexOf(QLatin1String(key));
        EXPECT_GT(at, last) << key;
        last = at;
    }
    EXPECT_TRUE(json.contains(QStringLiteral("\"2021-03-04 05:06:07\"")));
    EXPECT_FALSE(json.contains(QStringLiteral("#instance")));
    glyph.release();
}

TEST(GlyphForms, AdvancesOfLayerlessGlyphsAndOfTheFirstLayer)
{
    // Without layers the glyph's own advances are stored, and 0 is left out.
    bxGlyph bare = bxGlyph::create(QStringLiteral("space"));
    bare.glyphImpl()->setAdvanceWidth(250);
    bare.glyphImpl()->setAdvanceHeight(1000);
    bxGlyph empty = bxGlyph::create(QStringLiteral("null"));
    EXPECT_FALSE(writeJson(empty, TagGlyph).contains(QStringLiteral("advance")));
    // With layers and no stored advance, the first layer's is taken.
    bxGlyph layered = bxGlyph::create(QStringLiteral("o"));
    layered.glyphImpl()->addLayers({layerNamed(QStringLiteral("Body"), 510), layerNamed(QStringLiteral("Bold"), 560)});
    for (const auto& trip : kTrips) {
        bxGlyph b = trip.second(bare);
        EXPECT_EQ(b.glyphImpl()->advanceWidth(), 250) << trip.first;
        EXPECT_EQ(b.glyphImpl()->advanceHeight(), 1000) << trip.first;
        EXPECT_EQ(b.glyphImpl()->sxGlyphPtr()->getWidth(), 250) << trip.first;
        bxGlyph e = trip.second(empty);
        EXPECT_EQ(e.glyphImpl()->advanceWidth(), 0) << trip.first;
        bxGlyph l = trip.second(layered);
        EXPECT_EQ(l.glyphImpl()->advanceWidth(), 510) << trip.first;
        for (bxGlyph x : {b, e, l})
            x.release();
    }
    for (bxGlyph x : {bare, empty, layered})
        x.release();
}

TEST(GlyphForms, ActiveFirstLayerSurvivesEvenWhenHidden)
{
    // A reader left to choose would skip a hidden first layer.
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    bxLayer hidden = layerNamed(QStringLiteral("Sketch"));
    hidden.layerImpl()->isVisible = false;
    glyph.glyphImpl()->addLayers({hidden, layerNamed(QStringLiteral("Body"))});
    glyph.glyphImpl()->setActiveLayer(hidden);
    for (const auto& trip : kTrips) {
        bxGlyph back = trip.second(glyph);
        EXPECT_EQ(back.glyphImpl()->activeLayer().name(), QStringLiteral("Sketch")) << trip.first;
        back.release();
    }
    glyph.release();
}

TEST(GlyphForms, SameNamedLayersReadBackUnique)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    glyph.glyphImpl()->addLayers({layerNamed(QStringLiteral("Body")), layerNamed(QStringLiteral("Body"))});
    for (const auto& trip : kTrips) {
        bxGlyph back = trip.second(glyph);
        EXPECT_EQ(layerNames(back), (QStringList{"Body", "Body.1"})) << trip.first;
        back.release();
    }
    glyph.release();
}

TEST(GlyphForms, NamesAsIndexesFallBackToTheText)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("germandbls"));
    const struct {
        const char* table;
        bool index;
    } cases[] = {{"germandbls", true}, {"other", false}};
    for (const auto& c : cases) {
        QByteArray bytes;
        {
            StorageInfo storage(StorageInfo::ModePackage);
            storage.setNamesAsIndexes(true);
            storage.internString(QString::fromLatin1(c.table));
            BlockWriterTQC w(&bytes, &storage);
            w.writeTaggedObject(TagGlyph, glyph);
        }
        StorageInfo storage(StorageInfo::ModePackage);
        storage.internString(QString::fromLatin1(c.table));
        BlockReaderTQC r(bytes, &storage);
        int tag = 0;
        ASSERT_TRUE(r.nextTag(tag));
        bxGlyph back(r.readObject());
        // A name the table lacks is stored as text, never dropped.
        EXPECT_EQ(back.name(), QStringLiteral("germandbls")) << c.table;
        EXPECT_EQ(bytes.contains("germandbls"), !c.index) << c.table;
        back.release();
    }
    glyph.release();
}

// The glyph's JSON with the stored date replaced.
bxGlyph withDate(const QString& date)
{
    bxGlyph glyph = fullGlyph();
    QString json = writeJson(glyph, TagGlyph);
    glyph.release();
    json.replace(QStringLiteral("2021-03-04 05:06:07"), date);
    return bxGlyph(readJson(json));
}

TEST(GlyphForms, BothDateFormsAndBadDates)
{
    const QDateTime expected(QDate(2019, 2, 1), QTime(10, 20, 30));
    for (const char* text : {"01.02.2019 10:20:30", "2019-02-01 10:20:30"}) {
        bxGlyph g = withDate(QString::fromLatin1(text));
        EXPECT_EQ(g.glyphImpl()->lastModified, expected) << text;
        g.release();
    }
    // An unreadable date becomes now; a short one leaves the date alone.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    bxGlyph bad = withDate(QStringLiteral("yesterday noon"));
    EXPECT_TRUE(bad.glyphImpl()->lastModified.isValid());
    EXPECT_GE(bad.glyphImpl()->lastModified, before);
    bxGlyph fresh = bxGlyph::create();
    const QDateTime created = fresh.glyphImpl()->lastModified;
    fresh.release();
    bxGlyph shortDate = withDate(QStringLiteral("2019"));
    EXPECT_GE(shortDate.glyphImpl()->lastModified, created.addSecs(-1));
    for (bxGlyph x : {bad, shortDate})
        x.release();
}

// A glyph block written by hand: older forms of layers, Unicode values and
// tags.
bxGlyph readHandMade(const std::function<void(BlockWriterTQC&)>& fields, bool* ok)
{
    initBlockTags();
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        fields(w);
    }
    StorageInfo storage(StorageInfo::ModePackage);
    BlockReaderTQC r(bytes, &storage);
    bxGlyph glyph = bxGlyph::create();
    *ok = glyph.glyphImpl()->read(r);
    return glyph;
}

TEST(GlyphForms, OlderFormsAreRead)
{
    bool ok = false;
    const bxLayer a = layerNamed(QStringLiteral("A"));
    const bxLayer b = layerNamed(QStringLiteral("B"));
    bxGlyph glyph = readHandMade([&](BlockWriterTQC& w) {
        w.writeTaggedObject(12, a);
        w.beginArray(36, 1);
        w.writeTaggedObject(12, b);
        w.endArray();
        w.beginBlock(26);
        w.writeRawUInt(2);
        w.writeRawUInt(0x41);
        w.writeRawUInt(0x61);
        w.endBlock();
        w.beginBlock(124);
        w.writeRawUInt(1);
        w.writeRawString(QStringLiteral("old"));
        w.endBlock();
        w.putInt(-252, 7);  // read and ignored
    }, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(layerNames(glyph), (QStringList{"A", "B"}));
    EXPECT_EQ(glyph.glyphImpl()->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0x41, 0x61}));
    EXPECT_EQ(glyph.glyphImpl()->tags, QSet<QString>{QStringLiteral("old")});
    glyph.release();

    // An entry of the older layer array without the layer tag refuses the
    // glyph; a count beyond the values given stops at the block's end.
    bxGlyph refused = readHandMade([&](BlockWriterTQC& w) {
        w.beginArray(36, 1);
        w.writeTaggedObject(13, layerNamed(QStringLiteral("C")));
        w.endArray();
    }, &ok);
    EXPECT_FALSE(ok);
    refused.release();
    bxGlyph counted = readHandMade([&](BlockWriterTQC& w) {
        w.beginBlock(26);
        w.writeRawUInt(0x7FFFFFFF);
        w.writeRawUInt(0x42);
        w.endBlock();
        w.writeBytesIfAny(-7, QByteArrayLiteral("after"));
    }, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(counted.glyphImpl()->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0x42}));
    EXPECT_EQ(counted.name(), QStringLiteral("after"));
    counted.release();
}

TEST(GlyphForms, UndoRestoresTheGlyphsOwnFields)
{
    bxGlyph glyph = fullGlyph();
    GlyphImpl* g = glyph.glyphImpl();
    const QList<bxLayer> layers = g->layers();
    g->createHistoryState(1);

    g->note = QStringLiteral("changed");
    g->mark = 0;
    g->tags.clear();
    g->metricsLeft.clear();
    g->sxGlyphPtr()->addUnicode(0x41);
    g->setName(QStringLiteral("renamed"));
    g->setActiveLayer(layers.first());
    g->removeLayer(layers.last());
    g->createHistoryState(2);

    ASSERT_TRUE(g->restoreHistoryState(1));
    EXPECT_EQ(g->note, QStringLiteral("  check the dots"));
    EXPECT_EQ(g->mark, 120);
    EXPECT_EQ(g->tags.size(), 2);
    EXPECT_EQ(g->metricsLeft, QStringLiteral("A"));
    EXPECT_EQ(glyph.name(), QStringLiteral("Adieresis"));
    EXPECT_EQ(g->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0xC4, 0x1F600}));
    // The very same layers come back (the "#instance" one is transient).
    EXPECT_EQ(g->layers(), (QList<bxLayer>{layers[0], layers[2]}));
    EXPECT_TRUE(g->dependsOn(layers[2].impl()));
    EXPECT_FALSE(g->dependsOn(layers[1].impl()));
    // A snapshot keeps the active layer as it stands.
    EXPECT_EQ(g->activeLayer(), layers.first());

    ASSERT_TRUE(g->restoreHistoryState(2));
    EXPECT_EQ(g->note, QStringLiteral("changed"));
    EXPECT_EQ(g->mark, 0);
    EXPECT_TRUE(g->tags.isEmpty());
    EXPECT_EQ(layerNames(glyph), (QStringList{"Body"}));
    glyph.release();
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TEST(GlyphForms, LegacyStream)
{
    // -4 "a" (UTF-16), -16 5, -17 63, -88 {1: 0x41}, 16 [8 layer, 9 skipped],
    // end.
    const QByteArray bytes = hex("84 00000002 0061"
                                 "90 05"
                                 "91 3F"
                                 "C058 01 4041"
                                 "10 09 08 03 82 3D 00 09 01 07 00"
                                 "00");
    StorageInfo storage;
    LegacyBlockReader r(bytes, &storage);
    bxGlyph glyph = bxGlyph::create();
    EXPECT_TRUE(glyph.glyphImpl()->readBin(r));
    EXPECT_EQ(glyph.name(), QStringLiteral("a"));
    EXPECT_EQ(glyph.glyphImpl()->advanceWidth(), 5);
    EXPECT_EQ(glyph.glyphImpl()->advanceHeight(), 63);
    EXPECT_EQ(glyph.glyphImpl()->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0x41}));
    EXPECT_EQ(glyph.glyphImpl()->layers().size(), 1);
    glyph.release();

    // A count larger than the data stops at its end.
    LegacyBlockReader cut(hex("C058 50FF7F 01 02"), &storage);
    bxGlyph truncated = bxGlyph::create();
    EXPECT_FALSE(truncated.glyphImpl()->readBin(cut));
    EXPECT_EQ(truncated.glyphImpl()->sxGlyphPtr()->unicodes, (std::vector<int32_t>{1, 2}));
    truncated.release();
}

} // namespace
