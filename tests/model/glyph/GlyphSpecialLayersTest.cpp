#include "engine/model/outline/Layer.h"
#include "model/core/ItemsNotices.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/package/PackageTestSupport.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/variations/Interpolation.h"
#include "model/contour/Contour.h"
#include "model/core/Node.h"
#include "model/shape/Shape.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QStringList namesOf(const bxGlyph& glyph)
{
    QStringList names;
    for (const bxLayer& l : glyph.layers())
        names << l.name();
    return names;
}

struct GlyphWithLayers {
    // Names starting with "*" are service layers.
    explicit GlyphWithLayers(const QStringList& names)
    {
        glyph = bxGlyph::create(QStringLiteral("a"));
        for (QString name : names) {
            const bool service = name.startsWith(QLatin1Char('*'));
            if (service)
                name.remove(0, 1);
            bxLayer layer = bxLayer::create(name);
            layer.setService(service);
            glyph.glyphImpl()->addLayer(layer, false, false, false);
        }
    }
    ~GlyphWithLayers() { glyph.release(); }
    bxLayer layer(const QString& name) const { return glyph.glyphImpl()->findLayer(name, Qt::CaseSensitive); }
    bxGlyph glyph;
};

// An engine layer with one square shape and one guide.
sx::Layer engineSquareLayer()
{
    sx::Layer layer("Interpolated");
    sx::Contour contour;
    contour.addNode(sx::Node::Move, sx::Point(0, 0));
    contour.addNode(sx::Node::On, sx::Point(100, 0));
    contour.addNode(sx::Node::On, sx::Point(100, 100));
    contour.addNode(sx::Node::On, sx::Point(0, 100));
    layer.addContour(contour);
    sx::Guide guide;
    guide.p0 = sx::Point(0, 500);
    guide.p1 = sx::Point(100, 500);
    guide.name = "xheight";
    layer.guides.push_back(guide);
    return layer;
}

} // namespace

TEST(GlyphMaskLayers, SyncPutsEachMaskBeforeItsLayerAndImagesLast)
{
    struct Case {
        QStringList before;
        QString active;
        QStringList after;
    };
    const Case cases[] = {
        {{"Bold", "Light", "*mask.Light", "img"}, "Light", {"Bold", "mask.Light", "Light", "img"}},
        // A mask whose layer is missing follows the ordinary layers.
        {{"*mask.Missing", "Bold", "Light"}, "Bold", {"Bold", "Light", "mask.Missing"}},
        // "bw" and then "img" come last, found in any letter case.
        {{"IMG", "bw", "*mask.Bold", "Bold", "*Guides"}, "Bold", {"mask.Bold", "Bold", "Guides", "bw", "IMG"}},
        // The mask's name must match exactly.
        {{"bold", "*mask.Bold"}, "bold", {"bold", "mask.Bold"}},
    };
    for (const Case& c : cases) {
        GlyphWithLayers f(c.before);
        const bxLayer active = f.layer(c.active);
        f.glyph.glyphImpl()->setActiveLayer(active);
        f.glyph.syncMaskLayers(true);
        EXPECT_EQ(namesOf(f.glyph), c.after) << c.before.join(',').toStdString();
        EXPECT_EQ(f.glyph.activeLayer(), active);
        for (const bxLayer& l : f.glyph.layers())
            EXPECT_EQ(l.glyph(), f.glyph);
        const bxLayer img = f.glyph.glyphImpl()->findLayer(QStringLiteral("img"), Qt::CaseInsensitive);
        if (img.isValid()) {
            EXPECT_FALSE(img.isVisible());
        }
    }
}

