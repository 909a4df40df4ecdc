// Shape operations over all layers of a glyph: placing element data,
// removing empty shapes, selection, and the audit of the active layer.

#include "../package/PackageTestSupport.h"
#include "../shape/ShapeTestSupport.h"

#include "model/builders/CompositeBuilders.h"
#include "model/contour/ContourAudit.h"
#include "model/core/ItemsNotices.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/workspace/Preferences.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Element data holding one rectangle, kept by a shape of its own.
bxShapeData dataOf(Releaser& keep, const QRectF& r)
{
    bxShape owner = keep(bxShape::create());
    owner.addContour(polygon({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}));
    return owner.shapeData();
}

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

struct Glyph {
    Glyph() : glyph(bxGlyph::create(QStringLiteral("a"))), g(glyph.glyphImpl()) {}
    ~Glyph()
    {
        for (const bxLayer& layer : g->layers())
            for (bxShape s : layer.shapes())
                s.release();
        glyph.release();
    }
    bxGlyph glyph;
    GlyphImpl* g;
};

TEST(GlyphPlaceShapes, FirstLayerOrderStyleAndOrigin)
{
    Releaser keep;
    Glyph f;
    bxPreferences::setImportLockComposites(false);
    const QList<bxShapeData> data = {dataOf(keep, QRectF(100, 100, 100, 200)), dataOf(keep, QRectF(-50, 10, 20, 20)),
                                     dataOf(keep, QRectF(0, 0, 5, 5))};
    EXPECT_FALSE(f.g->placeShapes(QPen(Qt::red), QBrush(Qt::blue), {}, std::nullopt, true));
    ASSERT_TRUE(f.g->placeShapes(QPen(Qt::red), QBrush(Qt::blue), data, std::nullopt, true));
    ASSERT_EQ(f.g->layers().size(), 1);
    const bxLayer layer = f.g->activeLayer();
    EXPECT_EQ(layer.name(), QStringLiteral("Body"));
    const QList<bxShape> shapes = layer.shapes();
    ASSERT_EQ(shapes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shapes[i].shapeData(), data[i]) << i;  // the caller's order
        EXPECT_EQ(shapes[i].pen().color(), QColor(Qt::red));
        EXPECT_EQ(shapes[i].brush().color(), QColor(Qt::blue));
        EXPECT_FALSE(shapes[i].contentLocked());
        EXPECT_EQ(shapes[i].inkBox().topLeft(), QPointF(0, 0)) << i;
    }

    // Into a layer with a selected shape: it is deselected first; the
    // preference locks the new shapes' content.
    bxPreferences::setImportLockComposites(true);
    bxShape old = shapes[0];
    old.setSelected(true);
    ASSERT_TRUE(f.g->placeShapes(QPen(Qt::NoPen), QBrush(), {data[1]}, QPointF(500, 600), true));
    EXPECT_FALSE(old.selected());
    const bxShape centred = layer.shapes().last();
    EXPECT_TRUE(centred.contentLocked());
    expectRect(centred.inkBox(), QRectF(490, 590, 20, 20));  // the point wins over toOrigin
}

TEST(GlyphPlaceShapes, NearShapesStayAndFarShapesGoToTheOrigin)
{
    Releaser keep;
    Glyph f;
    bxPackage package = bxPackage::create();
    PackageMaster* master = package.packageImpl()->currentMaster();
    master->ascender = 800;
    master->descender = -200;
    f.g->setSxPackage(package.sxPackage());
    f.g->setAdvanceWidth(500);
    // The metrics rectangle is x 0..500, y -200..800; shapes more than 200
    // units outside it go to the origin.
    ASSERT_TRUE(f.g->placeShapes(QPen(Qt::NoPen), QBrush(),
                                 {dataOf(keep, QRectF(650, 100, 10, 10)), dataOf(keep, QRectF(750, 100, 10, 10))},
                                 std::nullopt, false));
    const QList<bxShape> shapes = f.g->activeLayer().shapes();
    ASSERT_EQ(shapes.size(), 2);
    expectRect(shapes[0].inkBox(), QRectF(650, 100, 10, 10));
    expectRect(shapes[1].inkBox(), QRectF(0, 0, 10, 10));
}

