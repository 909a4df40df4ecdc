#include "engine/model/outline/Layer.h"
#include "model/contour/Contour.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"

#include <gtest/gtest.h>

namespace {

bxShape triangle(const QString& firstName)
{
    QList<bxNode> nodes;
    for (const QPointF& p : {QPointF(0, 0), QPointF(100, 0), QPointF(50, 100)})
        nodes.append(bxNode::create(p, bxNode::On));
    nodes[0].setName(firstName);
    bxShape shape = bxShape::create();
    shape.addContour(bxContour::create(nodes, true));
    return shape;
}

QList<bxNode> nodesOf(const bxLayer& layer)
{
    QList<bxNode> out;
    for (const bxShape& shape : layer.shapes())
        for (const bxContour& contour : shape.getContours())
            out += contour.nodes();
    return out;
}

TEST(LayerEngineHints, EngineHintsBecomeHintLinesAndGoBack)
{
    sx::Layer engine("Body");
    engine.hints.emplace_back(100, 20, true);
    engine.hints.emplace_back(50, -21, false);
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    layer.appendGuidelines({bxGuideLine::createHorizontal(QPointF(0, 500))});
    layer.assignSxLayer(engine, false, true, false, false, false);
    // Assigning again replaces the hints instead of doubling them; the
    // plain guide stays.
    layer.assignSxLayer(engine, false, true, false, false, false);
    EXPECT_TRUE(layer.hasHints());
    EXPECT_TRUE(layer.hasGuides());
    ASSERT_EQ(layer.guidelines().size(), 3);

    sx::Layer out;
    layer.fillSxData(out, false, true, false);
    ASSERT_EQ(out.hints.size(), 2u);
    EXPECT_TRUE(out.hints[0].horizontal);
    EXPECT_DOUBLE_EQ(out.hints[0].v, 100);
    EXPECT_NEAR(out.hints[0].dv, 20, 1e-9);
    EXPECT_FALSE(out.hints[1].horizontal);
    EXPECT_DOUBLE_EQ(out.hints[1].v, 50);
    EXPECT_NEAR(out.hints[1].dv, -21, 1e-9);
    EXPECT_TRUE(out.guides.empty());

    // An engine layer that has hints keeps them.
    sx::Layer kept;
    kept.hints.emplace_back(7, 3, true);
    layer.fillSxData(kept, true, true, false);
    ASSERT_EQ(kept.hints.size(), 1u);
    EXPECT_DOUBLE_EQ(kept.hints[0].v, 7);
    EXPECT_EQ(kept.guides.size(), 1u);

    // Without doHints the layer's hints stay where they are.
    layer.assignSxLayer(sx::Layer("Body"), false, false, false, false, false);
    EXPECT_TRUE(layer.hasHints());
    layer.assignSxLayer(sx::Layer("Body"), false, true, false, false, false);
    EXPECT_FALSE(layer.hasHints());
}

TEST(LayerNodeNames, NamesReturnToTheNearestNodeWithin32Units)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    bxShape shape = layer.layerImpl()->addShape(triangle(QStringLiteral("corner")));
    shape.setTransform(QTransform::fromTranslate(200, 0));
    QList<NamedNodeRecord> saved;
    layer.collectNamedNodes(saved);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].position, QPointF(200, 0));
    EXPECT_EQ(saved[0].name, QStringLiteral("corner"));

    struct Case {
        QPointF moveTo;  // where the named node goes (shape space)
        bool named;
    };
    for (const Case& c : {Case{QPointF(20, 10), true}, Case{QPointF(30, 20), false}, Case{QPointF(-22, 0), true}}) {
        QList<bxNode> nodes = nodesOf(layer);
        nodes[0].setPosition(c.moveTo);
        nodes[2].setName(QStringLiteral("stale"));
        layer.restoreNodeNames(saved);
        EXPECT_EQ(nodes[0].name(), c.named ? QStringLiteral("corner") : QString()) << c.moveTo.x();
        EXPECT_TRUE(nodes[2].name().isEmpty());
        nodes[0].setPosition(QPointF(0, 0));
    }
}

TEST(LayerNodeNames, TheRecordedTypeIsKept)
{
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    layer.layerImpl()->addShape(triangle(QString()));
    // A named off-curve record finds no on-curve node at its place.
    layer.restoreNodeNames({NamedNodeRecord{QPointF(0, 0), bxNode::Off, QStringLiteral("handle")},
                            NamedNodeRecord{QPointF(101, 1), bxNode::On, QStringLiteral("right")}});
    const QList<bxNode> nodes = nodesOf(layer);
    EXPECT_TRUE(nodes[0].name().isEmpty());
    EXPECT_EQ(nodes[1].name(), QStringLiteral("right"));
}

} // namespace
