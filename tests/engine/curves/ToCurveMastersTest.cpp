#include "engine/curves/ToCurve.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sx;

namespace {

class MasterRecorder : public ToCurve {
public:
    std::vector<std::vector<CurveSegment>> curves;
    std::vector<std::vector<Point>> lines;
    void emitLine(const Point&) override { ADD_FAILURE() << "single-master output"; }
    void emitCurve(const CurveSegment&) override { ADD_FAILURE() << "single-master output"; }
    void emitLines(const std::vector<Point>& points) override { lines.push_back(points); }
    void emitCurves(const CurveSegment* cubics, int count) override
    {
        curves.emplace_back(cubics, cubics + count);
    }
};

} // namespace

TEST(ToCurveMasters, ExactElevationAndLinesForEveryMaster)
{
    MasterRecorder r;
    r.addPoints({Point(0, 0), Point(0, 0)}, true, true); // starts the contours
    r.addPoints({Point(50, 100), Point(50, 200)}, false, true);
    r.addPoints({Point(100, 0), Point(200, 0)}, true, true);
    r.addPoints({Point(100, 0), Point(200, 0)}, true, true); // a line, passed without the equality test
    ASSERT_EQ(r.curves.size(), 1u);
    ASSERT_EQ(r.curves[0].size(), 2u);
    EXPECT_NEAR(r.curves[0][0].q1.x, 100.0 / 3, 1e-9);
    EXPECT_NEAR(r.curves[0][0].q1.y, 200.0 / 3, 1e-9);
    EXPECT_NEAR(r.curves[0][1].q1.y, 400.0 / 3, 1e-9);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].size(), 2u);

    // A step without one point per master is refused.
    r.addPoints({Point(1, 1)}, true, true);
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(ToCurveMasters, AFailingMasterSplitsEveryMasterAlike)
{
    // Master 0: a quadratic cut in two at t = 1/2, one cubic fits it.
    // Master 1: a zigzag no single cubic stands for.
    MasterRecorder r;
    r.beginMasters({Point(0, 0), Point(0, 0)});
    r.addPoints({Point(25, 50), Point(0, 300)}, false, true);
    r.addPoints({Point(75, 50), Point(100, -300)}, false, true);
    r.addPoints({Point(100, 0), Point(100, 0)}, true, true);
    ASSERT_EQ(r.curves.size(), 2u);
    for (const auto& step : r.curves)
        EXPECT_EQ(step.size(), 2u);
    EXPECT_EQ(r.curves[1][0].q3, Point(100, 0));
    EXPECT_EQ(r.curves[0][1].q3, Point(50, 0)); // split at the implied point

    MasterRecorder alone;
    alone.beginMasters({Point(0, 0)});
    alone.addPoints({Point(25, 50)}, false, true);
    alone.addPoints({Point(75, 50)}, false, true);
    alone.addPoints({Point(100, 0)}, true, true);
    ASSERT_EQ(alone.curves.size(), 1u); // the two-point test passes
}

TEST(ToCurveMasters, EndClosesOntoTheStarts)
{
    MasterRecorder r;
    r.beginMasters({Point(0, 0), Point(10, 0)});
    r.addPoints({Point(100, 0), Point(110, 0)}, true, true);
    r.addPoints({Point(50, 100), Point(60, 80)}, false, true);
    r.endMasters();
    ASSERT_EQ(r.curves.size(), 1u);
    EXPECT_EQ(r.curves[0][0].q3, Point(0, 0));
    EXPECT_EQ(r.curves[0][1].q3, Point(10, 0));

    r.reset();
    EXPECT_EQ(r.tolerance, 3.0);
    r.endMasters(); // nothing pending
    EXPECT_EQ(r.curves.size(), 1u);
}