TEST(GlyphPlaceShapes, TakesThePlacementOfAnotherGlyphOfThePackage)
{
    Releaser keep;
    bxPackage package = bxPackage::create();
    bxGlyph source = addPackageGlyph(package, QStringLiteral("b"));
    source.glyphImpl()->setSxPackage(package.sxPackage());
    source.glyphImpl()->setSxDataPending(false);
    const bxShapeData shared = dataOf(keep, QRectF(100, 0, 100, 300));
    bxLayer body = bxLayer::createFor(source);
    body.setName(QStringLiteral("Body"));
    source.glyphImpl()->addLayer(body, false, false, true);
    body.setAdvanceWidth(400);
    bxShape placed = keep(bxShape::create(shared));
    placed.setTransform(QTransform::fromTranslate(30, 0));
    body.addShape(placed);
    double left = 0, right = 0;
    body.getSidebearings(left, right);
    ASSERT_EQ(left, 130);
    ASSERT_EQ(right, 170);

    bxGlyph target = addPackageGlyph(package, QStringLiteral("c"));
    GlyphImpl* t = target.glyphImpl();
    t->setSxPackage(package.sxPackage());
    t->setSxDataPending(false);
    t->setAdvanceWidth(600);
    QSignalSpy metrics(bxItemsNotices::instance(), &bxItemsNotices::glyphMetricsChanged);
    ASSERT_TRUE(t->placeShapes(QPen(Qt::NoPen), QBrush(), {shared}, std::nullopt, false));
    const bxLayer layer = t->activeLayer();
    ASSERT_EQ(layer.name(), QStringLiteral("Body"));
    ASSERT_EQ(layer.shapes().size(), 1);
    EXPECT_EQ(layer.shapes()[0].transform(), QTransform::fromTranslate(30, 0));
    // The first shape of the layer also takes the source's side bearings.
    EXPECT_DOUBLE_EQ(layer.getLSB(), 130);
    EXPECT_DOUBLE_EQ(layer.getRSB(), 170);
    EXPECT_EQ(metrics.count(), 0);  // no plain-number metric to apply

    // toOrigin skips the lookup.
    ASSERT_TRUE(t->placeShapes(QPen(Qt::NoPen), QBrush(), {shared}, std::nullopt, true));
    expectRect(layer.shapes().last().inkBox(), QRectF(0, 0, 100, 300));
    for (const bxLayer& l : {body, layer})
        for (bxShape s : l.shapes())
            s.release();
    source.release();
    target.release();
}

TEST(GlyphShapes, RemoveEmptyShapesKeepsActiveAndLockedLayers)
{
    Releaser keep;
    Glyph f;
    bxLayer open = bxLayer::createFor(f.glyph);
    bxLayer locked = bxLayer::createFor(f.glyph);
    locked.setName(QStringLiteral("Bold"));
    locked.setLocked(true);
    f.g->addLayers({open, locked});
    // Shapes on data without contours hold nothing.
    const bxShape empty = open.addShape(keep(bxShape::create()));
    bxShape activeEmpty = open.addShape(keep(bxShape::create()));
    activeEmpty.setActive(true);
    bxShape full = keep(bxShape::create());
    full.addContour(square(0, 0, 10));
    open.addShape(full);
    const bxShape lockedEmpty = locked.addShape(keep(bxShape::create()));
    ASSERT_FALSE(empty.haveData());

    f.g->removeEmptyShapes();
    EXPECT_EQ(open.shapes().size(), 2);
    EXPECT_FALSE(open.shapes().contains(empty));
    EXPECT_TRUE(open.shapes().contains(activeEmpty));
    EXPECT_EQ(locked.shapes(), QList<bxShape>{lockedEmpty});

    f.g->deactivateAll();
    EXPECT_FALSE(activeEmpty.active());
}

TEST(GlyphShapes, PurgeEmptyShapesSparesNoLayerAndNoActiveShape)
{
    Releaser keep;
    Glyph f;
    bxLayer open = bxLayer::createFor(f.glyph);
    bxLayer locked = bxLayer::createFor(f.glyph);
    locked.setName(QStringLiteral("Bold"));
    locked.setLocked(true);
    f.g->addLayers({open, locked});
    bxShape activeEmpty = open.addShape(keep(bxShape::create()));
    activeEmpty.setActive(true);
    bxShape full = keep(bxShape::create());
    full.addContour(square(0, 0, 10));
    open.addShape(full);
    locked.addShape(keep(bxShape::create()));
    ASSERT_TRUE(activeEmpty.isEmpty());

    f.glyph.purgeEmptyShapes();
    EXPECT_EQ(open.shapes(), QList<bxShape>{full});
    EXPECT_TRUE(locked.shapes().isEmpty());
}

TEST(GlyphShapes, SelectionAcrossLayers)
{
    Releaser keep;
    Glyph f;
    EXPECT_TRUE(f.g->haveSelected(1));
    EXPECT_FALSE(f.g->haveSelected(0));
    EXPECT_FALSE(f.g->haveSelected(2));

    bxLayer a = bxLayer::createFor(f.glyph);
    bxLayer b = bxLayer::createFor(f.glyph);
    b.setName(QStringLiteral("Bold"));
    f.g->addLayers({a, b});
    bxShape sa = keep(bxShape::create());
    sa.addContour(square(0, 0, 10));
    a.addShape(sa);
    bxShape sb = keep(bxShape::create());
    sb.addContour(square(0, 0, 10));
    b.addShape(sb);

    f.g->setAllSelected(true);
    EXPECT_TRUE(f.g->haveSelected(0));
    EXPECT_TRUE(f.g->haveSelected(1));
    b.setAllSelected(false);
    EXPECT_TRUE(f.g->haveSelected(0));
    EXPECT_FALSE(f.g->haveSelected(1));
    EXPECT_FALSE(f.g->haveSelected(2));

    b.setLocked(true);
    f.g->setAllShapesSelected(true);
    EXPECT_TRUE(sa.selected());
    EXPECT_FALSE(sb.selected());  // locked layers keep their shape selection

    QSet<bxShape> visible;
    f.g->setActiveLayer(a);
    b.setVisible(false);
    f.g->collectVisibleShapes(visible);
    EXPECT_EQ(visible, QSet<bxShape>{sa});
}

