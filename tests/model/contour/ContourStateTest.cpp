// The contour's caches and change report, its area and bounds, selection,
// intervals, the pending transformation, the owner link and release.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"
#include "model/core/NodeTestSupport.h"
#include "model/core/Visitor.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

bxContour unitSquare(bool reversed = false)
{
    if (reversed)
        return contourOf({{0, 1, kOn}, {1, 1, kOn}, {1, 0, kOn}, {0, 0, kOn}}, true);
    return contourOf({{0, 0, kOn}, {1, 0, kOn}, {1, 1, kOn}, {0, 1, kOn}}, true);
}

TEST(ContourState, SignedAreaAndDirection)
{
    const bxContour c = unitSquare();
    EXPECT_DOUBLE_EQ(c.getSquare(), 2);
    EXPECT_TRUE(c.clockwise());
    EXPECT_FALSE(c.counterClockwise());
    const bxContour r = unitSquare(true);
    EXPECT_DOUBLE_EQ(r.getSquare(), -2);
    EXPECT_FALSE(r.clockwise());
    EXPECT_TRUE(r.counterClockwise());
    EXPECT_EQ(bxContour().getSquare(), 0);

    // Control nodes count as polygon corners too.
    const bxContour curved = contourOf({{0, 0, kOn}, {2, 0, kCurve}, {2, 2, kCurve}, {0, 2, kOn}}, true);
    EXPECT_DOUBLE_EQ(curved.getSquare(), 8);
}

TEST(ContourState, ChangeEmptiesTheCaches)
{
    bxContour c = unitSquare();
    ContourImpl* impl = c.contourImpl();
    EXPECT_EQ(c.boundingBox(), QRectF(0, 0, 1, 1));
    c.getSquare();
    impl->evalSegmentIx = 2;
    impl->pathsDirty = false;
    impl->selectedPath.addRect(0, 0, 1, 1);
    impl->unselectedPath.addRect(0, 0, 1, 1);

    // A move without report keeps the cached values.
    c.first().nodeImpl()->position = QPointF(-1, -1);
    EXPECT_EQ(c.boundingBox(), QRectF(0, 0, 1, 1));

    c.changed();
    EXPECT_TRUE(c.isChanged());
    EXPECT_TRUE(impl->boundsCache.isNull());
    EXPECT_EQ(impl->squareCache, 0);
    EXPECT_EQ(impl->evalSegmentIx, -1);
    EXPECT_TRUE(impl->selectedPath.isEmpty());
    EXPECT_TRUE(impl->unselectedPath.isEmpty());
    EXPECT_TRUE(impl->pathsDirty);  // the emptied outlines get rebuilt
    EXPECT_EQ(c.boundingBox(), QRectF(-1, -1, 2, 2));

    impl->pathsDirty = false;
    bxChangesController::instance()->flushChanges();
    EXPECT_FALSE(c.isChanged());
    EXPECT_TRUE(impl->pathsDirty);  // the refresh after the flush
}

