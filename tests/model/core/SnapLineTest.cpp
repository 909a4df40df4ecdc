#include "model/core/GuideLine.h"
#include "model/core/SnapLineImpl.h"
#include "model/workspace/CanvasDisplayOptions.h"
#include "model/workspace/ChangesController.h"

#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

namespace {

bxGuideLine line(const QPointF& center, const QPointF& far, quint32 flags = 0x1000, int style = gsGlyphGuideline)
{
    return bxGuideLine::create(center, far, flags, style);
}

TEST(SnapLine, NewLineGeometry)
{
    const bxGuideLine l = bxGuideLine::create(0.0, QPointF(10, 20));
    EXPECT_EQ(l.vectorPoint(), QPointF(110, 20));
    EXPECT_EQ(l.angle(), 0);
    EXPECT_TRUE(l.snapFlags() & bxSnaps::AbsoluteMarkersPos);
    EXPECT_FALSE(l.haveExtLine());
    // A page guide by default, free and with absolute markers.
    const bxGuideLine page = bxGuideLine::create(0.0, QPointF(0, 300));
    EXPECT_EQ(page.style(), 257);
    EXPECT_EQ(page.snapFlags(), 0x1080u);
    EXPECT_EQ(page.type(), 51);
    EXPECT_EQ(page.impl()->tag(), QStringLiteral("guide"));
}

TEST(SnapLine, AngleOfTheVector)
{
    const struct {
        QPointF vector;
        double angle;
    } cases[] = {{{0, 50}, M_PI_2}, {{0, -50}, -M_PI_2}, {{0, 0}, -M_PI_2}, {{-1, 0}, M_PI}, {{10, 10}, M_PI_4}};
    for (const auto& c : cases) {
        const bxGuideLine l = line(QPointF(5, 5), QPointF(5, 5) + c.vector);
        EXPECT_DOUBLE_EQ(l.angle(), c.angle) << c.vector.x() << "," << c.vector.y();
    }
}

TEST(SnapLine, MarkersNeedDistinctPlaces)
{
    const bxGuideLine l = line(QPointF(), QPointF(100, 0));
    SnapLineImpl* impl = l.lineImpl();
    const int version = l.markersStructVersion();
    EXPECT_TRUE(impl->addMarker(bxMarkerPoint::create(10)));
    EXPECT_FALSE(impl->addMarker(bxMarkerPoint::create(10.00005)));
    EXPECT_TRUE(impl->addMarker(bxMarkerPoint::create(10.001)));
    EXPECT_EQ(l.markers().size(), 2);
    EXPECT_EQ(l.markersStructVersion(), version + 2);

    impl->addMarker(bxMarkerPoint::create(50, 0, bxSnaps::AutoMarker));
    EXPECT_EQ(impl->removeMarkers(bxSnaps::AutoMarker), 1);
    EXPECT_EQ(l.markers().size(), 2);
}

TEST(SnapLine, MarkerPlacesAbsoluteAndRelative)
{
    const bxGuideLine l = line(QPointF(10, 10), QPointF(210, 10));
    SnapLineImpl* impl = l.lineImpl();
    impl->setAbsoluteMarkersPos(false);
    const bxMarkerPoint m = bxMarkerPoint::create(0.5);
    impl->addMarker(m);
    EXPECT_EQ(impl->markerPoint(m), QPointF(110, 10));
    // Switching keeps the marker's place on the canvas.
    impl->setAbsoluteMarkersPos(true);
    EXPECT_DOUBLE_EQ(m.position(), 100);
    EXPECT_EQ(impl->markerPoint(m), QPointF(110, 10));

    // A point behind the centre gives a negative position; off the line it
    // is projected.
    impl->setMarkerFromPoint(m, QPointF(-20, 40));
    EXPECT_DOUBLE_EQ(m.position(), -30);
    EXPECT_DOUBLE_EQ(impl->projectionDistance(QPointF(60, -5)), 50);
    EXPECT_DOUBLE_EQ(impl->pointParameter(QPointF(60, -5)), 0.25);
}

TEST(SnapLine, ShortLineConstraints)
{
    const bxGuideLine l = line(QPointF(0, 0), QPointF(200, 200), bxSnaps::ShortGuideline);
    SnapLineImpl* impl = l.lineImpl();
    impl->snapFlags &= ~0x1000u;  // no Vector bit: only the markers count
    impl->addMarkerAt(QPointF(100, 100), 0, bxSnaps::HandMarker);
    impl->update();
    EXPECT_EQ(l.constraints(), QRectF(QPointF(50, 50), QPointF(150, 150)));
    ASSERT_TRUE(l.isShortGuideline());
    // The drawn line is the long line clipped to the constraints.
    EXPECT_EQ(l.linef(), QLineF(QPointF(50, 50), QPointF(150, 150)));
}

TEST(SnapLine, ExpressionMovesTheLine)
{
    bxChangesController::instance()->flushChanges();
    const bxGuideLine l = line(QPointF(0, 100), QPointF(100, 100), bxSnaps::Horizontal);
    l.setExpression(QStringLiteral("250"));
    EXPECT_EQ(l.centerPoint(), QPointF(0, 250));
    EXPECT_EQ(l.expression(), QStringLiteral("250"));
    EXPECT_EQ(l.lineImpl()->property.expressionY().expression(), QStringLiteral("250"));
    EXPECT_TRUE(l.lineImpl()->property.expressionX().expression().isEmpty());
    // The binding property of an unnamed line gets a name of its own.
    EXPECT_TRUE(l.lineImpl()->property.name().startsWith(QLatin1String("sl")));
    l.setExpression(QString());
    EXPECT_FALSE(l.hasExpression());
    EXPECT_TRUE(l.lineImpl()->property.isNull());
}

TEST(SnapLine, ExtensionKeepsItsDistance)
{
    const bxGuideLine l = line(QPointF(0, 0), QPointF(100, 0));
    SnapLineImpl* impl = l.lineImpl();
    impl->setExtPosition(20, false);
    EXPECT_EQ(impl->extNode.position(), QPointF(0, 20));
    EXPECT_TRUE(l.isExtOnLeft());
    EXPECT_DOUBLE_EQ(l.extPosition(), 20);
    impl->setPoint(QPointF(0, 100), false, false);  // turn the line upright
    EXPECT_DOUBLE_EQ(l.extPosition(), 20);
    EXPECT_EQ(impl->extNode.position(), QPointF(-20, 0));
    impl->moveBy(QPointF(5, 5), false);
    EXPECT_EQ(impl->extNode.position(), QPointF(-15, 5));
    impl->setExtPosition(0, false);
    EXPECT_FALSE(l.haveExtLine());
}

TEST(SnapLine, GuidesKeepTheirCentreOnAnAxis)
{
    const bxGuideLine h = line(QPointF(0, 40), QPointF(100, 40), bxSnaps::Horizontal);
    h.lineImpl()->setCenterPoint(QPointF(30, 60), false, false);
    EXPECT_EQ(h.centerPoint(), QPointF(0, 60));
    SnapLineMemento saved = h.lineImpl()->createMemento();
    h.lineImpl()->moveBy(QPointF(0, 10), false);
    h.lineImpl()->restoreMemento(saved);
    EXPECT_EQ(h.centerPoint(), QPointF(0, 60));
}

TEST(SnapLine, Editing)
{
    const bxGuideLine l = line(QPointF(10, 10), QPointF(110, 10));
    SnapLineImpl* impl = l.lineImpl();
    EXPECT_DOUBLE_EQ(impl->setAngle(M_PI_2, false), 100);
    EXPECT_EQ(l.vectorPoint(), QPointF(10, 110));
    EXPECT_DOUBLE_EQ(l.angle(), M_PI_2);
    EXPECT_DOUBLE_EQ(impl->angle, -90);

    impl->setLength(50, false);
    EXPECT_EQ(l.vectorPoint(), QPointF(10, 60));
    impl->applyTransform(QTransform::fromTranslate(5, 0).scale(2, 2));
    EXPECT_EQ(l.centerPoint(), QPointF(25, 20));
    EXPECT_EQ(l.vectorPoint(), QPointF(25, 120));

    impl->setLine(QLineF(QPointF(1, 2), QPointF(4, 6)), false);
    EXPECT_EQ(l.centerPoint(), QPointF(1, 2));
    EXPECT_EQ(l.vectorPoint(), QPointF(4, 6));
    const bxGuideLine other = line(QPointF(), QPointF(1, 0));
    other.lineImpl()->assignGeometry(*impl);
    EXPECT_EQ(other.vectorPoint(), QPointF(4, 6));

    // Binding to another node moves the far end along when asked.
    impl->bindToNode(bxNode::create(QPointF(11, 12), bxNode::On), true);
    EXPECT_EQ(l.centerPoint(), QPointF(11, 12));
    EXPECT_EQ(l.vectorPoint(), QPointF(4, 6));
}

TEST(SnapLine, UpdateStraightensUprightLines)
{
    const bxGuideLine h = line(QPointF(0, 0), QPointF(30, 40), bxSnaps::Horizontal);
    h.lineImpl()->update();
    EXPECT_EQ(h.vectorPoint(), QPointF(50, 0));
    const bxGuideLine v = line(QPointF(0, 0), QPointF(30, 40), bxSnaps::Vertical);
    v.lineImpl()->update();
    EXPECT_EQ(v.vectorPoint(), QPointF(0, 50));
}

TEST(SnapLine, HandleOperations)
{
    const bxGuideLine l = line(QPointF(0, 0), QPointF(100, 0));
    EXPECT_TRUE(l.addMarker(bxMarkerPoint::create(30)));
    const bxMarkerPoint m = l.addMarkerAt(QPointF(60, 5), 0, bxSnaps::AutoMarker);
    ASSERT_TRUE(m.isValid());
    EXPECT_DOUBLE_EQ(m.position(), 60);
    EXPECT_EQ(l.markerPoint(m, QTransform::fromTranslate(0, 7)), QPointF(60, 7));
    l.moveCentreTo(QPointF(10, 0), true);
    EXPECT_EQ(l.vectorPoint(), QPointF(100, 0));  // the far end stays
    EXPECT_EQ(l.removeMarkers(bxSnaps::AnyKeyMarker), 2);

    // A null handle answers neutral values and changes nothing.
    const bxSnapLine null;
    null.setPoint(QPointF(1, 1));
    null.moveBy(QPointF(1, 1));
    EXPECT_FALSE(null.addMarker(bxMarkerPoint::create(1)));
    EXPECT_TRUE(null.addMarkerAt(QPointF(), 0, 16).isNull());
    EXPECT_EQ(null.setAngle(1), 0.0);
    EXPECT_EQ(null.centerPoint(), QPointF());
    EXPECT_TRUE(null.markers().isEmpty());
    EXPECT_TRUE(null.expression().isEmpty());
}

TEST(SnapLine, SameLine)
{
    bxGuideLine a = line(QPointF(1, 1), QPointF(9, 9));
    bxGuideLine b = line(QPointF(1, 1), QPointF(9, 9));
    EXPECT_TRUE(a.isEqual(b));
    b.setName(QStringLiteral("other"));
    EXPECT_FALSE(a.isEqual(b));
    a.setName(QStringLiteral("other"));
    a.lineImpl()->moveBy(QPointF(0, 1e-9), false);
    EXPECT_FALSE(a.isEqual(b));
    EXPECT_FALSE(a.isEqual(bxNode::create(QPointF(), bxNode::On)));
}

TEST(GuideLine, CloneDropsMarkersAndTags)
{
    bxGuideLine g = line(QPointF(1, 2), QPointF(50, 80));
    g.setName(QStringLiteral("diag"));
    g.setHint(true);
    g.setColor(Qt::red);
    g.addTag(QStringLiteral("a"));
    g.lineImpl()->addMarker(bxMarkerPoint::create(5));
    g.lineImpl()->addMarker(bxMarkerPoint::create(9));
    const bxGuideLine copy(g.clone());
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.centerPoint(), g.centerPoint());
    EXPECT_EQ(copy.vectorPoint(), g.vectorPoint());
    EXPECT_EQ(copy.name(), QStringLiteral("diag"));
    EXPECT_TRUE(copy.isHint());
    EXPECT_EQ(copy.color(), QColor(Qt::red));
    EXPECT_TRUE(copy.markers().isEmpty());
    EXPECT_FALSE(copy.hasTags());
    EXPECT_EQ(copy.snapFlags(), g.snapFlags());
}

