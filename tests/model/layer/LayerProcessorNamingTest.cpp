#include "../shape/ShapeTestSupport.h"

#include "model/core/ItemsNotices.h"
#include "model/core/PinPoint.h"
#include "model/core/Property.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerPropertiesProcessor.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

// An element whose data (named `dataName`) carries a pin named `pin`.
bxShape pinnedShape(Releaser& keep, const QString& dataName, const QString& pin, const QPointF& at = QPointF())
{
    bxShape shape = keep(bxShape::create());
    shape.addContour(square(0, 0, 10));
    shape.shapeData().setName(dataName);
    bxPinPoint p = bxPinPoint::create(at);
    p.setName(pin);
    p.positionProperty().setName(pin);
    shape.dataImpl()->addPinPoint(p);
    return shape;
}

LayerPropertiesProcessorImpl* prepared(bxObject& handle, LayerImpl* layer)
{
    auto* processor = new LayerPropertiesProcessorImpl;
    handle = bxObject(processor);
    processor->setOwner(layer);
    processor->prepareData(nullptr, QTransform());
    return processor;
}

} // namespace

TEST(LayerProcessorNames, ElementPropertiesAreNamedByTheirGroups)
{
    const struct {
        QStringList dataNames;
        QStringList expected;
    } cases[] = {
        {{""}, {"x"}},
        {{"A", "B"}, {"A.x", "B.x"}},
        {{"", ""}, {"S1.x", "S2.x"}},
        {{"A", "", ""}, {"x", "S2.x", "S3.x"}},
    };
    for (const auto& c : cases) {
        Releaser keep;
        bxLayer layer = bxLayer::create(QStringLiteral("Body"));
        for (const QString& name : c.dataNames)
            keep(layer.layerImpl()->addShape(pinnedShape(keep, name, QStringLiteral("x"))));
        bxObject handle;
        LayerPropertiesProcessorImpl* processor = prepared(handle, layer.layerImpl());
        QStringList names = processor->properties().keys();
        names.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(names, expected) << c.dataNames.join(QLatin1Char(',')).toStdString();
        handle.release();
        layer.release();
    }
}

TEST(LayerProcessorNames, WidthPropertyAndProcessorOfALayer)
{
    bxGlyph glyph = bxGlyph::create(QStringLiteral("a"));
    glyph.glyphImpl()->setAdvanceWidth(540);
    bxLayer layer = bxLayer::createFor(glyph);
    LayerImpl* d = layer.layerImpl();
    d->initPropertiesProcessor();
    ASSERT_TRUE(d->advanceWidthProperty.isValid());
    EXPECT_EQ(d->advanceWidthProperty.name(), QStringLiteral("width"));
    ASSERT_TRUE(d->propertiesProcessor.isValid());
    EXPECT_EQ(d->propertiesProcessor.type(), 212);
    EXPECT_EQ(d->propertiesProcessor.name(), QStringLiteral("Layer_proc"));
    double width = 0;
    EXPECT_TRUE(d->getProperty(QStringLiteral("Width"), width, -1));
    EXPECT_EQ(width, 540);
    EXPECT_TRUE(d->propertiesProcessor.properties().contains(QStringLiteral("width")));
    bxLayer loose = bxLayer::create(QStringLiteral("x"));
    EXPECT_FALSE(loose.layerImpl()->getProperty(QStringLiteral("width"), width, -1));

    // Releasing the layer lets the property and processor go, so nothing
    // keeps the layer alive through them.
    const bxPropertyDouble property = d->advanceWidthProperty;
    const bxObject processor = d->propertiesProcessor;
    layer.release();
    EXPECT_TRUE(property.isNull());
    EXPECT_TRUE(processor.isNull());
    glyph.release();
    loose.release();
    bxChangesController::instance()->flushChanges();
}

TEST(LayerProcessorAnchoring, AnXOnlyExpressionMovesItsElementHorizontally)
{
    Releaser keep;
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape moved = keep(layer.layerImpl()->addShape(pinnedShape(keep, QStringLiteral("A"), QStringLiteral("p"), QPointF(5, 5))));
    keep(layer.layerImpl()->addShape(pinnedShape(keep, QStringLiteral("B"), QStringLiteral("q"), QPointF(40, 70))));
    moved.dataImpl()->pinPoints.first().positionProperty().setExpressionX(QStringLiteral("q+10"));
    bxObject handle;
    LayerPropertiesProcessorImpl* processor = prepared(handle, layer.layerImpl());
    processor->update();
    EXPECT_EQ(moved.transform(), QTransform::fromTranslate(45, 0));
    handle.release();
    layer.release();
}

TEST(LayerProcessorAnchoring, TinyDifferencesAndLatchAnchorsStay)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    const struct { const char* name; QPointF at; } anchors[] = {
        {"top", {100, 700}}, {"near", {0, 0}}, {"_latch", {0, 0}},
    };
    for (const auto& a : anchors) {
        bxPinPoint pin = bxPinPoint::create(a.at);
        pin.setName(QString::fromLatin1(a.name));
        pin.setAnchor(true);
        layer.addAnchor(pin);
    }
    const QList<bxPinPoint> pins = layer.layerImpl()->anchors;
    pins[1].positionProperty().setExpressionX(QStringLiteral("1e-13"));
    pins[2].positionProperty().setExpressionX(QStringLiteral("top"));
    bxObject handle;
    LayerPropertiesProcessorImpl* processor = prepared(handle, layer.layerImpl());
    processor->update();
    EXPECT_EQ(pins[1].point(), QPointF(0, 0));
    EXPECT_EQ(pins[2].point(), QPointF(0, 0));
    handle.release();
    layer.release();
}

TEST(LayerProcessorAnchoring, HubHearsOfMovedAnchorsAndDeletedObjects)
{
    bxItemsNotices::movedPinPoints().clear();
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxPinPoint top = bxPinPoint::create(QPointF(100, 700));
    top.setName(QStringLiteral("top"));
    top.setAnchor(true);
    layer.addAnchor(top);
    bxPinPoint bottom = bxPinPoint::create(QPointF(0, 0));
    bottom.setName(QStringLiteral("bottom"));
    bottom.setAnchor(true);
    layer.addAnchor(bottom);
    bottom.positionProperty().setExpressionX(QStringLiteral("top"));
    Releaser keep;
    bxShape plain = keep(layer.layerImpl()->addShape(pinnedShape(keep, QStringLiteral("A"), QStringLiteral("p"))));
    bxObject handle;
    LayerPropertiesProcessorImpl* processor = prepared(handle, layer.layerImpl());
    processor->update();
    EXPECT_EQ(bottom.point(), QPointF(100, 0));
    EXPECT_EQ(bxItemsNotices::movedPinPoints(), QList<bxObject>{bottom});
    // Without the hub's interpolation switch no element is prepared.
    EXPECT_TRUE(plain.interpolation().isNull());
    bxItemsNotices::movedPinPoints().clear();
    handle.release();

    QList<quintptr> destroyed;
    const auto connection = QObject::connect(bxItemsNotices::instance(), &bxItemsNotices::objectAboutToBeDeleted,
                                             [&](quintptr identity) { destroyed.append(identity); });
    const quintptr identity = quintptr(layer.impl());
    layer.release();
    layer = bxLayer();
    EXPECT_TRUE(destroyed.contains(identity));
    QObject::disconnect(connection);
}
