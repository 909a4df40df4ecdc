// Building contours, assigning node lists and engine contours to them, and
// moving whole node lists between contours.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourMarker.h"
#include "model/core/NodeTestSupport.h"

#include "engine/model/outline/Contour.h"

#include <gtest/gtest.h>

namespace {

QList<QPointF> positions(const bxContour& c)
{
    QList<QPointF> out;
    for (const bxNode& n : c.nodes())
        out << n.position();
    return out;
}

} // namespace

TEST(ContourConstruction, BuildingForms)
{
    const QList<QPointF> three = {{0, 0}, {50, 100}, {100, 0}};
    const bxContour open = bxContour::create(three, kOff, false);
    EXPECT_EQ(nodeTypes(open), (QList<int>{kOn, kOff, kOn}));
    EXPECT_FALSE(open.closed());
    const bxContour closed = bxContour::create(three, kOff, true);
    EXPECT_EQ(nodeTypes(closed), (QList<int>{kOff, kOff, kOff}));
    EXPECT_TRUE(closed.closed());

    const bxContour rect = bxContour::create(QRectF(10, 20, 30, 40));
    EXPECT_TRUE(rect.closed());
    EXPECT_EQ(positions(rect), (QList<QPointF>{{10, 20}, {40, 20}, {40, 60}, {10, 60}}));
    EXPECT_EQ(nodeTypes(rect), (QList<int>{kOn, kOn, kOn, kOn}));

    const bxContour line = bxContour::create(QLineF(1, 2, 3, 4));
    EXPECT_FALSE(line.closed());
    EXPECT_EQ(positions(line), (QList<QPointF>{{1, 2}, {3, 4}}));

    CurveEx quad;
    quad.setCountPoints(3);
    quad.points[0] = {0, 0};
    quad.points[1] = {5, 10};
    quad.points[2] = {10, 0};
    EXPECT_EQ(nodeTypes(bxContour::create(quad)), (QList<int>{kOn, kOff, kOn}));
    EXPECT_EQ(nodeTypes(bxContour::create(CurveEx({0, 0}, {0, 1}, {1, 1}, {1, 0}))), (QList<int>{kOn, kCurve, kCurve, kOn}));
    EXPECT_EQ(bxContour::create(CurveEx()).nodesCount(), 0);
    const bxContour made = bxContour::create(quad);
    for (const bxNode& n : made.nodes())
        EXPECT_EQ(made.nodes().indexOf(n), n.index());
}

TEST(ContourConstruction, AssignKeepsNodeObjectsAndOwnSelection)
{
    bxContour target = contourOf({{0, 0, kOn}, {1, 1, kOn}, {2, 2, kOn}, {3, 3, kOn}}, false);
    const bxNode first = target.at(0);
    bxNode(target.at(1)).setSelected(true);
    const bxContour source = contourOf({{10, 10, kOn, bxNode::Smooth}, {20, 20, kOff}, {30, 30, kOn}}, true);
    bxNode(source.at(0)).setSelected(true);
    bxNode(source.at(0)).setName(QStringLiteral("top"));

    target.assign(source);
    ASSERT_EQ(target.nodesCount(), 3);
    EXPECT_EQ(target.at(0), first);  // the same node object
    EXPECT_TRUE(target.closed());
    EXPECT_EQ(positions(target), positions(source));
    EXPECT_EQ(nodeTypes(target), nodeTypes(source));
    EXPECT_TRUE(target.at(0).smooth());
    EXPECT_FALSE(target.at(0).selected());  // its own bit kept
    EXPECT_TRUE(target.at(1).selected());
    EXPECT_TRUE(target.at(0).name().isEmpty());  // names are not copied
    target.assign(source, true);
    EXPECT_TRUE(target.at(0).selected());

    // Longer lists add nodes at the end.
    bxContour small = contourOf({{0, 0, kOn}}, false);
    small.assign(source.nodes());
    EXPECT_EQ(positions(small), positions(source));
    EXPECT_EQ(small.at(2).index(), 2);
}

