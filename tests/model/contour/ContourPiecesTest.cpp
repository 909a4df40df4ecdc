// Node insertion on the outline, pieces cut out of contours and crossings
// of two contours.

#include "model/contour/Contour.h"
#include "model/contour/ContourSegments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bxContour chain(const QList<QPointF>& points, bool closed)
{
    QList<bxNode> nodes;
    for (const QPointF& p : points)
        nodes.append(bxNode::create(p, bxNode::On));
    return bxContour::create(nodes, closed);
}

bxContour arch()
{
    return bxContour::create({bxNode::create(0, 0, bxNode::On), bxNode::create(0, 100, bxNode::Curve),
                              bxNode::create(100, 100, bxNode::Curve), bxNode::create(100, 0, bxNode::On)},
                             false);
}

QList<QPointF> positions(const bxContour& c)
{
    QList<QPointF> out;
    for (const bxNode& n : c.nodes())
        out.append(n.position());
    return out;
}

QList<int> types(const bxContour& c)
{
    QList<int> out;
    for (const bxNode& n : c.nodes())
        out.append(n.type());
    return out;
}

TEST(ContourInsertion, LineAndCubic)
{
    bxContour line = chain({{0, 0}, {100, 0}}, false);
    EXPECT_EQ(line.insertNodeTo(0.04, true).position(), QPointF(0, 0));
    EXPECT_EQ(line.nodesCount(), 2);
    const bxNode mid = line.insertNodeTo(0.5);
    EXPECT_EQ(mid.position(), QPointF(50, 0));
    EXPECT_EQ(positions(line), (QList<QPointF>{{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(mid.index(), 1);
    EXPECT_EQ(line.paramT1(), 2.0);  // the segment cache follows

    bxContour c = arch();
    const bxNode n = c.insertNodeTo(0.5);
    EXPECT_EQ(positions(c), (QList<QPointF>{{0, 0}, {0, 50}, {25, 75}, {50, 75}, {75, 75}, {100, 50}, {100, 0}}));
    EXPECT_EQ(types(c), (QList<int>{1, 4, 4, 1, 4, 4, 1}));
    EXPECT_TRUE(n.smooth());
    EXPECT_EQ(n.nodeState() & 0x7f, 9);

    // Nothing to insert into: a null contour, no segment at t.
    EXPECT_TRUE(bxContour().insertNodeTo(0.5).isNull());
    EXPECT_TRUE(chain({{0, 0}}, false).insertNodeTo(0.5).isNull());
}

TEST(ContourInsertion, QuadraticArc)
{
    // The arc's middle tangent (y = 50) meets the end tangents y = 2x and
    // y = 200 - 2x at (25, 50) and (75, 50): the new off-curve points.
    bxContour tt = bxContour::create({bxNode::create(0, 0, bxNode::On), bxNode::create(50, 100, bxNode::Off),
                                      bxNode::create(100, 0, bxNode::On)},
                                     false);
    const bxNode n = tt.insertNodeTo(0.5);
    ASSERT_FALSE(n.isNull());
    EXPECT_TRUE(n.smooth());
    EXPECT_EQ(types(tt), (QList<int>{1, 2, 1, 2, 1}));
    const QList<QPointF> expected{{0, 0}, {25, 50}, {50, 50}, {75, 50}, {100, 0}};
    const QList<QPointF> got = positions(tt);
    ASSERT_EQ(got.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-3) << i;
        EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-3) << i;
    }
    EXPECT_EQ(n.index(), 2);
    // The outline keeps its shape: the old point at t = 0.25 is now the
    // middle of the first new arc.
    EXPECT_NEAR(calculate(tt, 0.5).y(), 37.5, 1e-3);
}

// The outline of a closed contour in loop order from the node at `from`.
QList<QPair<QPointF, int>> loopFrom(const bxContour& c, const QPointF& from)
{
    const QList<bxNode>& nodes = c.nodes();
    int start = 0;
    while (start < nodes.size() && nodes.at(start).position() != from)
        ++start;
    QList<QPair<QPointF, int>> out;
    for (int i = 0; i < nodes.size(); ++i) {
        const bxNode& n = nodes.at((start + i) % nodes.size());
        out.append({n.position(), n.type()});
    }
    return out;
}

// A closed contour stored from inside its closing segment: the nodes that
// split that segment go where the loop needs them, across the list's end.
TEST(ContourInsertion, SegmentWrappingOverTheListStart)
{
    constexpr int On = bxNode::On, Off = bxNode::Off, C = bxNode::Curve;
    const auto node = [](double x, double y, int type) { return bxNode::create(x, y, type); };
    struct Case {
        const char* name;
        QList<bxNode> nodes;
        double t;
        QList<QPair<QPointF, int>> loop;  // from (0, 0)
    };
    const Case cases[] = {
        {"quadratic from the last node",
         {node(50, 100, Off), node(100, 0, On), node(50, -80, On), node(0, 0, On)},
         2.5,
         {{{0, 0}, On}, {{25, 50}, Off}, {{50, 50}, On}, {{75, 50}, Off}, {{100, 0}, On}, {{50, -80}, On}}},
        {"cubic whose handles both lead the list",
         {node(70, -50, C), node(30, -50, C), node(0, 0, On), node(30, 50, C), node(70, 50, C), node(100, 0, On)},
         1.5,
         {{{0, 0}, On},
          {{30, 50}, C},
          {{70, 50}, C},
          {{100, 0}, On},
          {{85, -25}, C},
          {{67.5, -37.5}, C},
          {{50, -37.5}, On},
          {{32.5, -37.5}, C},
          {{15, -25}, C}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bxContour c = bxContour::create(k.nodes, true);
        const bxNode n = c.insertNodeTo(k.t);
        ASSERT_FALSE(n.isNull());
        const QList<QPair<QPointF, int>> got = loopFrom(c, {0, 0});
        ASSERT_EQ(got.size(), k.loop.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].first.x(), k.loop[i].first.x(), 1e-3);
            EXPECT_NEAR(got[i].first.y(), k.loop[i].first.y(), 1e-3);
            EXPECT_EQ(got[i].second, k.loop[i].second);
        }
    }
}

TEST(ContourPieces, PiecesBetweenParameters)
{
    const bxContour line = chain({{0, 0}, {100, 0}, {200, 0}}, false);
    bxContour piece = line.cloneMapped(QTransform(), 0.5, 1.5);
    EXPECT_EQ(positions(piece), (QList<QPointF>{{50, 0}, {100, 0}, {150, 0}}));
    EXPECT_FALSE(piece.closed());
    EXPECT_EQ(line.nodesCount(), 3);  // the source is not changed

    // Both ends inside one segment; reversed ends give the same span the
    // other way round only on a closed contour, so an open one runs forward.
    piece = line.cloneMappedByT(QTransform::fromTranslate(0, 10), 0.25, 0.75);
    EXPECT_EQ(positions(piece), (QList<QPointF>{{25, 10}, {75, 10}}));

    // A cubic piece keeps the curve: its ends lie on it at 0.25 and 0.75.
    const bxContour c = arch();
    piece = c.cloneMappedByT(QTransform(), 0.25, 0.75);
    ASSERT_EQ(piece.nodesCount(), 4);
    EXPECT_EQ(types(piece), (QList<int>{1, 4, 4, 1}));
    for (double t : {0.0, 0.5, 1.0}) {
        const QPointF expected = calculate(c, 0.25 + t / 2);
        const QPointF got = calculate(piece, t);
        EXPECT_NEAR(got.x(), expected.x(), 1e-9);
        EXPECT_NEAR(got.y(), expected.y(), 1e-9);
    }

    // Through the start of a closed square: from the middle of its last
    // side to the middle of its first.
    const bxContour sq = chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    piece = sq.cloneMappedByT(QTransform(), 3.5, 0.5);
    EXPECT_EQ(positions(piece), (QList<QPointF>{{0, 5}, {0, 0}, {5, 0}}));
    // Up to the end parameter of the closed contour: back to node 0.
    piece = sq.cloneMappedByT(QTransform(), 2.5, 4);
    EXPECT_EQ(positions(piece), (QList<QPointF>{{5, 10}, {0, 10}, {0, 0}}));
    // Reversed ends inside one side of a closed contour: the long way round.
    piece = sq.cloneMappedByT(QTransform(), 0.75, 0.25);
    EXPECT_EQ(positions(piece), (QList<QPointF>{{7.5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {2.5, 0}}));
    EXPECT_EQ(sq.nodesCount(), 4);

    // Pairs of parameters; an empty pair and an odd last value add nothing.
    QList<bxContour> pieces;
    EXPECT_TRUE(line.clonePieces(QTransform(), {0.5, 1, 1.5, 1.5, 1.25, 2, 0.1}, pieces));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(positions(pieces[0]), (QList<QPointF>{{50, 0}, {100, 0}}));
    EXPECT_EQ(positions(pieces[1]), (QList<QPointF>{{125, 0}, {200, 0}}));
    pieces.clear();
    EXPECT_FALSE(line.clonePieces(QTransform(), {1.0}, pieces));

    // An empty span and a null contour give no piece.
    EXPECT_TRUE(line.cloneMappedByT(QTransform(), 1.5, 1.5).isNull());
    EXPECT_TRUE(bxContour().cloneMappedByT(QTransform(), 0, 1).isNull());
}

TEST(ContourPieces, ClonesCopyNodes)
{
    const bxContour sq = chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const bxContour copy(sq.clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(copy.closed());
    EXPECT_EQ(positions(copy), positions(sq));
    EXPECT_NE(copy.first().impl(), sq.first().impl());
    EXPECT_EQ(copy.first().contourImpl(), copy.contourImpl());

    // A closed source whose last node repeats the first loses the repeat.
    const bxContour repeated = chain({{0, 0}, {10, 0}, {10, 10}, {0, 0.001}}, true);
    const bxContour moved = repeated.cloneTransformed(QTransform::fromScale(2, 2));
    EXPECT_TRUE(moved.closed());
    EXPECT_EQ(positions(moved), (QList<QPointF>{{0, 0}, {20, 0}, {20, 20}}));
}

TEST(ContourCrossings, SegmentsNodesAndParameters)
{
    const bxContour sq = chain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const bxContour cut = chain({{-10, 5}, {5, 5}, {20, 5}}, false);
    QList<QPointF> points;
    QList<double> onCut, onSquare;
    ASSERT_TRUE(cut.mergeTransformed(QTransform(), sq, QTransform(), &points, &onCut, &onSquare));
    ASSERT_EQ(points.size(), 2);
    // The square's sides 1 (x = 10, upwards) and 3 (x = 0, downwards).
    QList<double> sortedCut = onCut;
    std::sort(sortedCut.begin(), sortedCut.end());
    EXPECT_NEAR(sortedCut[0], 10.0 / 15, 1e-12);
    EXPECT_NEAR(sortedCut[1], 1 + 5.0 / 15, 1e-12);
    for (int i = 0; i < 2; ++i) {
        const double expected = points[i].x() == 10 ? 1.5 : 3.5;
        EXPECT_NEAR(onSquare[i], expected, 1e-12);
    }

    // Transforms place each side: the square moved by 100 is missed, the
    // cut moved along with it crosses again.
    const QTransform away = QTransform::fromTranslate(100, 0);
    EXPECT_FALSE(cut.mergeTransformed(QTransform(), sq, away, &points));
    points.clear();
    EXPECT_TRUE(cut.mergeTransformed(away, sq, away, &points));
    ASSERT_EQ(points.size(), 2);
    EXPECT_GE(points[0].x(), 100);

    // Node-index parameters, and On nodes at the same place count.
    const bxContour touching = chain({{10, 10}, {20, 20}}, false);
    QList<double> a, b;
    points.clear();
    ASSERT_TRUE(touching.joinContour(QTransform(), sq, QTransform(), &points, &a, &b));
    EXPECT_EQ(points, QList<QPointF>{QPointF(10, 10)});
    EXPECT_EQ(a, QList<double>{0});
    EXPECT_EQ(b, QList<double>{2});
    EXPECT_FALSE(touching.mergeTransformed(QTransform(), sq, QTransform(), nullptr));
}

} // namespace
