#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "model/core/Model.h"
#include "model/core/ObjectsList.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/GlyphRegistry.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

#include <gtest/gtest.h>

namespace {

// Layer names in list order.
QStringList namesOf(const GlyphImpl& g)
{
    QStringList names;
    for (const bxLayer& l : g.layers())
        names << l.name();
    return names;
}

bxLayer layerNamed(const QString& name, bool visible = true, bool locked = false, bool service = false)
{
    bxLayer l = bxLayer::create(name);
    l.setVisible(visible);
    l.setLocked(locked);
    l.setService(service);
    return l;
}

// An engine glyph held by the test (one reference) for the whole test.
struct EngineGlyph {
    explicit EngineGlyph(const char* name) : glyph(sx::Ref<sx::Glyph>::adopt(new sx::Glyph(name))) {}
    sx::Ref<sx::Glyph> glyph;
};

TEST(GlyphObject, KindTagAndFactory)
{
    const bxGlyph g = bxGlyph::create(QStringLiteral("a"));
    EXPECT_EQ(g.type(), 62);
    EXPECT_EQ(g.glyphImpl()->tag(), QStringLiteral("glyph"));
    EXPECT_EQ(g.name(), QStringLiteral("a"));
    EXPECT_EQ(g.glyphImpl()->sxGlyphId(), 0u);

    bool ok = false;
    const bxObject made = bxModel::createObject(62, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(bxGlyph(made).isValid());
    EXPECT_TRUE(made.name().isEmpty());
    EXPECT_TRUE(bxGlyph(bxLayer::create()).isNull());
}

TEST(GlyphRegistryLookup, OneApplicationGlyphPerEngineGlyph)
{
    EngineGlyph e("A");
    e.glyph->id = 0;  // without an id: glyphForSxGlyph assigns one
    e.glyph->width = 640;
    e.glyph->mark = 4;
    e.glyph->notes["note"] = "accented";
    e.glyph->notes["lsb"] = "=H";

    bxGlyph first = glyphForSxGlyph(e.glyph.get(), nullptr);
    ASSERT_TRUE(first.isValid());
    const quint32 id = quint32(e.glyph->id);
    EXPECT_NE(id, 0u);
    GlyphImpl* g = first.glyphImpl();
    EXPECT_EQ(g->sxGlyphId(), id);
    EXPECT_EQ(first.name(), QStringLiteral("A"));
    EXPECT_EQ(g->advanceWidth(), 640);
    EXPECT_EQ(g->mark, 4);
    EXPECT_EQ(g->note, QStringLiteral("accented"));
    EXPECT_EQ(g->metricsLeft, QStringLiteral("=H"));
    EXPECT_TRUE(g->sxDataPending());
    EXPECT_EQ(glyphRegistry().value(id), first);

    EXPECT_EQ(glyphForSxGlyph(e.glyph.get(), nullptr), first);
    EXPECT_TRUE(glyphForSxGlyph(nullptr, nullptr).isNull());

    // Releasing removes the entry; the next lookup makes a new glyph.
    first.release();
    EXPECT_FALSE(glyphRegistry().contains(id));
    EXPECT_EQ(g->sxGlyphId(), 0u);
    bxGlyph second = glyphForSxGlyph(e.glyph.get(), nullptr);
    ASSERT_TRUE(second.isValid());
    EXPECT_NE(second, first);
    second.release();
}

TEST(GlyphRegistryLookup, HoldsExactlyOneEngineReference)
{
    EngineGlyph e("B");
    EXPECT_EQ(e.glyph->refCount(), 1);
    bxGlyph g = glyphForSxGlyph(e.glyph.get(), nullptr);
    EXPECT_EQ(e.glyph->refCount(), 2);
    // Attaching the same engine glyph again takes no second reference.
    GlyphImpl::attachSxGlyph(e.glyph.get(), g.glyphImpl(), quint32(e.glyph->id), nullptr);
    EXPECT_EQ(e.glyph->refCount(), 2);

    // Moving to another engine glyph gives the first one back.
    EngineGlyph other("B.alt");
    GlyphImpl::attachSxGlyph(other.glyph.get(), g.glyphImpl(), quint32(other.glyph->id), nullptr);
    EXPECT_EQ(e.glyph->refCount(), 1);
    EXPECT_EQ(other.glyph->refCount(), 2);
    EXPECT_FALSE(glyphRegistry().contains(quint32(e.glyph->id)));

    g.release();
    EXPECT_EQ(other.glyph->refCount(), 1);
    EXPECT_FALSE(glyphRegistry().contains(quint32(other.glyph->id)));
}

TEST(GlyphRegistryLookup, CreatedEngineGlyphIsOwnedAndRegistered)
{
    bxGlyph g = bxGlyph::create(QStringLiteral("c"));
    GlyphImpl* d = g.glyphImpl();
    d->setAdvanceWidth(333);
    d->mark = 9;
    d->createSxGlyph();
    ASSERT_TRUE(d->sxGlyphPtr());
    // The new engine glyph starts from the glyph's metrics, not the reverse.
    EXPECT_EQ(d->advanceWidth(), 333);
    EXPECT_EQ(d->sxGlyphPtr()->width, 333);
    EXPECT_EQ(d->mark, 9);
    EXPECT_EQ(d->sxGlyphPtr()->refCount(), 1);
    EXPECT_EQ(d->sxGlyphId(), quint32(d->sxGlyphPtr()->id));
    EXPECT_EQ(glyphRegistry().value(d->sxGlyphId()), g);
    d->createSxGlyph();  // a second call keeps the engine glyph
    EXPECT_EQ(d->sxGlyphPtr()->refCount(), 1);
    g.release();
    EXPECT_EQ(d->sxGlyphPtr(), nullptr);
}

TEST(GlyphDates, OnlyYearsFrom1951To2149AreTaken)
{
    struct Case {
        int year;
        bool taken;
    };
    const Case cases[] = {{1950, false}, {1951, true}, {2024, true}, {2149, true}, {2150, false}};
    for (const Case& c : cases) {
        GlyphImpl g;
        const QDateTime created = g.lastModified;
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = 5;
        t.tm_mday = 7;
        t.tm_hour = 8;
        EXPECT_EQ(g.setLastModifiedFromSx(t), c.taken) << c.year;
        if (c.taken)
            EXPECT_EQ(g.lastModified, QDateTime(QDate(c.year, 6, 7), QTime(8, 0), Qt::LocalTime));
        else
            EXPECT_EQ(g.lastModified, created);
    }
}

TEST(GlyphDates, NewGlyphTakesTheEngineGlyphsStamp)
{
    EngineGlyph stamped("dated");
    stamped.glyph->modifiedTime.tm_year = 2001 - 1900;
    stamped.glyph->modifiedTime.tm_mon = 2;
    stamped.glyph->modifiedTime.tm_mday = 4;
    stamped.glyph->modifiedTime.tm_hour = 10;
    stamped.glyph->modifiedTime.tm_min = 30;
    bxGlyph glyph = glyphForSxGlyph(stamped.glyph.get(), nullptr);
    EXPECT_EQ(glyph.glyphImpl()->lastModified, QDateTime(QDate(2001, 3, 4), QTime(10, 30), Qt::LocalTime));
    glyph.release();

    // 1950 and an unset stamp leave the time of creation.
    for (int year : {1950, 1900}) {
        EngineGlyph old("old");
        old.glyph->modifiedTime.tm_year = year - 1900;
        old.glyph->modifiedTime.tm_mday = 1;
        const QDateTime before = QDateTime::currentDateTime();
        bxGlyph g = glyphForSxGlyph(old.glyph.get(), nullptr);
        EXPECT_GE(g.glyphImpl()->lastModified, before) << year;
        g.release();
    }
}

TEST(GlyphLayerNames, SameNamedLayersAreRenamedAndHidden)
{
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer first = layerNamed("Body");
    const bxLayer second = layerNamed("Body");
    const bxLayer third = layerNamed("Body");
    g->addLayer(first, false, false, false);
    g->addLayer(second, false, false, false);
    EXPECT_EQ(first.name(), QStringLiteral("Body.1"));
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(second.name(), QStringLiteral("Body"));
    g->addLayer(third, false, false, false);
    EXPECT_EQ(namesOf(*g), (QStringList{"Body.1", "Body.2", "Body"}));
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(third.isVisible());

    // Adding a layer twice or a null layer does nothing.
    g->addLayer(third, true, false, false);
    g->addLayer(bxLayer(), true, false, false);
    EXPECT_EQ(g->layers().size(), 3);

    // replace takes the same-named layer's place.
    const bxLayer replacement = layerNamed("Body.2");
    g->addLayer(replacement, false, true, true);
    EXPECT_EQ(g->layers().at(1), replacement);
    EXPECT_TRUE(second.glyph().isNull());
    EXPECT_EQ(g->activeLayer(), replacement);
    glyph.release();
}

TEST(GlyphLayerNames, UniqueAndDefaultNames)
{
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    struct Case {
        QStringList taken;
        const char* name;
        const char* unique;
    };
    const Case cases[] = {
        {{"Layer.3"}, "Layer.3", "Layer.1"},
        {{"Bold.alt"}, "Bold.alt", "Bold.alt.1"},
        {{"Bold", "Bold.1"}, "Bold", "Bold.2"},
        {{"Bold"}, "Light", "Light"},
        {{"Body."}, "Body.", "Body..1"},
    };
    for (const Case& c : cases) {
        QList<bxLayer> list;
        for (const QString& n : c.taken)
            list << layerNamed(n);
        EXPECT_EQ(g->uniqueLayerName(list, QString::fromLatin1(c.name)), QString::fromLatin1(c.unique)) << c.name;
    }

    EXPECT_EQ(g->defaultLayerName(), QStringLiteral("Body"));
    EXPECT_EQ(g->uniqueLayerName({}, QString()), QStringLiteral("Body"));
    g->addLayer(layerNamed("body"), false, false, false);
    EXPECT_EQ(g->defaultLayerName(), QStringLiteral("Layer2"));

    // currentLayer on an empty glyph creates a first layer with the default name.
    bxGlyph empty = bxGlyph::create();
    empty.glyphImpl()->setAdvanceWidth(555);
    const bxLayer created = empty.glyphImpl()->currentLayer();
    ASSERT_TRUE(created.isValid());
    EXPECT_EQ(created.name(), QStringLiteral("Body"));
    EXPECT_EQ(created.advanceWidth(), 555);
    EXPECT_EQ(created.glyph(), empty);
    EXPECT_EQ(empty.glyphImpl()->activeLayer(), created);

    // getLayerByName creates at the front and activates.
    const bxLayer mask = empty.glyphImpl()->getLayerByName(QStringLiteral("mask"), true);
    EXPECT_EQ(namesOf(*empty.glyphImpl()), (QStringList{"mask", "Body"}));
    EXPECT_EQ(empty.glyphImpl()->activeLayer(), mask);
    EXPECT_TRUE(empty.glyphImpl()->getLayerByName(QStringLiteral("MASK"), false).isNull());
    EXPECT_EQ(empty.glyphImpl()->findLayer(QStringLiteral("MASK"), Qt::CaseInsensitive), mask);
    EXPECT_EQ(empty.glyphImpl()->bodyLayer(), created);
    glyph.release();
    empty.release();
}

TEST(GlyphActiveLayer, ChoiceRules)
{
    struct Case {
        const char* what;
        QList<bxLayer> layers;
        int active;   // index chosen by activeLayer
        int updated;  // index chosen by updateActiveLayer
    };
    const Case cases[] = {
        {"all locked",
         {layerNamed("a", true, true), layerNamed("b", true, true), layerNamed("c", true, true)}, 2, 0},
        {"all service",
         {layerNamed("a", true, false, true), layerNamed("b", true, false, true)}, 1, 0},
        {"first usable",
         {layerNamed("a", false), layerNamed("b", true, true), layerNamed("c"), layerNamed("d")}, 2, 2},
        {"hidden unlocked",
         {layerNamed("a", false), layerNamed("b", true, false, true), layerNamed("c", false)}, 0, 0},
        {"unlocked among visible",
         {layerNamed("a", true, true), layerNamed("b", true, true), layerNamed("c", true)}, 2, 2},
    };
    for (const Case& c : cases) {
        bxGlyph forActive = bxGlyph::create();
        forActive.glyphImpl()->addLayers(c.layers);
        EXPECT_EQ(forActive.glyphImpl()->activeLayer(), c.layers.at(c.active)) << c.what;
        forActive.release();

        bxGlyph forUpdate = bxGlyph::create();
        QList<bxLayer> fresh;
        for (const bxLayer& l : c.layers) {
            bxLayer copy(l.clone());
            fresh << copy;
        }
        forUpdate.glyphImpl()->addLayers(fresh);
        EXPECT_EQ(forUpdate.glyphImpl()->updateActiveLayer(true), fresh.at(c.updated)) << c.what;
        EXPECT_EQ(forUpdate.glyphImpl()->activeLayer(), fresh.at(c.updated)) << c.what;
        forUpdate.release();
    }

    // updateActiveLayer keeps a valid unlocked active layer; without
    // activate it only answers.
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer a = layerNamed("a");
    const bxLayer b = layerNamed("b");
    g->addLayers({a, b});
    EXPECT_TRUE(g->setActiveLayer(b));
    EXPECT_EQ(g->updateActiveLayer(true), b);
    b.layerImpl()->isLocked = true;
    EXPECT_EQ(g->updateActiveLayer(false), a);
    EXPECT_EQ(g->activeLayer(), b);
    EXPECT_FALSE(g->setActiveLayer(layerNamed("stranger")));
    EXPECT_FALSE(g->setActiveLayer(bxLayer()));
    glyph.release();
}

TEST(GlyphActiveLayer, ActiveLayerMirrorsIntoEngineAndAdvance)
{
    EngineGlyph e("d");
    sx::SarnixData* data = e.glyph->ensureSarnixData();
    data->layers.emplace_back("Body");
    data->layers.emplace_back("Bold");
    data->layers.front().active = true;
    bxGlyph glyph = glyphForSxGlyph(e.glyph.get(), nullptr);
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer body = layerNamed("Body");
    bxLayer bold = layerNamed("Bold");
    bold.setAdvanceWidth(720);
    g->addLayers({body, bold});
    ASSERT_TRUE(g->setActiveLayer(bold));
    EXPECT_FALSE(data->layers.front().active);
    EXPECT_TRUE(data->layers.back().active);
    EXPECT_EQ(g->advanceWidth(), 720);
    EXPECT_EQ(e.glyph->getWidth("Bold"), 720);
    glyph.release();
}

TEST(GlyphActiveLayer, SameNamedLayersFlagExactlyOneEngineLayer)
{
    // A list set directly keeps same-named layers; the engine layer that
    // mirrors the active one, and no other, carries the flag.
    const auto flags = [](const sx::SarnixData& data) {
        QList<bool> out;
        for (const sx::Layer& l : data.layers)
            out << l.active;
        return out;
    };
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer first = layerNamed("Body");
    const bxLayer second = layerNamed("Body");
    g->addLayers({first, second});
    ASSERT_TRUE(g->setActiveLayer(second));
    const sx::SarnixData* written = g->sxGlyph(true)->sarnixData();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(flags(*written), (QList<bool>{false, true}));
    glyph.release();

    // Choosing the active layer again mirrors into existing engine data.
    EngineGlyph e("b");
    sx::SarnixData* data = e.glyph->ensureSarnixData();
    data->layers.emplace_back("Body");
    data->layers.emplace_back("Body");
    bxGlyph loaded = glyphForSxGlyph(e.glyph.get(), nullptr);
    const bxLayer a = layerNamed("Body");
    const bxLayer b = layerNamed("Body");
    loaded.glyphImpl()->addLayers({a, b});
    ASSERT_TRUE(loaded.glyphImpl()->setActiveLayer(a));
    EXPECT_EQ(flags(*data), (QList<bool>{true, false}));
    ASSERT_TRUE(loaded.glyphImpl()->setActiveLayer(b));
    EXPECT_EQ(flags(*data), (QList<bool>{false, true}));
    loaded.release();
}

TEST(GlyphLayerLists, SetAndClearDropAnOrphanedActiveLayer)
{
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer a = layerNamed("a");
    const bxLayer b = layerNamed("b");
    const bxLayer c = layerNamed("c");
    g->addLayers({a, b});
    ASSERT_TRUE(g->setActiveLayer(a));

    // The active layer is not in the new list: the glyph chooses again
    // instead of keeping a handle on a layer it no longer has.
    g->setLayers({b, c, c});
    EXPECT_EQ(namesOf(*g), (QStringList{"b", "c"}));
    EXPECT_TRUE(a.glyph().isNull());
    EXPECT_EQ(g->activeLayer(), b);
    EXPECT_FALSE(g->setActiveLayer(a));

    // An active layer that stays keeps its place.
    ASSERT_TRUE(g->setActiveLayer(c));
    g->setLayers({a, c});
    EXPECT_EQ(g->activeLayer(), c);

    g->clearLayers();
    EXPECT_TRUE(g->layers().isEmpty());
    EXPECT_TRUE(c.glyph().isNull());
    EXPECT_TRUE(g->activeLayer().isNull());

    g->addLayers({a});
    g->setActiveLayer(a);
    g->removeLayer(a);
    EXPECT_TRUE(g->activeLayer().isNull());
    EXPECT_TRUE(a.glyph().isNull());
    glyph.release();
}

TEST(GlyphLayerLists, StateObjectRoundTrip)
{
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer a = layerNamed("a");
    const bxLayer b = layerNamed("b");
    g->addLayers({a, b});
    g->setActiveLayer(a);
    g->setAdvanceWidth(300);  // goes to the active layer
    const bxObjectsList<bxLayer> state = g->stateObject();
    ASSERT_TRUE(state.isValid());
    EXPECT_EQ(state.type(), -11);
    EXPECT_EQ(state.items(), (QList<bxLayer>{a, b}));
    bxObject active;
    ASSERT_TRUE(state.getProperty(QStringLiteral("active_layer"), active));
    EXPECT_EQ(active, a);
    double width = 0;
    EXPECT_TRUE(state.getPropertyFloat(QStringLiteral("adv_width"), width, -1));

    const bxLayer c = layerNamed("c");
    g->setLayers({c});
    g->setStateObject(state);
    EXPECT_EQ(namesOf(*g), (QStringList{"a", "b"}));
    EXPECT_EQ(g->activeLayer(), a);
    EXPECT_EQ(a.glyph(), glyph);
    // Restoring a state gives the glyph an engine glyph of its own.
    ASSERT_TRUE(g->sxGlyphPtr());
    EXPECT_EQ(g->sxGlyphId(), quint32(g->sxGlyphPtr()->id));

    // Without "active_layer" the last layer added stays active.
    const bxObjectsList<bxLayer> plain = bxObjectsList<bxLayer>::create({c, b});
    g->setStateObject(plain);
    EXPECT_EQ(g->activeLayer(), b);
    glyph.release();
}

TEST(GlyphCloning, FieldGroupsFollowTheFlags)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("e"));
    GlyphImpl* g = glyph.glyphImpl();
    g->addLayers({layerNamed("Body"), layerNamed("mask")});
    g->metricsLeft = QStringLiteral("=o");
    g->setAdvanceWidth(410);
    g->tags = {QStringLiteral("round")};
    g->note = QStringLiteral("todo");
    g->horizontalReflection = true;
    g->createSxGlyph();

