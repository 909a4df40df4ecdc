#include "model/shape/ShapeData.h"

#include "model/contour/Anchor.h"
#include "model/contour/ContourGeometry.h"
#include "model/core/NodeImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeData, ArrangeOrdersBySizeAndAlternatesNestedDirections)
{
    bxShapeData data = bxShapeData::create();
    const bxContour inner = square(25, 25, 50);   // counter-clockwise: positive
    const bxContour outer = square(0, 0, 100);    // counter-clockwise: positive
    const bxContour empty = bxContour::create();
    const bxContour apart = square(200, 0, 10, true);  // clockwise: negative
    data.addContours({empty, inner, apart, outer});

    EXPECT_TRUE(data.arrangeContours());
    const QList<bxContour> order = data.contours();
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.at(0), outer);
    EXPECT_EQ(order.at(1), inner);
    EXPECT_EQ(order.at(2), apart);
    EXPECT_EQ(order.at(3), empty);  // contours without nodes sort last
    EXPECT_GT(contourSignedArea(outer), 0);
    EXPECT_LT(contourSignedArea(inner), 0);
    EXPECT_GT(contourSignedArea(apart), 0);
    // The first node stays where it was.
    EXPECT_EQ(inner.first().position(), QPointF(25, 25));

    // Already arranged: nothing to reverse.
    EXPECT_FALSE(data.arrangeContours());
}

TEST(ShapeData, ArrangeAlternatesThreeLevels)
{
    bxShapeData data = bxShapeData::create();
    const bxContour a = square(0, 0, 100);
    const bxContour b = square(10, 10, 80);
    const bxContour c = square(20, 20, 60);
    data.addContours({c, a, b});
    EXPECT_TRUE(data.arrangeContours());
    EXPECT_GT(contourSignedArea(a), 0);
    EXPECT_LT(contourSignedArea(b), 0);
    EXPECT_GT(contourSignedArea(c), 0);
}

TEST(ShapeData, SortTiesGoByTheFirstNode)
{
    bxShapeData data = bxShapeData::create();
    const bxContour far = square(50, 50, 10);
    const bxContour nearly = square(0, 0, 10.01);  // within one unit of area
    const bxContour big = square(0, 0, 20);
    const bxContour none = bxContour::create();
    data.addContours({none, far, big, nearly});
    data.sortContours(true);
    EXPECT_EQ(data.contours(), (QList<bxContour>{big, nearly, far, none}));
    data.sortContours(false);
    EXPECT_EQ(data.contours(), (QList<bxContour>{far, nearly, big, none}));
}

TEST(ShapeData, AreasOneUnitApartGoByArea)
{
    // Areas 100 and 101: the area decides, though the first node of the
    // smaller contour is nearer the origin.
    const bxContour small = square(0, 0, 10);
    const bxContour large = polygon({{50, 50}, {51, 50}, {51, 151}, {50, 151}});
    bxShapeData data = bxShapeData::create();
    data.addContours({small, large});
    data.sortContours(true);
    EXPECT_EQ(data.contours(), (QList<bxContour>{large, small}));
    data.sortContours(false);
    EXPECT_EQ(data.contours(), (QList<bxContour>{small, large}));
}

