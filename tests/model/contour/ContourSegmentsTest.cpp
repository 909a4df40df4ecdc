#include "model/contour/ContourImpl.h"
#include "model/contour/ContourSegments.h"
#include "model/contour/SegmentWalk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int On = bxNode::On;
constexpr int Off = bxNode::Off;
constexpr int C = bxNode::Curve;

struct N {
    double x, y;
    int type;
};

bxContour make(const QList<N>& list, bool closed)
{
    QList<bxNode> nodes;
    for (const N& n : list)
        nodes.append(bxNode::create(QPointF(n.x, n.y), n.type));
    return bxContour::create(nodes, closed);
}

bxContour square(bool closed)
{
    return make({{0, 0, On}, {100, 0, On}, {100, 100, On}, {0, 100, On}}, closed);
}

// On, Curve, Curve, On, On: a cubic (nodes 0..3) and a line (3..4).
bxContour cubicThenLine()
{
    return make({{0, 0, On}, {0, 50, C}, {50, 100, C}, {100, 100, On}, {200, 100, On}}, false);
}

QList<CurveEx> walk(const bxContour& c, int* rest = nullptr)
{
    QList<CurveEx> out;
    SegmentConsumer consumer;
    consumer.callback = [&out](const CurveEx& s, SegmentConsumer&) { out.append(s); };
    const int left = forEachSegment(consumer, c.nodes(), c.closed(), 5);
    if (rest)
        *rest = left;
    return out;
}

TEST(SegmentWalk, SquareClosedAndOpen)
{
    const QList<CurveEx> closed = walk(square(true));
    ASSERT_EQ(closed.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(closed[i].countPoints, 2);
        EXPECT_EQ(closed[i].leftIdx, i);
        EXPECT_EQ(closed[i].rightIdx, i + 1);
        EXPECT_EQ(closed[i].paramT, i);
        EXPECT_EQ(closed[i].contourIx, 5);
    }
    EXPECT_EQ(closed[3].p1(), QPointF(0, 0));
    EXPECT_EQ(closed[1].brect, QRectF(100, 0, 0, 100));
    EXPECT_EQ(walk(square(false)).size(), 3);
    EXPECT_TRUE(walk(make({}, true)).isEmpty());
}