TEST(GlyphMaskLayers, EnsureFindsOrMakesTheActiveLayersMask)
{
    struct Case {
        QStringList layers;
        QString active;
        QString mask;        // expected mask layer name
        bool created;
    };
    const Case cases[] = {
        {{"Body"}, "Body", "mask", true},
        {{"body", "mask"}, "body", "mask", false},
        {{"Bold"}, "Bold", "mask.Bold", true},
        {{"Bold", "mask.Bold"}, "Bold", "mask.Bold", false},
        // A mask layer that is active is its own mask, in any letter case.
        {{"Bold", "mask.Bold"}, "mask.Bold", "mask.Bold", false},
        {{"Mask"}, "Mask", "Mask", false},
    };
    for (const Case& c : cases) {
        GlyphWithLayers f(c.layers);
        f.glyph.glyphImpl()->setActiveLayer(f.layer(c.active));
        const bxLayer mask = f.glyph.ensureMaskLayer();
        ASSERT_TRUE(mask.isValid()) << c.active.toStdString();
        EXPECT_EQ(mask.name(), c.mask);
        EXPECT_EQ(f.glyph.layers().size(), c.layers.size() + (c.created ? 1 : 0)) << c.active.toStdString();
        if (c.created) {
            EXPECT_EQ(f.glyph.layers().first(), mask);
            EXPECT_EQ(f.glyph.activeLayer(), f.layer(c.active));
        }
        if (mask.name() != c.active) {
            EXPECT_TRUE(mask.isService());
            EXPECT_TRUE(mask.isWireframe());
            EXPECT_EQ(mask.wireframeColor(), QColor(0, 0, 150, 150));
        }
    }
    EXPECT_TRUE(bxGlyph().ensureMaskLayer().isNull());
}

TEST(GlyphMaskLayers, SyncFallsBackToTheLastOrdinaryLayer)
{
    GlyphWithLayers f({"Bold", "*mask.Bold", "Light"});
    // No stored active layer: the last ordinary layer becomes active.
    f.glyph.syncMaskLayers(true);
    EXPECT_EQ(f.glyph.glyphImpl()->layers().size(), 3);
    EXPECT_EQ(f.glyph.activeLayer(), f.layer("Light"));
    bxGlyph().syncMaskLayers(true);  // a null handle does nothing
}

TEST(GlyphInstanceLayer, MadeFirstAsRedServiceWireframeWithoutPackage)
{
    GlyphWithLayers f({"Body"});
    EXPECT_EQ(f.glyph.glyphImpl()->setInstanceLayer(engineSquareLayer()), 2);
    EXPECT_EQ(namesOf(f.glyph), (QStringList{"#instance", "Body"}));
    const bxLayer instance = f.layer(QStringLiteral("#instance"));
    EXPECT_TRUE(instance.isService());
    EXPECT_TRUE(instance.isWireframe());
    EXPECT_EQ(instance.wireframeColor(), QColor(Qt::red));
    ASSERT_EQ(instance.shapes().size(), 1);
    EXPECT_TRUE(instance.shapes().first().active());
    EXPECT_EQ(instance.guidelines().size(), 1);
    EXPECT_NE(f.glyph.activeLayer(), instance);
}

TEST(GlyphInstanceLayer, RecomputedContentKeepsTheLayersFlags)
{
    GlyphWithLayers f({"Body"});
    GlyphImpl* g = f.glyph.glyphImpl();
    g->setInstanceLayer(engineSquareLayer());
    bxLayer instance = f.layer(QStringLiteral("#instance"));
    instance.setLocked(true);
    instance.setVisible(false);
    instance.setService(false);
    instance.setWireframeColor(QColor(1, 2, 3));
    g->setActiveLayer(instance);

    sx::Layer next = engineSquareLayer();
    next.locked = false;
    next.visible = true;
    next.service = true;
    EXPECT_EQ(g->setInstanceLayer(next), 2);
    EXPECT_EQ(g->layers().size(), 2);
    EXPECT_EQ(f.layer(QStringLiteral("#instance")), instance);
    EXPECT_TRUE(instance.isLocked());
    EXPECT_FALSE(instance.isVisible());
    EXPECT_FALSE(instance.isService());
    EXPECT_EQ(instance.wireframeColor(), QColor(1, 2, 3));
    // The content is replaced, not added to.
    EXPECT_EQ(instance.shapes().size(), 1);
    EXPECT_EQ(instance.guidelines().size(), 1);
    EXPECT_EQ(g->activeLayer(), instance);
}

