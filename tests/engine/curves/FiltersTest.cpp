#include "engine/curves/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "ContourMaker.h"
#include "RecordingTransfer.h"

using namespace sx;
using namespace sxtest;

namespace {

const Node& at(const Contour& c, size_t i)
{
    return *std::next(c.nodes.begin(), static_cast<long>(i));
}

// A builder that also notes the node count it was told.
class CountingBuilder : public Builder {
public:
    std::vector<int> counts;
    std::vector<bool> opens;
    bool beginContour(bool open, int count) override
    {
        counts.push_back(count);
        opens.push_back(open);
        return Builder::beginContour(open, count);
    }
};

} // namespace

TEST(Filters, UnhandledCallsGoOnUnchanged)
{
    RecordingTransfer rec;
    NoExtremaFilter filter(&rec);
    filter.nodeName("top");
    filter.closePath();
    EXPECT_TRUE(filter.beginShape("s", 2, false));
    EXPECT_TRUE(filter.beginContour(true, 7));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"nodeName top", "closePath", "beginShape s 2 0", "beginContour 1 -1"}));
}

TEST(Filters, ContourSplinesKeepsLinesAndTellsNoCount)
{
    CountingBuilder builder;
    ContourSplines splines(builder);
    Contour c = make({{M, 0, 0}, {L, 100, 0}, {L, 100, 0}, {L, 100, 100}}, true);
    c.applyTransfer(splines);
    ASSERT_EQ(builder.counts, std::vector<int>{-1});
    EXPECT_EQ(builder.opens, std::vector<bool>{true});
    const Contour& built = *builder.currentContour();
    EXPECT_EQ(kinds(built), "MLL"); // the repeated point is gone
    EXPECT_TRUE(built.open);
}

TEST(Filters, ContourToSplinesConvertsCubicsInPlace)
{
    Contour c = make({{M, 100, 0}, {C, 100, 55.23}, {C, 55.23, 100}, {L, 0, 100}, {L, 0, 0}});
    contourToSplines(c, 5, false, false);
    EXPECT_EQ(kinds(c), "MOOLL");
    EXPECT_FALSE(c.containsCurvePoint());
    EXPECT_NEAR(at(c, 1).point.y, 0.7546 * 55.23, 1e-9);

    Contour rounded = make({{M, 100, 0}, {C, 100, 55.23}, {C, 55.23, 100}, {L, 0, 100}, {L, 0, 0}});
    contourToSplines(rounded, 2, true, true);
    for (const Node& n : rounded.nodes) {
        EXPECT_EQ(n.point.x, std::round(n.point.x));
        EXPECT_EQ(n.point.y, std::round(n.point.y));
    }
    EXPECT_FALSE(rounded.containsCurvePoint());
    // Short splines: never more than two off-curve points in a row.
    EXPECT_EQ(kinds(rounded).find("OOO"), std::string::npos);
}

TEST(Filters, ExtremaCutsAreSmoothAndTheLastPieceKeepsTheFlag)
{
    RecordingTransfer rec;
    NoExtremaFilter filter(&rec);
    filter.moveTo(Point(0, 0), false);
    // One y maximum at t = 0.5.
    filter.curveTo(Point(0, 100), Point(100, 100), Point(100, 0), false);
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[1], "curveTo (0,50)(25,75)(50,75) smooth");
    EXPECT_EQ(rec.calls[2], "curveTo (75,75)(100,50)(100,0)");
}

TEST(Filters, InflectionCutsAnSCurve)
{
    RecordingTransfer rec;
    NoIflectionsFilter filter(&rec);
    filter.moveTo(Point(0, 0), false);
    filter.curveTo(Point(100, 0), Point(0, 100), Point(100, 100), true);
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[1].rfind(" smooth"), rec.calls[1].size() - 7);
    EXPECT_EQ(rec.calls[2], "curveTo (50,75)(50,100)(100,100) smooth");
}

TEST(Filters, ContourBuilderKeepsTheContourAsReceived)
{
    ContourBuilder builder;
    make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 0}}).applyTransfer(builder);
    EXPECT_EQ(builder.result.nodes.size(), 4u);
    EXPECT_EQ(builder.currentContour()->nodes.size(), 3u);
}

TEST(Filters, ToCurvesRaisesQuadraticsExactly)
{
    Contour c = make({{M, 0, 0}, {O, 50, 100}, {L, 100, 0}});
    c.toCurves();
    ASSERT_EQ(kinds(c), "MCCL");
    EXPECT_NEAR(at(c, 1).point.x, 100.0 / 3, 1e-9);
    EXPECT_NEAR(at(c, 1).point.y, 200.0 / 3, 1e-9);
    EXPECT_NEAR(at(c, 2).point.x, 200.0 / 3, 1e-9);

    // Ending on an off-curve point: the run closes onto the start.
    Contour closing = make({{M, 0, 0}, {L, 100, 0}, {O, 50, 100}});
    closing.toCurves();
    EXPECT_EQ(kinds(closing), "MLCC");

    Contour empty;
    empty.toCurves();
    EXPECT_TRUE(empty.nodes.empty());
}

TEST(Filters, ChainBeforeOffsettingGivesCubicsWithoutExtrema)
{
    ContourBuilder builder;
    builder.dropTinySegments = true;
    NoIflectionsFilter inflections(&builder);
    NoExtremaFilter extrema(&inflections);
    ConvertoToCurvesFilter curves(&extrema, 5);
    make({{M, 0, 0}, {O, 50, 100}, {L, 100, 0}}).applyTransfer(curves);
    const Contour& c = builder.result;
    EXPECT_FALSE(c.containsOffPoint());
    EXPECT_TRUE(c.containsCurvePoint());
    // The top of the arch became a (smooth) node.
    bool top = false;
    for (const Node& n : c.nodes)
        top = top || (std::fabs(n.point.x - 50) < 1e-9 && std::fabs(n.point.y - 50) < 1e-9 && n.smooth);
    EXPECT_TRUE(top);
}

TEST(Filters, FilterOnPointsDropsOnlyRedundantMidpoints)
{
    struct Case {
        Contour in;
        std::string kinds;
    } cases[] = {
        {make({{M, 0, 0}, {O, 10, 10}, {L, 20, 15}, {O, 30, 20}, {L, 40, 0}}), "MOOL"},
        {make({{M, 0, 0}, {O, 10, 10}, {L, 20.1, 15}, {O, 30, 20}, {L, 40, 0}}), "MOLOL"}, // off the midpoint
        {make({{M, 0, 0}, {O, 10, 20}, {L, 20, 20}, {O, 30, 20}, {L, 40, 0}}), "MOLOL"},  // y extremum
        {make({{M, 0, 0}, {C, 10, 10}, {L, 20, 15}, {O, 30, 20}, {L, 40, 0}}), "MCLOL"},  // cubic neighbour
    };
    for (Case& c : cases) {
        c.in.filterOnPoints();
        EXPECT_EQ(kinds(c.in), c.kinds);
    }
}
