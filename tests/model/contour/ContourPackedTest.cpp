// Contours whose nodes are still packed decode them on first use, whatever
// operation reads the node list first.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"
#include "model/core/Visitor.h"
#include "model/formats/BlockStreamWriter.h"
#include "model/core/NodeTestSupport.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Three nodes: On (10, 20) smooth; Curve at x 99.9995 (snapped to 100) with
// G2 and both interpolation flags; On (100, 25) smart angle of radius 5.
QByteArray threeNodes()
{
    BlockStreamWriter w;
    QByteArray b;
    BlockStreamWriter::appendInt(b, 3);
    b.append(char(0x01 | 0x04 | 0x08 | 0x10));
    w.appendReal(b, 10);
    w.appendReal(b, 20);
    b.append(char(0x03 | 0x04 | 0x40 | 0x80));
    b.append(char(0x06));
    w.appendReal(b, 89.9995f);
    b.append(char(0x01 | 0x08 | 0x80));
    b.append(char(0x01));
    w.appendReal(b, 5);
    w.appendReal(b, 5);
    return b;
}

// Counts the nodes a walk of the contour shows.
struct NodeCounter : Visitor {
    int nodes = 0;
    void visit(const bxObject& object) override { nodes += object.type() == bxNode::kKind ? 1 : 0; }
};

bxContour packed(const QByteArray& bytes = threeNodes(), bool closed = false)
{
    bxContour c = bxContour::create();
    c.contourImpl()->nodesData = bytes;
    c.contourImpl()->nodeNames.insert(2, QStringLiteral("top"));
    c.contourImpl()->closed = closed;
    return c;
}

TEST(ContourPacked, DecodesPositionsFlagsAndNames)
{
    bxContour c = packed();
    EXPECT_TRUE(c.hasPackedNodes());
    EXPECT_TRUE(c.contourImpl()->nodes.isEmpty());
    ASSERT_EQ(c.nodesCount(), 3);
    EXPECT_FALSE(c.hasPackedNodes());

    const bxNode a = c.at(0), b = c.at(1), e = c.at(2);
    EXPECT_EQ(a.position(), QPointF(10, 20));
    EXPECT_EQ(a.nodeState(), kOn | bxNode::Smooth);
    EXPECT_EQ(b.position(), QPointF(100, 20));  // 99.9995 snapped
    EXPECT_EQ(b.nodeState(), kCurve | bxNode::G2 | bxNode::InterpolatedX | bxNode::InterpolatedY);
    EXPECT_EQ(e.position(), QPointF(100, 25));  // later deltas add to the snapped value
    EXPECT_TRUE(e.isSmartAngle());
    EXPECT_DOUBLE_EQ(e.smartAngleR(), 5);
    double validated = 0;
    EXPECT_TRUE(e.getPropertyFloat(nodekeys::validatedRadius(), validated, 0));
    EXPECT_DOUBLE_EQ(validated, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.at(i).index(), i);
        EXPECT_EQ(c.at(i).contour(), c);
    }
    EXPECT_EQ(a.name(), "");
    EXPECT_EQ(e.name(), "top");
    EXPECT_EQ(c.contourImpl()->nodeNames.size(), 1);  // the names stay
}

