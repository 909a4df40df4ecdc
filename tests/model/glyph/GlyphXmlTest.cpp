// The glyph element of the folder package and the layer-list object.

#include "../shape/ShapeFormsSupport.h"

#include "engine/model/glyph/Glyph.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerList.h"

#include <gtest/gtest.h>

using namespace formstest;

namespace {

constexpr int kGlyphKind = 62;

QStringList layerNames(const QList<bxLayer>& layers)
{
    QStringList names;
    for (const bxLayer& l : layers)
        names << l.name();
    return names;
}

TEST(GlyphXml, RoundTripKeepsTheGlyphFile)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a.sc"));
    GlyphImpl* g = glyph.glyphImpl();
    g->createSxGlyph();
    g->sxGlyphPtr()->addUnicode(0x41);
    g->sxGlyphPtr()->addUnicode(0x1F600);
    // The glyph's own advances (before there are layers to take them).
    g->setAdvanceWidth(480);
    g->setAdvanceHeight(1000);
    const bxLayer body = bxLayer::create(QStringLiteral("Body"));
    const bxLayer bold = bxLayer::create(QStringLiteral("Bold"));
    g->addLayers({body, bold});
    g->setActiveLayer(body);
    g->note = QStringLiteral("small cap");
    g->mark = 200;
    g->tags = {QStringLiteral("sc"), QStringLiteral("draft")};
    g->metricsLeft = QStringLiteral("a");
    g->metricsRight = QStringLiteral("=a*2");
    g->metricsWidth = QStringLiteral("500");
    g->lastModified = QDateTime(QDate(2020, 12, 31), QTime(23, 59, 58));

    const QString xml = writeXml(glyph, QStringLiteral("glyph"));
    EXPECT_TRUE(xml.contains(QStringLiteral("hex=\"0041\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("hex=\"1F600\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tag value=\"draft\"/>"))) << qPrintable(xml);
    EXPECT_EQ(xml.count(QStringLiteral("active=\"true\"")), 1);

    bool ok = false;
    bxGlyph back(readXml(xml, kGlyphKind, &ok));
    EXPECT_TRUE(ok);
    GlyphImpl* b = back.glyphImpl();
    EXPECT_EQ(back.name(), QStringLiteral("a.sc"));
    EXPECT_EQ(layerNames(b->layers()), (QStringList{"Body", "Bold"}));
    EXPECT_EQ(b->activeLayer().name(), QStringLiteral("Body"));
    EXPECT_EQ(b->advanceWidth(), 480);
    EXPECT_EQ(b->advanceHeight(), 1000);
    EXPECT_EQ(b->note, QStringLiteral("small cap"));
    EXPECT_EQ(b->mark, 200);
    EXPECT_EQ(b->tags, g->tags);
    // The glyph's own metric expressions and date are kept too.
    EXPECT_EQ(b->metricsLeft, QStringLiteral("a"));
    EXPECT_EQ(b->metricsRight, QStringLiteral("=a*2"));
    EXPECT_EQ(b->metricsWidth, QStringLiteral("500"));
    EXPECT_EQ(b->lastModified, g->lastModified);
    ASSERT_NE(b->sxGlyphPtr(), nullptr);
    EXPECT_NE(b->sxGlyphId(), 0u);
    EXPECT_EQ(b->sxGlyphPtr()->unicodes, (std::vector<int32_t>{0x41, 0x1F600}));
    EXPECT_EQ(b->sxGlyphPtr()->name, "a.sc");
    EXPECT_EQ(b->sxGlyphPtr()->mark, 200);
    back.release();
    glyph.release();
}

TEST(GlyphXml, ReadingRules)
{
    const struct {
        const char* xml;
        bool ok;
        QStringList layers;
        const char* active;
        bool firstVisible;
    } cases[] = {
        // Without an "active" mark the last layer ends active.
        {"<glyph name='x'><layer name='A'/><layer name='B'/></glyph>", true, {"A", "B"}, "B", true},
        // The first of two same-named layers is renamed and hidden.
        {"<glyph name='x'><layer name='Body'/><layer name='Body' active='true'/></glyph>", true,
         {"Body.1", "Body"}, "Body", false},
        // A bad value stops the read after layers and tags were taken.
        {"<glyph name='x'><layer name='A'/><unicode hex='41'/><unicode hex='zz'/></glyph>", false, {"A"}, "A", true},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        bxGlyph glyph(readXml(QString::fromLatin1(c.xml), kGlyphKind, &ok));
        EXPECT_EQ(ok, c.ok) << c.xml;
        const QList<bxLayer> layers = glyph.glyphImpl()->layers();
        EXPECT_EQ(layerNames(layers), c.layers) << c.xml;
        EXPECT_EQ(glyph.glyphImpl()->activeLayer().name(), QString::fromLatin1(c.active)) << c.xml;
        ASSERT_FALSE(layers.isEmpty());
        EXPECT_EQ(layers.first().isVisible(), c.firstVisible) << c.xml;
        glyph.release();
    }
}

TEST(LayerList, BlockAndXmlFormsKeepTheLayersInOrder)
{
    const QList<bxLayer> layers = {bxLayer::create(QStringLiteral("Regular")), bxLayer::create(QStringLiteral("Bold"))};
    bxObjectsList<bxLayer> list = LayerListImpl::create(layers);

    // Object lists are not made by the factory: each form is read into a
    // list of the owner's.
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        list.impl()->write(w);
    }
    bxObjectsList<bxLayer> fromBlock = LayerListImpl::create();
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockReaderTQC r(bytes, &storage);
        EXPECT_TRUE(fromBlock.impl()->read(r));
    }
    EXPECT_EQ(layerNames(fromBlock.items()), (QStringList{"Regular", "Bold"}));

    const QString xml = writeXml(list, QStringLiteral("layers"));
    EXPECT_EQ(xml.count(QStringLiteral("<layer ")), 2) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("type=\"61\""))) << qPrintable(xml);
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(xml));
    bxObjectsList<bxLayer> fromXml = LayerListImpl::create();
    StorageInfo storage(StorageInfo::ModeFolder);
    EXPECT_TRUE(fromXml.impl()->readXml(dom.documentElement(), storage));
    EXPECT_EQ(layerNames(fromXml.items()), (QStringList{"Regular", "Bold"}));
    for (bxObjectsList<bxLayer> x : {list, fromBlock, fromXml})
        x.release();
}

TEST(LayerList, SnapshotsRestoreTheSameLayers)
{
    const QList<bxLayer> layers = {bxLayer::create(QStringLiteral("a")), bxLayer::create(QStringLiteral("b"))};
    bxObjectsList<bxLayer> list = LayerListImpl::create(layers);
    list.checkInitHistoryState(1);
    EXPECT_EQ(layers.at(1).historyIndex(), 1);  // the layers keep their own
    list.impl()->independed(layers.at(1).impl());
    static_cast<ObjectListImpl<bxLayer>*>(list.impl())->setItems({layers.at(0)});
    list.createHistoryState(2);
    ASSERT_TRUE(list.restoreHistoryState(1));
    EXPECT_EQ(list.items(), layers);
    EXPECT_TRUE(list.impl()->dependsOn(layers.at(1).impl()));
    list.release();
}

} // namespace