    QHash<ObjectImpl*, bxObject> map;
    bxGlyph bare = g->cloneWith(0, map);
    GlyphImpl* b = bare.glyphImpl();
    EXPECT_EQ(bare.name(), QStringLiteral("e"));
    EXPECT_EQ(b->sxGlyphId(), 0u);
    EXPECT_TRUE(b->layers().isEmpty());
    EXPECT_TRUE(b->metricsLeft.isEmpty());
    EXPECT_TRUE(b->tags.isEmpty());
    EXPECT_EQ(b->note, QStringLiteral("todo"));  // always copied
    EXPECT_TRUE(b->horizontalReflection);

    bxGlyph layered = g->cloneWith(GlyphImpl::cloneLayers | GlyphImpl::cloneMetrics | LayerImpl::cloneProperties, map);
    GlyphImpl* l = layered.glyphImpl();
    EXPECT_EQ(namesOf(*l), (QStringList{"Body", "mask"}));
    EXPECT_NE(l->layers().first(), g->layers().first());
    EXPECT_EQ(l->layers().first().glyph(), layered);
    EXPECT_EQ(l->metricsLeft, QStringLiteral("=o"));
    EXPECT_EQ(l->advanceWidth(), 410);
    EXPECT_TRUE(l->tags.isEmpty());