TEST(ShapeData, ContoursSignature)
{
    bxShapeData data = bxShapeData::create();
    data.addContour(polygon({{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(data.contoursSignature(true, 2), QStringLiteral("l5,0l0,5"));
    EXPECT_EQ(data.contoursSignature(false, 2), QStringLiteral("l0,0l5,0l0,5"));

    QList<bxNode> nodes = {bxNode::create(0, 0, bxNode::On), bxNode::create(-3, 1, bxNode::Curve),
                           bxNode::create(-5, -3, bxNode::Off)};
    data.addContour(bxContour::create(nodes, false));
    // Steps round half away from zero: -10 / 2 = -5, -3 / 2 -> -2 (from -1.5).
    EXPECT_EQ(data.contoursSignature(true, 2), QStringLiteral("l5,0l0,5l-5,-5c-2,1f-1,-2"));
    EXPECT_TRUE(bxShapeData::create().contoursSignature(true, 2).isEmpty());
}

// A node double that reports a vector node's kind.
class KindNode : public ConcreteNodeImpl {
public:
    KindNode(int kind, const QPointF& p, quint16 type) : ConcreteNodeImpl(p, type), kind(kind) {}
    int type() const override { return kind; }
    int kind;
};

TEST(ShapeData, VectorNodesResolveToPlainNodes)
{
    const bxShapeData data = bxShapeData::create();
    const bxNode plain = bxNode::create(QPointF(1, 2), bxNode::Off);
    EXPECT_EQ(data.resolveVectorNode(plain, data, QPointF()), plain);
    EXPECT_TRUE(data.resolveVectorNode(bxNode(), data, QPointF()).isNull());
    for (int kind : {22, 23, 24, 26}) {
        const bxNode vector(new KindNode(kind, QPointF(3, 4), bxNode::Curve));
        const bxNode resolved = data.resolveVectorNode(vector, data, QPointF(3, 4));
        ASSERT_TRUE(resolved.isValid());
        EXPECT_NE(resolved, vector);
        EXPECT_EQ(resolved.impl()->type(), bxNode::kKind);
        EXPECT_EQ(resolved.position(), QPointF(3, 4));
        EXPECT_EQ(resolved.type(), bxNode::Curve) << kind;
    }
}

TEST(ShapeData, EqualityWithAnOffset)
{
    bxShapeData a = bxShapeData::create();
    a.addContour(polygon({{0, 0}, {10, 0}, {10, 10}}));
    bxShapeData b = bxShapeData::create();
    b.addContour(polygon({{10, 0}, {20, 0}, {20, 10}}));

    EXPECT_FALSE(a.isEqualTo(b, 0.1));
    QPointF offset;
    EXPECT_TRUE(a.isEqualTo(b, 0.1, &offset));
    EXPECT_EQ(offset, QPointF(10, 0));
    EXPECT_TRUE(a.isEqualTo(a, 0));

    bxShapeData c = bxShapeData::create();
    c.addContour(polygon({{0, 0}, {10, 0}, {10, 12}}));
    EXPECT_FALSE(a.isEqualTo(c, 0.1, &offset));  // the heights differ
}

TEST(ShapeData, GuidelinesAreHostedOnce)
{
    bxShapeData data = bxShapeData::create();
    bxChangesController* changes = bxChangesController::instance();
    changes->flushChangesAndComplete();
    const bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 100));
    data.addGuideline(guide);
    EXPECT_EQ(guide.style(), 261);
    EXPECT_EQ(guide.host(), data);
    EXPECT_TRUE(data.guidelinesHost()->notifier().isChanged());
    changes->flushChangesAndComplete();

    data.addGuideline(guide);  // already hosted: no signal
    EXPECT_FALSE(data.guidelinesHost()->notifier().isChanged());
    EXPECT_EQ(data.guidelines().size(), 1);

    guide.impl()->setName(QStringLiteral("xheight"));
    EXPECT_TRUE(data.guidelinesHost()->hasGuideline(QStringLiteral("xheight")));

    bxShape shape = bxShape::create(data);
    shape.addContour(square(0, 0, 10));
    data.dataImpl()->applyTransform(QTransform::fromTranslate(0, 5), false);
    EXPECT_EQ(guide.centerPoint(), QPointF(0, 105));
    EXPECT_TRUE(data.clearGuidelines());
    EXPECT_FALSE(data.clearGuidelines());
    changes->flushChangesAndComplete();
    shape.release();
}

TEST(ShapeData, RemovingAContourRemovesItsAnchors)
{
    bxShape shape = bxShape::create();
    const bxContour kept = square(0, 0, 10);
    const bxContour gone = square(20, 0, 10);
    shape.addContours({kept, gone});
    const bxGuideLine vertical = bxGuideLine::createThrough(QPointF(20, 0), QPointF(20, 50));
    const bxGuideLine horizontal = bxGuideLine::createHorizontal(QPointF(0, 10));
    shape.appendAnchor(gone.first(), vertical);
    shape.appendAnchor(kept.first(), horizontal);
    ASSERT_EQ(shape.getAnchors().size(), 2);

    // A near-vertical line anchors the x coordinate.
    bxNodeToGuidelineCoordsAnchor anchor;
    for (const bxAnchor& a : shape.getAnchors())
        if (bxNodeToGuidelineCoordsAnchor(a).node() == gone.first())
            anchor = bxNodeToGuidelineCoordsAnchor(a);
    EXPECT_EQ(anchor.guideX(), vertical);
    EXPECT_TRUE(anchor.guideY().isNull());

    EXPECT_TRUE(shape.removeContour(gone));
    EXPECT_FALSE(shape.removeContour(gone));
    const QList<bxAnchor> left = shape.getAnchors();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.first().refersTo(kept.first()));

    // Removing a hosted guide line removes the anchors that use it.
    shape.shapeData().addGuideline(horizontal);
    shape.shapeData().removeGuideline(horizontal);
    EXPECT_FALSE(shape.hasAnchors());
    shape.release();
}

TEST(ShapeData, ImageAndBoxes)
{
    bxShapeData data = bxShapeData::create();
    data.addContour(square(0, 0, 10));
    QImage image(6, 5, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    data.setImage(image);
    EXPECT_EQ(data.shapeType(), ShapeImage);
    EXPECT_EQ(data.contours().size(), 1);  // the contours stay
    EXPECT_EQ(data.boundingBox(), QRectF(0, 0, 6, 5));

    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 30'>"
                           "<rect width='40' height='30'/></svg>";
    bxShape vector = bxShape::createFromSvg(svg);
    EXPECT_TRUE(vector.hasVectorImage());
    EXPECT_TRUE(vector.hasImage());
    EXPECT_FALSE(vector.hasImage(true));
    EXPECT_EQ(vector.boundingBox(), QRectF(0, 0, 40, 30));
    vector.release();
}

} // namespace
