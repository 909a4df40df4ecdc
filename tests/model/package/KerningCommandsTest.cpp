#include "model/package/KerningCommands.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/GlyphNameTable.h"
#include "PackageTestSupport.h"
#include "model/core/ItemsNotices.h"

#include <gtest/gtest.h>

#include <QObject>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using sx::KerningObject;
using sx::KerningObjectPair;

KerningObject glyph(const std::string& name) { return KerningObject::glyph(otl::GlyphNameTable::idOf(name)); }
KerningObject group(const std::string& name) { return KerningObject::group(otl::GlyphNameTable::idOf(name)); }

// The kerning notices heard: 'c' one value (whole when the pair is null),
// 'p' several values, 'd' deleted.
struct Heard {
    Heard()
    {
        auto* hub = bxItemsNotices::instance();
        QObject::connect(hub, &bxItemsNotices::kerningValueChanged, &context,
                         [this](int, const KerningObjectPair* pair, double value) {
                             kinds += pair ? 'c' : 'w';
                             values.push_back(value);
                         });
        QObject::connect(hub, &bxItemsNotices::kerningPairsValuesChanged, &context,
                         [this](int, const sx::Kerning::PairMap& pairs) {
                             kinds += 'p';
                             lastMap = pairs;
                         });
        QObject::connect(hub, &bxItemsNotices::kerningPairDeleted, &context,
                         [this](int, const KerningObjectPair&) { kinds += 'd'; });
    }
    std::string kinds;
    std::vector<double> values;
    sx::Kerning::PairMap lastMap;
    QObject context;
};

class KerningCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        face = makeTestFace();
        package = bxPackage(face.get());
    }
    void TearDown() override { package.release(); }

    sx::Kerning& kerning() { return *package.kerning(); }
    // The stored value, or NaN when the pair is not stored.
    double stored(const KerningObject& l, const KerningObject& r)
    {
        double v = 0;
        return kerning().exactValue(l, r, v) ? v : std::nan("");
    }

    std::unique_ptr<sx::FontFace> face;
    bxPackage package;
};

struct AdjustCase {
    double positive, negative;
    bool positiveUnits, negativeUnits, rounding;
    double step;
    bool signChange;
    double from, expected;
};

TEST(KerningAdjustment, AdjustsAndRoundsHalfAwayFromZero)
{
    const AdjustCase cases[] = {
        {10, 0, true, true, false, 1, false, 40, 50},
        {10, 0, true, true, false, 1, false, 0, 10},
        {10, -5, true, true, false, 1, false, -30, -35},  // negatives take the negative change
        {0, 50, true, false, false, 1, false, -30, -45},
        {0, -100, true, false, false, 1, false, -30, 0},
        {0, -100, true, false, false, 1, true, -30, 0},
        {-60, 0, true, true, false, 1, false, 40, 0},
        {-60, 0, true, true, false, 1, true, 40, -20},
        {0, 0, true, true, false, 1, false, 0, 0},  // zero stays removed without a change
        {50, 0, false, true, false, 1, false, 0, 0},  // a percentage of zero is zero
        {4, 0, true, true, true, 10, false, 40, 40},
        {5, 0, true, true, true, 10, false, 40, 50},
        {0, -15, true, true, true, 10, false, -30, -50},
        {0, -14, true, true, true, 10, false, -30, -40},
        {0.7, 0, true, true, true, 1, false, 10, 11},
        {0.6, 0, true, true, true, 1.9, false, 12, 13},  // the step counts as a whole number
        {0.7, 0, true, true, true, 0, false, 10, 10.7},  // step 0: unrounded
        {0.7, 0, true, true, false, 10, false, 10, 10.7},
    };
    for (const AdjustCase& c : cases) {
        KerningAdjustment a{c.positive, c.negative, c.positiveUnits, c.negativeUnits, c.rounding, c.step, c.signChange};
        EXPECT_DOUBLE_EQ(a.adjustValue(c.from), c.expected)
            << c.positive << " " << c.negative << " step " << c.step << " from " << c.from;
    }
}

