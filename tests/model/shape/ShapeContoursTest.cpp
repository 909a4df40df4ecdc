#include "model/contour/ContourNotifier.h"
#include "model/shape/Shape.h"

#include "model/shape/ShapeData.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

QList<int> pointCounts(const QList<CurveEx>& segments)
{
    QList<int> counts;
    for (const CurveEx& s : segments)
        counts.append(s.countPoints);
    return counts;
}

TEST(ShapeDataSegments, LinesCubicsAndQuadratics)
{
    bxShapeData data = bxShapeData::create();
    data.addContour(square(0, 0, 10));
    QList<CurveEx> segments = data.segments();
    EXPECT_EQ(pointCounts(segments), (QList<int>{2, 2, 2, 2}));
    EXPECT_EQ(segments.last().points[1], QPointF(0, 0));  // the closing line
    EXPECT_EQ(segments.last().leftIdx, 3);
    EXPECT_EQ(segments.at(2).paramT, 2);

    // On, two handles, On, open: one cubic.
    bxShapeData cubic = bxShapeData::create();
    cubic.addContour(bxContour::create({bxNode::create(0, 0, bxNode::On), bxNode::create(0, 5, bxNode::Curve),
                                        bxNode::create(5, 10, bxNode::Curve), bxNode::create(10, 10, bxNode::On)},
                                       false));
    segments = cubic.segments();
    ASSERT_EQ(pointCounts(segments), (QList<int>{4}));
    EXPECT_EQ(segments.first().points[3], QPointF(10, 10));
    EXPECT_EQ(segments.first().rightIdx, 3);

    // Three quadratic control nodes alone: three quadratics through the
    // halfway points, starting halfway between the last and the first.
    bxShapeData quads = bxShapeData::create();
    quads.addContour(bxContour::create({bxNode::create(0, 0, bxNode::Off), bxNode::create(10, 0, bxNode::Off),
                                        bxNode::create(10, 10, bxNode::Off)},
                                       true));
    segments = quads.segments();
    ASSERT_EQ(pointCounts(segments), (QList<int>{3, 3, 3}));
    EXPECT_EQ(segments.first().points[0], QPointF(5, 5));
    EXPECT_EQ(segments.first().points[2], QPointF(5, 0));
    EXPECT_EQ(segments.last().points[2], QPointF(5, 5));

    // Caches follow the contour list.
    data.addContour(polygon({{20, 0}, {30, 0}}, false));
    EXPECT_EQ(data.segments().size(), 5);
}

TEST(ShapeDataContours, ReplacingReusesTheContourObjects)
{
    bxShapeData data = bxShapeData::create();
    const bxContour first = square(0, 0, 10);
    const bxNode firstNode = first.first();
    data.addContour(first);
    data.assignContours({polygon({{5, 5}, {6, 5}, {6, 6}}), polygon({{0, 0}}), square(1, 1, 1)});
    const QList<bxContour> now = data.contours();
    ASSERT_EQ(now.size(), 2);  // the single node is not complete
    EXPECT_EQ(now.first(), first);
    EXPECT_EQ(now.first().first(), firstNode);  // the node objects stay
    EXPECT_EQ(now.first().nodesCount(), 3);
    EXPECT_EQ(firstNode.position(), QPointF(5, 5));

    const bxContour source = square(40, 40, 2);
    QHash<ObjectImpl*, bxContour> map = data.assignContours({source}, {});
    ASSERT_TRUE(map.contains(source.impl()));
    EXPECT_EQ(data.contours().size(), 1);
    const bxContour reused = map.value(source.impl());
    map = data.assignContours({source}, map);
    EXPECT_EQ(data.contours().first(), reused);
}

