#include "../shape/ShapeFormsSupport.h"
#include "../shape/ShapeTestSupport.h"

#include "engine/model/glyph/TrueTypeData.h"
#include "model/core/GuideLine.h"
#include "model/core/PinPoint.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

#include <functional>

using namespace formstest;

namespace {

constexpr int TagLayer = 12;

struct Glyph2 {
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    bxLayer body, bold;
    Glyph2()
    {
        body = bxLayer::createFor(glyph);
        body.setName(QStringLiteral("Body"));
        bold = bxLayer::createFor(glyph);
        bold.setName(QStringLiteral("Bold"));
        glyph.glyphImpl()->addLayer(body, false, false, true);
        glyph.glyphImpl()->addLayer(bold, false, false, false);
    }
    ~Glyph2() { glyph.release(); }
};

// A layer with every stored field away from its default.
bxLayer fullLayer(Releaser& keep)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Bold"));
    LayerImpl* d = layer.layerImpl();
    d->note = QStringLiteral("check the bowl \r\n\t");
    d->autoRecipe = QStringLiteral("a+b");
    d->sourceLocation = QStringLiteral("wght=700");
    d->hasMark = true;
    d->mark = 5;
    d->isLocked = d->isService = d->isWireframe = true;
    d->isVisible = false;
    d->opacity = 0.5;
    d->hasAdvanceWidth = true;
    d->advanceWidth = 612;
    d->hasAdvanceHeight = true;
    d->advanceHeight = 1000;
    d->metricsLeft = QStringLiteral("n");
    d->hasMetricsLeft = true;
    d->metricsRight = QStringLiteral("o");
    d->hasMetricsRight = true;
    d->metricsWidth = QStringLiteral("=600");
    d->hasMetricsWidth = true;
    d->wireframeColor = QColor(10, 200, 30);
    bxShape s = keep(bxShape::create());
    s.addContour(square(0, 0, 100));
    keep(d->addShape(s));
    bxGuideLine plain = bxGuideLine::createHorizontal(QPointF(0, 500));
    bxGuideLine zone = bxGuideLine::createHorizontal(QPointF(0, 700));
    zone.setZone(true);
    bxGuideLine hint = bxGuideLine::createHorizontal(QPointF(0, 0));
    hint.setHint(true);
    d->guidelines << plain << zone << hint;
    for (const char* name : {"top", "top"}) {
        bxPinPoint pin = bxPinPoint::create(QPointF(50, 700));
        pin.setName(QString::fromLatin1(name));
        layer.addAnchor(pin);
    }
    d->tthProgram.append(bxTTHCommand{3, {QStringLiteral("p1"), QStringLiteral("p2")}, {QVariant(7u), QVariant(QStringLiteral("zone1"))}});
    d->ttData = std::make_unique<sx::TrueTypeData>();
    d->ttData->advanceWidth = 600;
    d->ttData->xMin = -20;
    d->ttData->endpoint = {3};
    d->ttData->points = {{0, 0, 1}, {100, 0, 1}, {100, -100, 1}, {0, 100, 0}};
    d->ttData->instructions = {0xB0, 0x01};
    d->ttData->hdmx = {{12, 7}, {16, 9}};
    return layer;
}