TEST_F(KerningCommandsTest, SettingAPairCoveredByAGroupAndUndoingBringsTheGroupValueBack)
{
    kerning().addGroup("round", sx::GlyphIdList({otl::GlyphNameTable::idOf("O"), otl::GlyphNameTable::idOf("Q")}));
    kerning().setPair(group("round"), glyph("V"), -40, true);
    const commSetKerningValue command(package, {glyph("O"), glyph("V")}, -60);
    Heard heard;
    command.execute();
    EXPECT_EQ(stored(glyph("O"), glyph("V")), -60);
    command.undo();
    EXPECT_TRUE(std::isnan(stored(glyph("O"), glyph("V"))));  // no explicit pair left behind
    double v = 0;
    EXPECT_TRUE(kerning().value(glyph("O"), glyph("V"), v));
    EXPECT_EQ(v, -40);
    EXPECT_EQ(heard.kinds, "cc");
    EXPECT_EQ(heard.values, (std::vector<double>{-60, -40}));

    // An explicit zero that overrides the group comes back as that zero.
    kerning().setPair(glyph("Q"), glyph("V"), 0, false);
    const commSetKerningValue zero(package, {glyph("Q"), glyph("V")}, 25);
    zero.execute();
    zero.undo();
    EXPECT_EQ(stored(glyph("Q"), glyph("V")), 0);
}

TEST_F(KerningCommandsTest, SettingANewPairAndUndoingRemovesIt)
{
    const commSetKerningValue command(package, {glyph("T"), glyph("o")}, -70);
    Heard heard;
    command.execute();
    command.undo();
    command.execute();
    EXPECT_EQ(stored(glyph("T"), glyph("o")), -70);
    command.undo();
    EXPECT_TRUE(kerning().pairs().empty());
    EXPECT_EQ(heard.kinds, "cdcd");
}

TEST_F(KerningCommandsTest, PastedValuesAreWrittenRoundedAndUndoRestoresTheOldPairs)
{
    kerning().setPair(glyph("A"), glyph("V"), -50, true);
    kerning().setPair(glyph("A"), glyph("W"), -20, true);
    const sx::Kerning::PairMap pasted{{{glyph("A"), glyph("V")}, 12.6}, {{glyph("A"), glyph("W")}, 0},
                                      {{glyph("L"), glyph("T")}, -80}};
    const commSetKerningValues paste(package, pasted, KerningAdjustment{0, 0, true, true, true, 1, true});
    Heard heard;
    paste.execute();
    EXPECT_EQ(stored(glyph("A"), glyph("V")), 13);
    EXPECT_TRUE(std::isnan(stored(glyph("A"), glyph("W"))));
    EXPECT_EQ(stored(glyph("L"), glyph("T")), -80);
    EXPECT_EQ(heard.kinds, "p");
    EXPECT_EQ(heard.lastMap.size(), 3u);
    EXPECT_EQ(heard.lastMap.at({glyph("A"), glyph("V")}), 13);

    paste.undo();
    EXPECT_EQ(stored(glyph("A"), glyph("V")), -50);
    EXPECT_EQ(stored(glyph("A"), glyph("W")), -20);
    EXPECT_TRUE(std::isnan(stored(glyph("L"), glyph("T"))));
    EXPECT_EQ(heard.kinds, "pp");
    EXPECT_EQ(heard.lastMap.at({glyph("A"), glyph("V")}), -50);
}

TEST_F(KerningCommandsTest, AdjustingEveryPairAndUndoing)
{
    kerning().setPair(glyph("A"), glyph("V"), 40, true);
    kerning().setPair(glyph("A"), glyph("W"), -30, true);
    kerning().setPair(glyph("L"), glyph("T"), 20, true);
    const sx::Kerning::PairMap before = kerning().pairs();
    const commSetKerningValues adjust(package, KerningAdjustment{-30, 50, true, false, false, 1, false});
    Heard heard;
    adjust.execute();
    EXPECT_EQ(stored(glyph("A"), glyph("V")), 10);
    EXPECT_EQ(stored(glyph("A"), glyph("W")), -45);
    EXPECT_TRUE(std::isnan(stored(glyph("L"), glyph("T"))));  // would cross zero: removed
    adjust.undo();
    EXPECT_EQ(kerning().pairs(), before);
    EXPECT_EQ(heard.kinds, "ww");
}