TEST(GlyphAudit, ActiveLayerOnlyLockedContentAndOrder)
{
    Releaser keep;
    Glyph f;
    bxPreferences::setEditorRoundCoordinates(0);
    bxLayer layer = bxLayer::createFor(f.glyph);
    f.g->addLayer(layer, false, false, true);
    // An open contour (priority 10) with a nearly vertical line (7).
    bxShape lines = keep(bxShape::create());
    lines.addContour(polygon({{0, 0}, {3, 100}, {200, 300}}, false));
    layer.addShape(lines);

    const QList<int> none;
    f.g->updateAudit(none);
    QList<int> ids;
    QList<int> priorities;
    for (const bxAuditInfo& info : f.g->getAuditInfo()) {
        ids << info.basic()->id();
        priorities << info.basic()->priority();
    }
    EXPECT_TRUE(ids.contains(faVertical));
    EXPECT_TRUE(ids.contains(faOpenContour));
    EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end(), std::greater<int>()));
    EXPECT_EQ(ids.first(), faOpenContour);

    // Skipped tests are not run; the list is remembered.
    QList<int> skip;
    for (int i = 0; i < faTestCount; ++i)
        if (i != faVertical)
            skip << i;
    f.g->updateAudit(skip);
    EXPECT_EQ(f.g->auditTests, skip);
    ASSERT_EQ(f.g->getAuditInfo().size(), 1);
    EXPECT_EQ(f.g->getAuditInfo()[0].basic()->id(), faVertical);

    // A content-locked plain shape is not audited; the members of a locked
    // composite are, under the composite's placement.
    lines.setContentLocked(true);
    f.g->updateAudit(skip);
    EXPECT_TRUE(f.g->getAuditInfo().isEmpty());
    layer.removeShape(lines);
    bxShape group = keep(bxShape::create());
    group.setShapeBuilder(bxGroupShapesBuilder());
    group.dataImpl()->addInclude(lines);
    group.setTransform(QTransform::fromTranslate(1000, 0));
    group.setContentLocked(true);
    layer.addShape(group);
    ASSERT_TRUE(group.isComposite());
    f.g->updateAudit(skip);
    ASSERT_EQ(f.g->getAuditInfo().size(), 1);
    EXPECT_EQ(f.g->getAuditInfo()[0].glyphLocation().x(), 1001.5);

    // A hidden active layer is not audited.
    layer.setVisible(false);
    f.g->updateAudit(skip);
    EXPECT_TRUE(f.g->getAuditInfo().isEmpty());
}

TEST(GlyphHandleShapes, ForwardsAndNullHandles)
{
    Releaser keep;
    Glyph f;
    const bxGlyph& glyph = f.glyph;
    glyph.setTags({QStringLiteral("a"), QStringLiteral("b")});
    glyph.setTag(QStringLiteral("c"), true);
    glyph.setTag(QStringLiteral("a"), false);
    EXPECT_EQ(glyph.tags(), (QSet<QString>{QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(glyph.tagList().size(), 2);

    bxLayer layer = bxLayer::createFor(glyph);
    f.g->addLayer(layer, false, false, true);
    bxShape open = keep(bxShape::create());
    open.addContour(polygon({{0, 0}, {100, 0}, {50, 80}}, false));
    layer.addShape(open);
    glyph.updateAudit({});
    EXPECT_TRUE(glyph.hasDaduVazaz());
    EXPECT_EQ(glyph.getAuditInfo().size(), f.g->getAuditInfo().size());
    glyph.clearAudit();
    EXPECT_FALSE(glyph.hasDaduVazaz());

    glyph.issele(true);
    EXPECT_TRUE(glyph.haveSelected(1));
    glyph.issele(false);
    EXPECT_FALSE(glyph.haveSelected(0));
    QSet<bxShape> shapes;
    glyph.collectVisibleShapes(shapes);
    EXPECT_EQ(shapes, QSet<bxShape>{open});

    const bxGlyph none;
    none.setTag(QStringLiteral("x"), true);
    none.updateAudit({});
    EXPECT_TRUE(none.tags().isEmpty());
    EXPECT_TRUE(none.virtualTags().isEmpty());
    EXPECT_FALSE(none.hasDaduVazaz());
    EXPECT_FALSE(none.haveSelected(1));
    EXPECT_EQ(none.placeShapes(QPen(), QBrush(), {dataOf(keep, QRectF(0, 0, 5, 5))}, std::nullopt, true), 0);
}

} // namespace