TEST(ContourPacked, EveryReaderOfTheNodeListDecodesFirst)
{
    using Probe = std::function<bool(bxContour&)>;
    const std::pair<const char*, Probe> probes[] = {
        {"at", [](bxContour& c) { return c.at(-1).position() == QPointF(100, 25); }},
        {"getPoint", [](bxContour& c) { QPointF p; return c.getPoint(1, p) && p == QPointF(100, 20); }},
        {"nodeAt", [](bxContour& c) { bxNode n; return c.nodeAt(0, n, kOn); }},
        {"getNext", [](bxContour& c) { bxNode n; return c.getNext(0, n, kCurve); }},
        {"isComplete", [](bxContour& c) { return c.isComplete(); }},
        {"getFirstPoint", [](bxContour& c) { QPointF p; return c.getFirstPoint(p) && p == QPointF(10, 20); }},
        {"validateIndex", [](bxContour& c) { int i = 2; return c.validateIndex(i); }},
        {"boundingBox", [](bxContour& c) { return c.boundingBox() == QRectF(10, 20, 90, 5); }},
        {"getSquare", [](bxContour& c) { return c.getSquare() != 0; }},
        {"polygon", [](bxContour& c) { return c.polygon().size() == 3; }},
        {"findNode", [](bxContour& c) { bxNode n; return c.findNode(QStringLiteral("top"), n); }},
        {"setPoint", [](bxContour& c) { return !c.setPoint(0, QPointF(1, 1)).isNull(); }},
        {"selection", [](bxContour& c) { return c.selection().size() == 3; }},
        {"takeLastNode", [](bxContour& c) { return !c.takeLastNode().isNull(); }},
        {"removeNodes", [](bxContour& c) { return c.removeNodes(1, 2); }},
        {"move", [](bxContour& c) {
             c.move(QPointF(100, 0));
             return c.contourImpl()->nodes.value(0).position() == QPointF(110, 20);
         }},
        {"isTT", [](bxContour& c) { return !c.isTT(); }},
        {"hasSmartAngle", [](bxContour& c) { return c.hasSmartAngle(); }},
        {"checkSmooth", [](bxContour& c) {
             c.checkSmooth();
             return c.contourImpl()->nodes.size() == 3;
         }},
        {"disableSmartAngles", [](bxContour& c) {
             c.disableSmartAngles();
             return !c.contourImpl()->nodes.value(2).isSmartAngle();
         }},
        {"accept", [](bxContour& c) {
             NodeCounter counter;
             c.accept(counter);
             return counter.nodes == 3;
         }},
        // A shape takes only contours whose implementation says valid.
        {"ContourImpl::isValid", [](bxContour& c) { return c.impl()->isValid(); }},
        {"isAllNodesSelected", [](bxContour& c) { return !c.isAllNodesSelected(); }},
    };
    for (const auto& probe : probes) {
        bxContour c = packed();
        EXPECT_TRUE(probe.second(c)) << probe.first;
        EXPECT_FALSE(c.hasPackedNodes()) << probe.first;
    }
}

TEST(ContourPacked, ClosingAPackedContourSeesItsNodes)
{
    // Without decoding, closing would find an empty list and leave it open.
    bxContour c = packed(threeNodes(), false);
    c.setClosed(true);
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(c.nodesCount(), 3);
}

TEST(ContourPacked, DecodingReusesAndTrimsTheNodeList)
{
    bxContour c = contourOf({{0, 0, kOn}, {1, 0, kOn}, {2, 0, kOn}, {3, 0, kOn}, {4, 0, kOn}}, false);
    const bxNode kept = c.first();
    const bxNode surplus = c.last();
    bxNode(c.at(1)).setName(QStringLiteral("old"));
    c.contourImpl()->nodesData = threeNodes();
    c.unpackNodes();
    ASSERT_EQ(c.nodesCount(), 3);
    EXPECT_EQ(c.first(), kept);  // the same node object, new data
    EXPECT_EQ(kept.position(), QPointF(10, 20));
    EXPECT_TRUE(surplus.contour().isNull());
    EXPECT_EQ(c.at(1).name(), "");  // no names map entry: cleared
}

TEST(ContourPacked, CorruptRecordsStayBounded)
{
    // A count far beyond the bytes: at most one node per byte left.
    QByteArray huge;
    BlockStreamWriter::appendInt(huge, 2000000000);
    huge.append(char(0x01));
    huge.append(char(0x01));
    bxContour c = packed(huge);
    EXPECT_LE(c.nodesCount(), 2);

    QByteArray negative;
    BlockStreamWriter::appendInt(negative, -5);
    EXPECT_EQ(packed(negative).nodesCount(), 0);

    // Deltas cut off: decoding stops before the node it could not read
    // whole, rather than inventing a position for it.
    QByteArray truncated = threeNodes();
    truncated.chop(3);
    bxContour cut = packed(truncated);
    EXPECT_EQ(cut.nodesCount(), 2);
    EXPECT_EQ(cut.first().position(), QPointF(10, 20));
}

} // namespace
