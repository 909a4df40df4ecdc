#include "model/builders/CompositeBuilders.h"

#include "../package/PackageTestSupport.h"
#include "../shape/ShapeTestSupport.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "model/core/Model.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

namespace {

void flush()
{
    bxChangesController::instance()->flushChanges();
}

QRectF box(const bxShapeData& data)
{
    QRectF r;
    for (const bxContour& c : data.contours())
        r |= c.transform().mapRect(c.boundingBox());
    return r;
}

// A package with glyphs whose layers hold squares.
struct PackageFixture {
    bxPackage package = bxPackage::create();
    QList<bxGlyph> glyphs;
    Releaser shapes;

    bxGlyph addGlyph(const QString& name)
    {
        bxGlyph glyph = addPackageGlyph(package, name);
        glyphs.append(glyph);
        return glyph;
    }
    bxLayer addLayer(const bxGlyph& glyph, const QString& name, bool active)
    {
        bxLayer layer = bxLayer::createFor(glyph);
        layer.setName(name);
        glyph.glyphImpl()->addLayer(layer, false, false, active);
        return layer;
    }
    bxShape addSquare(const bxLayer& layer, double x, const QTransform& t = QTransform())
    {
        bxShape s = shapes(bxShape::create());
        s.addContour(square(x, 0, 100));
        s.shapeImpl()->setMatrix(t);
        return shapes(layer.layerImpl()->addShape(s));
    }
    ~PackageFixture()
    {
        for (bxGlyph& g : glyphs)
            g.release();
    }
};

// A shape carrying a new composite builder of the glyph and layer.
bxShape compositeShape(Releaser& keep, const bxPackage& package, const QString& glyph, const QString& layer)
{
    bxShape shape = keep(bxShape::create());
    bxCompositeShapesBuilder builder;
    builder.setPackage(package);
    builder.setGlyphName(glyph);
    builder.setLayerName(layer);
    shape.setShapeBuilder(builder);
    shape.changed();
    flush();
    return shape;
}

} // namespace

TEST(ShapeBuilders, TableTitlesAndFeatures)
{
    const struct { int kind; const char* name; const char* title; unsigned features; } rows[] = {
        {72, "BuilderMerger", "Merger", 0x0E},    {73, "BuilderGlue", "Auto shape", 0x2E},
        {74, "BuilderStapled", "Stapled shape", 0x0E}, {79, "BuilderSmartCorner", "Smart corner", 0x0F},
        {80, "BuilderGroup", "Group", 0x4E},      {81, "BuilderFill", "Filled shapes", 0x0F},
        {82, "BuilderStroke", "Stroke", 0x0E},    {83, "BuilderEngraving", "Engravings", 0x28},
        {85, "BuilderComposite", "Composite", 0x48},
    };
    for (const auto& row : rows) {
        const BuilderKindInfo* info = builderKindInfo(row.kind);
        ASSERT_TRUE(info) << row.kind;
        EXPECT_STREQ(info->title, row.title);
        EXPECT_EQ(info->features, row.features);
        EXPECT_EQ(bxModel::typeToStr(row.kind), QString::fromLatin1(row.name));
    }
    EXPECT_EQ(builderKindInfo(61), nullptr);

    // The two built builders agree with their rows.
    for (int kind : {80, 85}) {
        bool ok = false;
        const bxShapeBuilder b(bxModel::createObject(kind, ok));
        ASSERT_TRUE(ok);
        EXPECT_EQ(b.type(), kind);
        EXPECT_EQ(b.title(), QString::fromLatin1(builderKindInfo(kind)->title));
        EXPECT_EQ(b.builderImpl()->features(), builderKindInfo(kind)->features);
        EXPECT_TRUE(b.hasFeature(64));
        EXPECT_TRUE(b.canUngroup());
    }
    EXPECT_TRUE(bxCompositeShapesBuilder().builderImpl()->contentLocked());
    EXPECT_FALSE(bxGroupShapesBuilder().builderImpl()->contentLocked());
}

