#include "engine/hinting/ac/AcCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sx::ac::AcCore;
using sx::ac::AcPoint;

struct AcCoreTest : ::testing::Test {
    AcCore core;
    std::vector<std::string> reports;

    void SetUp() override
    {
        core.resetGlyph(0);
        core.setChannels([this](const std::string& t) { reports.push_back(t); }, false);
        core.setFontInfo("FlexOK", "false");
        core.setFontInfo("BaselineYCoord", "0");
        core.setFontInfo("BaselineOvershoot", "-20");
        core.setFontInfo("CapHeight", "700");
        core.setFontInfo("CapOvershoot", "20");
    }
    void move(int x, int y) { AcPoint p{x, y}; core.appendPathElement(sx::ac::kMoveTo, &p); }
    void line(int x, int y) { AcPoint p{x, y}; core.appendPathElement(sx::ac::kLineTo, &p); }
    void close() { core.appendPathElement(sx::ac::kClosePath, nullptr); }
    void rect(int x0, int y0, int x1, int y1)
    {
        move(x0, y0);
        line(x1, y0);
        line(x1, y1);
        line(x0, y1);
        close();
    }
    // All records the output iteration yields, as (vertical, position, width).
    std::vector<std::tuple<int, int, int>> records()
    {
        sx::ac::AcOutputStep step;
        while (core.nextHintedElement(step)) {
        }
        std::vector<std::tuple<int, int, int>> out;
        for (const auto& r : core.records())
            out.emplace_back(r.vertical, r.position, r.width);
        return out;
    }
};

TEST_F(AcCoreTest, FontInformationTable)
{
    EXPECT_TRUE(core.fontInfo("HCounterChars").has_value());
    EXPECT_FALSE(core.fontInfo("NoSuchKey").has_value());
    core.setFontInfo("NoSuchKey", "1");
    EXPECT_FALSE(core.fontInfo("NoSuchKey").has_value());
    core.setFontInfoInt("OrigEmSqUnits", 2048);
    EXPECT_EQ(core.fontInfo("OrigEmSqUnits"), "2048");

    core.setFontInfo("StemSnapH", "[80 92 80 ]");
    core.setFontInfo("StemSnapV", "[]");
    rect(0, 0, 100, 700);
    ASSERT_EQ(core.autohint(true, false, true), 0);
    EXPECT_EQ(core.hStems(), (std::vector<int32_t>{80 * 256, 92 * 256}));
    EXPECT_TRUE(core.vStems().empty());
    EXPECT_EQ(core.maxHDistance(), 92 * 256 / 2 < 19200 ? 22080 : 0);
    EXPECT_EQ(core.maxVDistance(), 22080); // 86.25 units
    EXPECT_FALSE(core.flex());
    EXPECT_EQ(core.bottomZones().size(), 1u); // the other bottom zones have no values
    EXPECT_EQ(core.topZones().front(), (std::array<int32_t, 2>{700 * 256, 720 * 256}));

    core.resetGlyph(1);
    core.setFontInfo("StemSnapH", "[0]");
    rect(0, 0, 100, 700);
    EXPECT_NE(core.autohint(true, false, true), 0);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2], "ERROR: ");
    EXPECT_NE(reports.back().find("Cannot have a value < 1"), std::string::npos);
}

TEST_F(AcCoreTest, RepeatedMessagesAreCounted)
{
    for (int i = 0; i < 5; ++i)
        core.log("same warning\n", 1, 0);
    EXPECT_EQ(reports, (std::vector<std::string>{"WARNING: ", "same warning\n"}));
    core.log("another\n", 1, 0);
    EXPECT_EQ(reports, (std::vector<std::string>{"WARNING: ", "same warning\n", "WARNING: ",
                                                 "The last message (same warning\n...) repeated 4 more times.\n",
                                                 "WARNING: ", "another\n"}));
    reports.clear();
    core.log("another\n", 1, 0); // twice in all: emitted twice
    core.log("third\n", 1, 0);
    EXPECT_EQ(reports, (std::vector<std::string>{"WARNING: ", "another\n", "WARNING: ", "third\n"}));

    reports.clear();
    core.log(std::string(600, 'x'), 1, 0);
    EXPECT_EQ(reports[1], "The following message was truncated.\n");
    EXPECT_THROW(core.log("fatal\n", 2, 1), sx::ac::AcFailure);
}

TEST_F(AcCoreTest, OutlineCheckAndPreparation)
{
    move(5, 5);
    move(0, 0);
    line(100, 0);
    line(50, 100);
    EXPECT_EQ(core.autohint(true, false, true), -1);
    EXPECT_EQ(reports.back(), "Missing closepath in  character.\n  The file is probably truncated.");

    core.resetGlyph(1);
    move(5, 5);
    move(0, 0); // the first moveto is dropped
    line(100, 0);
    line(100, 0); // zero length: removed
    line(50, 100);
    close();
    close(); // merged
    move(9, 9); // trailing moveto: removed
    ASSERT_EQ(core.autohint(true, false, true), 0);
    std::vector<int> kinds;
    for (int e = core.firstElement(); e >= 0; e = core.elements()[size_t(e)].next)
        kinds.push_back(core.elements()[size_t(e)].kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 1, 3}));

    core.resetGlyph(1);
    line(1, 1);
    close();
    EXPECT_EQ(core.autohint(true, false, true), -1);
    EXPECT_NE(reports.back().find("has a lineto where a moveto was expected"), std::string::npos);
}

TEST_F(AcCoreTest, WorkAreaIsBounded)
{
    EXPECT_THROW(
        {
            for (int i = 0; i < 100000; ++i)
                move(i, i);
        },
        sx::ac::AcFailure);
    EXPECT_EQ(reports.back(), "Exceeded VM size for hints in file: .\n");
    EXPECT_LE(core.workAreaUsed(), AcCore::kWorkAreaBytes);
}