TEST(GlyphInstanceLayer, PackageAttributesApplyToANewLayer)
{
    bxPackage package = bxPackage::create();
    LayerViewState attributes;
    attributes.service = true;
    attributes.locked = true;
    attributes.wireframeColor = QColor(0, 200, 0);
    package.setInstanceAttributes(attributes);
    GlyphWithLayers f({"Body"});
    f.glyph.setSxPackage(package.sxPackage());

    f.glyph.glyphImpl()->setInstanceLayer(engineSquareLayer());
    const bxLayer instance = f.layer(QStringLiteral("#instance"));
    EXPECT_TRUE(instance.isLocked());
    EXPECT_TRUE(instance.isService());
    EXPECT_FALSE(instance.isWireframe());
    EXPECT_EQ(instance.wireframeColor(), QColor(0, 200, 0));
    package.release();
}

TEST(GlyphInstanceLayer, RemovalSignalsOnlyAnExistingLayer)
{
    GlyphWithLayers f({"Body"});
    QSignalSpy spy(bxItemsNotices::instance(), &bxItemsNotices::undoRedoSignalled);
    f.glyph.setPreviewState(2);
    EXPECT_EQ(f.glyph.removeInstanceLayer(), 0);
    EXPECT_EQ(f.glyph.previewState(), 0);
    EXPECT_EQ(spy.count(), 0);

    f.glyph.glyphImpl()->setInstanceLayer(engineSquareLayer());
    f.glyph.setPreviewState(2);
    EXPECT_EQ(f.glyph.removeInstanceLayer(), 0);
    EXPECT_EQ(f.glyph.previewState(), 0);
    EXPECT_EQ(namesOf(f.glyph), QStringList{"Body"});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().at(1).value<bxObject>(), f.glyph);
}

namespace {

// A glyph of a package whose body layer holds one polygon, advance 500.
struct BubbleFixture {
    explicit BubbleFixture(const QList<QPointF>& outline)
    {
        glyph = bxGlyph::create(QStringLiteral("a"));
        glyph.setSxPackage(package.sxPackage());
        body = bxLayer::create(QStringLiteral("Body"));
        glyph.glyphImpl()->addLayer(body, false, false, true);
        body.setAdvanceWidth(500);
        if (!outline.isEmpty()) {
            bxShape shape = bxShape::create();
            QList<bxNode> nodes;
            for (const QPointF& p : outline)
                nodes.append(bxNode::create(p, bxNode::On));
            shape.setContours({bxContour::create(nodes, true)});
            body.layerImpl()->addShape(shape);
        }
    }
    ~BubbleFixture()
    {
        glyph.release();
        package.release();
    }
    // On-curve node positions of the bubble's outline.
    QList<QPointF> bubblePoints() const
    {
        QList<QPointF> points;
        const bxLayer bubble = glyph.glyphImpl()->findLayer(QStringLiteral("Bubble"), Qt::CaseSensitive);
        for (const bxShape& shape : bubble.shapes())
            for (const bxContour& contour : shape.getContours())
                for (const bxNode& node : contour.nodes())
                    if ((node.type() & (bxNode::Curve | bxNode::Off)) == 0)
                        points.append(node.position());
        return points;
    }
    bxPackage package = bxPackage::create();
    bxGlyph glyph;
    bxLayer body;
};

} // namespace