TEST(ShapeNodes, SearchAndNames)
{
    bxShape a = bxShape::create();
    a.addContour(square(0, 0, 100));
    bxShape(a).getContours().first().first().setName(QStringLiteral("corner"));
    bxNode found;
    EXPECT_TRUE(a.findNodeAt(QPointF(99, 101), found, bxNode::On, 2));
    EXPECT_EQ(found.position(), QPointF(100, 100));
    EXPECT_FALSE(a.findNodeAt(QPointF(50, 50), found, bxNode::On, 2));
    EXPECT_FALSE(a.findNodeAt(QPointF(100, 100), found, bxNode::Off, 2));

    // The other shape shows the same outline 500 units to the right.
    bxShape b = bxShape::create();
    b.addContour(square(10, 0, 100));
    b.setTransform(QTransform::fromTranslate(490, 0));
    a.setTransform(QTransform::fromTranslate(500, 0));
    a.copyNodeNames(b);
    EXPECT_EQ(b.getContours().first().first().name(), QStringLiteral("corner"));
    EXPECT_EQ(b.findNode(QStringLiteral("corner")), b.getContours().first().first());
    a.release();
    b.release();
}

TEST(ShapeNodes, NormalizePositionMovesTheOutlineToTheOrigin)
{
    bxPreferences::setStrongRound(true, false);
    bxShape shape = bxShape::create();
    shape.addContour(polygon({{-2.5, 3.4}, {10, 3.4}, {10, 20}}));
    shape.normalizePosition();
    EXPECT_EQ(shape.transform(), QTransform::fromTranslate(-3, 3));
    EXPECT_EQ(shape.getContours().first().first().position(), QPointF(0, 0));
    bxPreferences::setStrongRound(false, false);

    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::black);
    bxShape picture = bxShape::create(image);
    picture.setTransform(QTransform::fromTranslate(7, 7));
    picture.normalizePosition();  // images are left alone
    EXPECT_EQ(picture.transform(), QTransform::fromTranslate(7, 7));
    shape.release();
    picture.release();
}

} // namespace

namespace {

TEST(ShapeNodes, SelectionQueries)
{
    bxShape shape = bxShape::create();
    const bxContour a = square(0, 0, 10);
    const bxContour b = square(20, 0, 10);
    shape.addContours({a, b});
    EXPECT_FALSE(shape.hasSelected(AnyNodeSelected));
    bxNode(a.first()).setSelected(true);
    EXPECT_EQ(shape.getSelected(AnyNodeSelected), QList<bxContour>{a});
    EXPECT_TRUE(shape.getSelected(AllContourSelected).isEmpty());
    for (const bxNode& node : b.nodes())
        bxNode(node).setSelected(true);
    EXPECT_EQ(shape.getSelected(AllContourSelected), QList<bxContour>{b});
    EXPECT_FALSE(shape.hasSelected(AllContourSelected));
    EXPECT_FALSE(shape.hasSelected(7));
    shape.setAllSelectedData(true);
    EXPECT_TRUE(shape.allSelectedData());
    shape.unselectAllNodes();
    EXPECT_FALSE(shape.hasSelected(AnyNodeSelected));

    EXPECT_FALSE(shape.hasSmartAngle());
    bxNode(a.first()).setSmartAngleEnbl(true);
    EXPECT_TRUE(shape.hasSmartAngle());
    shape.release();
}

} // namespace

// Listeners of a contour's notifier (canvas items holding the contour) hear
// when the contour is taken out of its shape.
TEST(ShapeDataContours, RemovingAContourTellsItsListeners)
{
    bxShapeData data = bxShapeData::create();
    const bxContour a = square(0, 0, 10), b = square(20, 0, 10), stranger = square(40, 0, 5);
    data.addContours({a, b});
    EXPECT_EQ(bxContour().notifier(), nullptr);
    QList<bxContour> heard;
    int contoursWhenHeard = -1;
    for (const bxContour& c : {a, b, stranger}) {
        auto* notifier = qobject_cast<ContourNotifier*>(c.notifier());
        ASSERT_NE(notifier, nullptr);
        QObject::connect(notifier, &ContourNotifier::contourRemoved, [&](const bxContour& gone) {
            heard << gone;
            contoursWhenHeard = data.contours().size();
        });
    }
    EXPECT_TRUE(data.removeContour(a));
    EXPECT_EQ(heard, QList<bxContour>{a});
    EXPECT_EQ(contoursWhenHeard, 1);  // emitted once the contour is out
    EXPECT_FALSE(data.removeContour(stranger));
    EXPECT_EQ(heard.size(), 1);
    data.clearContours();
    EXPECT_EQ(heard, (QList<bxContour>{a, b}));
    EXPECT_EQ(contoursWhenHeard, 0);
}
