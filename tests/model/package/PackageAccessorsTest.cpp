#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/kerning/Kerning.h"
#include "model/core/PinPoint.h"
#include "model/layer/Layer.h"
#include "model/package/Package.h"
#include "PackageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A glyph of the package with one layer, its advance and its anchors
// (name, position, cloud flag).
struct AnchorSpec {
    const char* name;
    QPointF at;
    bool cloud;
};

bxGlyph glyphWithAnchors(bxPackage& package, const QString& name, double advance,
                         std::initializer_list<AnchorSpec> anchors)
{
    bxGlyph glyph = addPackageGlyph(package, name);
    bxLayer layer = bxLayer::createFor(glyph);
    layer.setName(QStringLiteral("Body"));
    glyph.glyphImpl()->addLayer(layer, false, false, true);
    layer.setAdvanceWidth(advance);
    for (const AnchorSpec& a : anchors) {
        bxPinPoint pin = bxPinPoint::create(a.at);
        pin.setName(QString::fromLatin1(a.name));
        pin.setCloudEnabled(a.cloud);
        layer.addAnchor(pin);
    }
    return glyph;
}

} // namespace

TEST(PackageAccessors, EngineValuesWithoutAnEnginePackage)
{
    bxPackage package = bxPackage::create();
    EXPECT_EQ(package.upm(), 1000);
    EXPECT_EQ(package.versionMajor(), 1);
    package.setVersionMajor(3);
    EXPECT_EQ(package.versionMajor(), 1);
    package.setTfn("Sans");
    EXPECT_TRUE(package.tfn().isEmpty());
    // None of these makes the engine package.
    EXPECT_TRUE(package.findSxId(1).isNull());
    EXPECT_TRUE(package.findNameId(1).isNull());
    EXPECT_FALSE(package.hasName("a"));
    EXPECT_EQ(package.glyphsCount(), 0);
    EXPECT_EQ(package.sxId(), 0);

    // Once it exists the engine style holds them.
    package.sxPackage();
    package.setVersionMajor(3);
    EXPECT_EQ(package.versionMajor(), 3);
    EXPECT_EQ(package.sxPackage()->style->values.at("version_major"), 3);
    package.setTfn("Sans");
    EXPECT_EQ(package.tfn(), QStringLiteral("Sans"));
}

TEST(PackageAccessors, SafeTopAndBottomAreDerivedWhileZero)
{
    struct Case {
        double lineGap, ascender, descender, safeTop, safeBottom;
        double top, bottom;
    } cases[] = {
        {0, 750, -250, 0, 0, 1000, 500},    // a quarter of 1000 as the gap
        {100, 800, -200, 0, 0, 900, 300},   // the line gap
        {0, 750, 300, 0, 0, 1000, 0},       // never below 0
        {0, 750, -250, 1200, 40, 1200, 40}, // stored values win
    };
    for (const Case& c : cases) {
        bxPackage package = bxPackage::create();
        package.setLineGapValue(c.lineGap);
        package.setAscenderValue(c.ascender, false);
        package.setDescenderValue(c.descender, false);
        package.setSafeTopValue(c.safeTop);
        package.setSafeBottomValue(c.safeBottom);
        EXPECT_EQ(package.safeTopValue(), c.top) << c.lineGap << " " << c.safeTop;
        EXPECT_EQ(package.safeBottomValue(), c.bottom) << c.lineGap << " " << c.safeBottom;
    }
}

TEST(PackageAccessors, TitleNameAndStyleCode)
{
    bxPackage package = bxPackage::create();
    package.sxPackage();
    package.setTfn("Sans");
    package.masterRecord()->tsn = "Bold";
    EXPECT_EQ(package.titleName(false), QStringLiteral("SansBold"));
    EXPECT_EQ(package.titleName(true), QStringLiteral("SansBold"));
    package.masterRecord()->ffn = "Sans Bold";
    EXPECT_EQ(package.titleName(false), QStringLiteral("Sans Bold"));

    package.packageImpl()->appendMaster(PackageMaster("Light"));
    EXPECT_EQ(package.titleName(true), QStringLiteral("Sans: Body"));
    EXPECT_EQ(package.titleName(false), QStringLiteral("Sans"));

    const int codes[4] = {0, 1, 2, 3};
    for (int code : codes) {
        package.setBold(code & 2);
        package.setItalic(code & 1);
        EXPECT_EQ(package.styleCode(), code);
    }
}

TEST(PackageAccessors, AxisShortNames)
{
    bxPackage package = bxPackage::create();
    const std::pair<const char*, const char*> cases[] = {
        {"Optical", "op"}, {"xy", "xy"}, {"Grade", "gr"}, {"Weight", "wt"},
        {"width", "wd"}, {"Style", "st"}, {"slant", "sl"}};
    for (const auto& c : cases)
        EXPECT_EQ(package.getAxisShortName(c.first), QString::fromLatin1(c.second)) << c.first;
    package.setAxisShortNames({{"gd", "Grade"}}, {{"grade", "gd"}});
    EXPECT_EQ(package.getAxisShortName("Grade"), QStringLiteral("gd"));
    EXPECT_EQ(package.getAxisShortName("GD"), QStringLiteral("gd"));
}