TEST(GlyphBubbleLayer, SurroundsTheOutlineWithinItsClamps)
{
    struct Case {
        QList<QPointF> outline;
        double leftMin, leftMax, rightMin, rightMax;
    };
    const Case cases[] = {
        // A triangle narrowing upwards: the margin widens it, a third of the
        // width keeps the sides from crossing near the top.
        {{{100, 0}, {400, 0}, {250, 600}}, 50, 200, 300, 450},
        // Wider than the advance: the sides stop 10 beyond origin and advance.
        {{{-50, 0}, {600, 0}, {600, 600}, {-50, 600}}, -10, -10, 510, 510},
    };
    for (const Case& c : cases) {
        BubbleFixture f(c.outline);
        ASSERT_TRUE(f.glyph.addBubbleLayer(50));
        const bxLayer bubble = f.glyph.layers().first();
        EXPECT_EQ(bubble.name(), QStringLiteral("Bubble"));
        EXPECT_EQ(f.glyph.activeLayer(), bubble);
        EXPECT_TRUE(bubble.isLocked());
        EXPECT_DOUBLE_EQ(bubble.opacity(), 0.5);
        ASSERT_EQ(bubble.shapes().size(), 1);
        EXPECT_EQ(bubble.shapes().first().brush().color(), QColor(0, 100, 200, 100));

        const QList<QPointF> points = f.bubblePoints();
        ASSERT_GE(points.size(), 4);
        int leftCount = 0;
        for (const QPointF& p : points) {
            const bool onLeft = p.x() <= c.leftMax + 1e-9;
            leftCount += onLeft ? 1 : 0;
            if (onLeft)
                EXPECT_GE(p.x(), c.leftMin - 1e-9) << p.x() << "," << p.y();
            else
                EXPECT_TRUE(p.x() >= c.rightMin - 1e-9 && p.x() <= c.rightMax + 1e-9) << p.x() << "," << p.y();
            // Heights where the outline is: from its bottom to its top.
            EXPECT_TRUE(p.y() >= 0 && p.y() <= 600) << p.y();
        }
        EXPECT_GT(leftCount, 0);
        EXPECT_LT(leftCount, points.size());
    }
}

TEST(GlyphBubbleLayer, RefusedWithoutOutlinePackageOrLayer)
{
    BubbleFixture empty({});
    EXPECT_FALSE(empty.glyph.addBubbleLayer(50));  // no crossings at all
    EXPECT_EQ(empty.glyph.layers().size(), 1);

    bxGlyph standalone = bxGlyph::create(QStringLiteral("a"));
    standalone.glyphImpl()->addLayer(bxLayer::create(QStringLiteral("Body")), false, false, true);
    EXPECT_FALSE(standalone.addBubbleLayer(50));  // no package
    EXPECT_EQ(standalone.layers().size(), 1);
    standalone.release();
    EXPECT_FALSE(bxGlyph().addBubbleLayer(50));
}

namespace {

// A package glyph "a" with two weight masters: squares of 100 and 200.
struct InstanceFixture {
    InstanceFixture()
    {
        glyph = addPackageGlyph(package, QStringLiteral("a"));
        glyph.setSxPackage(package.sxPackage());
        for (const auto& [name, size] : {std::pair<QString, double>{QStringLiteral(":wt=300"), 100},
                                         std::pair<QString, double>{QStringLiteral(":wt=700"), 200}}) {
            bxLayer layer = bxLayer::createFor(glyph);
            layer.setName(name);
            bxShape shape = bxShape::create();
            shape.addContour(square(0, 0, size));
            layer.layerImpl()->addShape(shape);
            shapes.append(shape);
            glyph.glyphImpl()->addLayer(layer, false, false, true);
        }
    }
    ~InstanceFixture()
    {
        for (bxShape& s : shapes)
            s.release();
        glyph.release();
        package.release();
    }
    static mutatorNS::Location weight(double value)
    {
        mutatorNS::Location location;
        instanceFromAxisMap({{QStringLiteral("wt"), value}}, location);
        return location;
    }
    double widthOf(const QString& layerName) const
    {
        return glyph.glyphImpl()->findLayer(layerName, Qt::CaseSensitive).boundingBox().width();
    }
    bxPackage package = bxPackage::create();
    bxGlyph glyph;
    QList<bxShape> shapes;
};

} // namespace

