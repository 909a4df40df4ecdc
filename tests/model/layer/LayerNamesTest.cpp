#include "model/contour/Contour.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"
#include "model/shape/Shape.h"
#include "model/workspace/Preferences.h"
#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Glyph {
    Glyph() : glyph(bxGlyph::create(QStringLiteral("a"))) {}
    ~Glyph() { glyph.release(); }
    bxLayer add(const QString& name)
    {
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(name);
        glyph.glyphImpl()->addLayer(layer, false, false, false);
        return layer;
    }
    QStringList names() const
    {
        QStringList out;
        for (const bxLayer& l : glyph.glyphImpl()->layers())
            out << l.name();
        return out;
    }
    bxGlyph glyph;
};

bxShape squareAt(double x, double y, double size = 10)
{
    bxShape shape = bxShape::create();
    shape.addContour(square(x, y, size));
    return shape;
}

} // namespace

TEST(LayerNames, MaskOfOneOfTwoMastersIsNamedAfterItAndPlacedBeforeIt)
{
    Glyph g;
    bxLayer regular = g.add(QStringLiteral("Regular"));
    g.add(QStringLiteral("Bold"));
    regular.setAdvanceWidth(520);

    EXPECT_TRUE(regular.getMaskLayer(false).isNull());
    bxLayer mask = regular.getMaskLayer(true);
    ASSERT_TRUE(mask.isValid());
    EXPECT_EQ(mask.name(), QStringLiteral("mask.Regular"));
    EXPECT_EQ(g.names(), (QStringList{"mask.Regular", "Regular", "Bold"}));
    EXPECT_TRUE(mask.isService());
    EXPECT_TRUE(mask.isWireframe());
    EXPECT_EQ(mask.wireframeColor(), QColor(0, 0, 150, 150));
    EXPECT_EQ(mask.advanceWidth(), 520);
    EXPECT_TRUE(regular.isVisible());  // not the only ordinary layer
    // Asked again, the same mask; the mask leads back to its master.
    EXPECT_EQ(regular.getMaskLayer(true), mask);
    EXPECT_EQ(mask.getMaskLayer(false), regular);
}

TEST(LayerNames, MaskOfTheOnlyLayerIsPlainAndHidesTheLayer)
{
    Glyph g;
    g.add(QStringLiteral("Other")).setService(true);
    bxLayer body = g.add(QStringLiteral("Regular"));
    bxLayer mask = body.getMaskLayer(true);
    ASSERT_TRUE(mask.isValid());
    EXPECT_EQ(mask.name(), QStringLiteral("mask"));
    EXPECT_FALSE(body.isVisible());
    EXPECT_EQ(g.names(), (QStringList{"Other", "mask", "Regular"}));
    EXPECT_EQ(mask.getMaskLayer(false), body);
}

TEST(LayerNames, BareMaskOfSeveralMastersLeadsToBody)
{
    Glyph g;
    bxLayer body = g.add(QStringLiteral("Body"));
    g.add(QStringLiteral("Bold"));
    bxLayer mask = g.add(QStringLiteral("mask"));
    bxLayer maskBold = g.add(QStringLiteral("Mask.bold"));
    EXPECT_EQ(mask.getMaskLayer(false), body);
    EXPECT_EQ(maskBold.getMaskLayer(false).name(), QStringLiteral("Bold"));
    EXPECT_TRUE(bxLayer::create(QStringLiteral("Body")).getMaskLayer(true).isNull());  // no glyph
}

TEST(LayerNames, ImageLayers)
{
    Glyph g;
    bxLayer body = g.add(QStringLiteral("body"));
    bxLayer regular = g.add(QStringLiteral("Regular"));
    EXPECT_TRUE(body.getImgLayer(false).isNull());
    bxLayer img = body.getImgLayer(true);
    EXPECT_EQ(img.name(), QStringLiteral("img"));
    EXPECT_TRUE(img.isImgLayer());
    EXPECT_EQ(regular.getImgLayer(true).name(), QStringLiteral("img.Regular"));
    EXPECT_EQ(img.getImgLayer(false), body);
    EXPECT_EQ(regular.getImgLayer(false).getImgLayer(false), regular);
}