TEST(SegmentWalk, QuadraticRunsImplyMidpoints)
{
    const QList<CurveEx> segs = walk(make({{0, 0, Off}, {100, 0, Off}, {100, 100, Off}, {0, 100, Off}}, true));
    ASSERT_EQ(segs.size(), 4);
    const QPointF mids[4] = {{0, 50}, {50, 0}, {100, 50}, {50, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(segs[i].countPoints, 3);
        EXPECT_EQ(segs[i].p0(), mids[i]) << i;
        EXPECT_EQ(segs[i].p1(), mids[(i + 1) % 4]) << i;
    }
    // On, Off, Off, On: two quadratics meeting halfway between the Off nodes.
    const QList<CurveEx> run = walk(make({{0, 0, On}, {0, 100, Off}, {100, 100, Off}, {100, 0, On}}, false));
    ASSERT_EQ(run.size(), 2);
    EXPECT_EQ(run[0].p1(), QPointF(50, 100));
    EXPECT_EQ(run[1].points[1], QPointF(100, 100));
    EXPECT_EQ(run[1].p1(), QPointF(100, 0));
    EXPECT_EQ(run[1].rightIdx, 3);
    // A closed contour stored from inside its closing quadratic starts at its
    // first On node; the quadratic from the last node comes last, its right
    // index past n.
    const QList<CurveEx> fromLast = walk(make({{0, 100, Off}, {100, 100, On}, {0, 0, On}}, true));
    ASSERT_EQ(fromLast.size(), 2);
    EXPECT_EQ(fromLast[0].p0(), QPointF(100, 100));
    EXPECT_EQ(fromLast[0].countPoints, 2);
    EXPECT_EQ(fromLast[1].p0(), QPointF(0, 0));
    EXPECT_EQ(fromLast[1].points[1], QPointF(0, 100));
    EXPECT_EQ(fromLast[1].p1(), QPointF(100, 100));
    EXPECT_EQ(fromLast[1].countPoints, 3);
    EXPECT_EQ(fromLast[1].leftIdx, 2);
    EXPECT_EQ(fromLast[1].rightIdx, 4);
}

// An open contour's control nodes before its first On node end no segment:
// the walk starts at the first On node.
TEST(SegmentWalk, OpenContourSkipsLeadingControls)
{
    for (int lead : {Off, C}) {
        SCOPED_TRACE(lead);
        const QList<CurveEx> segs = walk(make({{-5, -5, lead}, {0, 0, On}, {10, 0, On}}, false));
        ASSERT_EQ(segs.size(), 1);
        EXPECT_EQ(segs[0].countPoints, 2);
        EXPECT_EQ(segs[0].p0(), QPointF(0, 0));
        EXPECT_EQ(segs[0].leftIdx, 1);
        EXPECT_EQ(segs[0].rightIdx, 2);
        EXPECT_EQ(segs[0].paramT, 0);
    }
    EXPECT_TRUE(walk(make({{0, 0, Off}, {10, 0, Off}}, false)).isEmpty());
}

// A closed contour stored from inside its closing cubic: the walk starts at
// the first On node and that cubic comes last, from the last On node round
// to the first, its right index past n so indices rise along the walk.
TEST(SegmentWalk, ClosedContourStartingOnHandles)
{
    const N a{0, 0, On}, b{100, 0, On};
    const N toB1{30, 50, C}, toB2{70, 50, C}, toA1{70, -50, C}, toA2{30, -50, C};
    struct Case {
        QList<N> nodes;
        int closingLeft;
        int closingRight;
    };
    const Case cases[] = {{{toA2, a, toB1, toB2, b, toA1}, 4, 7}, {{toA1, toA2, a, toB1, toB2, b}, 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closingLeft);
        const QList<CurveEx> segs = walk(make(c.nodes, true));
        ASSERT_EQ(segs.size(), 2);
        EXPECT_EQ(segs[0].countPoints, 4);
        EXPECT_EQ(segs[0].p0(), QPointF(0, 0));
        EXPECT_EQ(segs[0].p1(), QPointF(100, 0));
        EXPECT_EQ(segs[0].leftIdx, c.closingRight - 6);
        EXPECT_EQ(segs[0].rightIdx, c.closingLeft);
        EXPECT_EQ(segs[0].paramT, 0);
        EXPECT_EQ(segs[1].countPoints, 4);
        EXPECT_EQ(segs[1].p0(), QPointF(100, 0));
        EXPECT_EQ(segs[1].points[1], QPointF(70, -50));
        EXPECT_EQ(segs[1].points[2], QPointF(30, -50));
        EXPECT_EQ(segs[1].p1(), QPointF(0, 0));
        EXPECT_EQ(segs[1].leftIdx, c.closingLeft);
        EXPECT_EQ(segs[1].rightIdx, c.closingRight);
        EXPECT_EQ(segs[1].paramT, 1);
    }
    // Handles all round: no On node to start from.
    EXPECT_TRUE(walk(make({toA1, toA2, toB1}, true)).isEmpty());
}

TEST(SegmentWalk, MalformedSequencesStopTheWalk)
{
    int rest = 0;
    const QList<CurveEx> segs =
        walk(make({{0, 0, On}, {10, 0, On}, {20, 0, C}, {30, 0, C}, {40, 0, C}, {50, 0, On}}, false), &rest);
    ASSERT_EQ(segs.size(), 1);
    EXPECT_EQ(rest, 4);
    // Closed quadratic contour whose last node is a Curve node.
    EXPECT_TRUE(walk(make({{0, 0, Off}, {10, 0, On}, {20, 0, C}}, true)).isEmpty());
}

TEST(SegmentWalk, TransformAndSelection)
{
    bxContour c = square(true);
    bxNode(c.nodes()[1]).setSelected(true);
    bxNode(c.nodes()[2]).setSelected(true);
    QList<CurveEx> out;
    QList<bool> selected;
    SegmentConsumer consumer;
    consumer.useTransform = true;
    consumer.transform = QTransform::fromScale(2, 2);
    consumer.callback = [&](const CurveEx& s, SegmentConsumer& self) {
        out.append(s);
        selected.append(self.segmentSelected);
    };
    forEachSegment(consumer, c.nodes(), true);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[1].p1(), QPointF(200, 200));
    EXPECT_EQ(out[1].brect, QRectF(200, 0, 0, 200));
    EXPECT_EQ(selected, (QList<bool>{false, true, false, false}));
}