TEST(GuideLine, DistanceAlongAnAxis)
{
    const bxGuideLine g = line(QPointF(0, 120), QPointF(100, 120), bxSnaps::Horizontal);
    EXPECT_DOUBLE_EQ(g.distanceTo(QPointF(10, 0), 64), 120);
    EXPECT_DOUBLE_EQ(g.distanceTo(QPointF(10, 0), 128), -1);  // parallel
    EXPECT_DOUBLE_EQ(g.distanceTo(QPointF(10, 0), 192), -1);
    EXPECT_EQ(g.guideImpl()->axisOffset(QPointF(10, 0), 64), QPointF(0, 120));
}

TEST(GuideLine, EndsAndMarkersWinUnlessTheLineIsClearlyCloser)
{
    // Horizontal guide at y 0 (not a vector guide: no end points count).
    const bxGuideLine g = line(QPointF(0, 0), QPointF(100, 0), bxSnaps::Horizontal);
    g.lineImpl()->addMarker(bxMarkerPoint::create(50));
    // Marker 5 away, line 4 away: 4 is not below 5 / 1.5, the marker stays.
    EXPECT_DOUBLE_EQ(g.distanceTo(QPointF(47, 4), 0), 5);
    EXPECT_EQ(g.offsetTo(QPointF(47, 4), 0), QPointF(3, -4));
    // Line 3 away: it wins.
    EXPECT_DOUBLE_EQ(g.distanceTo(QPointF(46, 3), 0), 3);
    EXPECT_EQ(g.offsetTo(QPointF(46, 3), 0), QPointF(0, -3));
}

