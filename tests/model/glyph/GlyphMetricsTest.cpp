// The glyph's ink box over curved outlines and service layers, and the
// snapping of its advance width.

#include "model/contour/ContourGeometry.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct N {
    double x, y;
    int type;
};

bxContour contourOf(const QList<N>& list)
{
    QList<bxNode> nodes;
    for (const N& n : list)
        nodes.append(bxNode::create(QPointF(n.x, n.y), n.type));
    return bxContour::create(nodes, true);
}

void expectBox(const QRectF& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 1e-9) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 1e-9) << what;
    EXPECT_NEAR(actual.right(), expected.right(), 1e-9) << what;
    EXPECT_NEAR(actual.bottom(), expected.bottom(), 1e-9) << what;
}

// A visible layer holding one shape made of the contour.
bxLayer layerWith(const QString& name, const bxContour& contour)
{
    bxLayer layer = bxLayer::create(name);
    layer.setVisible(true);
    bxShape shape = bxShape::create();
    shape.addContour(contour);
    layer.layerImpl()->addShape(shape);
    return layer;
}

TEST(GlyphInkBox, CurvesCountByTheirExactExtentsNotTheirHandles)
{
    constexpr int On = bxNode::On, Off = bxNode::Off, C = bxNode::Curve;
    const double r = 5 * std::sqrt(2.0);
    const struct Case {
        const char* what;
        QList<N> nodes;
        QRectF nodeBox, inkBox;
    } cases[] = {
        // x(t) is least at t = (1 - 1/sqrt 2) / 2, where it is 5 - 5 sqrt 2;
        // y peaks at t = 1/2 with 3/4 of the handles' height.
        {"cubic bulging past both ends",
         {{0, 0, On}, {-10, 20, C}, {20, 20, C}, {10, 0, On}},
         QRectF(QPointF(-10, 0), QPointF(20, 20)), QRectF(QPointF(5 - r, 0), QPointF(5 + r, 15))},
        // x(t) = 30t^2 - 20t is least at t = 1/3; y peaks at half the control's.
        {"quadratic",
         {{0, 0, On}, {-10, 20, Off}, {10, 0, On}},
         QRectF(QPointF(-10, 0), QPointF(10, 20)), QRectF(QPointF(-10.0 / 3, 0), QPointF(10, 10))},
    };
    for (const Case& c : cases) {
        const bxContour contour = contourOf(c.nodes);
        expectBox(contourBoundingBox(contour), c.nodeBox, c.what);
        expectBox(contourInkBox(contour), c.inkBox, c.what);
        expectBox(contourInkBox(contour, QTransform::fromTranslate(100, -50)), c.inkBox.translated(100, -50),
                  c.what);

        bxGlyph glyph = bxGlyph::create();
        const bxLayer layer = layerWith(QStringLiteral("Body"), contour);
        glyph.glyphImpl()->addLayers({layer});
        expectBox(layer.layerImpl()->shapes().first().inkBox(), c.inkBox, c.what);
        expectBox(glyph.glyphImpl()->inkBox(), c.inkBox, c.what);
        glyph.release();
    }
}

TEST(GlyphInkBox, ServiceLayersStayOut)
{
    bxGlyph glyph = bxGlyph::create();
    GlyphImpl* g = glyph.glyphImpl();
    const bxLayer body = layerWith(QStringLiteral("Body"), contourOf({{0, 0, bxNode::On}, {10, 0, bxNode::On},
                                                                      {10, 10, bxNode::On}}));
    bxLayer service = layerWith(QStringLiteral("mask"), contourOf({{500, 500, bxNode::On}, {600, 500, bxNode::On},
                                                                     {600, 600, bxNode::On}}));
    service.setService(true);
    g->addLayers({body, service});
    EXPECT_EQ(g->inkBox(), QRectF(0, 0, 10, 10));

    // The same layer drawn as a plain one counts.
    service.setService(false);
    g->resetInkBox();
    EXPECT_EQ(g->inkBox(), QRectF(0, 0, 600, 600));
    glyph.release();
}

TEST(GlyphInkBox, LayersBoxUnitesContourBoxesOfVisibleLayersThroughTheirTransforms)
{
    constexpr int On = bxNode::On, C = bxNode::Curve;
    bxGlyph glyph = bxGlyph::create();
    // A curve whose handles reach past its outline: the box takes the outline.
    const bxLayer body = layerWith(QStringLiteral("Body"),
                                   contourOf({{0, 0, On}, {0, 40, C}, {100, 40, C}, {100, 0, On}}));
    bxShape(body.layerImpl()->shapes().first()).setTransform(QTransform::fromTranslate(10, 0));
    bxLayer moved = layerWith(QStringLiteral("Bold"), contourOf({{0, 0, On}, {10, 0, On}, {10, 10, On}}));
    moved.setTransform(QTransform::fromTranslate(-20, 50));
    bxLayer hidden = layerWith(QStringLiteral("Light"), contourOf({{900, 0, On}, {999, 0, On}, {999, 9, On}}));
    hidden.setVisible(false);
    glyph.glyphImpl()->addLayers({body, moved, hidden});
    expectBox(glyph.glyphImpl()->layersBox(), QRectF(QPointF(-20, 0), QPointF(110, 60)), "layers");
    expectBox(body.contourRect(), QRectF(QPointF(10, 0), QPointF(110, 30)), "body");

    // The cached contour box follows a change of the layer.
    bxShape(body.layerImpl()->shapes().first()).setTransform(QTransform::fromTranslate(0, 0));
    body.layerImpl()->update();
    expectBox(body.contourRect(), QRectF(QPointF(0, 0), QPointF(100, 30)), "moved body");
    glyph.release();
}

TEST(GlyphMetrics, AdvanceWithin1e5OfAnIntegerSnapsToIt)
{
    const struct {
        double given, kept;
    } cases[] = {
        {499.999996, 500}, {500.000004, 500}, {-20.000004, -20},
        {499.9999, 499.9999}, {500.0001, 500.0001}, {499.7, 499.7},
    };
    for (const auto& c : cases) {
        bxGlyph glyph = bxGlyph::create();
        glyph.glyphImpl()->setAdvanceWidth(c.given);
        EXPECT_EQ(glyph.glyphImpl()->advanceWidth(), c.kept) << c.given;
        glyph.release();
    }
}

} // namespace
