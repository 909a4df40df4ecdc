#include <gtest/gtest.h>

#include "engine/curves/Approx.h"

namespace {

void expectNear(const sx::Point& a, const sx::Point& b, double eps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

} // namespace

TEST(Approx, PointsOnALineGiveHandlesAtTheThirds)
{
    sx::Approx fit;
    fit.start({0, 0});
    for (int i = 1; i <= 9; ++i)
        fit.addPoint({30.0 * i, 15.0 * i});
    const sx::CurveSegment c = fit.curve({0, 0}, {0, 0});
    expectNear(c.q0, {0, 0}, 1e-9);
    expectNear(c.q1, {90, 45}, 1e-6);
    expectNear(c.q2, {180, 90}, 1e-6);
    expectNear(c.q3, {270, 135}, 1e-9);
}

TEST(Approx, StartPointOnlyGivesAPointCurve)
{
    sx::ApproxAccurate fit;
    fit.start({5, 7});
    const sx::CurveSegment c = fit.curve({1, 0}, {0, 1}, 20);
    for (const sx::Point& p : {c.q0, c.q1, c.q2, c.q3})
        expectNear(p, {5, 7}, 0);
}

TEST(Approx, OneCubicWithItsOwnTangentsIsReproduced)
{
    const sx::CurveSegment input({0, 0}, {0, 55}, {45, 100}, {100, 100});
    sx::Approx basic;
    basic.start(input.q0);
    basic.addCurve(input);
    const sx::CurveSegment rough = basic.curve(input.q1 - input.q0, input.q2 - input.q3);
    // Arc length is not the Bezier parameter: close, not exact.
    expectNear(rough.q1, input.q1, 6);
    expectNear(rough.q2, input.q2, 6);

    sx::ApproxAccurate accurate;
    accurate.start(input.q0);
    accurate.addCurve(input);
    const sx::CurveSegment refined = accurate.curve(input.q1 - input.q0, input.q2 - input.q3, 20);
    expectNear(refined.q1, input.q1, 0.05);
    expectNear(refined.q2, input.q2, 0.05);
    // The tangent directions were kept.
    EXPECT_NEAR(refined.q1.x, 0, 1e-9);
    EXPECT_NEAR(refined.q2.y, 100, 1e-9);
}

TEST(Approx, ZeroIterationsGiveTheBasicFit)
{
    const sx::CurveSegment input({0, 0}, {10, 60}, {80, 90}, {100, 20});
    sx::Approx basic;
    sx::ApproxAccurate accurate;
    for (sx::Approx* f : {static_cast<sx::Approx*>(&basic), static_cast<sx::Approx*>(&accurate)}) {
        f->start(input.q0);
        f->addPoint({5, 30});
        f->addCurve(sx::CurveSegment({5, 30}, {20, 60}, {80, 90}, {100, 20}));
    }
    const sx::CurveSegment a = basic.curve({0, 0}, {0, 0});
    const sx::CurveSegment b = accurate.curve({0, 0}, {0, 0}, 0);
    EXPECT_EQ(a.q1, b.q1);
    EXPECT_EQ(a.q2, b.q2);
    ASSERT_EQ(accurate.records().size(), 2u);
    EXPECT_EQ(accurate.records()[0].kind, 0);
    EXPECT_EQ(accurate.records()[1].kind, 1);
}

TEST(Approx, RefinementMovesAPolylineFitTowardsTheCurve)
{
    // Points sampled evenly in the curve's parameter, which is not its arc
    // length.
    const sx::CurveSegment truth({0, 0}, {0, 100}, {100, 200}, {300, 200});
    auto fitWith = [&](int iterations) {
        sx::ApproxAccurate fit;
        fit.start(truth.q0);
        for (int i = 1; i <= 60; ++i) {
            const double t = double(i) / 60;
            fit.addPoint(truth.point(t));
        }
        return fit.curve(truth.q1 - truth.q0, truth.q2 - truth.q3, iterations);
    };
    const sx::CurveSegment basic = fitWith(0), refined = fitWith(20);
    const double basicError = (basic.q1 - truth.q1).length() + (basic.q2 - truth.q2).length();
    const double refinedError = (refined.q1 - truth.q1).length() + (refined.q2 - truth.q2).length();
    // Re-parameterising onto the fit converges slowly but steadily.
    EXPECT_LT(refinedError, basicError - 1.0);
}