TEST_F(AcCoreTest, HintPointsConflictWithinTheMargin)
{
    core.resetGlyph(1);
    core.startHintSet();
    core.addHintPoint(0, 100 * 256, 0, 150 * 256, 'b', -1, -1);
    core.addHintPoint(0, 105 * 256, 0, 155 * 256, 'b', -1, -1); // 5 units off: conflicts
    core.addHintPoint(0, 100 * 256, 0, 150 * 256, 'b', -1, -1); // repeat
    core.addHintPoint(0, 158 * 256, 0, 200 * 256, 'b', -1, -1); // 8 units clear: added
    core.addHintPoint(100 * 256, 0, 150 * 256, 0, 'y', -1, -1); // other letter
    EXPECT_EQ(core.hintSets()[0].size(), 3u);
    EXPECT_THROW(core.addHintPoint(0, 0, 0, 0, 'q', -1, -1), sx::ac::AcFailure);
}

TEST_F(AcCoreTest, GhostValuesBecomeGhostRecords)
{
    // A wide bar: no stem fits it, its edges lie in the zones.
    rect(0, 0, 600, 700);
    ASSERT_EQ(core.autohint(true, false, true), 0);
    const auto r = records();
    EXPECT_NE(std::find(r.begin(), r.end(), std::make_tuple(0, 700, -20)), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), std::make_tuple(0, 21, -21)), r.end());
}

TEST_F(AcCoreTest, NoStemsGiveBoundingBoxHints)
{
    core.setFontInfo("CapHeight", "");
    move(0, 300);
    line(400, 500);
    line(300, 700);
    close();
    ASSERT_EQ(core.autohint(true, false, true), 0);
    EXPECT_EQ(records(), (std::vector<std::tuple<int, int, int>>{{1, 0, 400}, {0, 300, 400}}));
}

TEST_F(AcCoreTest, StemsAndReplacementSets)
{
    // Two squares whose vertical stems overlap: a second set starts at the
    // second square, vertical records first, then horizontal, each ascending.
    rect(0, 0, 80, 80);
    rect(40, 200, 120, 280);
    ASSERT_EQ(core.autohint(true, false, true), 0);
    sx::ac::AcOutputStep step;
    std::vector<std::pair<int, size_t>> starts; // element kind, records added
    size_t before = 0;
    while (core.nextHintedElement(step)) {
        if (core.records().size() > before)
            starts.emplace_back(step.kind, core.records().size() - before);
        before = core.records().size();
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].first, -1);
    EXPECT_EQ(starts[1].first, 0); // the second square's moveto
    const auto& r = core.records();
    EXPECT_EQ(r[0].vertical, 1);
    EXPECT_EQ(r[0].position, 0);
    EXPECT_EQ(r[0].width, 80);
    EXPECT_EQ(r[0].count, int16_t(starts[0].second));
    EXPECT_EQ(r[starts[0].second].position, 40);
    EXPECT_EQ(r[starts[0].second].changed, 1);
    for (size_t i = 1; i < starts[0].second; ++i)
        if (r[i].vertical == 0 && r[i - 1].vertical == 0)
            EXPECT_LT(r[i - 1].position, r[i].position);
}

} // namespace

namespace {

TEST_F(AcCoreTest, BendsAndSubpathQueries)
{
    // A rising curve with a shallow S in its middle: its two turning
    // points lie 7 units apart in height and 74 apart across.
    move(0, 0);
    AcPoint curve[3] = {{100, 230}, {200, -30}, {300, 200}};
    core.appendPathElement(sx::ac::kCurveTo, curve);
    line(300, 400);
    line(0, 400);
    close();
    rect(50, 40, 60, 60); // a small inner square
    ASSERT_EQ(core.autohint(true, false, true), 0);
    bool bend = false;
    for (const auto& s : core.hSegments())
        if (s.kind == 2) {
            bend = true;
            EXPECT_NEAR(-s.location / 128.0, 100, 4);
            EXPECT_GT(s.maximum - s.minimum, 10 * 128);
        }
    EXPECT_TRUE(bend);

    int next = -1;
    const AcCore::Box outer = core.subpathBoundingBox(core.firstElement(), next);
    EXPECT_EQ(outer.xMax, 300 * 128);
    EXPECT_EQ(outer.yMin, -400 * 128); // y points down
    ASSERT_GE(next, 0);
    EXPECT_EQ(core.elements()[size_t(next)].kind, sx::ac::kMoveTo);
    EXPECT_TRUE(core.subpathsNested(core.firstElement(), next));
}

TEST_F(AcCoreTest, ConvexCurvesHaveNoBends)
{
    move(0, 0);
    AcPoint curve[3] = {{0, 200}, {300, 200}, {300, 0}};
    core.appendPathElement(sx::ac::kCurveTo, curve);
    close();
    ASSERT_EQ(core.autohint(true, false, true), 0);
    for (const auto& s : core.hSegments())
        EXPECT_NE(s.kind, 2);
}

} // namespace

namespace {

TEST_F(AcCoreTest, NearestHorizontalHint)
{
    rect(0, 0, 400, 50); // a bar 50 high: one horizontal stem
    rect(0, 300, 400, 350);
    ASSERT_EQ(core.autohint(true, false, true), 0);
    core.startHintSet();
    const int secondBar = core.elements()[size_t(core.firstElement())].next; // (400, 0)
    core.nearestHorizontalHint(secondBar);
    ASSERT_EQ(core.hintSets().back().size(), 1u);
    EXPECT_EQ(core.hintSets().back()[0].y0, 0);
    EXPECT_EQ(core.hintSets().back()[0].y1, 50 * 256);
}

} // namespace
