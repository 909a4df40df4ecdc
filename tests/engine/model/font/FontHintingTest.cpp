#include "engine/model/font/FontHinting.h"

#include <gtest/gtest.h>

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

} // namespace