TEST(GuideLine, SortOrder)
{
    const bxGuideLine low = line(QPointF(0, 100), QPointF(100, 100), bxSnaps::Horizontal);
    const bxGuideLine high = line(QPointF(0, 700), QPointF(100, 700), bxSnaps::Horizontal);
    const bxGuideLine vertical = line(QPointF(30, 0), QPointF(30, 100), bxSnaps::Vertical);
    const bxGuideLine font = line(QPointF(0, 5), QPointF(100, 5), bxSnaps::Horizontal, gsCustomFontGuideline);
    QList<bxGuideLine> sorted = bxGuideLine::sortGuideLines({vertical, low, bxGuideLine(), high, font});
    ASSERT_EQ(sorted.size(), 5);
    EXPECT_TRUE(sorted[0] == font);  // higher style first
    EXPECT_TRUE(sorted[1] == high);
    EXPECT_TRUE(sorted[2] == low);
    EXPECT_TRUE(sorted[3] == vertical);
    EXPECT_TRUE(sorted[4].isNull());
    sorted = bxGuideLine::sortGuideLines({high, low}, false);
    EXPECT_TRUE(sorted[0] == low);
}

class FixedOptions : public CanvasDisplayOptionsIntf {
public:
    bool isDisplayOptionOn(int option) const override { return on.contains(option); }
    QSet<int> on;
};