TEST(LayerNames, KindsByName)
{
    struct Case {
        const char* name;
        bool master, body, instance;
    } cases[] = {
        {"Body", true, true, false},
        {"body#2", true, false, false},
        {"Bold Condensed", true, false, false},
        {"Italic", true, false, false},
        {":wt=300", true, false, false},
        {"Bold:wt=700, wd=5", true, false, false},
        {"#instance", false, false, true},
        {"@Bold", false, false, false},
        {"Sketches", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        bxLayer layer = bxLayer::create(QString::fromLatin1(c.name));
        EXPECT_EQ(layer.isMasterLayer(), c.master) << c.name;
        EXPECT_EQ(layer.isBodyLayer(), c.body) << c.name;
        EXPECT_EQ(layer.isInstanceLayer(), c.instance) << c.name;
    }
    EXPECT_FALSE(bxLayer().isMasterLayer());

    bxLayer instance = bxLayer::create(QStringLiteral("#Instance"));
    EXPECT_TRUE(instance.isInstanceShown());
    bxPreferences::setEditorInstanceLayer(false);
    EXPECT_FALSE(instance.isInstanceShown());
    EXPECT_TRUE(bxLayer::create(QStringLiteral("Body")).isInstanceShown());
    bxPreferences::setDefaults();
}

TEST(LayerNames, MasterPositionFromStyleWordsAndSettings)
{
    QMap<QString, double> at;
    EXPECT_TRUE(bxLayer::create(QStringLiteral("Bold:opsz=12, WD=3")).getMasterPosition(at));
    EXPECT_EQ(at, (QMap<QString, double>{{"opsz", 12}, {"wd", 3}, {"wt", 700}}));
    EXPECT_TRUE(bxLayer::create(QStringLiteral(":wt=250;wd=x")).getMasterPosition(at));
    EXPECT_EQ(at, (QMap<QString, double>{{"wt", 250}}));
    EXPECT_TRUE(bxLayer::create(QStringLiteral("Body")).getMasterPosition(at));
    EXPECT_TRUE(at.isEmpty());  // "Body" holds no style word

    at.insert(QStringLiteral("stale"), 1);
    EXPECT_FALSE(bxLayer::create(QStringLiteral("Sketches")).getMasterPosition(at));
    EXPECT_TRUE(at.isEmpty());

    int weight = 0;
    int width = 0;
    EXPECT_TRUE(parseStyleName(QStringLiteral("Bold Italic - Condensed"), weight, width));
    EXPECT_EQ(weight, 700);
    EXPECT_LT(width, 5);
    EXPECT_FALSE(parseStyleName(QStringLiteral("Bold Swash"), weight, width));
    EXPECT_TRUE(parseStyleName(QStringLiteral(" -\t"), weight, width));
    EXPECT_EQ(weight, 400);
    EXPECT_EQ(width, 5);
}

TEST(LayerNames, SuffixesPaletteAndTags)
{
    QString name = QStringLiteral("Bold@2#x");
    EXPECT_EQ(nameWithoutSuffix(name), QStringLiteral("Bold"));
    EXPECT_EQ(name, QStringLiteral("Bold@2#x"));
    stripNameSuffix(name);
    EXPECT_EQ(name, QStringLiteral("Bold"));

    const QColor c0 = wireframeColorForIndex(0);
    EXPECT_NEAR(c0.hsvHueF(), 0.0, 1e-3);
    EXPECT_NEAR(c0.valueF(), 0.5, 1e-3);
    const QColor c5 = wireframeColorForIndex(5);
    EXPECT_NEAR(c5.hsvHueF(), 350.0 / 360.0, 1e-3);
    EXPECT_NEAR(c5.hsvSaturationF(), 1.0, 1e-3);
    EXPECT_NEAR(c5.valueF(), 0.6, 1e-3);

    bxLayer layer = bxLayer::create();
    layer.setWireframeColorIx(7);
    EXPECT_EQ(layer.layerImpl()->wireframeColorIx, 7);
    EXPECT_NEAR(layer.wireframeColor().hsvHueF(), 130.0 / 360.0, 1e-3);
    EXPECT_NEAR(layer.wireframeColor().valueF(), 0.6, 1e-3);
    // From index 30 on the value stays at full brightness: a valid colour.
    for (int index : {30, 64}) {
        EXPECT_TRUE(wireframeColorForIndex(index).isValid()) << index;
        EXPECT_NEAR(wireframeColorForIndex(index).valueF(), 1.0, 1e-3) << index;
    }
    layer.setWireframeColorFromIndex(5);
    EXPECT_EQ(layer.wireframeColor(), c5);
    EXPECT_EQ(layer.layerImpl()->wireframeColorIx, -1);

    const QSet<QString> glyphTags{"latin", "base"};
    struct Case {
        const char* tags;
        bool match;
    } cases[] = {{"", true}, {"greek", false}, {"greek; base", true}, {"greek,\t*", true}, {" ;, ", true}};
    for (const Case& c : cases)
        EXPECT_EQ(checkTags(glyphTags, QString::fromLatin1(c.tags)), c.match) << c.tags;
    EXPECT_TRUE(checkTags({}, QStringLiteral("greek")));
    EXPECT_TRUE(checkTags({"*"}, QStringLiteral("greek")));
    EXPECT_TRUE(tagsMatch({}, {"a"}));
    EXPECT_FALSE(tagsMatch({"a"}, {"b"}));
    EXPECT_TRUE(tagsMatch({"a", "b"}, {"b"}));
}

TEST(LayerNames, ShapesSortInRowsOfTwoHundredUnits)
{
    bxLayer layer = bxLayer::create();
    LayerImpl* d = layer.layerImpl();
    const bxShape empty = d->addShape(bxShape::create());
    const bxShape lowRight = d->addShape(squareAt(300, 150));
    const bxShape lowLeft = d->addShape(squareAt(0, 0));
    const bxShape high = d->addShape(squareAt(0, 500));
    const bxShape below = d->addShape(squareAt(0, -600));
    const bxShape justBelow = d->addShape(squareAt(500, -300));
    layer.sortShapes();
    EXPECT_EQ(layer.shapes(), (QList<bxShape>{lowLeft, lowRight, high, justBelow, below, empty}));
    EXPECT_EQ(layer.shapesCount(), 6);
    EXPECT_EQ(layer.getShapes(ShapeImage).size(), 0);
}

TEST(LayerNames, CompatibilityAndComparison)
{
    bxLayer a = bxLayer::create(QStringLiteral("A"));
    bxLayer b = bxLayer::create(QStringLiteral("B"));
    EXPECT_TRUE(a.isCompatible(b, true));
    a.layerImpl()->addShape(squareAt(0, 0));
    EXPECT_FALSE(a.isCompatible(b, false));
    b.layerImpl()->addShape(squareAt(5, 5, 20));
    EXPECT_TRUE(a.isCompatible(b, true));

    EXPECT_FALSE(a.compare(b, 0.5));  // names and shapes differ
    bxLayer c = bxLayer::create(QStringLiteral("A"));
    bxShape moved = c.layerImpl()->addShape(squareAt(0, 0));
    EXPECT_TRUE(a.compare(c, 0.5));
    moved.setTransform(QTransform::fromTranslate(3, 0));
    EXPECT_FALSE(a.compare(c, 0.5));
    moved.setTransform(QTransform());
    c.setLocked(true);
    EXPECT_FALSE(a.compare(c, 0.5));
}

TEST(LayerNames, MarkAndNote)
{
    Glyph g;
    bxLayer layer = g.add(QStringLiteral("Body"));
    g.glyph.glyphImpl()->mark = 7;
    EXPECT_EQ(layer.mark(), 7);
    layer.setMark(3.9);
    EXPECT_EQ(layer.mark(), 3);
    EXPECT_FALSE(layer.hasNote());
    layer.setNote(QStringLiteral("check"));
    EXPECT_TRUE(layer.hasNote());
    EXPECT_EQ(bxLayer().mark(), 0);
}

TEST(LayerNames, ViewStateStyleAndMatchedLayers)
{
    Glyph g;
    bxLayer regular = g.add(QStringLiteral("Regular"));
    bxLayer bold = g.add(QStringLiteral("Bold"));
    bxLayer mask = g.add(QStringLiteral("mask.Bold"));
    mask.setService(true);
    g.glyph.glyphImpl()->setActiveLayer(regular);

    LayerViewState state = regular.viewState();
    EXPECT_TRUE(state.active);
    state.visible = false;
    state.locked = true;
    state.wireframeColor = Qt::red;
    bold.setViewState(state, false, false);
    EXPECT_TRUE(bold.isVisible());
    EXPECT_TRUE(bold.isLocked());
    EXPECT_EQ(bold.wireframeColor(), QColor(Qt::red));
    EXPECT_FALSE(bold.isActive());
    bold.setViewState(state, true, true);
    EXPECT_FALSE(bold.isVisible());
    EXPECT_TRUE(bold.isActive());

    regular.setOpacity(0.5);
    mask.assignStyle(regular);
    EXPECT_FALSE(mask.isService());
    EXPECT_EQ(mask.opacity(), 0.5);
    mask.setService(true);

    QList<bxLayer> matched;
    bxLayer::collectMatchedLayers(0, g.glyph, matched);
    EXPECT_EQ(matched, QList<bxLayer>{bold});
    bxLayer::collectMatchedLayers(bxPreferences::variationsMatch(), g.glyph, matched);
    EXPECT_EQ(matched, (QList<bxLayer>{regular, bold}));
    bxLayer::collectMatchedLayers(bxPreferences::variationsMatch(), bxGlyph(), matched);
    EXPECT_TRUE(matched.isEmpty());
}