TEST(ContourSegments, ValidateT)
{
    const bxContour closed = square(true);
    const struct {
        double in;
        bool ok;
        double out;
    } cases[] = {{-1, true, 3}, {9, true, 1}, {21, false, 21}, {4, true, 4}, {-20, true, 0}, {2.5, true, 2.5}};
    for (const auto& k : cases) {
        double t = k.in;
        EXPECT_EQ(validateT(closed, t), k.ok) << k.in;
        EXPECT_DOUBLE_EQ(t, k.out) << k.in;
    }
    const bxContour open = make({{0, 0, On}, {1, 0, On}, {2, 0, On}, {3, 0, On}, {4, 0, On}}, false);
    double t = 4.5;
    EXPECT_FALSE(validateT(open, t));
    EXPECT_EQ(t, 4);
    t = -0.5;
    EXPECT_FALSE(validateT(open, t));
    EXPECT_EQ(t, 0);
    t = 1;
    EXPECT_FALSE(validateT(make({}, true), t));
    EXPECT_FALSE(validateT(bxContour(), t));
}

TEST(ContourSegments, Evaluation)
{
    bxContour c = cubicThenLine();
    bool found = false;
    EXPECT_EQ(calculate(c, 0, &found), QPointF(0, 0));
    EXPECT_TRUE(found);
    EXPECT_EQ(calculate(c, 2, &found), QPointF(200, 100)); // t = segmentCount: the end
    EXPECT_EQ(calculate(c, 1.5), QPointF(150, 100));
    EXPECT_EQ(derivative(c, 0), QPointF(0, 50));
    EXPECT_EQ(derivative(c, 1.2), QPointF(100, 0));
    EXPECT_EQ(curvature(c, 1.5), 0);
    EXPECT_LT(curvature(c, 0.5), 0); // a right turn (y up)
    // Unvalidated t evaluates segment 0 beyond its start.
    EXPECT_EQ(calculate(square(false), -0.5), QPointF(-50, 0));
    // The cache follows a change.
    bxNode(c.nodes()[4]).setPosition(QPointF(300, 100));
    c.changed();
    EXPECT_EQ(calculate(c, 2), QPointF(300, 100));

    const bxContour single = make({{7, 8, On}}, false);
    EXPECT_EQ(calculate(single, 0.5, &found), QPointF(7, 8));
    EXPECT_TRUE(found);
    EXPECT_EQ(derivative(single, 0.5, &found), QPointF(0, 0));
    EXPECT_FALSE(found);
    EXPECT_EQ(calculate(bxContour(), 0.5, &found), QPointF(0, 0));
    EXPECT_FALSE(found);
}

TEST(ContourSegments, DerivativeTangentAndNormalBetweenTheEnds)
{
    // A line, then the cubic (0,0) (30,60) (90,90) (100,0) as segment 1.
    // Its derivative vector is a third of the Bezier derivative:
    // (1-u)^2 (p1-p0) + 2u(1-u) (p2-p1) + u^2 (p3-p2), with u = t - 1.
    const bxContour c = make({{-50, 0, On}, {0, 0, On}, {30, 60, C}, {90, 90, C}, {100, 0, On}}, false);
    const struct {
        double t;
        QPointF d;
    } cases[] = {{1.25, {40, 39.375}}, {1.5, {40, 7.5}}, {1.75, {30, -35.625}}};
    for (const auto& k : cases) {
        bool found = false;
        EXPECT_EQ(derivative(c, k.t, &found), k.d) << k.t;
        EXPECT_TRUE(found);
        const double angle = std::atan2(k.d.y(), k.d.x());
        EXPECT_NEAR(c.tangent(k.t), angle, 1e-12) << k.t;
        EXPECT_NEAR(c.normalAt(k.t), angle + M_PI / 2, 1e-12) << k.t;
    }
}