void expectFull(const bxLayer& back, const char* form)
{
    const LayerImpl* d = back.layerImpl();
    ASSERT_TRUE(d) << form;
    EXPECT_EQ(d->name(), QStringLiteral("Bold")) << form;
    EXPECT_EQ(d->note, QStringLiteral("check the bowl")) << form;
    EXPECT_EQ(d->autoRecipe, QStringLiteral("a+b")) << form;
    EXPECT_EQ(d->sourceLocation, QStringLiteral("wght=700")) << form;
    EXPECT_TRUE(d->hasMark) << form;
    EXPECT_EQ(d->mark, 5) << form;
    EXPECT_TRUE(d->isLocked && d->isService && d->isWireframe && !d->isVisible) << form;
    EXPECT_EQ(d->opacity, 0.5) << form;
    EXPECT_TRUE(d->hasAdvanceWidth && d->hasAdvanceHeight) << form;
    EXPECT_EQ(d->advanceWidth, 612) << form;
    EXPECT_EQ(d->advanceHeight, 1000) << form;
    EXPECT_EQ(d->metricsLeft, QStringLiteral("n")) << form;
    EXPECT_EQ(d->metricsRight, QStringLiteral("o")) << form;
    EXPECT_EQ(d->metricsWidth, QStringLiteral("=600")) << form;
    EXPECT_TRUE(d->hasMetricsLeft && d->hasMetricsRight && d->hasMetricsWidth) << form;
    EXPECT_EQ(d->wireframeColor.rgb(), QColor(10, 200, 30).rgb()) << form;
    EXPECT_EQ(d->shapes().size(), 1) << form;
    ASSERT_EQ(d->guidelines.size(), 3) << form;
    int zones = 0, hints = 0;
    for (const bxGuideLine& g : d->guidelines) {
        zones += g.isZone();
        hints += g.isHint();
        EXPECT_EQ(g.host(), bxObject(back)) << form;
    }
    EXPECT_EQ(zones, 1) << form;
    EXPECT_EQ(hints, 1) << form;
    ASSERT_EQ(d->anchors.size(), 2) << form;
    EXPECT_EQ(d->anchors[0].name(), QStringLiteral("top")) << form;
    EXPECT_EQ(d->anchors[1].name(), QStringLiteral("top.1")) << form;
    ASSERT_EQ(d->tthProgram.size(), 1) << form;
    EXPECT_EQ(d->tthProgram[0].type, 3) << form;
    EXPECT_EQ(d->tthProgram[0].points, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")})) << form;
    ASSERT_EQ(d->tthProgram[0].params.size(), 2) << form;
    // The document reader of the JSON form orders members by key, so a mix
    // of number and text parameters keeps its order in the binary form only.
    const QVariantList& params = d->tthProgram[0].params;
    if (QLatin1String(form) == QLatin1String("binary")) {
        EXPECT_EQ(params[0].toInt(), 7);
        EXPECT_EQ(params[1].toString(), QStringLiteral("zone1"));
    } else {
        EXPECT_TRUE(params.contains(QVariant(7u)) || params.contains(QVariant(7)));
        EXPECT_TRUE(params.contains(QVariant(QStringLiteral("zone1"))));
    }
    ASSERT_TRUE(d->ttData) << form;
    EXPECT_EQ(d->ttData->advanceWidth, 600) << form;
    EXPECT_EQ(d->ttData->xMin, -20) << form;
    EXPECT_EQ(d->ttData->endpoint, std::vector<uint16_t>{3}) << form;
    ASSERT_EQ(d->ttData->points.size(), 4u) << form;
    EXPECT_EQ(d->ttData->points[2].y, -100) << form;
    EXPECT_EQ(d->ttData->points[3].flag, 0) << form;
    EXPECT_EQ(d->ttData->instructions, (std::vector<uint8_t>{0xB0, 0x01})) << form;
    EXPECT_EQ(d->ttData->hdmx.size(), 2u) << form;
    EXPECT_EQ(d->ttData->hdmx.at(16), 9) << form;
}

} // namespace

TEST(LayerForms, EveryFieldRoundTripsInBothBlockForms)
{
    Releaser keep;
    bxLayer layer = fullLayer(keep);
    bxLayer binary(readBinary(writeBinary(layer, TagLayer)));
    expectFull(binary, "binary");
    bxLayer json(readJson(writeJson(layer, TagLayer)));
    expectFull(json, "json");
    for (bxLayer* l : {&layer, &binary, &json})
        l->release();
}

TEST(LayerForms, NewLayerWritesAlmostNothingAndFollowsItsGlyphAdvance)
{
    Glyph2 g;
    const QString json = writeJson(g.body, TagLayer);
    // Not "advanceWidth": a layer without a width of its own keeps following
    // the glyph after a save.
    for (const char* absent : {"advanceWidth", "flags", "opacity", "note", "mark", "elements", "guidelines"})
        EXPECT_FALSE(json.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(json.contains(QLatin1String("\"active\""))) << json.toStdString();
    EXPECT_FALSE(writeJson(g.bold, TagLayer).contains(QLatin1String("\"active\"")));
    bxLayer back(readJson(json));
    EXPECT_FALSE(back.layerImpl()->hasAdvanceWidth);
    back.release();
}

TEST(LayerForms, NameWithAtSplitsIntoTheRecipe)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body@a+b@c"));
    bxLayer back(readBinary(writeBinary(layer, TagLayer)));
    EXPECT_EQ(back.name(), QStringLiteral("Body"));
    EXPECT_EQ(back.layerImpl()->autoRecipe, QStringLiteral("a+b@c"));
    EXPECT_TRUE(back.layerImpl()->isAutoLayer);
    layer.release();
    back.release();
}