TEST(GlyphInstanceLayer, StaleInstanceIsInterpolatedAtTheCurrentInstance)
{
    InstanceFixture f;
    QSignalSpy spy(bxItemsNotices::instance(), &bxItemsNotices::undoRedoSignalled);
    f.package.setCurrentInstance(InstanceFixture::weight(500));

    EXPECT_EQ(f.glyph.updateInstanceLayer(), 0);  // not marked stale: nothing
    f.glyph.invalidatePreview();
    EXPECT_EQ(f.glyph.updateInstanceLayer(), 2);
    EXPECT_EQ(f.glyph.previewState(), 2);
    EXPECT_EQ(f.glyph.layers().first().name(), QStringLiteral("#instance"));
    EXPECT_DOUBLE_EQ(f.widthOf(QStringLiteral("#instance")), 150);
    EXPECT_EQ(spy.count(), 1);

    // Current: unchanged. Stale again at another instance: the same layer
    // takes the new blend, no second announcement.
    f.package.setCurrentInstance(InstanceFixture::weight(700));
    EXPECT_EQ(f.glyph.updateInstanceLayer(), 2);
    EXPECT_DOUBLE_EQ(f.widthOf(QStringLiteral("#instance")), 150);
    f.glyph.invalidatePreview();
    EXPECT_EQ(f.glyph.updateInstanceLayer(), 2);
    EXPECT_DOUBLE_EQ(f.widthOf(QStringLiteral("#instance")), 200);
    EXPECT_EQ(f.glyph.layers().size(), 3);
    EXPECT_EQ(spy.count(), 1);

    // A given instance wins over the package's.
    const mutatorNS::Location given = InstanceFixture::weight(300);
    f.glyph.invalidatePreview();
    EXPECT_EQ(f.glyph.updateInstanceLayer(&given, {f.package}, 1), 2);
    EXPECT_DOUBLE_EQ(f.widthOf(QStringLiteral("#instance")), 100);
}

TEST(GlyphInstanceLayer, PreviewLayersShowTheirOwnLocation)
{
    InstanceFixture f;
    bxLayer preview = bxLayer::create(QStringLiteral("#wt=600"));
    preview.setLocked(true);
    f.glyph.glyphImpl()->addLayer(preview, false, false, false);
    f.package.setCurrentInstance(InstanceFixture::weight(500));
    f.glyph.invalidatePreview();
    ASSERT_EQ(f.glyph.updateInstanceLayer(), 2);
    EXPECT_EQ(preview.name(), QStringLiteral("#wt=600"));
    EXPECT_TRUE(preview.isLocked());
    EXPECT_DOUBLE_EQ(preview.boundingBox().width(), 175);
}

TEST(GlyphInstanceLayer, WithoutInstanceOrMastersTheLayerGoes)
{
    InstanceFixture f;
    f.package.setCurrentInstance(InstanceFixture::weight(500));
    f.glyph.invalidatePreview();
    ASSERT_EQ(f.glyph.updateInstanceLayer(), 2);

    f.package.clearCurrentInstance();
    f.glyph.invalidatePreview();
    EXPECT_EQ(f.glyph.updateInstanceLayer(), 0);
    EXPECT_FALSE(f.glyph.glyphImpl()->findLayer(QStringLiteral("#instance"), Qt::CaseSensitive).isValid());

    // A single master cannot be interpolated.
    f.package.setCurrentInstance(InstanceFixture::weight(500));
    f.glyph.glyphImpl()->removeLayer(f.glyph.glyphImpl()->findLayer(QStringLiteral(":wt=700"), Qt::CaseSensitive));
    f.glyph.invalidatePreview();
    EXPECT_EQ(f.glyph.updateInstanceLayer(), 0);
    EXPECT_EQ(f.glyph.previewState(), 0);
}

TEST(GlyphInstanceLayer, VariationPackagesLiveAndUnique)
{
    bxPackage main = bxPackage::create();
    bxPackage other = bxPackage::create();
    main.setVariationPackages({other, other, main});
    EXPECT_EQ(main.variationPackages(), (QList<bxPackage>{other, main}));
    other.release();
    EXPECT_EQ(main.variationPackages(), QList<bxPackage>{main});
    QMap<QString, double> axes;
    main.getMasterPosition(QStringLiteral("wt=600"), axes);
    EXPECT_EQ(axes.value(QStringLiteral("wt")), 600);
    main.getMasterPosition(QString(), axes);
    EXPECT_TRUE(axes.isEmpty());
    main.release();
}
