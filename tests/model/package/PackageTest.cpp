#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/font/Style.h"
#include "model/core/FontMetrics.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/package/Package.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An engine package held by the test: a new engine font and style.
std::unique_ptr<sx::FontFace> newEngineFace(double upm = 0)
{
    const auto style = sx::Ref<sx::Style>::adopt(new sx::Style);
    const auto font = sx::Ref<sx::Font>::adopt(new sx::Font);
    if (upm > 0)
        style->metrics.upm = upm;
    auto face = std::make_unique<sx::FontFace>(style.get(), font.get());
    if (face->serial == 0)
        face->renumber();
    return face;
}

PackageMaster masterNamed(const QString& name, double ascender)
{
    PackageMaster m(name);
    m.ascender = ascender;
    m.descender = -ascender / 3;
    m.xHeight = 480;
    m.capsHeight = 690;
    m.lineGap = 20;
    return m;
}

TEST(PackageMasters, CurrentMasterIsMadeAndFollowsTheName)
{
    bxPackage package = bxPackage::create();
    EXPECT_EQ(package.type(), 66);
    EXPECT_TRUE(package.masters().isEmpty());
    // Reading the current master makes "Body" when there is none.
    EXPECT_EQ(package.master(), QStringLiteral("Body"));
    EXPECT_EQ(package.masters(), QStringList{"Body"});

    PackageImpl* p = package.packageImpl();
    p->appendMaster(masterNamed("Bold", 800));
    EXPECT_TRUE(package.setMaster("Bold"));
    EXPECT_EQ(package.master(), QStringLiteral("Bold"));
    // An unknown name makes the first master current.
    package.setMaster("Thin");
    EXPECT_EQ(package.master(), QStringLiteral("Body"));
    EXPECT_TRUE(package.hasMaster("Bold"));
    EXPECT_FALSE(package.hasMaster("bold"));

    EXPECT_TRUE(bxPackage().master().isEmpty());
    EXPECT_FALSE(bxPackage().setMaster("Bold"));
    EXPECT_EQ(bxPackage().upm(), 1000);
    package.release();
}

TEST(PackageRegistry, EnginePackagesFindTheirPackage)
{
    auto face = newEngineFace(2048);
    EXPECT_TRUE(bxPackage::registered(face.get()).isNull());
    bxPackage made(face.get());
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(bxPackage(face.get()), made);  // the registered one, not a second
    EXPECT_EQ(bxPackage::registered(face.get()), made);
    EXPECT_EQ(made.sxId(), face->serial);
    EXPECT_EQ(made.upm(), 2048);
    EXPECT_TRUE(bxPackage(static_cast<sx::FontFace*>(nullptr)).isNull());

    // Without an engine package: none until asked, then one of its own.
    bxPackage empty = bxPackage::create();
    EXPECT_EQ(empty.sxId(), 0);
    EXPECT_EQ(empty.getLayerName(), QStringLiteral("Body"));
    sx::FontFace* own = empty.sxPackage();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->serial, 0);
    EXPECT_EQ(empty.sxPackage(), own);
    EXPECT_EQ(bxPackage::registered(own), empty);

    // A released package is no longer found; a gone one leaves no entry.
    made.release();
    EXPECT_TRUE(bxPackage::registered(face.get()).isNull());
    const int serial = own->serial;
    empty = bxPackage();
    auto other = newEngineFace();
    other->serial = serial;
    EXPECT_TRUE(bxPackage::registered(other.get()).isNull());
}

TEST(PackageMetrics, LayerNamesChooseTheMaster)
{
    auto face = newEngineFace(2000);
    bxPackage package(face.get());
    PackageImpl* p = package.packageImpl();
    p->appendMaster(masterNamed("Regular", 700));
    p->appendMaster(masterNamed("Bold", 810));
    package.setMaster("Regular");

    struct Case {
        const char* layer;
        double ascender;
    };
    const Case cases[] = {
        {"Bold#mask", 810}, {"Bold", 810}, {"Bold:wght=700", 810}, {"Bold@2", 810},
        {"Black#mask", 700}, {"", 700}, {"#instance", 700}, {"bold", 700},
    };
    for (const Case& c : cases) {
        const FontMetrics m(package, QString::fromLatin1(c.layer));
        EXPECT_EQ(m.ascender, c.ascender) << c.layer;
        EXPECT_EQ(m.upm, 2000) << c.layer;
    }
    const FontMetrics bold(package, QStringLiteral("Bold#mask"));
    EXPECT_DOUBLE_EQ(bold.descender, -270);
    EXPECT_EQ(bold.xHeight, 480);
    EXPECT_EQ(bold.capsHeight, 690);
    EXPECT_EQ(bold.lineGap, 20);

    // No package, no record: the defaults.
    const FontMetrics none(bxPackage(), QStringLiteral("Bold"));
    EXPECT_EQ(none.upm, 1000);
    EXPECT_EQ(none.ascender, 750);
    EXPECT_EQ(FontMetrics(static_cast<const PackageMaster*>(nullptr)).capsHeight, 700);

    // A package without masters answers "Body" made with the defaults.
    bxPackage fresh = bxPackage::create();
    const FontMetrics body(fresh, QStringLiteral("Light"));
    EXPECT_EQ(body.ascender, 750);
    EXPECT_EQ(fresh.masters(), QStringList{"Body"});
    package.release();
    fresh.release();
}

TEST(PackageGlyphs, NewLayersAreNamedByTheCurrentMaster)
{
    auto face = newEngineFace();
    bxPackage package(face.get());
    package.packageImpl()->appendMaster(masterNamed("Light", 700));
    package.setMaster("Light");

    sx::Glyph* engineGlyph = new sx::Glyph("a");
    bxGlyph glyph = glyphForSxGlyph(engineGlyph, face.get());
    engineGlyph->release();
    GlyphImpl* g = glyph.glyphImpl();
    EXPECT_EQ(g->package(), package);
    EXPECT_EQ(g->defaultLayerName(), QStringLiteral("Light"));
    EXPECT_EQ(g->currentLayer().name(), QStringLiteral("Light"));
    glyph.release();

    // A glyph of no package gets a standalone engine package that no package
    // owns, and the names that do without a master.
    bxGlyph loose = bxGlyph::create();
    GlyphImpl* l = loose.glyphImpl();
    EXPECT_EQ(l->sxPackage(), nullptr);
    EXPECT_EQ(l->defaultLayerName(), QStringLiteral("Body"));
    EXPECT_EQ(l->sxPackage(), nullptr);  // asking for a name makes nothing
    EXPECT_TRUE(l->package().isNull());
    ASSERT_NE(l->sxPackage(), nullptr);
    EXPECT_NE(l->sxPackage()->font, nullptr);
    EXPECT_NE(l->sxPackage()->style, nullptr);
    sx::FontFace* standalone = l->sxPackage();
    l->ensureSxPackage();
    EXPECT_EQ(l->sxPackage(), standalone);
    EXPECT_EQ(l->currentLayer().name(), QStringLiteral("Body"));
    loose.release();
    package.release();
}

} // namespace