TEST(PackageAccessors, CountersAndMasterArguments)
{
    bxPackage package = bxPackage::create();
    EXPECT_EQ(package.counterGuides(), 1);
    EXPECT_EQ(package.counterGuides(), 2);
    EXPECT_EQ(package.counterAnchors(), 1);

    EXPECT_EQ(package.master(), QStringLiteral("Body"));
    PackageMaster bold("Bold");
    bold.weightValue = 700;
    bold.interpolate = false;
    package.packageImpl()->appendMaster(bold);
    EXPECT_EQ(package.weightValue("Bold"), 700);
    EXPECT_EQ(package.weightValue("Nope"), 400);  // unknown: the current master
    EXPECT_FALSE(package.canInterpolate("Bold"));
    EXPECT_TRUE(package.canInterpolate());
    package.setLocation({{"wt", 700}}, "Bold");
    EXPECT_EQ(package.location("Bold").value("wt"), 700);
    EXPECT_TRUE(package.location().isEmpty());
    EXPECT_EQ(package.mastersCount(), 2);
    package.packageImpl()->appendMaster(PackageMaster("#instance"));
    EXPECT_EQ(package.mastersCount(), 2);

    package.setCornerTensionValue(0.8);
    EXPECT_DOUBLE_EQ(package.cornerTensionValue(), 0.8);
    EXPECT_DOUBLE_EQ(package.packageImpl()->cornerTension, 0.8);

    EXPECT_EQ(&package.stems(HintingTT, true), &package.masterRecord()->tt_stemsH);
    EXPECT_EQ(&package.stems(HintingPS, false), &package.masterRecord()->ps_stemsV);
    EXPECT_EQ(&package.zones(HintingPS, true), &package.masterRecord()->ps_zonesT);
    EXPECT_EQ(&package.familyZones(false), &package.masterRecord()->family_zonesB);
}

TEST(PackageAccessors, FileNameFromTheEngineSource)
{
    EXPECT_EQ(bxPackage::create().fileName(), QStringLiteral("__noname__.tqx"));
    bxPackage package = bxPackage::create();
    package.sxPackage()->font->path = "/fonts/My.Sans.otf";
    EXPECT_EQ(package.fileName(), QStringLiteral("My.Sans.tqx"));
}

TEST(PackageAccessors, GlyphLookUps)
{
    bxPackage package = bxPackage::create();
    bxGlyph a = addPackageGlyph(package, "a");
    EXPECT_EQ(package.glyphsCount(), 1);
    EXPECT_TRUE(package.hasName("a"));
    EXPECT_FALSE(package.hasName("b"));
    EXPECT_EQ(package.findSxId(int(a.glyphImpl()->sxGlyphId())), a);
    EXPECT_TRUE(package.findSxId(-1).isNull());
    a.release();
}

TEST(PackageAccessors, MarkOffsetPairsCloudAnchorWithItsMark)
{
    bxPackage package = bxPackage::create();
    bxGlyph base = glyphWithAnchors(package, "a", 500,
                                    {{"_top", {1, 1}, true}, {"bottom", {0, 0}, false}, {"top", {250, 600}, true}});
    bxGlyph mark = glyphWithAnchors(package, "acute", 0, {{"top", {9, 9}, true}, {"_top", {-50, 480}, true}});
    QPointF offset(10, 20);
    EXPECT_TRUE(package.getMarkOffset(base, mark, offset));
    EXPECT_EQ(offset, QPointF(10 + 250 + 50 - 500, 20 + 600 - 480));

    // No cloud anchor of that name: (0, 0) and nothing.
    bxGlyph plain = glyphWithAnchors(package, "b", 500, {{"bottom", {0, 0}, true}});
    offset = QPointF(5, 5);
    EXPECT_FALSE(package.getMarkOffset(plain, mark, offset));
    EXPECT_EQ(offset, QPointF());
    EXPECT_FALSE(package.getMarkOffset(bxGlyph(), mark, offset));
    for (bxGlyph g : {base, mark, plain})
        g.release();
}

TEST(PackageAccessors, GroupsAreKerningGroupsThenFeatureClasses)
{
    bxPackage package = bxPackage::create();
    QList<sx::GlyphGroup*> groups{nullptr};
    EXPECT_EQ(package.getAllGroups(groups), 0);  // no engine package: none, list cleared
    EXPECT_EQ(package.findGroup(1), nullptr);

    sx::Kerning* kerning = package.sxPackage() ? package.kerning() : nullptr;
    ASSERT_NE(kerning, nullptr);
    sx::GlyphGroup* left = kerning->groups().addGroup("L_o", sx::GlyphIdList{});
    sx::GlyphGroup* cls = package.sxPackage()->font->addGroup("vowels", sx::GlyphIdList{}, sx::FeaClassGroupMode);
    ASSERT_EQ(kerning->groups().count(), 1u);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(package.getAllGroups(groups), 2);
    EXPECT_EQ(groups[0], left);
    EXPECT_EQ(groups[1], cls);
    EXPECT_EQ(package.findGroup(left->nameId), left);
    EXPECT_EQ(package.findGroup(cls->nameId), cls);
    EXPECT_EQ(package.findGroup(0), nullptr);
}

TEST(PackageAccessors, NullPackageReadsDefaultsAndDropsWrites)
{
    bxPackage none;
    ASSERT_TRUE(none.isNull());
    none.setWeightValue(700);
    none.setBold(true);
    none.setInterpolate(false);
    none.setCornerTensionValue(0.9);
    none.setLocked(0, true);
    none.stems(0, true).append(bxStem());
    EXPECT_EQ(none.weightValue(), 400);
    EXPECT_FALSE(none.bold());
    EXPECT_TRUE(none.canInterpolate());
    EXPECT_DOUBLE_EQ(none.cornerTensionValue(), 0.6);
    EXPECT_EQ(none.safeTopValue(), 0);
    EXPECT_EQ(none.mastersCount(), 0);
    EXPECT_TRUE(none.stems(0, true).isEmpty());
    EXPECT_TRUE(none.zones(0, false).isEmpty());
}
