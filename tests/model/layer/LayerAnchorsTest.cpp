#include "engine/model/glyph/Glyph.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

namespace {

// A glyph with one layer holding a square from (100, 0) to (400, 700); the
// widened box (upm 1000) runs x 50..450 and y -75..775.
struct Fixture {
    explicit Fixture(int codePoint = 'a') : glyph(bxGlyph::create(QStringLiteral("g")))
    {
        g = glyph.glyphImpl();
        g->registerSxGlyph();
        g->sxGlyphPtr()->unicodes = {codePoint};
        layer = bxLayer::createFor(glyph);
        layer.setName(QStringLiteral("Body"));
        g->addLayer(layer, false, false, true);
        bxShape s = bxShape::create();
        s.addContour(polygon({{100, 0}, {400, 0}, {400, 700}, {100, 700}}));
        shapes(layer.layerImpl()->addShape(s));
    }
    ~Fixture() { glyph.release(); }
    QStringList names() const
    {
        QStringList out;
        for (const bxPinPoint& a : layer.anchors())
            out << a.name();
        return out;
    }
    bxGlyph glyph;
    GlyphImpl* g;
    bxLayer layer;
    Releaser shapes;
};

bxPinPoint named(const char* name, QPointF at = QPointF())
{
    bxPinPoint p = bxPinPoint::create(at);
    p.setName(QString::fromLatin1(name));
    return p;
}

} // namespace

TEST(LayerAnchors, RepeatedNamesGetTheNextFreeSuffix)
{
    bxLayer layer = bxLayer::create();
    for (const char* n : {"top", "top", "top", "top.1", "top.3"})
        layer.addAnchor(named(n));
    QStringList names;
    for (const bxPinPoint& a : layer.anchors())
        names << a.name();
    EXPECT_EQ(names, (QStringList{"top", "top.1", "top.2", "top.3", "top.4"}));
    layer.addAnchor(named("top.x"));
    layer.addAnchor(named("top.x"));
    EXPECT_EQ(layer.anchors().last().name(), QStringLiteral("top.x.1"));

    const bxPinPoint second = layer.findAnchor(QStringLiteral("top.1"));
    EXPECT_TRUE(second.isValid());
    EXPECT_TRUE(layer.findAnchor(QStringLiteral("TOP")).isNull());
    EXPECT_TRUE(layer.removeAnchor(second));
    EXPECT_FALSE(layer.removeAnchor(second));
    EXPECT_EQ(layer.counterAnchors(), 1);
    EXPECT_EQ(layer.counterAnchors(), 2);
    layer.clearAnchors();
    EXPECT_TRUE(layer.anchors().isEmpty());
}

TEST(LayerAnchors, AutomaticPlacementOnBaseAndMarkGlyphs)
{
    Fixture base;
    for (int i = 0; i < 5; ++i)
        base.layer.createAnchor(QPointF(), true);
    EXPECT_EQ(base.names(), (QStringList{"top", "bottom", "left", "right", "a5"}));
    EXPECT_EQ(base.layer.findAnchor("top").point(), QPointF(250, 775));
    EXPECT_EQ(base.layer.findAnchor("bottom").point(), QPointF(250, -75));
    EXPECT_EQ(base.layer.findAnchor("left").point(), QPointF(50, 350));
    EXPECT_EQ(base.layer.findAnchor("right").point(), QPointF(450, 350));

    Fixture mark(0x0301);  // combining acute accent
    EXPECT_TRUE(mark.layer.isMarkGlyph());
    for (int i = 0; i < 5; ++i)
        mark.layer.createAnchor(QPointF(), true);
    EXPECT_EQ(mark.names(), (QStringList{"_top", "_bottom", "_left", "_right", "_a5"}));
    EXPECT_EQ(mark.layer.findAnchor("_top").point(), QPointF(250, -75));
    EXPECT_EQ(mark.layer.findAnchor("_bottom").point(), QPointF(250, 775));
    EXPECT_EQ(mark.layer.findAnchor("_left").point(), QPointF(450, 350));
    EXPECT_EQ(mark.layer.findAnchor("_right").point(), QPointF(50, 350));
    EXPECT_TRUE(Fixture(0x02C6).layer.isMarkGlyph());  // modifier letter
    EXPECT_FALSE(Fixture('1').layer.isMarkGlyph());
}

TEST(LayerAnchors, ManualPlacementNamesByRegion)
{
    Fixture f;
    struct Case {
        QPointF at;
        const char* name;
    } cases[] = {
        {{250, 350}, "center"}, {{250, 350}, "center.1"}, {{200, 0}, "bottom"}, {{200, 700}, "top"},
        {{60, 350}, "left"},    {{440, 350}, "right"},    {{900, 900}, "a7"},
    };
    for (const Case& c : cases) {
        const bxPinPoint a = f.layer.createAnchor(c.at, false);
        EXPECT_EQ(a.name(), QString::fromLatin1(c.name));
        EXPECT_EQ(a.point(), c.at);
    }
    Fixture mark(0x0301);
    EXPECT_EQ(mark.layer.createAnchor(QPointF(200, 0), false).name(), QStringLiteral("_top"));
    EXPECT_EQ(mark.layer.createAnchor(QPointF(60, 350), false).name(), QStringLiteral("_right"));
}

TEST(LayerAnchors, RoundedCoordinatesGoHalfAwayFromZero)
{
    bxLayer layer = bxLayer::create();  // no glyph: an empty box around the origin
    bxPreferences::setEditorRoundCoordinates(1);
    EXPECT_EQ(layer.createAnchor(QPointF(250.5, -250.5), false).point(), QPointF(251, -251));
    bxPreferences::setEditorRoundCoordinates(0);
    EXPECT_EQ(layer.createAnchor(QPointF(250.5, 3.25), false).point(), QPointF(250.5, 3.25));
    bxPreferences::setDefaults();
    // The empty box widened: 100 by 150 units around the origin.
    bxLayer empty = bxLayer::create();
    EXPECT_EQ(empty.createAnchor(QPointF(), true).point(), QPointF(0, 75));
}

TEST(LayerAnchors, ActiveShapeInsideCompositesOnly)
{
    Fixture f;
    bxShape plain = f.layer.shapes().first();
    bxShape found;
    QTransform t;
    EXPECT_FALSE(f.layer.getActiveShape(found, t));
    EXPECT_TRUE(found.isNull());
    plain.setTransform(QTransform::fromTranslate(5, 0));
    plain.setActive(true);
    EXPECT_TRUE(f.layer.getActiveShape(found, t));
    EXPECT_EQ(found, plain);
    EXPECT_EQ(t, QTransform::fromTranslate(5, 0));
    EXPECT_FALSE(f.layer.hasComposites());
    EXPECT_FALSE(f.layer.haveActiveComposite());
}