TEST(LayerForms, XmlFormKeepsFlagsTransformShapesGuidesAndPins)
{
    Releaser keep;
    bxLayer layer = fullLayer(keep);
    layer.layerImpl()->transform = QTransform(0.7071067811865476, 0, 0, 1, 10, 0);
    const QString xml = writeXml(layer, QStringLiteral("layer"));
    EXPECT_TRUE(xml.contains(QLatin1String("xScale=\"0.7071067811865476\""))) << xml.toStdString();
    bool ok = false;
    bxLayer back(readXml(xml, LayerImpl::Kind, &ok));
    EXPECT_TRUE(ok);
    const LayerImpl* d = back.layerImpl();
    EXPECT_TRUE(d->isLocked && d->isService && d->isWireframe && !d->isVisible);
    EXPECT_EQ(d->opacity, 0.5);
    EXPECT_EQ(d->wireframeColor, QColor(10, 200, 30));
    EXPECT_EQ(d->transform, layer.layerImpl()->transform);
    EXPECT_EQ(d->shapes().size(), 1);
    ASSERT_EQ(d->guidelines.size(), 3);
    for (const bxGuideLine& g : d->guidelines)
        EXPECT_EQ(g.host(), bxObject(back));  // the layer owns guides read from XML too
    EXPECT_EQ(d->anchors.size(), 2);

    // A "tx" with only an offset is a pure translation.
    bxLayer moved(readXml(QStringLiteral("<layer><tx xOffset=\"10\"/></layer>"), LayerImpl::Kind));
    EXPECT_EQ(moved.layerImpl()->transform, QTransform::fromTranslate(10, 0));
    for (bxLayer* l : {&layer, &back, &moved})
        l->release();
}

TEST(LayerForms, OlderElementFormsDropRepeatedElements)
{
    // Two elements on one data with equal placement: kept under "elements",
    // the second dropped when they come as older "element" records.
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape a = keep(bxShape::create());
    a.addContour(square(0, 0, 10));
    keep(layer.layerImpl()->addShape(a));
    keep(layer.layerImpl()->addShape(a));  // a second element on the same data
    ASSERT_EQ(layer.layerImpl()->shapes().size(), 2);
    bxLayer back(readBinary(writeBinary(layer, TagLayer)));
    EXPECT_EQ(back.layerImpl()->shapes().size(), 2);

    initBlockTags();
    QByteArray bytes;
    {
        StorageInfo storage(StorageInfo::ModePackage);
        BlockWriterTQC w(&bytes, &storage);
        w.beginBlock(TagLayer);
        w.writeInt(-2, 0, 0xFFFFFF);
        storage.takeWriteIndex();  // the layer's own number
        for (const bxShape& s : layer.layerImpl()->shapes())
            w.writeTaggedObject(13, s);
        w.endBlock();
    }
    bxLayer older(readBinary(bytes));
    EXPECT_EQ(older.layerImpl()->shapes().size(), 1);
    for (bxLayer* l : {&layer, &back, &older})
        l->release();
}

TEST(LayerForms, UndoRestoresEveryKindInPlace)
{
    // Change a value, snapshot, change it again, restore: the first value
    // comes back, in the same object.
    Releaser keep;
    struct Case {
        const char* kind;
        bxObject object;
        std::function<void(double)> set;
        std::function<double()> get;
    };
    bxShape shape = keep(bxShape::create());
    bxShapeData data = shape.shapeData();
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    const Case cases[] = {
        {"shape", shape, [&](double v) { shape.shapeImpl()->opacity = v; }, [&] { return shape.shapeImpl()->opacity; }},
        {"shape data", data, [&](double v) { data.dataImpl()->note = QString::number(v); },
         [&] { return data.dataImpl()->note.toDouble(); }},
        {"layer", layer, [&](double v) { layer.layerImpl()->opacity = v; }, [&] { return layer.layerImpl()->opacity; }},
    };
    for (const Case& c : cases) {
        auto* history = dynamic_cast<HistObjectImpl*>(c.object.impl());
        ASSERT_TRUE(history) << c.kind;
        c.set(0.25);
        history->createHistoryState(1);
        c.set(0.75);
        history->createHistoryState(2);
        EXPECT_TRUE(history->restoreHistoryState(1)) << c.kind;
        EXPECT_EQ(c.get(), 0.25) << c.kind;
        EXPECT_TRUE(history->restoreHistoryState(2)) << c.kind;
        EXPECT_EQ(c.get(), 0.75) << c.kind;
    }
    layer.release();
}

