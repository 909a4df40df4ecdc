#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "model/core/GuideLine.h"
#include "model/core/Visitor.h"
#include "model/workspace/StorageInfo.h"
#include "model/package/Package.h"
#include "PackageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Counts what a walk shows and stops after a given number of visits.
class CountingVisitor : public Visitor {
public:
    explicit CountingVisitor(int stopAfter = -1) : m_stopAfter(stopAfter) {}
    void visit(const bxObject& object) override
    {
        shown.append(object);
        setSkip();
        if (m_stopAfter > 0 && shown.size() >= m_stopAfter)
            setStop();
    }
    QList<bxObject> shown;

private:
    int m_stopAfter;
};

} // namespace

TEST(PackageDocument, DefaultsOfAPackageAndItsMaster)
{
    bxPackage package = bxPackage::create();
    PackageImpl* p = package.packageImpl();
    EXPECT_EQ(p->interpolationFlags, 15);
    EXPECT_TRUE(package.interpolationSortContours() && package.interpolationMutatorMath());
    EXPECT_DOUBLE_EQ(p->cornerTension, 0.6);
    EXPECT_DOUBLE_EQ(p->inktrapLen, 2.0);
    EXPECT_TRUE(p->initialised);
    EXPECT_FALSE(p->isKey);
    EXPECT_TRUE(p->isMaster);
    EXPECT_EQ(package.sxId(), 0);
    EXPECT_EQ(package.elidedName(), QStringLiteral("Regular"));

    const PackageMaster m("M");
    EXPECT_EQ(m.ascender, 750);
    EXPECT_EQ(m.descender, -250);
    EXPECT_EQ(m.xHeight, 500);
    EXPECT_EQ(m.capsHeight, 700);
    EXPECT_EQ(m.measurement, 400);
    EXPECT_EQ(m.weightValue, 400);
    EXPECT_EQ(m.widthValue, 5);
    EXPECT_DOUBLE_EQ(m.curveTension, 0.6);
    EXPECT_DOUBLE_EQ(m.cornerTension, 0.6);
    EXPECT_DOUBLE_EQ(m.inktrapLen, 2.0);
    EXPECT_TRUE(m.interpolate);
    EXPECT_EQ(m.hinting.blueFuzz, 1);
    EXPECT_EQ(m.hinting.blueShift, 7);
    EXPECT_DOUBLE_EQ(m.hinting.blueScale, 0.039625);
    EXPECT_EQ(m.hinting.zonePPM, 48);
    EXPECT_EQ(m.hinting.stemSnapLimit, 68);
    EXPECT_EQ(m.hinting.dropoutPPM, 255);
    EXPECT_EQ(m.hinting.lowestRecPPEM, 9);
    EXPECT_EQ(m.hinting.fontDirectionHint, 2);
    EXPECT_EQ(m.hinting.maxStackElements, 0);
}

TEST(PackageDocument, MetaCastAnswersTheThreeBases)
{
    bxPackage package = bxPackage::create();
    PackageImpl* p = package.packageImpl();
    QObject* object = p;
    EXPECT_EQ(object->qt_metacast("PackageImpl"), static_cast<void*>(p));
    EXPECT_EQ(object->qt_metacast("HistObjectImpl"), static_cast<void*>(static_cast<HistObjectImpl*>(p)));
    EXPECT_EQ(object->qt_metacast("GuidelinesHostIntf"), static_cast<void*>(static_cast<GuidelinesHostIntf*>(p)));
    EXPECT_EQ(object->qt_metacast("bxLayer"), nullptr);
    EXPECT_EQ(package.guidelinesHost(), static_cast<GuidelinesHostIntf*>(p));
    EXPECT_EQ(bxPackage().guidelinesHost(), nullptr);
}