TEST(ContourSegments, ParameterConversions)
{
    const bxContour c = cubicThenLine();
    EXPECT_DOUBLE_EQ(convertTtoEx(c, 1.25), 3.25);
    EXPECT_DOUBLE_EQ(convertExToT(c, 3.25), 1.25);
    EXPECT_DOUBLE_EQ(convertTtoEx(c, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(convertTtoEx(c, 2), 4); // the end of an open contour: n - 1
    EXPECT_DOUBLE_EQ(normalizeExT(c, 3.5), 1.5);
    EXPECT_DOUBLE_EQ(normalizeExT(c, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(normalizeExT(c, 99.5), 97.5);

    const bxContour sq = square(true);
    EXPECT_DOUBLE_EQ(convertTtoEx(sq, 4), 4);
    EXPECT_DOUBLE_EQ(convertTtoEx(sq, 5.5), 1.5 + 4);
    EXPECT_DOUBLE_EQ(convertExToT(sq, 5.5), 1.5);

    // A t that validation refuses never indexes the segment list.
    EXPECT_DOUBLE_EQ(convertTtoEx(sq, 21), 21);
    EXPECT_DOUBLE_EQ(convertTtoEx(sq, -1e9), -1e9);
    EXPECT_DOUBLE_EQ(convertTtoEx(make({}, true), 3), 3);
    EXPECT_DOUBLE_EQ(convertTtoEx(make({{1, 1, On}}, true), 0.5), 0.5);
}

// Closed contours, some stored from inside their closing cubic: t starts at
// the first On node and the closing segment comes last, so every On node
// converts to t and back, its t evaluates to its position, and each node
// (a handle counting as the On node before it) lies in the segment in which
// list order puts it.
TEST(ContourSegments, ClosedContourConversionsRoundTrip)
{
    const N a{0, 0, On}, b{100, 0, On}, c{50, -80, On};
    const N toB1{30, 50, C}, toB2{70, 50, C}, toA1{70, -50, C}, toA2{30, -50, C};
    struct Case {
        const char* name;
        QList<N> nodes;
        QList<int> segmentOfNode;
    };
    const Case cases[] = {
        {"from the first node", {a, toB1, toB2, b, toA1, toA2}, {0, 0, 0, 1, 1, 1}},
        {"one handle at each end", {toA2, a, toB1, toB2, b, toA1}, {1, 0, 0, 0, 1, 1}},
        {"both handles at the start", {toA1, toA2, a, toB1, toB2, b}, {1, 1, 0, 0, 0, 1}},
        {"a line then two cubics", {toA2, a, c, toB1, toB2, b, toA1}, {2, 0, 1, 1, 1, 2, 2}},
        {"a quadratic from the last node", {{50, 100, Off}, b, c, a}, {2, 0, 1, 2}},
        {"a quadratic between two Off nodes", {{50, 100, Off}, b, c, {0, 50, Off}}, {2, 0, 1, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bxContour contour = make(k.nodes, true);
        const QList<bxNode>& nodes = contour.nodes();
        const int s = segmentCount(contour);
        ASSERT_EQ(nodes.size(), k.segmentOfNode.size());
        ASSERT_GT(s, 0);
        int firstOn = -1;
        for (int i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(i);
            const int t = getT(contour, nodes.at(i));
            EXPECT_EQ(t, k.segmentOfNode.at(i));
            if (!(nodes.at(i).type() & On))
                continue;
            if (firstOn < 0)
                firstOn = i;
            EXPECT_EQ(calculate(contour, t), nodes.at(i).position());
            EXPECT_DOUBLE_EQ(convertTtoEx(contour, t), i);
            EXPECT_DOUBLE_EQ(convertExToT(contour, i), t);
            EXPECT_DOUBLE_EQ(convertExToT(contour, i + 0.5), t + 0.5);
            EXPECT_DOUBLE_EQ(convertTtoEx(contour, t + 0.5), i + 0.5);
        }
        // t starts at the first On node and the closing segment returns to it.
        EXPECT_EQ(k.segmentOfNode.at(firstOn), 0);
        EXPECT_EQ(calculate(contour, s), nodes.at(firstOn).position());
        EXPECT_DOUBLE_EQ(convertExToT(contour, convertTtoEx(contour, s)), s);
        // A t beyond the end comes back one lap on.
        EXPECT_DOUBLE_EQ(convertExToT(contour, convertTtoEx(contour, s + 0.5)), 0.5);
    }
}

TEST(ContourSegments, NodesAndSteps)
{
    const bxContour c = cubicThenLine();
    EXPECT_EQ(getT(c, c.nodes()[0]), 0);
    EXPECT_EQ(getT(c, c.nodes()[2]), 0); // a control point: the segment of its node
    EXPECT_EQ(getT(c, c.nodes()[3]), 1); // the segment that starts there
    EXPECT_EQ(getT(c, c.nodes()[4]), 1);
    EXPECT_EQ(getT(c, bxNode::create(QPointF(), On)), -1);

    double out = 0;
    const bxContour cubic = make({{0, 0, On}, {0, 50, C}, {50, 100, C}, {100, 100, On}}, false);
    ASSERT_TRUE(getNextT(cubic, 0, 1, out));
    EXPECT_EQ(out, 3);
    ASSERT_TRUE(getNextT(cubic, 0, 2.25, out));
    EXPECT_EQ(out, 3.25);
    EXPECT_TRUE(getNextT(cubic, 3, 0, out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(getNextT(cubic, 3, 2, out));
    EXPECT_FALSE(getNextT(make({}, true), 0, 1, out));
    ASSERT_TRUE(getPrevT(cubic, 3, 1, out));
    EXPECT_EQ(out, 0);

    EXPECT_EQ(lastOnOffIndex(c), 3);
    EXPECT_EQ(lastOnOffIndex(cubic), -1);

    bxContour sq = square(true);
    bxNode(sq.nodes()[3]).setSelected(true);
    EXPECT_TRUE(isSelected(sq, 3));
    EXPECT_FALSE(isSelected(sq, 3.5));
    bxNode(sq.nodes()[0]).setSelected(true);
    EXPECT_TRUE(isSelected(sq, 3.5));
    EXPECT_TRUE(isSelected(sq, 7.5));
    EXPECT_FALSE(isSelected(square(false), 3.5));
}

} // namespace

// The segment cache holds between requests and follows every change of the
// outline: node moves and type changes through the node, list edits and the
// closed flag.
TEST(ContourSegments, CacheHoldsUntilTheOutlineChanges)
{
    bxContour c = square(true);
    ContourImpl* impl = liveContourImpl(c);
    ASSERT_EQ(segmentCount(c), 4);
    // A mark on the cached copy survives the next request: no re-walk.
    impl->segments[0].paramT = 99;
    EXPECT_EQ(segmentCount(c), 4);
    EXPECT_EQ(impl->segments.at(0).paramT, 99);

    bxNode corner = c.nodes().at(2);
    corner.setPosition(QPointF(200, 200));
    EXPECT_EQ(calculate(c, 2), QPointF(200, 200));
    EXPECT_EQ(impl->segments.at(0).paramT, 0);
    corner.moveBy(QPointF(-100, -100));
    EXPECT_EQ(calculate(c, 2), QPointF(100, 100));
    bxNode(c.nodes().at(1)).setType(bxNode::Off);
    EXPECT_EQ(segmentCount(c), 3);
    bxNode(c.nodes().at(1)).setType(bxNode::On);
    EXPECT_EQ(segmentCount(c), 4);
    c.setClosed(false, false);
    EXPECT_EQ(segmentCount(c), 3);
    c.removeNodes(0, 1);
    EXPECT_EQ(segmentCount(c), 2);
    EXPECT_EQ(calculate(c, 0), QPointF(100, 0));
}
