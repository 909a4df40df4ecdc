// Markers keep their place on the curve while nodes are inserted and
// removed, and follow appended contours.

#include "model/contour/Contour.h"
#include "model/contour/ContourGeometry.h"
#include "model/contour/ContourImpl.h"
#include "model/contour/ContourMarker.h"
#include "model/core/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// On nodes along the x axis, one every 100 units.
bxContour line(int count, bool closed = false)
{
    QList<bxNode> nodes;
    for (int i = 0; i < count; ++i)
        nodes.append(bxNode::create(QPointF(i * 100, closed && (i % 2) ? 100 : 0), kOn));
    return bxContour::create(nodes, closed);
}

bxContourMarker markerAt(const bxContour& c, double t)
{
    bxContourMarker m(bxObject(bxNode::create()));  // any object serves
    m.setParamT(t);
    c.addMarker(m);
    return m;
}

void expectMoves(const bxContour& c, const QList<QPair<double, double>>& moves,
                 const std::function<void()>& edit)
{
    QList<bxContourMarker> markers;
    for (const auto& move : moves)
        markers.append(markerAt(c, move.first));
    edit();
    for (int i = 0; i < moves.size(); ++i)
        EXPECT_NEAR(markers.at(i).paramT(), moves.at(i).second, 1e-12) << "from " << moves.at(i).first;
}

TEST(ContourMarker, InsertionKeepsMarkersInPlace)
{
    bxContour c = line(6);
    expectMoves(c, {{2.125, 2.5}, {2.625, 3.5}, {1.9, 1.9}, {3.2, 4.2}, {2, 2}},
                [&] { ASSERT_FALSE(c.insertNodeTo(2.25).isNull()); });
    // The marker's point is where it was before the insertion.
    bxContour d = line(3);
    const bxContourMarker m = markerAt(d, 1.5);
    const QPointF before = m.point();
    d.insertNodeTo(1.25);
    EXPECT_EQ(m.point(), before);
}

TEST(ContourMarker, RemovalMergesSegments)
{
    bxContour c = line(6);
    expectMoves(c, {{1.5, 1.25}, {2.5, 1.75}, {3.5, 2.5}, {1.0, 1.0}},
                [&] { c.contourImpl()->removeAt(2); });

    // The first node of a closed contour: its two segments are the last
    // and the first, and merge into the new last one.
    bxContour square = line(4, true);
    expectMoves(square, {{3.5, 2.25}, {0.5, 2.75}, {1.5, 0.5}},
                [&] { square.contourImpl()->removeOne(square.at(0)); });
}

TEST(ContourMarker, AppendShiftAndList)
{
    bxContour c = line(4);
    bxContourMarker m(bxObject(bxNode::create()));
    m.setParamT(0.5);
    c.contourImpl()->appendMarkers({m}, 3);
    EXPECT_DOUBLE_EQ(m.paramT(), 3.5);
    EXPECT_EQ(m.contour(), c);
    EXPECT_EQ(c.markers().size(), 1);

    // Shifting off an open contour drops the marker from the list only.
    EXPECT_FALSE(c.contourImpl()->shiftMarker(m, 1));
    EXPECT_TRUE(c.markers().isEmpty());
    EXPECT_EQ(m.contour(), c);
    EXPECT_FALSE(c.removeMarker(m));

    c.addMarker(m);
    EXPECT_TRUE(c.contourImpl()->shiftMarker(m, -1));
    EXPECT_DOUBLE_EQ(m.paramT(), 2.5);
    EXPECT_TRUE(c.removeMarker(m));
    EXPECT_TRUE(c.markers().isEmpty());
}

TEST(ContourMarker, PropertiesAndDefaults)
{
    bxContourMarker m(bxObject(bxNode::create()));
    EXPECT_EQ(m.paramT(), 0);
    EXPECT_FALSE(m.outer());
    EXPECT_TRUE(m.contour().isNull());
    EXPECT_EQ(m.point(), QPointF());
    m.setOuter(true);
    EXPECT_TRUE(m.outer());
    m.setOuter(false);
    EXPECT_FALSE(m.outer());
    EXPECT_FALSE(m.hasProperty(QStringLiteral("prop_marker_outer")));
    m.setContour(line(2));
    EXPECT_FALSE(m.contour().isNull());
    m.setContour(bxObject());
    EXPECT_FALSE(m.hasProperty(QStringLiteral("prop_marker_contour")));
}

TEST(ContourMarker, ReversalMirrorsParametersAndSides)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        const bxContour c = line(4, closed);
        const double segments = c.paramT1();  // 3 open, 4 closed
        bxContourMarker inner = markerAt(c, 0.5);
        bxContourMarker outer = markerAt(c, 2.25);
        outer.setOuter(true);
        const QPointF innerAt = inner.point();
        const QPointF outerAt = outer.point();
        reverseContour(c);
        EXPECT_DOUBLE_EQ(inner.paramT(), segments - 0.5);
        EXPECT_DOUBLE_EQ(outer.paramT(), segments - 2.25);
        EXPECT_TRUE(inner.outer());
        EXPECT_FALSE(outer.outer());
        // Each marker stays where it was on the outline.
        EXPECT_NEAR(QLineF(inner.point(), innerAt).length(), 0, 1e-9);
        EXPECT_NEAR(QLineF(outer.point(), outerAt).length(), 0, 1e-9);
    }
}

} // namespace
