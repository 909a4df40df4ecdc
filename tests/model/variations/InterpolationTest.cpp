#include "engine/model/outline/SarnixData.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/package/PackageTestSupport.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeTestSupport.h"
#include "model/variations/Interpolation.h"

#include <gtest/gtest.h>

namespace {

// A package glyph "a" with one square layer per (name, size, advance).
struct MasterGlyph {
    bxPackage package = bxPackage::create();
    bxGlyph glyph;
    QList<bxShape> shapes;

    explicit MasterGlyph(const QList<std::tuple<QString, double, double>>& layers)
    {
        glyph = addPackageGlyph(package, QStringLiteral("a"));
        glyph.setSxPackage(package.sxPackage());
        for (const auto& [name, size, advance] : layers) {
            bxLayer layer = bxLayer::createFor(glyph);
            layer.setName(name);
            bxShape shape = bxShape::create();
            shape.addContour(square(0, 0, size));
            layer.layerImpl()->addShape(shape);
            shapes.append(shape);
            glyph.glyphImpl()->addLayer(layer, false, false, true);
            layer.setAdvanceWidth(advance);
        }
    }
    ~MasterGlyph()
    {
        for (bxShape& s : shapes)
            s.release();
        glyph.release();
    }
};

} // namespace

TEST(Interpolation, MasterLayersOfAGlyphBlendAtAnInstance)
{
    MasterGlyph a({{QStringLiteral(":wt=300"), 100, 400}, {QStringLiteral(":wt=700"), 200, 600}});
    MatchContext prepared;
    ASSERT_EQ(prepareInterpolation(prepared, QStringLiteral("a"), {a.package}, 0, 2), 1);
    ASSERT_EQ(prepared.records.size(), 2);
    EXPECT_DOUBLE_EQ(prepared.records.at(1).location.value(QStringLiteral("wt")), 700);

    mutatorNS::Location instance;
    instanceFromAxisMap({{QStringLiteral("WT"), 500}}, instance);
    ASSERT_EQ(instance.count("wt"), 1u);
    sx::Layer out;
    ASSERT_TRUE(interpolateInstance(instance, prepared, out));
    EXPECT_DOUBLE_EQ(out.width, 500);
    std::vector<sx::Point> points;
    out.nodePositions(points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[2].x, 150);
}

TEST(Interpolation, UnusableMastersAreRefused)
{
    MatchContext prepared;
    EXPECT_EQ(prepareInterpolation(prepared, QStringLiteral("a"), {}, 0, 2), 0);

    // A glyph the fonts do not have, and a single master: nothing to blend.
    MasterGlyph single({{QStringLiteral("Body"), 100, 500}});
    EXPECT_LE(prepareInterpolation(prepared, QStringLiteral("missing"), {single.package}, 0, 2), 0);
    EXPECT_EQ(prepareInterpolation(prepared, QStringLiteral("a"), {single.package}, 0, 2), -1);

    // Masters whose outlines do not correspond are not interpolable; the
    // blend hands back the first master as it was.
    MasterGlyph a({{QStringLiteral(":wt=300"), 100, 400}, {QStringLiteral(":wt=700"), 200, 600}});
    bxShape extra = bxShape::create();
    extra.addContour(square(300, 0, 50));
    a.glyph.findLayer(QStringLiteral(":wt=700")).layerImpl()->addShape(extra);
    EXPECT_EQ(prepareInterpolation(prepared, QStringLiteral("a"), {a.package}, 0, 2), 0);
    sx::Layer out;
    mutatorNS::Location instance;
    instanceFromAxisMap({{QStringLiteral("wt"), 500}}, instance);
    ASSERT_TRUE(interpolateInstance(instance, prepared, out));
    EXPECT_DOUBLE_EQ(out.width, 400);
    extra.release();
}