    // clone() copies everything through the stored form, and the copy gets
    // an engine glyph of its own.
    const bxGlyph full(glyph.clone());
    ASSERT_TRUE(full.isValid());
    EXPECT_EQ(namesOf(*full.glyphImpl()), (QStringList{"Body", "mask"}));
    EXPECT_EQ(full.glyphImpl()->tags, g->tags);
    EXPECT_NE(full.glyphImpl()->sxGlyphId(), 0u);
    EXPECT_NE(full.glyphImpl()->sxGlyphId(), g->sxGlyphId());
    EXPECT_NE(full.glyphImpl()->sxGlyphPtr(), g->sxGlyphPtr());
    for (const bxGlyph& x : {glyph, bare, layered, full})
        bxGlyph(x).release();
}

TEST(GlyphLifecycle, ReleaseAndDeletionLeaveNothingBehind)
{
    EngineGlyph e("f");
    bxGlyph glyph = glyphForSxGlyph(e.glyph.get(), nullptr);
    const quint32 id = quint32(e.glyph->id);
    const bxLayer layer = layerNamed("Body");
    glyph.glyphImpl()->addLayers({layer});
    glyph.release();
    EXPECT_TRUE(glyph.isNull());
    EXPECT_TRUE(layer.isNull());  // layers are released with the glyph
    EXPECT_FALSE(glyphRegistry().contains(id));
    EXPECT_EQ(e.glyph->refCount(), 1);

    // A glyph that goes with its last handle drops its engine reference too.
    EngineGlyph kept("g");
    {
        bxGlyph temporary = bxGlyph::create();
        GlyphImpl::attachSxGlyph(kept.glyph.get(), temporary.glyphImpl(), 0xFFFFFFF0u, nullptr);
        glyphRegistry().remove(0xFFFFFFF0u);
        EXPECT_EQ(kept.glyph->refCount(), 2);
    }
    EXPECT_EQ(kept.glyph->refCount(), 1);
}

} // namespace