TEST(ContourConstruction, EngineExchange)
{
    bxContour c = contourOf({{0, 0, kCurve}, {10, 0, kOn, bxNode::Smooth | bxNode::InterpolatedX},
                             {20, 5, kCurve}, {20, 15, kCurve}, {10, 20, kOn, bxNode::G2}, {5, 10, kOff}},
                            true);
    bxNode(c.at(1)).setName(QStringLiteral("base"));
    sx::Contour engine;
    c.convertToSxContour(engine, QTransform::fromTranslate(100, 0));
    EXPECT_FALSE(engine.open);
    std::vector<sx::Node> nodes(engine.nodes.begin(), engine.nodes.end());
    ASSERT_EQ(nodes.size(), 6u);
    // Kind 0 only for the first On node, whatever comes before it.
    EXPECT_EQ(nodes[0].type, sx::Node::Curve);
    EXPECT_EQ(nodes[1].type, sx::Node::Move);
    EXPECT_EQ(nodes[4].type, sx::Node::On);
    EXPECT_EQ(nodes[5].type, sx::Node::Off);
    EXPECT_EQ(nodes[1].point.x, 110);
    EXPECT_TRUE(nodes[1].smooth);
    EXPECT_EQ(nodes[1].name, "base");
    EXPECT_EQ(nodes[1].flags, sx::Node::InterpolatedX);
    EXPECT_EQ(nodes[4].flags, sx::Node::G2);

    // Back: kinds, flags and names; a negative kind is a plain On node.
    sx::Contour back(true);
    back.addNode(sx::Node::Move, {0, 0}).flags = sx::Node::InterpolatedY;
    back.addNode(sx::Node::Off, {5, 10});
    back.addNode(sx::Node::On, {10, 0}).name = "right";
    back.addNode(-1, {20, 0}, true).flags = sx::Node::G2;
    back.addNode(sx::Node::Curve, {25, 5});
    const bxContour made = bxContour::create(back);
    EXPECT_FALSE(made.closed());
    EXPECT_EQ(nodeTypes(made), (QList<int>{kOn, kOff, kOn, kOn, kCurve}));
    EXPECT_EQ(made.at(0).nodeState(), kOn | bxNode::InterpolatedY);
    EXPECT_EQ(made.at(3).nodeState(), kOn);
    EXPECT_EQ(made.at(2).name(), QStringLiteral("right"));
}

TEST(ContourConstruction, AppendPrependAndMapped)
{
    bxContour a = contourOf({{0, 0, kOn}, {100, 0, kOn}, {200, 0, kOn}, {300, 0, kOn}}, false);
    bxContour b = contourOf({{400, 0, kOn}, {500, 0, kOn}}, false);
    bxContourMarker m(bxObject(bxNode::create()));
    m.setParamT(0.5);
    b.addMarker(m);
    a.append(b);
    EXPECT_EQ(a.nodesCount(), 6);
    EXPECT_EQ(b.nodesCount(), 0);
    EXPECT_TRUE(b.markers().isEmpty());
    EXPECT_DOUBLE_EQ(m.paramT(), 3.5);
    EXPECT_EQ(m.contour(), a);
    EXPECT_EQ(a.at(5).index(), 5);
    a.append(b);  // empty: nothing
    EXPECT_EQ(a.nodesCount(), 6);

    bxContour front = contourOf({{-200, 0, kOn}, {-100, 0, kOn}}, false);
    bxContourMarker stays(bxObject(bxNode::create()));
    front.addMarker(stays);
    a.prepend(front);
    EXPECT_EQ(a.at(0).position(), QPointF(-200, 0));
    EXPECT_EQ(a.at(1).position(), QPointF(-100, 0));
    EXPECT_EQ(a.at(2).position(), QPointF(0, 0));
    EXPECT_EQ(a.at(7).index(), 7);
    EXPECT_EQ(front.markers().size(), 1);

    bxContour mapped = contourOf({{0, 0, kOn}}, false);
    const bxContour source = contourOf({{1, 1, kOn}, {2, 2, kOn}}, false);
    const bxNode firstSource = source.at(0);
    mapped.appendMapped(source.nodes(), QTransform::fromScale(10, 10));
    EXPECT_EQ(positions(mapped), (QList<QPointF>{{0, 0}, {10, 10}, {20, 20}}));
    EXPECT_NE(mapped.at(1), firstSource);  // copies
    EXPECT_EQ(firstSource.position(), QPointF(1, 1));
}

TEST(ContourConstruction, TransformsMoveEachNodeOnce)
{
    const bxNode shared = bxNode::create(QPointF(1, 1), kOn);
    bxContour c = bxContour::create();
    c.contourImpl()->nodes = {shared, bxNode::create(QPointF(5, 1), kOn), shared};
    c.transformNodes(QTransform::fromTranslate(10, 0), false);
    EXPECT_EQ(shared.position(), QPointF(11, 1));

    bxContour p = contourOf({{1, 2, kOn}, {3, 4, kOn}}, false);
    p.applyTransform(false);  // identity: nothing
    EXPECT_EQ(p.at(0).position(), QPointF(1, 2));
    p.setTransform(QTransform::fromScale(2, 3));
    p.applyTransform(false);
    EXPECT_EQ(positions(p), (QList<QPointF>{{2, 6}, {6, 12}}));
    EXPECT_TRUE(p.transform().isIdentity());
}

TEST(ContourConstruction, RebuildThroughEngineMarksStraightNodes)
{
    bxContour c = contourOf({{0, 0, kOn}, {50, 0, kOn}, {100, 0, kOn}, {100, 100, kOn}, {100, 200, kOn}, {0, 200, kOn}},
                            true);
    bxNode(c.at(3)).setSelected(true);
    c.rebuildThroughEngine();
    ASSERT_EQ(c.nodesCount(), 6);
    EXPECT_TRUE(c.at(1).nodeState() & bxNode::InterpolatedX);  // neighbours share its y
    EXPECT_TRUE(c.at(3).nodeState() & bxNode::InterpolatedY);  // neighbours share its x
    EXPECT_FALSE(c.at(0).nodeState() & (bxNode::InterpolatedX | bxNode::InterpolatedY));
    EXPECT_FALSE(c.at(3).selected());
}