TEST(ShapeBuilders, DestinationIsWeakAndClearedWhenTheDataGoes)
{
    bxGroupShapesBuilder builder;
    ShapeBuilderImpl* b = builder.builderImpl();
    {
        bxShapeData released = bxShapeData::create();
        released.release();
        b->setDestShapeData(released);
        EXPECT_EQ(b->destination(), nullptr);
        EXPECT_FALSE(b->testFlag(ofChanged));
    }
    {
        bxShapeData data = bxShapeData::create();
        data.dataImpl()->setBuilder(builder);
        EXPECT_EQ(b->destination(), data.dataImpl());
        EXPECT_EQ(data.refCnt(), 1);  // the builder adds no count
    }
    // The last handle of the data went: the data is deleted, the builder
    // lives on without a destination.
    EXPECT_EQ(b->destination(), nullptr);
    flush();
    EXPECT_EQ(builder.refCnt(), 1);
}

TEST(ShapeBuilders, GroupFlattensItsMembersInOrder)
{
    Releaser keep;
    bxShape group = keep(bxShape::create());
    bxGroupShapesBuilder builder;
    group.setShapeBuilder(builder);
    flush();
    EXPECT_EQ(group.shapeData().contours().size(), 0);

    bxShape a = keep(bxShape::create());
    a.addContour(square(0, 0, 10));
    bxShape b = keep(bxShape::create());
    b.addContour(square(0, 0, 10));
    b.shapeImpl()->setMatrix(QTransform::fromTranslate(100, 0));
    group.dataImpl()->addInclude(a);
    group.dataImpl()->addInclude(b);
    flush();
    const QList<bxContour> contours = group.shapeData().contours();
    ASSERT_EQ(contours.size(), 2);
    EXPECT_EQ(contours[0].boundingBox(), QRectF(0, 0, 10, 10));
    EXPECT_EQ(contours[1].boundingBox(), QRectF(100, 0, 10, 10));
    EXPECT_EQ(group.shapeData().includesList().size(), 2);

    // An edit of a member rebuilds the group at the next flush.
    a.shapeImpl()->setMatrix(QTransform::fromTranslate(0, 50));
    a.changed();
    flush();
    EXPECT_EQ(group.shapeData().contours().first().boundingBox(), QRectF(0, 50, 10, 10));
}

TEST(ShapeBuilders, CompositeFindsGlyphAndLayer)
{
    PackageFixture f;
    const bxGlyph a = f.addGlyph(QStringLiteral("A"));
    const bxLayer body = f.addLayer(a, QStringLiteral("Body"), true);
    const bxLayer bold = f.addLayer(a, QStringLiteral("Bold"), false);
    bxShape moved = f.addSquare(body, 0, QTransform::fromTranslate(0, 300));
    f.addSquare(body, 200);
    f.addSquare(bold, 500);
    Releaser keep;

    const bxShape byActive = compositeShape(keep, f.package, QStringLiteral("A"), QString());
    EXPECT_EQ(box(byActive.shapeData()), QRectF(0, 0, 300, 400));
    EXPECT_EQ(byActive.shapeData().includesList(), body.shapes());
    // The sources stay owned by their layer.
    EXPECT_EQ(moved.shapeImpl()->parent, bxObject(body));

    const bxShape byName = compositeShape(keep, f.package, QStringLiteral("A"), QStringLiteral("Bold"));
    EXPECT_EQ(box(byName.shapeData()), QRectF(500, 0, 100, 100));

    const struct { const char* glyph; const char* layer; } empty[] = {
        {"A", "bold"},  // layer names are case-sensitive
        {"A", "Light"},
        {"Z", ""},
    };
    for (const auto& c : empty) {
        const bxShape s = compositeShape(keep, f.package, QString::fromLatin1(c.glyph), QString::fromLatin1(c.layer));
        EXPECT_TRUE(s.shapeData().contours().isEmpty()) << c.glyph << c.layer;
        EXPECT_TRUE(s.shapeData().includesList().isEmpty());
    }
    const bxShape noPackage = compositeShape(keep, bxPackage(), QStringLiteral("A"), QString());
    EXPECT_TRUE(noPackage.shapeData().contours().isEmpty());
    EXPECT_TRUE(noPackage.isComposite());
    EXPECT_TRUE(noPackage.contentLocked());

    // An edit of a source reaches the composite.
    moved.shapeImpl()->setMatrix(QTransform());
    moved.changed();
    flush();
    EXPECT_EQ(box(byActive.shapeData()), QRectF(0, 0, 300, 100));
    EXPECT_EQ(moved.shapeImpl()->parent, bxObject(body));
}