TEST(GuideLine, VisibilityByOption)
{
    const struct {
        int style;
        bool hint;
        bool zone;
        int option;
    } cases[] = {{gsShapeGuideline, false, false, 0}, {gsGlyphGuideline, false, false, 0},
                 {gsGlyphGuideline, true, false, 9},  {gsCustomFontGuideline, false, false, 1},
                 {gsCustomFontGuideline, false, true, 10}, {gsBasicFontGuideline, false, false, 4}};
    for (const auto& c : cases) {
        const bxGuideLine g = line(QPointF(), QPointF(0, 100), bxSnaps::Vertical, c.style);
        g.setHint(c.hint);
        g.setZone(c.zone);
        FixedOptions options;
        EXPECT_TRUE(g.isHiddenOn(&options)) << c.style;
        options.on.insert(c.option);
        EXPECT_FALSE(g.isHiddenOn(&options)) << c.style;
        EXPECT_TRUE(g.isHiddenOn(nullptr));
    }
    // A measurement line shows with option 25 whatever its style's option.
    bxGuideLine m = line(QPointF(0, 400), QPointF(100, 400), bxSnaps::Horizontal, gsCustomFontGuideline);
    m.setName(QStringLiteral("m"));
    EXPECT_TRUE(m.isMeasurementLine());
    FixedOptions options;
    options.on.insert(25);
    EXPECT_FALSE(m.isHiddenOn(&options));
    // Page guides need no option.
    EXPECT_FALSE(line(QPointF(), QPointF(1, 1), 0x1000, gsPageGuideline).isHiddenOn(&options));
}

} // namespace
