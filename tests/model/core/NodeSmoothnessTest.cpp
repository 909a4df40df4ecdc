#include "model/core/NodeTestSupport.h"
#include "model/core/Property.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A closed contour: node 0 is S at the origin between the handles hp and
// hn; a far On node at (100, 0) closes the two cubics.
bxContour around(QPointF hp, QPointF hn, int kind = 0)
{
    return contourOf({{0, 0, kOn, kind}, {hn.x(), hn.y(), kCurve}, {60, 40, kCurve}, {100, 0, kOn},
                      {60, -40, kCurve}, {hp.x(), hp.y(), kCurve}},
                     true);
}

bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

TEST(NodeSmoothness, HandleLengthAndDirectionDecide)
{
    struct Case {
        QPointF hp, hn;
        bool smooth;
    } cases[] = {
        {{-3, 0}, {3, 0}, true},
        {{-1.5, 0}, {1.5, 0}, false},            // squared length 2.25 < 4
        {{-2, 0}, {2, 0}, false},                // exactly the minimum is not longer
        {{-2.001, 0}, {2.001, 0}, true},
        {{-3, 0}, {0, 3}, false},                // a corner
        {{-3, -3}, {3, 3}, true},
        {{-0.05, -5}, {0.2, 5}, false},          // only one handle within 0.1 of the vertical
        {{-5, 0}, {-10, 0}, false},              // turning back
    };
    for (const Case& c : cases) {
        bxContour contour = around(c.hp, c.hn);
        bxNode s = contour.at(0);
        EXPECT_EQ(s.canBeSmooth(), c.smooth) << c.hp.x() << "," << c.hp.y();
        EXPECT_EQ(s.canBeSmooth(true), c.smooth);
        EXPECT_EQ(s.smooth(), c.smooth);
    }
    // The axis rule answers false without touching the flag word.
    bxContour contour = around({-0.05, -5}, {0.2, 5}, bxNode::Smooth);
    bxNode s = contour.at(0);
    EXPECT_FALSE(s.canBeSmooth(true));
    EXPECT_TRUE(s.smooth());
}

TEST(NodeSmoothness, OpenEndsAreNeverSmooth)
{
    // The first node's only handle is on the inner side; nothing stands before it.
    bxContour open = contourOf({{0, 0, kOn, bxNode::Smooth}, {10, 0, kCurve}, {20, 10, kCurve}, {30, 10, kOn}}, false);
    bxNode first = open.at(0);
    EXPECT_FALSE(first.canBeSmooth(true));
    EXPECT_FALSE(first.smooth());
    // Incomplete contours are not tested at all.
    bxContour pair = contourOf({{0, 0, kOn}, {3, 0, kCurve}}, false);
    EXPECT_FALSE(pair.at(0).canBeSmooth(true));
}

TEST(NodeSmoothness, SetSmoothSnapsANearlyStraightBend)
{
    const double r = M_PI / 180;
    bxContour contour = around({-100, 0}, {100 * std::cos(r), 100 * std::sin(r)});
    bxNode s = contour.at(0);
    ASSERT_TRUE(s.setSmooth(true));
    EXPECT_TRUE(s.smooth());
    const QPointF hn = contour.at(1).position();
    const QPointF hp = contour.at(5).position();
    EXPECT_EQ(hn.y(), 0);
    EXPECT_EQ(hp.y(), 0);
    EXPECT_NEAR(hn.x(), 100, 0.01);
    EXPECT_NEAR(hp.x(), -100, 0.01);
    EXPECT_FALSE(s.setSmooth(true));  // no change
    EXPECT_TRUE(s.setSmooth(false));
    EXPECT_FALSE(s.smooth());
    EXPECT_FALSE(contour.at(1).setSmooth(true));  // handles cannot be smooth
}

TEST(NodeSmoothness, SetSmoothWithCoincidentHandles)
{
    bxContour contour = around({5, 5}, {5, 5});
    bxNode s = contour.at(0);
    EXPECT_TRUE(s.setSmooth(true));
    EXPECT_FALSE(s.smooth());
    EXPECT_EQ(contour.at(1).position(), QPointF(5, 5));
}