TEST(PackageDocument, KeyStyleFollowsTheEngineWeightAndWidth)
{
    struct Case {
        double weight, width;
        bool key;
    } cases[] = {{400, 5, true}, {350, 5, false}, {449, 5.4, true}, {400, 5.5, false}, {400, 4.6, true}};
    for (const Case& c : cases) {
        const auto style = sx::Ref<sx::Style>::adopt(new sx::Style);
        const auto font = sx::Ref<sx::Font>::adopt(new sx::Font);
        style->metrics.weight = c.weight;
        style->metrics.width = c.width;
        sx::FontFace face(style.get(), font.get());
        if (face.serial == 0)
            face.renumber();
        bxPackage package(&face);
        EXPECT_EQ(package.isKey(), c.key) << c.weight << " " << c.width;
        EXPECT_TRUE(bxPackage::hasInstaceFor(&face));
        package.release();
    }
    EXPECT_FALSE(bxPackage::hasInstaceFor(nullptr));
}

TEST(PackageDocument, AddingAGuideTwiceKeepsOneEntryAndOneReport)
{
    bxPackage package = bxPackage::create();
    bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 300));
    package.guidelinesHost()->addGuideline(guide);
    EXPECT_FALSE(package.hasZones());
    EXPECT_EQ(guide.host(), package);
    ASSERT_EQ(package.guidelines().size(), 1);

    package.guidelinesHost()->addGuideline(guide);
    EXPECT_EQ(package.guidelines().size(), 1);
    EXPECT_TRUE(package.packageImpl()->notifierObject.impl()->dependsOn(guide.impl()));
    guide.setZone(true);
    EXPECT_TRUE(package.hasZones());

    package.guidelinesHost()->clearGuidelines();
    EXPECT_TRUE(package.guidelines().isEmpty());
    EXPECT_TRUE(guide.host().isNull());
    EXPECT_FALSE(package.packageImpl()->notifierObject.impl()->dependsOn(guide.impl()));
}

TEST(PackageDocument, SwitchingMastersResetsTheGuideCounter)
{
    bxPackage package = bxPackage::create();
    PackageImpl* p = package.packageImpl();
    package.guidelinesHost()->addGuideline(bxGuideLine::createHorizontal(QPointF(0, 1)));
    package.guidelinesHost()->addGuideline(bxGuideLine::createHorizontal(QPointF(0, 2)));
    p->appendMaster(PackageMaster("Bold"));
    package.setMaster("Bold");
    EXPECT_EQ(package.counterGuides(), 1);
    package.setMaster("Body");
    EXPECT_EQ(package.counterGuides(), 3);
}

TEST(PackageDocument, VisitWalksGuidesThenLoadedGlyphsAndStops)
{
    bxPackage package = bxPackage::create();
    bxGuideLine guide = bxGuideLine::createHorizontal(QPointF(0, 10));
    package.guidelinesHost()->addGuideline(guide);
    bxGlyph a = addPackageGlyph(package, "a");
    bxGlyph b = addPackageGlyph(package, "b");
    // A glyph only in the engine font is not loaded by a visit.
    sx::Glyph* bare = new sx::Glyph;
    bare->name = "c";
    package.sxPackage()->font->addGlyph(bare);

    CountingVisitor all;
    package.impl()->accept(all);
    ASSERT_EQ(all.shown.size(), 3);
    EXPECT_EQ(all.shown[0], guide);
    EXPECT_EQ(all.shown[1], a);
    EXPECT_EQ(all.shown[2], b);
    EXPECT_FALSE(bxGlyph::hasInstance(bare));

    CountingVisitor stopping(2);
    package.impl()->accept(stopping);
    EXPECT_EQ(stopping.shown.size(), 2);
    a.release();
    b.release();
}

TEST(PackageDocument, SnapshotRefersToTheGlyphsAndIsMadeOnce)
{
    bxPackage package = bxPackage::create();
    bxGlyph a = addPackageGlyph(package, "a");
    PackageImpl* p = package.packageImpl();

    p->checkInitHistoryState(4);
    p->checkInitHistoryState(5);
    ASSERT_EQ(p->historyStateCount(), 1);
    bxHistoryState state;
    ASSERT_TRUE(p->currentHistoryState(state));
    EXPECT_EQ(state.index, 4);
    EXPECT_EQ(state.storage->mode(), 3);
    EXPECT_FALSE(state.bytes.isEmpty());
    EXPECT_TRUE(state.storage->objectsByKey().values().contains(a));

    p->createHistoryState(9);
    EXPECT_EQ(p->historyStateCount(), 2);
    EXPECT_EQ(p->historyIndex(), 9);
    a.release();
}
