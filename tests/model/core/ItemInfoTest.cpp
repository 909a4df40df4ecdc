#include "model/core/ItemInfo.h"
#include "model/core/Model.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemInfos, KindsOfTheFamily)
{
    EXPECT_EQ(bxObject(new GraphicsInfoImpl).type(), 0);
    EXPECT_EQ(bxObject(new SearchInfoImpl).type(), -1);
    EXPECT_EQ(bxObject(new ShapeInfoImpl).type(), 182);
    EXPECT_EQ(bxObject(new ContourInfoImpl).type(), 181);
    EXPECT_EQ(bxNodeInfo::createEmpty().type(), 180);

    const int kinds[] = {180, 181, 182};
    for (int kind : kinds) {
        bool ok = false;
        const bxObject made = bxModel::createObject(kind, ok);
        EXPECT_TRUE(ok) << kind;
        EXPECT_EQ(made.type(), kind);
        EXPECT_TRUE(bxSearchInfo(made).isValid()) << kind;
    }
}

TEST(ItemInfos, NullHandlesAnswerNull)
{
    EXPECT_TRUE(bxGraphicsInfo().glyphInfo().isNull());
    // A node info without an Impl answers a null node instead of failing.
    EXPECT_TRUE(bxNodeInfo().node().isNull());
    EXPECT_EQ(bxSearchInfo().distance(), 1e10);
    bxGraphicsInfo none;
    EXPECT_TRUE(none.setTransform(QTransform::fromScale(2, 2)).isIdentity());

    // Handles of the family refuse objects of other kinds.
    const bxObject plain(new ObjectImpl);
    EXPECT_TRUE(bxGraphicsInfo(plain).isNull());
    EXPECT_TRUE(bxNodeInfo(bxObject(new ContourInfoImpl)).isNull());
    EXPECT_TRUE(bxSearchInfo(bxObject(new GraphicsInfoImpl)).isNull());
}

TEST(ItemInfos, NodeInfoFromTransformOrOwner)
{
    const bxNode node = bxNode::create(QPointF(10, 20), bxNode::On);
    const QTransform shift = QTransform::fromTranslate(5, 0);
    const bxNodeInfo bare = bxNodeInfo::create(node, shift);
    EXPECT_EQ(bare.node(), node);
    EXPECT_EQ(bare.transform(), shift);
    EXPECT_TRUE(bare.glyphInfo().isNull());
    EXPECT_TRUE(bare.ownerInfo().isNull());
    EXPECT_EQ(bare.distance(), 1e10);

    // A contour info takes transform and glyph info from its shape info, and
    // a node info from its owner.
    bxShapeInfo shapeInfo(bxObject(new ShapeInfoImpl));
    const bxGraphicsInfo glyphInfo(bxObject(new GraphicsInfoImpl));
    static_cast<SearchInfoImpl*>(shapeInfo.impl())->glyphInfo = glyphInfo;
    shapeInfo.setTransform(QTransform::fromScale(2, 3));
    const bxObject contour(new ObjectImpl);
    const bxContourInfo contourInfo = bxContourInfo::create(contour, shapeInfo);
    EXPECT_EQ(contourInfo.contour(), contour);
    EXPECT_EQ(contourInfo.shapeInfo(), shapeInfo);
    EXPECT_EQ(contourInfo.glyphInfo(), glyphInfo);

    const bxNodeInfo owned = bxNodeInfo::create(node, contourInfo);
    EXPECT_EQ(owned.ownerInfo(), contourInfo);
    EXPECT_EQ(owned.transform(), QTransform::fromScale(2, 3));
    EXPECT_EQ(owned.glyphInfo(), glyphInfo);

    // setTransform changes this info only and answers the stored transform.
    bxNodeInfo copy = owned;
    const QTransform& stored = copy.setTransform(shift);
    EXPECT_EQ(stored, shift);
    EXPECT_EQ(owned.transform(), shift);  // the copy shares the Impl
    EXPECT_EQ(contourInfo.transform(), QTransform::fromScale(2, 3));
}

TEST(ItemInfos, EmptyNodeInfoHoldsAnOnNodeAtTheOrigin)
{
    const bxNode node = bxNodeInfo::createEmpty().node();
    ASSERT_TRUE(node.isValid());
    EXPECT_EQ(node.type(), int(bxNode::On));
    EXPECT_EQ(node.position(), QPointF(0, 0));
}

TEST(ItemInfos, AnInfoKeepsWhatItDescribesAlive)
{
    bxNode node = bxNode::create(QPointF(1, 1), bxNode::On);
    const bxNodeInfo info = bxNodeInfo::create(node, QTransform());
    EXPECT_EQ(node.refCnt(), 2);
    node = bxNode();
    EXPECT_TRUE(info.node().isValid());
}

} // namespace