TEST(LayerForms, LayerSnapshotRefersToElementsAndGuidesByIdentity)
{
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    LayerImpl* d = layer.layerImpl();
    bxShape a = keep(bxShape::create());
    a.addContour(square(0, 0, 10));
    keep(d->addShape(a));
    bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 500));
    d->guidelines << guide;
    d->metricsLeft = QStringLiteral("n");
    d->hasMetricsLeft = true;
    d->setName(QStringLiteral("Light"));
    d->createHistoryState(1);

    bxShape b = keep(bxShape::create());
    keep(d->addShape(b));
    d->removeShape(a);
    d->guidelines.clear();
    d->metricsLeft.clear();
    d->hasMetricsLeft = false;
    d->setName(QString());
    a.shapeImpl()->opacity = 0.5;  // the element's own value is not the layer's
    d->createHistoryState(2);

    ASSERT_TRUE(d->restoreHistoryState(1));
    ASSERT_EQ(d->shapes().size(), 1);
    EXPECT_EQ(d->shapes().first(), a);
    EXPECT_EQ(a.shapeImpl()->parent, bxObject(layer));
    EXPECT_EQ(a.shapeData().dataImpl()->referenceCount(), 1);
    EXPECT_EQ(a.shapeImpl()->opacity, 0.5);
    ASSERT_EQ(d->guidelines.size(), 1);
    EXPECT_EQ(d->guidelines.first(), guide);
    EXPECT_EQ(d->metricsLeft, QStringLiteral("n"));
    EXPECT_TRUE(d->hasMetricsLeft);
    EXPECT_EQ(d->name(), QStringLiteral("Light"));
    ASSERT_TRUE(d->restoreHistoryState(2));
    EXPECT_EQ(d->shapes(), QList<bxShape>{b});
    EXPECT_FALSE(d->hasMetricsLeft);
    layer.release();
}

TEST(LayerForms, ReadAndRestoreLeaveNoStaleBoxes)
{
    // Boxes computed before a snapshot restore or a read answer for the
    // elements the layer holds afterwards.
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    LayerImpl* d = layer.layerImpl();
    bxShape small = keep(bxShape::create());
    small.addContour(square(0, 0, 10));
    keep(d->addShape(small));
    d->createHistoryState(1);
    d->removeShape(small);
    bxShape big = keep(bxShape::create());
    big.addContour(square(0, 0, 50));
    keep(d->addShape(big));
    d->createHistoryState(2);

    const QRectF smallBox(0, 0, 10, 10), bigBox(0, 0, 50, 50);
    EXPECT_EQ(d->contourRect(), bigBox);
    EXPECT_EQ(d->boundingBox(), bigBox);
    ASSERT_TRUE(d->restoreHistoryState(1));
    EXPECT_EQ(d->contourRect(), smallBox) << "undo";
    EXPECT_EQ(d->boundingBox(), smallBox) << "undo";
    ASSERT_TRUE(d->restoreHistoryState(2));
    EXPECT_EQ(d->contourRect(), bigBox) << "redo";
    EXPECT_EQ(d->boundingBox(), bigBox) << "redo";

    // Read in place from the XML of a layer holding the small square.
    bxLayer other = bxLayer::create(QStringLiteral("Body"));
    bxShape copy = keep(bxShape::create());
    copy.addContour(square(0, 0, 10));
    keep(other.layerImpl()->addShape(copy));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(writeXml(other, QStringLiteral("layer"))));
    StorageInfo storage(StorageInfo::ModeFolder);
    ASSERT_TRUE(readXmlHeader(layer, dom.documentElement(), storage));
    ASSERT_EQ(d->shapes().size(), 1);
    EXPECT_EQ(d->contourRect(), smallBox) << "xml";
    EXPECT_EQ(d->boundingBox(), smallBox) << "xml";
    for (bxLayer* l : {&layer, &other})
        l->release();
}
