#include "engine/model/font/FontHinting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"

namespace {

TEST(FontHinting, NewRecordHasTheDefaults)
{
    const sx::FontHinting h;
    EXPECT_EQ(h.blueFuzz, 1);
    EXPECT_EQ(h.blueShift, 7);
    EXPECT_DOUBLE_EQ(h.blueScale, 0.039625);
    EXPECT_EQ(h.zonePPM, 48);
    EXPECT_EQ(h.stemSnapLimit, 68);
    EXPECT_EQ(h.codePPM, 0);
    EXPECT_EQ(h.dropoutPPM, 255);
    EXPECT_EQ(h.lowestRecPPEM, 9);
    EXPECT_EQ(h.fontDirectionHint, 2);
    EXPECT_FALSE(h.forceBold);
    EXPECT_FALSE(h.flex);
    const auto& m = h.maxp;
    for (uint16_t v : {m.maxZones, m.maxTwilightPoints, m.maxStorage, m.maxFunctionDefs,
                       m.maxInstructionDefs, m.maxStackElements})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(h.stemsH.empty() && h.zones.empty() && h.gasp.empty() && h.cvt.empty() && h.dict.empty());
}

TEST(FontHinting, ResetParametersKeepsStemsZonesAndTables)
{
    sx::FontHinting h;
    h.cvt = {1, 2, 3};
    h.zones = {sx::Zone(0, -15, false), sx::Zone(500, 12, true), sx::Zone(700, 10, true)};
    h.stemsV.emplace_back(80);
    h.lowestRecPPEM = 12;
    h.fontDirectionHint = 1;
    h.maxp.maxStorage = 40;
    h.blueFuzz = 0;
    h.blueScale = 0.5;
    h.zonePPM = 20;
    h.dropoutPPM = 1;
    h.forceBold = true;
    h.stemV = 88;

    h.resetParameters();

    EXPECT_EQ(h.blueFuzz, 1);
    EXPECT_DOUBLE_EQ(h.blueScale, 0.039625);
    EXPECT_EQ(h.zonePPM, 48);
    EXPECT_EQ(h.dropoutPPM, 255);
    EXPECT_FALSE(h.forceBold);
    EXPECT_EQ(h.stemV, 0);
    EXPECT_EQ(h.cvt, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(h.zones.size(), 3u);
    EXPECT_EQ(h.stemsV.size(), 1u);
    EXPECT_EQ(h.lowestRecPPEM, 12);
    EXPECT_EQ(h.fontDirectionHint, 1);
    EXPECT_EQ(h.maxp.maxStorage, 40);
}

TEST(FontHinting, CopiesAreIndependent)
{
    sx::FontHinting a;
    a.fpgm = {9};
    a.dict["x"] = 3;
    sx::FontHinting b = a;
    b.fpgm.push_back(8);
    b.dict["x"] = 4;
    EXPECT_EQ(a.fpgm.size(), 1u);
    EXPECT_EQ(a.dict["x"], 3);
}

struct HintRecorder : sx::Transfer {
    std::vector<std::string> calls;
    void addStem(double width, bool horizontal, bool postScript, const sx::Stem& stem) override
    {
        calls.push_back("stem " + std::to_string(int(width)) + (horizontal ? " h" : " v") +
                        (postScript ? " ps " : " tt ") + stem.name);
    }
    void addZone(double position, double width, bool top, bool postScript, bool family, const sx::Zone&) override
    {
        calls.push_back("zone " + std::to_string(int(position)) + " " + std::to_string(int(width)) +
                        (top ? " top" : " bottom") + (postScript ? " ps" : " tt") + (family ? " family" : ""));
    }
};

TEST(FontHinting, TransferSendsPositiveStemsThenEveryZone)
{
    sx::FontHinting h;
    h.stemsH.emplace_back(30);
    h.stemsH.emplace_back(0); // not sent
    h.stemsV.emplace_back(80);
    h.stemsV.back().name = "main";
    h.t1stemsH.emplace_back(-5); // not sent
    h.t1stemsV.emplace_back(82);
    h.zones.emplace_back(0, 0, false); // zones go whatever their width
    h.t1zones.emplace_back(500, 12, true);
    h.familyZones.emplace_back(-250, 10, false);

    HintRecorder r;
    h.applyTransfer(r);
    const std::vector<std::string> expected = {
        "stem 30 h tt ", "stem 80 v tt main", "stem 82 v ps ",
        "zone 0 0 bottom tt", "zone 500 12 top ps", "zone -250 10 bottom ps family",
    };
    EXPECT_EQ(r.calls, expected);
}

using Values = std::vector<double>;

sx::Zone zone(double position, double width, bool top) { return sx::Zone(position, width, top); }

TEST(FontHinting, BlueValuesTakeBaselineZonesThenTopZonesUpToFourteen)
{
    sx::FontHinting h;
    Values v;
    EXPECT_EQ(h.blueValues(v), 2);
    EXPECT_EQ(v, (Values{-20, 0})); // no baseline zone: the default pair

    h.t1zones = {zone(700, 12, true), zone(0, 15, false), zone(-200, 10, false), zone(0, 10, false)};
    EXPECT_EQ(h.blueValues(v), 6);
    EXPECT_EQ(v, (Values{-15, 0, -10, 0, 700, 712})); // both baseline zones first, not sorted

    h.t1zones = {zone(0, 15, false)};
    for (int i = 0; i < 10; ++i)
        h.t1zones.push_back(zone(500 + 10 * i, 5, true));
    EXPECT_EQ(h.blueValues(v), 14);
    EXPECT_EQ(v.back(), 555); // the sixth top zone (550, 555) is the last one taken
}

TEST(FontHinting, OtherBluesStopAtTenValues)
{
    sx::FontHinting h;
    for (int i = 0; i < 7; ++i)
        h.t1zones.push_back(zone(-100 - 10 * i, 5, false));
    h.t1zones.push_back(zone(0, 10, false)); // baseline: never an other blue
    Values v;
    EXPECT_EQ(h.otherBlues(v), 10);
    EXPECT_EQ(v[0], -105);
    EXPECT_EQ(v[1], -100);
    EXPECT_EQ(v[9], -140);
}

TEST(FontHinting, FamilyBluesAreSortedAndHaveNoDefault)
{
    sx::FontHinting h;
    Values v;
    EXPECT_EQ(h.familyBlues(v), 0);
    h.familyZones = {zone(700, 10, true), zone(-250, 12, false), zone(0, 15, false), zone(500, 8, true)};
    EXPECT_EQ(h.familyBlues(v), 6);
    EXPECT_EQ(v, (Values{-15, 0, 500, 508, 700, 710}));
    EXPECT_EQ(h.familyOtherBlues(v), 2);
    EXPECT_EQ(v, (Values{-262, -250}));
}

TEST(FontHinting, StemSnapSortsAndDropsRepeatsAndZeros)
{
    std::vector<sx::Stem> stems;
    for (double w : {80.0, 0.0, 80.0, 75.0, -3.0})
        stems.emplace_back(w);
    Values v;
    EXPECT_EQ(sx::stemSnap(v, stems), 2);
    EXPECT_EQ(v, (Values{75, 80}));

    stems.clear();
    for (int i = 0; i < 15; ++i)
        stems.emplace_back(100 - i);
    EXPECT_EQ(sx::stemSnap(v, stems), 12); // the first twelve only
    EXPECT_EQ(v.front(), 89);
}

TEST(FontHinting, ZoneQueriesCountByTopFlag)
{
    sx::FontHinting h;
    h.zones = {zone(0, 15, false), zone(500, 10, true), zone(-200, 10, false), zone(700, 12, true)};
    EXPECT_EQ(h.zonesCount(true), 2);
    EXPECT_EQ(h.zonesCount(false), 2);
    ASSERT_NE(h.zone(1, false), nullptr);
    EXPECT_EQ(h.zone(1, false)->position, -200);
    ASSERT_NE(h.zone(1, true), nullptr);
    EXPECT_EQ(h.zone(1, true)->position, 700);
    EXPECT_EQ(h.zone(2, true), nullptr);
    EXPECT_EQ(h.zone(-1, true), nullptr);
}

TEST(Zone, IntValuesAreTheRoundedExtentLowerFirst)
{
    int low = 0, high = 0;
    zone(499.5, 10.2, true).getIntValues(low, high);
    EXPECT_EQ(low, 500);
    EXPECT_EQ(high, 510);
    zone(-0.5, 14.6, false).getIntValues(low, high);
    EXPECT_EQ(low, -15);
    EXPECT_EQ(high, -1);
}

TEST(Stem, SizesForOneToSixPixels)
{
    const sx::Stem stem(100);
    int sizes[6];
    stem.fillProgram(1000, sizes);
    EXPECT_EQ(std::vector<int>(sizes, sizes + 6), (std::vector<int>{0, 15, 25, 35, 45, 55}));
    EXPECT_EQ(sx::Stem(-100).ppm(1000, 2), 25); // the width's sign does not matter
    EXPECT_EQ(sx::Stem(0).ppm(1000, 3), 0);
    EXPECT_EQ(sx::Stem(94).ppm(1000, 1), 16);
    EXPECT_EQ(stem.roundedWidth(), 100);
    EXPECT_EQ(sx::Stem(-80.5).roundedWidth(), 81);
}

TEST(Stem, HairlineSizesHoldAtTheLargestSizeInsteadOfWrapping)
{
    // 1000 * 5.5 / 0.1 is 55000, past the 16-bit range.
    for (int k = 1; k < 6; ++k) {
        const int size = sx::Stem(0.1).ppm(1000, k);
        EXPECT_GT(size, 0) << k;
        EXPECT_LE(size, 32767) << k;
    }
    EXPECT_EQ(sx::Stem(0.1).ppm(1000, 5), 32767);
    EXPECT_EQ(sx::Stem(1e-300).ppm(1000, 1), 32767);
}

TEST(Stem, ProgramEntriesOverrideAndKeepValues)
{
    sx::Stem stem(100);
    EXPECT_EQ(stem.setProgram(1, 20, false), 20);
    EXPECT_EQ(stem.ppm(1000, 1), 20);
    EXPECT_EQ(stem.setProgram(1, 30, true), 20); // kept
    EXPECT_EQ(stem.setProgram(1, 30, false), 30);
    EXPECT_EQ(stem.program, (std::map<int, int>{{2, 30}}));
}

TEST(FontHinting, StemsProgramEqualisesCloseSizes)
{
    sx::FontHinting h;
    h.stemsH = {sx::Stem(100), sx::Stem(50)}; // two pixels at 15 and 30
    h.stemsV = {sx::Stem(94)};                // two pixels at 16
    h.generateStemsProgram(1000, false);
    // 15 and 16 group (16 - 15 <= 15 / 2) and both take round(sqrt((225 + 256) / 2)) = 16.
    EXPECT_EQ(h.stemsH[0].program.at(2), 16);
    EXPECT_EQ(h.stemsV[0].program.at(2), 16);
    EXPECT_EQ(h.stemsH[1].program.at(2), 30);
    for (const sx::Stem* s : {&h.stemsH[0], &h.stemsH[1], &h.stemsV[0]}) {
        EXPECT_EQ(s->program.count(1), 0u);
        EXPECT_EQ(s->program.count(6), 0u);
        EXPECT_EQ(s->program.size(), 4u);
    }

    sx::FontHinting kept;
    kept.stemsH = {sx::Stem(100), sx::Stem(94)};
    kept.stemsH[0].program[2] = 40;
    kept.generateStemsProgram(1000, true);
    EXPECT_EQ(kept.stemsH[0].program.at(2), 40);
    EXPECT_EQ(kept.stemsH[1].program.at(2), 16); // 40 is too far to group with 16
}

} // namespace