TEST(ContourState, SelectionFlagsAndDirtyPaths)
{
    bxContour c = contourOf({{0, 0, kOn}, {1, 1, kCurve}, {2, 1, kCurve}, {3, 0, kOn}}, false);
    EXPECT_FALSE(c.isAllNodesSelected());
    c.setSelection({true, false, false, true, true});  // the extra entry is ignored
    EXPECT_TRUE(c.isAllNodesSelected());               // control nodes do not count
    EXPECT_EQ(c.selection(), (QList<bool>{true, false, false, true}));
    c.contourImpl()->pathsDirty = false;
    c.setSelectedNodes(true);
    EXPECT_EQ(c.selection(), (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(c.contourImpl()->pathsDirty);
    c.unselectAll();
    EXPECT_EQ(c.selection(), (QList<bool>{false, false, false, false}));
    EXPECT_TRUE(bxContour::create().isAllNodesSelected());
    bxContour().unselectAll();
}

TEST(ContourState, IntervalsByKey)
{
    bxContour c = unitSquare();
    c.addInterval(Interval(0.5, 2, 7));
    c.addInterval(Interval(1, 1.25, 3));
    c.addInterval(Interval(3, 4, 7));
    Interval copy;
    copy = c.intervals().first();
    copy.t1 = 9;
    copy = Interval(copy);
    EXPECT_DOUBLE_EQ(copy.length, 8.5);  // a copy recomputes its length
    EXPECT_DOUBLE_EQ(copy.reversed().length, -8.5);

    QList<Interval> seven;
    c.getIntervals(seven, 7);
    ASSERT_EQ(seven.size(), 2);
    EXPECT_DOUBLE_EQ(seven.at(1).t0, 3);
    c.clearIntervals(7);
    ASSERT_EQ(c.intervals().size(), 1);
    EXPECT_EQ(c.intervals().first().key, 3u);
    c.clearIntervals();
    EXPECT_TRUE(c.intervals().isEmpty());
}

TEST(ContourState, PendingTransformCombinesAndReports)
{
    bxContour c = unitSquare();
    c.setTransform(QTransform::fromTranslate(10, 0));
    EXPECT_TRUE(c.isChanged());
    c.setTransform(QTransform::fromScale(2, 2), true);  // scale first, then translate
    EXPECT_EQ(c.transform().map(QPointF(1, 1)), QPointF(12, 2));
    c.setTransform(QTransform::fromScale(3, 3));
    EXPECT_EQ(c.transform().map(QPointF(1, 1)), QPointF(3, 3));
    bxChangesController::instance()->flushChanges();
}

TEST(ContourState, OwnerLinkIsWeakAndReleaseDropsIt)
{
    bxContour c = unitSquare();
    bxContour data = bxContour::create();  // any object stands in for the shape data
    const int before = data.refCnt();
    c.setOwner(data);
    EXPECT_EQ(c.owner(), data);
    EXPECT_EQ(data.refCnt(), before);  // no count held by the contour

    const bxNode node = c.first();
    c.release();
    EXPECT_TRUE(c.isNull());
    EXPECT_TRUE(node.contour().isNull());
    EXPECT_TRUE(c.owner().isNull());
}

TEST(ContourState, NamesFindAndVisit)
{
    bxContour c = unitSquare();
    bxNode(c.at(2)).setName(QStringLiteral("corner"));
    bxNode found;
    EXPECT_FALSE(c.findNode(QStringLiteral("none"), found));
    EXPECT_TRUE(found.isNull());
    ASSERT_TRUE(c.findNode(QStringLiteral("corner"), found));
    EXPECT_EQ(found, c.at(2));
    EXPECT_EQ(c.findNode(quint64(quintptr(c.at(1).impl()))), c.at(1));
    EXPECT_TRUE(c.findNode(quint64(1)).isNull());

    QList<bxNode> saved;
    c.saveNodeNames(saved);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_NE(saved.first(), c.at(2));  // a copy
    EXPECT_EQ(saved.first().position(), QPointF(1, 1));
    c.clearNodeNames();
    EXPECT_EQ(c.at(2).name(), "");

    struct Collect : Visitor {
        QList<bxObject> seen;
        void visit(const bxObject& object) override { seen.append(object); }
    } visitor;
    c.accept(visitor);
    ASSERT_EQ(visitor.seen.size(), 5);
    EXPECT_EQ(visitor.seen.at(0), c);
    EXPECT_EQ(visitor.seen.at(4), c.at(3));
}

TEST(ContourState, FlagQueries)
{
    bxContour c = contourOf({{0, 0, kOn}, {1, 1, kOff}, {2, 0, kOn}}, false);
    EXPECT_TRUE(c.isTT());
    EXPECT_FALSE(c.hasSmartAngle());
    bxNode(c.first()).setSmartAngleR(4);
    EXPECT_TRUE(c.hasSmartAngle());
    c.disableSmartAngles();
    EXPECT_FALSE(c.hasSmartAngle());
    EXPECT_FALSE(unitSquare().isTT());
    EXPECT_EQ(c.polygon(), QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(2, 0)}));
}

} // namespace