TEST_F(KerningCommandsTest, RemovingPairsAnnouncesEachBelowFiftyAndOnceFromFifty)
{
    for (int count : {49, 50}) {
        kerning().clear();
        QList<KerningPairRecord> list;
        for (int i = 0; i < count; ++i) {
            const KerningObjectPair pair(glyph("g" + std::to_string(i)), glyph("V"));
            kerning().setPair(pair.left, pair.right, -(i + 1), true);
            list.append({pair, double(-(i + 1))});
        }
        kerning().setPair(glyph("g0"), glyph("W"), -5, true);  // not listed: stays
        const sx::Kerning::PairMap before = kerning().pairs();
        const commRemoveKerning command(package, list);
        Heard heard;
        command.execute();
        EXPECT_EQ(kerning().pairs().size(), 1u);
        command.undo();
        EXPECT_EQ(kerning().pairs(), before);
        if (count < 50)
            EXPECT_EQ(heard.kinds, std::string(size_t(count), 'd') + std::string(size_t(count), 'c'));
        else
            EXPECT_EQ(heard.kinds, "ww");
    }
}

TEST_F(KerningCommandsTest, ResetKeepsGroupsAndReplaceRestoresThem)
{
    kerning().addGroup("round", sx::GlyphIdList({otl::GlyphNameTable::idOf("O")}));
    kerning().setPair(group("round"), glyph("V"), -40, true);
    kerning().setPair(glyph("T"), glyph("o"), -70, true);
    const sx::Kerning::PairMap before = kerning().pairs();

    const commRemoveKerning reset(package);
    reset.execute();
    EXPECT_TRUE(kerning().pairs().empty());
    EXPECT_TRUE(kerning().groups().hasGroup(otl::GlyphNameTable::idOf("round")));
    reset.undo();
    EXPECT_EQ(kerning().pairs(), before);

    sx::Kerning other;
    other.setPair(glyph("L"), glyph("T"), -90, true);
    const commReplaceKerning replace(package, other);
    Heard heard;
    replace.execute();
    EXPECT_FALSE(kerning().groups().hasGroup(otl::GlyphNameTable::idOf("round")));
    EXPECT_EQ(stored(glyph("L"), glyph("T")), -90);
    replace.undo();
    EXPECT_TRUE(kerning().groups().hasGroup(otl::GlyphNameTable::idOf("round")));
    EXPECT_EQ(kerning().pairs(), before);
    EXPECT_EQ(heard.kinds, "ww");

    const commAssignKerning assign(package, {{{glyph("T"), glyph("o")}, 0}, {{glyph("L"), glyph("T")}, -15}});
    assign.execute();
    EXPECT_TRUE(std::isnan(stored(glyph("T"), glyph("o"))));
    EXPECT_EQ(stored(glyph("L"), glyph("T")), -15);
    assign.undo();
    EXPECT_EQ(kerning().pairs(), before);
}

TEST_F(KerningCommandsTest, AMasterRecordIsInstalledIntoTheEngineFont)
{
    package.packageImpl()->appendMaster(PackageMaster("Regular"));
    face->font->masterKerning.resize(1);
    ASSERT_EQ(package.kerning(), &face->font->masterKerning[0]);
    commSetKerningValues(package, KerningAdjustment{}).execute();  // nothing to adjust
    commAssignKerning(package, {{{glyph("T"), glyph("o")}, -70}}).execute();
    double v = 0;
    EXPECT_TRUE(face->font->kerning.exactValue(glyph("T"), glyph("o"), v));
    EXPECT_EQ(v, -70);
}

TEST(KerningCommandsWithoutEnginePackage, CommandsDoNothing)
{
    bxPackage package = bxPackage::create();
    Heard heard;
    const commSetKerningValue command(package, {glyph("T"), glyph("o")}, -70);
    command.execute();
    command.undo();
    commRemoveKerning(package).execute();
    EXPECT_EQ(package.kerning(), nullptr);
    EXPECT_TRUE(heard.kinds.empty());
    package.release();
}

} // namespace