TEST(ShapeBuilders, CompositeRefusesSelfAndCyclicReferences)
{
    PackageFixture f;
    const bxGlyph a = f.addGlyph(QStringLiteral("A"));
    const bxGlyph b = f.addGlyph(QStringLiteral("B"));
    const bxLayer la = f.addLayer(a, QStringLiteral("Body"), true);
    const bxLayer lb = f.addLayer(b, QStringLiteral("Body"), true);
    f.addSquare(la, 0);
    Releaser keep;

    // A composite of its own glyph and layer.
    bxShape self = keep(la.layerImpl()->addShape(compositeShape(keep, f.package, QStringLiteral("A"), QString())));
    self.shapeImpl()->dataPtr->builder.impl()->changed();
    flush();
    EXPECT_TRUE(self.shapeData().includesList().isEmpty());
    EXPECT_TRUE(self.shapeData().contours().isEmpty());

    // A -> B -> A: the second link closes the cycle and is refused.
    const bxShape toA = keep(lb.layerImpl()->addShape(compositeShape(keep, f.package, QStringLiteral("A"), QString())));
    self.shapeImpl()->dataPtr->builder.impl()->changed();
    flush();
    bxCompositeShapesBuilder(self.shapeImpl()->dataPtr->builder).setGlyphName(QStringLiteral("B"));
    flush();
    const bool aShowsB = !self.shapeData().includesList().isEmpty();
    const bool bShowsA = !toA.shapeData().includesList().isEmpty();
    EXPECT_FALSE(aShowsB && bShowsA);
}

TEST(ShapeBuilders, CloningBuilders)
{
    const bxPackage package = bxPackage::create();
    bxCompositeShapesBuilder composite;
    composite.setPackage(package);
    composite.setGlyphName(QStringLiteral("A"));
    composite.setLayerName(QStringLiteral("Bold"));
    const bxCompositeShapesBuilder copy(composite.clone());
    ASSERT_TRUE(copy.isValid());
    EXPECT_NE(copy, composite);
    EXPECT_EQ(copy.package(), package);
    EXPECT_EQ(copy.glyphName(), QStringLiteral("A"));
    EXPECT_EQ(copy.layerName(), QStringLiteral("Bold"));
    EXPECT_EQ(bxObject(bxGroupShapesBuilder().clone()).type(), 80);
    flush();
}

TEST(ShapeBuilders, CloneOfACompositeKeepsSharedMemberData)
{
    Releaser keep;
    bxShape group = keep(bxShape::create());
    group.setShapeBuilder(bxGroupShapesBuilder());
    bxShape a = keep(bxShape::create());
    a.addContour(square(0, 0, 10));
    const bxShape b = keep(bxShape::create(a.shapeData()));
    group.dataImpl()->addInclude(a);
    group.dataImpl()->addInclude(b);
    flush();

    const bxShape copy = keep(bxShape(group.clone()));
    const QList<bxShape> members = copy.shapeData().includesList();
    ASSERT_EQ(members.size(), 2);
    EXPECT_EQ(members[0].shapeData(), members[1].shapeData());
    EXPECT_NE(members[0].shapeData(), a.shapeData());
    EXPECT_EQ(copy.shapeImpl()->dataPtr->builder.type(), 80);
}
