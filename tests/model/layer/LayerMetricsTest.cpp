#include "model/core/GuideLine.h"
#include "model/core/Objects.h"
#include "model/core/PinPoint.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A glyph of advance 500 with one layer holding a square from x 40 to 140.
struct Fixture {
    Fixture() : glyph(bxGlyph::create(QStringLiteral("a")))
    {
        glyph.glyphImpl()->setAdvanceWidth(500);
        layer = bxLayer::createFor(glyph);
        layer.setName(QStringLiteral("Body"));
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        bxShape shape = bxShape::create();
        shape.addContour(square(40, 0, 100));
        this->shape = layer.layerImpl()->addShape(shape);
    }
    ~Fixture()
    {
        shape.release();
        glyph.release();
    }
    bxGlyph glyph;
    bxLayer layer;
    bxShape shape;
};

} // namespace

TEST(LayerMetrics, NumericExpressions)
{
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {{"=12", true}, {"=-3.5", true}, {"=1e3", true}, {"=+.5", true}, {"12", false},
                 {"=", false},  {"=a+5", false}, {"", false},     {"=1e", false}, {"= 4", false}};
    for (const Case& c : cases)
        EXPECT_EQ(bxLayer::isNumericExpression(QString::fromLatin1(c.text)), c.numeric) << c.text;
}

TEST(LayerMetrics, OwnValuesStandOverTheGlyphs)
{
    Fixture f;
    f.glyph.glyphImpl()->metricsLeft = QStringLiteral("=o");
    EXPECT_FALSE(f.layer.hasAdvanceWidth());
    EXPECT_EQ(f.layer.advanceWidth(), 500);
    EXPECT_EQ(f.layer.metricsLeft(), QStringLiteral("=o"));
    f.layer.setAdvanceWidth(480);
    EXPECT_TRUE(f.layer.hasAdvanceWidth());
    EXPECT_EQ(f.layer.advanceWidth(), 480);

    f.layer.setMetricsLeft(QStringLiteral("=40"));
    f.layer.resetMetricsLeft();
    EXPECT_EQ(f.layer.metricsLeft(), QStringLiteral("=40"));
    f.layer.setMetricsRight(QStringLiteral("=n"));
    f.layer.resetMetricsRight();
    EXPECT_EQ(f.layer.metricsRight(), QString());  // own and empty: the glyph's no longer shows
    EXPECT_EQ(bxLayer().metricsWidth(), QString());
}

TEST(LayerMetrics, SettingTheLeftSideBearingMovesShapesGuidesAndAnchors)
{
    Fixture f;
    EXPECT_EQ(f.layer.getLSB(), 40);
    EXPECT_EQ(f.layer.getRSB(), 360);
    EXPECT_FALSE(f.layer.setLSB(40, true));
    EXPECT_FALSE(f.layer.hasAdvanceWidth());

    const bxGuideLine guide = bxGuideLine::create(90, QPointF(200, 0), 0x4000);
    f.layer.appendGuidelines({guide});
    const bxPinPoint anchor = bxPinPoint::create(QPointF(90, 700));
    f.layer.layerImpl()->anchors.append(anchor);

    EXPECT_TRUE(f.layer.setLSB(50, true));
    EXPECT_EQ(f.layer.getLSB(), 50);
    EXPECT_EQ(f.layer.advanceWidth(), 510);
    EXPECT_EQ(f.layer.getRSB(), 360);
    EXPECT_EQ(guide.centerPoint().x(), 210);
    EXPECT_EQ(anchor.point(), QPointF(100, 700));

    // Without moving guides only the outlines move.
    EXPECT_TRUE(f.layer.setLSB(40, false));
    EXPECT_EQ(guide.centerPoint().x(), 210);
    EXPECT_EQ(f.layer.advanceWidth(), 500);
}