TEST(NodeSmoothness, DraggingAHandleTurnsTheOpposite)
{
    bxContour contour = around({-10, 0}, {20, 0}, bxNode::Smooth);
    bxNode hp = contour.at(5);
    hp.setPosition(QPointF(-10, -10));
    hp.updateSmooth();
    const QPointF hn = contour.at(1).position();
    EXPECT_NEAR(hn.x(), 20 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(hn.y(), 20 / std::sqrt(2.0), 1e-9);

    // A handle with a pending change stays; the node still becomes smooth.
    bxContour other = around({-10, 0}, {20, 0});
    bxNode s = other.at(0);
    bxNode next = other.at(1);
    next.changed();
    s.setNextSmooth(QPointF(-10, -10));
    EXPECT_EQ(next.position(), QPointF(20, 0));
    EXPECT_TRUE(s.smooth());
}

TEST(NodeSmoothness, ChangeFlushKeepsSmoothPointsInLine)
{
    bxChangesController::instance()->flushChanges();
    bxContour contour = around({-10, 0}, {20, 0}, bxNode::Smooth);
    bxNode hp = contour.at(5);
    hp.setPosition(QPointF(-10, 10));
    hp.changed();
    bxChangesController::instance()->flushChanges();
    const QPointF hn = contour.at(1).position();
    EXPECT_NEAR(hn.x(), 20 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(hn.y(), -20 / std::sqrt(2.0), 1e-9);
    EXPECT_FALSE(hp.isChanged());
}

TEST(NodeSmoothness, G2Point)
{
    // Incoming handles C1 (-30, 5), C2 (-10, 0); outgoing D1 (10, 0), D2 (30, 10).
    bxContour contour = contourOf({{-40, 20, kOn}, {-30, 5, kCurve}, {-10, 0, kCurve}, {0, 0, kOn, bxNode::Smooth},
                                   {10, 0, kCurve}, {30, 10, kCurve}, {40, 30, kOn}},
                                  true);
    bxNode s = contour.at(3);
    QPointF p;
    ASSERT_TRUE(s.pointG2(p));
    EXPECT_NEAR(p.x(), 10 - 20 / (1 + std::sqrt(0.5)), 1e-9);
    EXPECT_NEAR(p.y(), 0, 1e-12);
    EXPECT_FALSE(s.isG2(0.1));
    ASSERT_TRUE(s.updateG2());
    EXPECT_TRUE(s.isG2(0.001));

    // Degenerate: a far handle on the near one (u < 0.1), or an outgoing
    // side in line with the joint (k < 0.001).
    contour.at(1).setPosition(QPointF(-10.05, 0));
    EXPECT_FALSE(s.pointG2(p));
    contour.at(1).setPosition(QPointF(-30, 5));
    contour.at(5).setPosition(QPointF(30, 0.0000001));
    EXPECT_FALSE(s.pointG2(p));
}

TEST(NodeSmoothness, G2AndHobbyExcludeEachOther)
{
    bxContour corner = around({5, 5}, {5, 5});
    bxNode c = corner.at(0);
    const quint16 before = c.nodeState();
    EXPECT_FALSE(c.setG2(true));
    EXPECT_EQ(c.nodeState(), before);

    bxContour contour = around({-20, 0}, {20, 0});
    bxNode s = contour.at(0);
    ASSERT_TRUE(s.setG2(true));
    EXPECT_TRUE(s.g2());
    EXPECT_TRUE(s.smooth());
    EXPECT_FALSE(s.setG2(true));
    const QPointF hn = contour.at(1).position();
    ASSERT_TRUE(s.setHobby(true));
    EXPECT_TRUE(s.hobby());
    EXPECT_FALSE(s.g2());
    EXPECT_EQ(contour.at(1).position(), hn);  // already smooth: no spline
    ASSERT_TRUE(s.setG2(true));
    EXPECT_FALSE(s.hobby());
    EXPECT_FALSE(s.setHobby(false));  // Hobby was already off
}

TEST(NodeSmoothness, HobbyHandlesFollowASplineThroughTheNeighbours)
{
    // Symmetric about the y axis: the spline gives symmetric handles.
    bxContour contour = contourOf({{-100, 0, kOn}, {-100, 40, kCurve}, {-40, 90, kCurve}, {0, 100, kOn},
                                   {40, 110, kCurve}, {100, 40, kCurve}, {100, 0, kOn}},
                                  false);
    bxNode s = contour.at(3);
    ASSERT_TRUE(s.canBeHobby());
    ASSERT_TRUE(s.setHobby(true));
    const QPointF hp = contour.at(2).position();
    const QPointF hn = contour.at(4).position();
    EXPECT_NEAR(hp.x(), -hn.x(), 1e-6);
    EXPECT_NEAR(hp.y(), hn.y(), 1e-6);
    EXPECT_NEAR(hp.y(), 100, 1e-6);  // horizontal tangent at the top
    EXPECT_TRUE(s.smooth());
    EXPECT_FALSE(contour.at(0).canBeHobby());  // the first node
}

TEST(NodeSmoothness, HobbyWithoutEndDirectionMovesNothing)
{
    // The incoming side is quadratic: there is no Curve handle at its far end.
    bxContour contour = contourOf({{-100, 0, kOn}, {-50, 100, kOff}, {0, 100, kOn},
                                   {40, 110, kCurve}, {100, 40, kCurve}, {100, 0, kOn}},
                                  false);
    bxNode s = contour.at(2);
    ASSERT_TRUE(s.setHobby(true));
    EXPECT_TRUE(s.hobby());
    EXPECT_EQ(contour.at(1).position(), QPointF(-50, 100));
    EXPECT_EQ(contour.at(3).position(), QPointF(40, 110));
}

TEST(NodeSmoothness, SmartAngleRadius)
{
    bxNode n = bxNode::create(QPointF(), bxNode::On);
    EXPECT_EQ(n.smartAngleR(), 0);
    EXPECT_TRUE(n.radiusProperty().isNull());
    ASSERT_TRUE(n.setSmartAngleEnbl(true));
    EXPECT_FALSE(n.setSmartAngleEnbl(true));
    EXPECT_TRUE(n.isSmartAngle());
    const bxObject property = n.radiusProperty();
    ASSERT_FALSE(property.isNull());
    EXPECT_EQ(property.type(), 210);
    n.setSmartAngleR(12);
    EXPECT_EQ(n.radiusProperty(), property);  // the same object takes the value
    EXPECT_DOUBLE_EQ(n.smartAngleR(), 12);
    EXPECT_TRUE(n.setSmartAngleEnbl(false));
    EXPECT_EQ(n.smartAngleR(), 0);

    // A radius set on a plain node creates the property, flagged enabled.
    bxNode fresh = bxNode::create(QPointF(), bxNode::On);
    fresh.setSmartAngleR(3);
    const bxObject radius = fresh.radiusProperty();
    int flag = 0;
    EXPECT_TRUE(radius.getPropertyInt("__attr_is_smart_enbl", flag, 0));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(fresh.setSmartAngleEnbl(false));
    EXPECT_FALSE(radius.hasProperty("__attr_is_smart_enbl"));

    bxNode off = bxNode::create(QPointF(), bxNode::Off, bxNode::SmartAngle);
    off.setSmartAngleR(5);
    EXPECT_FALSE(off.isSmartAngle());
    EXPECT_EQ(off.smartAngleR(), 0);

    bxNode other = bxNode::create(QPointF(), bxNode::On);
    other.setRadiusProperty(bxPropertyDouble::create(4));
    EXPECT_TRUE(other.isSmartAngle());
    EXPECT_DOUBLE_EQ(other.smartAngleR(), 4);
}

TEST(NodeSmoothness, SmartSharpPullsHandlesOnBothSides)
{
    // Corner S (0, 0) between a cubic from O1 (-100, 0) and one to O2 (0, -100).
    bxContour contour = contourOf({{-100, 0, kOn}, {-70, 20, kCurve}, {-20, 0, kCurve}, {0, 0, kOn},
                                   {0, -20, kCurve}, {20, -70, kCurve}, {0, -100, kOn}},
                                  false);
    bxNode s = contour.at(3);
    ASSERT_TRUE(s.setSmartSharp(0.6));
    for (const bxNode& n : contour.nodes())
        EXPECT_TRUE(finite(n.position()));
    // Hp stays on its direction (the x axis) from S.
    EXPECT_EQ(contour.at(2).y(), 0);
    EXPECT_EQ(contour.at(4).x(), 0);

    // Zero-length directions on the outgoing side fall back to (0, 1).
    bxContour flat = contourOf({{-100, 0, kOn}, {-70, 20, kCurve}, {-20, 0, kCurve}, {0, 0, kOn},
                                {0, 0, kCurve}, {0, -100, kCurve}, {0, -100, kOn}},
                               false);
    ASSERT_TRUE(flat.at(3).setSmartSharp(0.6));
    for (const bxNode& n : flat.nodes())
        EXPECT_TRUE(finite(n.position())) << n.index();
    EXPECT_FALSE(contour.at(2).setSmartSharp());  // not an On node
}

} // namespace
