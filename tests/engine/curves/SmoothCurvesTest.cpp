#include "engine/curves/MergeCubics.h"
#include "engine/curves/SmoothCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sx::CurveSegment;
using sx::Point;

TEST(SmoothCurves, StraightAndQuarterCircle)
{
    std::vector<CurveSegment> out;
    ASSERT_EQ(sx::curvesThroughPoints({Point(0, 0), Point(100, 0)}, {Point(1, 0), Point(1, 0)}, out), 1);
    EXPECT_NEAR(out[0].q1.x, 100.0 / 3, 1e-9);
    EXPECT_NEAR(out[0].q2.x, 200.0 / 3, 1e-9);
    EXPECT_EQ(out[0].q1.y, 0);

    ASSERT_EQ(sx::curvesThroughPoints({Point(100, 0), Point(0, 100)}, {Point(0, 1), Point(-1, 0)}, out), 1);
    const double rho = 2 / (1 + std::cos(M_PI / 4));
    const double handle = std::sqrt(2.0) * 100 * rho / 3;
    EXPECT_NEAR((out[0].q1 - out[0].q0).length(), handle, 1e-9);
    EXPECT_NEAR(handle, 55.23, 0.01);
    EXPECT_NEAR((out[0].q3 - out[0].q2).length(), handle, 1e-9);

    // Lists of different lengths leave the output alone.
    EXPECT_EQ(sx::curvesThroughPoints({Point(0, 0), Point(1, 0)}, {Point(1, 0)}, out), 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].q0, Point(100, 0));
}

TEST(SmoothCurves, ChosenDirections)
{
    std::vector<CurveSegment> out;
    // A zero start tangent falls back to the chord; the inner direction is
    // the chord of the neighbours.
    ASSERT_EQ(sx::smoothCurvesThroughPoints({Point(0, 0), Point(50, 50), Point(100, 0)}, out, false, Point(0, 0),
                                            Point(0, -1)),
              2);
    EXPECT_NEAR(out[0].q1.x, out[0].q1.y, 1e-9);  // along (1, 1)
    EXPECT_NEAR(out[0].q2.y, 50, 1e-9);           // horizontal at the top
    EXPECT_NEAR(out[1].q1.y, 50, 1e-9);
    EXPECT_NEAR(out[1].q2.x, 100, 1e-9);          // the end tangent (0, -1)
    EXPECT_TRUE(sx::isUnsetPair(NAN, NAN));
    EXPECT_FALSE(sx::isUnsetPair(0, NAN));
}

TEST(MergeCubics, HalvesOfOneCubic)
{
    const CurveSegment whole(Point(0, 0), Point(0, 55), Point(45, 100), Point(100, 100));
    CurveSegment merged;
    for (double t : {0.3, 0.5, 0.7}) {
        ASSERT_TRUE(sx::mergeCubics(whole.segment(0, t), whole.segment(t, 1), 0.5, merged)) << t;
        EXPECT_NEAR((merged.q1 - whole.q1).length(), 0, 1.0) << t;
        EXPECT_NEAR((merged.q2 - whole.q2).length(), 0, 1.0) << t;
        EXPECT_EQ(merged.q0, whole.q0);
        EXPECT_EQ(merged.q3, whole.q3);
    }
    // A joint that turns is refused, and so is a wavy pair.
    const CurveSegment a(Point(0, 0), Point(0, 30), Point(20, 50), Point(50, 50));
    const CurveSegment turned(Point(50, 50), Point(80, 60), Point(100, 80), Point(100, 100));
    EXPECT_FALSE(sx::mergeCubics(a, turned, 0.5, merged));
    const CurveSegment wave(Point(50, 50), Point(80, 50), Point(100, 20), Point(100, 0));
    EXPECT_FALSE(sx::mergeCubics(a, wave, 0.5, merged));
    // A tiny piece is dropped.
    const CurveSegment tiny(Point(50, 50), Point(50.3, 50), Point(50.6, 50), Point(51, 50));
    ASSERT_TRUE(sx::mergeCubics(a, tiny, 0.5, merged));
    EXPECT_EQ(merged.q3, Point(51, 50));
    EXPECT_EQ(merged.q1, a.q1);
}

} // namespace