TEST(LayerMetrics, RightSideBearingChangesTheAdvanceOnlyAndSnapsNearIntegers)
{
    Fixture f;
    EXPECT_TRUE(f.layer.setRSB(369.999999));
    EXPECT_EQ(f.layer.advanceWidth(), 510);
    EXPECT_EQ(f.layer.getLSB(), 40);
    EXPECT_TRUE(f.layer.setRSB(369.99));
    EXPECT_DOUBLE_EQ(f.layer.advanceWidth(), 509.99);

    EXPECT_TRUE(f.layer.setSidebearings(30, 20, false));
    EXPECT_EQ(f.layer.getLSB(), 30);
    EXPECT_NEAR(f.layer.getRSB(), 20, 1e-9);
    EXPECT_EQ(f.layer.advanceWidth(), 150);
    EXPECT_FALSE(f.layer.setSidebearings(30, f.layer.getRSB(), false));

    // An empty layer measures 0 and still takes the advance change.
    bxLayer empty = bxLayer::create();
    empty.setAdvanceWidth(100);
    EXPECT_EQ(empty.getLSB(), 0);
    EXPECT_TRUE(empty.setRSB(25));
    EXPECT_EQ(empty.advanceWidth(), 125);
}

TEST(LayerMetrics, NumericMetricsApplyLeftThenRightThenWidth)
{
    Fixture f;
    f.layer.setMetricsLeft(QStringLiteral(" =50 "));
    f.layer.setMetricsRight(QStringLiteral("=30"));
    EXPECT_TRUE(f.layer.applyNumericMetrics(false));
    EXPECT_EQ(f.layer.getLSB(), 50);
    EXPECT_EQ(f.layer.getRSB(), 30);
    EXPECT_EQ(f.layer.advanceWidth(), 180);
    EXPECT_FALSE(f.layer.applyNumericMetrics(false));

    f.layer.setMetricsWidth(QStringLiteral("=600"));
    f.layer.setMetricsRight(QStringLiteral("=n+5"));
    EXPECT_TRUE(f.layer.applyNumericMetrics(false));
    EXPECT_EQ(f.layer.advanceWidth(), 600);

    // The mask follows when asked.
    bxLayer mask = f.layer.getMaskLayer(true);
    bxShape inMask = bxShape::create();
    inMask.addContour(square(0, 0, 10));
    inMask = mask.layerImpl()->addShape(inMask);
    mask.setMetricsLeft(QStringLiteral("=7"));
    f.layer.applyNumericMetrics(true);
    EXPECT_EQ(mask.getLSB(), 7);
    inMask.release();
}

TEST(LayerMetrics, AnObjectSetMeasuresOnlyItsParts)
{
    Fixture f;
    bxShape second = bxShape::create();
    second.addContour(square(0, 0, 50));
    second = f.layer.layerImpl()->addShape(second);
    second.setTransform(QTransform::fromTranslate(300, 0));  // x 300 .. 350
    const bxContour firstContour = f.shape.getContours().first();

    struct Case {
        QList<bxObject> items;
        double left;
        double right;
    };
    const bxNode node = firstContour.nodes().at(1);  // x 140
    const Case cases[] = {
        {{second}, 300, 150},
        {{firstContour}, 40, 360},
        {{node}, 140, 360},
        {{node, second}, 140, 150},
        // Nothing of the layer in the set: the whole ink box.
        {{bxNode::create(QPointF(999, 0), bxNode::On)}, 40, 150},
    };
    for (const Case& c : cases) {
        bxObjects set;
        set.setItems(c.items);
        double left = 0;
        double right = 0;
        f.layer.getSidebearings(left, right, set, QTransform());
        EXPECT_DOUBLE_EQ(left, c.left);
        EXPECT_DOUBLE_EQ(right, c.right);
        EXPECT_DOUBLE_EQ(f.layer.getLSB(set, QTransform()), c.left);
        EXPECT_DOUBLE_EQ(f.layer.getRSB(set, QTransform()), c.right);
    }

    // Setting by the set moves every shape and keeps the set's right side.
    bxObjects set;
    set.setItems({second});
    EXPECT_TRUE(f.layer.setLSB(310, false, set, QTransform()));
    EXPECT_DOUBLE_EQ(f.layer.getLSB(set, QTransform()), 310);
    EXPECT_DOUBLE_EQ(f.layer.getLSB(), 50);
    EXPECT_DOUBLE_EQ(f.layer.advanceWidth(), 510);
    EXPECT_TRUE(f.layer.setRSB(100, set, QTransform()));
    EXPECT_DOUBLE_EQ(f.layer.advanceWidth(), 460);
    EXPECT_FALSE(f.layer.setSidebearings(310, 100, false, set, QTransform()));
}
