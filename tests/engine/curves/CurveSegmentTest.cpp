#include "engine/curves/CurveSegment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using sx::CurveSegment;
using sx::Point;

constexpr double kPi = 3.14159265358979323846;

// A quarter circle of radius r around the origin, from (r, 0) to (0, r).
CurveSegment quarterCircle(double r)
{
    const double k = 0.5522847498 * r;
    return CurveSegment({r, 0}, {r, k}, {k, r}, {0, r});
}

const CurveSegment kArch({0, 0}, {0, 10}, {10, 10}, {10, 0});
// Two inflections, at (9 -+ sqrt(6)) / 12 / ... about 0.2367 and 0.5633.
const CurveSegment kDoubleInflection({0, 0}, {-20, -20}, {-20, -10}, {30, 0});
// A symmetric S: its one inflection sits at 0.5.
const CurveSegment kSymmetricS({0, 0}, {10, 10}, {20, -10}, {30, 0});
// One inflection near the end, at about 0.9107.
const CurveSegment kLateInflection({0, 0}, {-40, -40}, {-25, -30}, {30, 0});

void expectNear(const Point& a, const Point& b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

using Intervals = std::vector<std::pair<double, double>>;

Intervals extremaIntervals(const CurveSegment& c, bool inX, bool inY, bool merge)
{
    Intervals out;
    c.splitAtExtrema([&](double t0, double t1) { out.emplace_back(t0, t1); }, inX, inY, merge);
    return out;
}

Intervals inflectionIntervals(const CurveSegment& c)
{
    Intervals out;
    c.splitAtInflections([&](double t0, double t1) { out.emplace_back(t0, t1); });
    return out;
}

// Intervals must be contiguous and cover [0, 1].
void expectCoverage(const Intervals& iv)
{
    ASSERT_FALSE(iv.empty());
    EXPECT_EQ(iv.front().first, 0.0);
    EXPECT_EQ(iv.back().second, 1.0);
    for (size_t i = 0; i < iv.size(); ++i) {
        EXPECT_LT(iv[i].first, iv[i].second);
        if (i > 0) {
            EXPECT_EQ(iv[i].first, iv[i - 1].second);
        }
    }
}

TEST(CurveSegment, ConstructionOfLinesAndQuadratics)
{
    const CurveSegment line = CurveSegment::line({0, 0}, {3, 6});
    expectNear(line.q1, {1, 2});
    expectNear(line.q2, {2, 4});
    const CurveSegment quad = CurveSegment::quadratic({0, 0}, {3, 3}, {6, 0});
    expectNear(quad.q1, {2, 2});
    expectNear(quad.q2, {4, 2});
    // The raised quadratic passes through the quadratic's own midpoint.
    expectNear(quad.point(0.5), {3, 1.5});
}

TEST(CurveSegment, DerivativesAgreeWithFiniteDifferences)
{
    const CurveSegment c({1, 2}, {-7, 15}, {22, 9}, {14, -3});
    const double h = 1e-6;
    for (double t : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        SCOPED_TRACE(t);
        const Point fd1 = (c.point(t + h) - c.point(t - h)) * (0.5 / h);
        const Point fd2 = (c.d1(t + h) - c.d1(t - h)) * (0.5 / h);
        expectNear(c.d1(t), fd1, 1e-4);
        expectNear(c.d2(t), fd2, 1e-4);
    }
    expectNear(c.point(0), c.q0);
    expectNear(c.point(1), c.q3);
}

TEST(CurveSegment, CurvatureAndDirection)
{
    // A quarter circle of radius 50 bends left with curvature close to 1/50.
    const CurveSegment arc = quarterCircle(50);
    EXPECT_NEAR(arc.curvature(0.5), 1.0 / 50, 3e-4);
    EXPECT_EQ(CurveSegment::line({0, 0}, {9, 9}).curvature(0.3), 0.0);
    EXPECT_EQ(CurveSegment({2, 2}, {2, 2}, {2, 2}, {2, 2}).curvature(0.5), 0.0);

    expectNear(arc.direction(0), {0, 1});
    expectNear(arc.direction(1), {-1, 0});
    expectNear(arc.direction(0.5), Point(-1, 1).normalized());
    // A retracted handle at an end: the tangent points to the other control.
    const CurveSegment retracted({0, 0}, {0, 0}, {3, 4}, {10, 0});
    expectNear(retracted.direction(0), {0.6, 0.8});
    const CurveSegment retractedEnd({0, 0}, {0, 4}, {10, 0}, {10, 0});
    expectNear(retractedEnd.direction(1), Point(10, -4).normalized());
    // A point curve has no direction.
    expectNear(CurveSegment({5, 5}, {5, 5}, {5, 5}, {5, 5}).direction(0.5), {0, 0});
}

TEST(CurveSegment, LengthBySimpsonsRule)
{
    const CurveSegment line = CurveSegment::line({0, 0}, {3, 4});
    EXPECT_NEAR(line.length(10), 5.0, 1e-12);
    EXPECT_NEAR(line.length(), 5.0, 1e-12);
    // Odd qualities are rounded up to the next even number.
    const CurveSegment c({1, 2}, {-7, 15}, {22, 9}, {14, -3});
    EXPECT_EQ(c.length(9), c.length(10));
    EXPECT_EQ(c.length(3), c.length(4));

    const double arcLength = 100 * kPi / 2;
    EXPECT_NEAR(quarterCircle(100).length(10), arcLength, 0.05);
    EXPECT_NEAR(quarterCircle(100).length(100), arcLength, 0.05);
}

TEST(CurveSegment, LengthQualityIsClampedToASaneRange)
{
    // Scripts can pass any quality: 0 must not divide by zero, a negative one
    // must not give garbage and a huge one must not run for ages.
    const CurveSegment c({1, 2}, {-7, 15}, {22, 9}, {14, -3});
    EXPECT_EQ(c.length(0), c.length(sx::kMinCurveLengthQuality));
    EXPECT_EQ(c.length(-100), c.length(sx::kMinCurveLengthQuality));
    EXPECT_EQ(c.length(INT_MAX), c.length(sx::kMaxCurveLengthQuality));
    EXPECT_TRUE(std::isfinite(c.length(0)));
    EXPECT_NEAR(c.length(INT_MAX), c.length(500), 1e-6);
}

TEST(CurveSegment, QuickLengthAndFlatness)
{
    EXPECT_DOUBLE_EQ(CurveSegment({0, 0}, {0, 1}, {1, 1}, {1, 0}).quickLength(), 2.0);
    EXPECT_DOUBLE_EQ(CurveSegment::line({0, 0}, {3, 4}).quickLength(), 5.0);

    EXPECT_TRUE(CurveSegment::line({0, 0}, {30, 40}).isFlat(1e-6));
    // Controls on the chord line but not at the thirds: still a straight line.
    EXPECT_TRUE(CurveSegment({0, 0}, {1, 1}, {9, 9}, {10, 10}).isFlat(1e-6));
    EXPECT_FALSE(kArch.isFlat(1e-6));
    EXPECT_FALSE(CurveSegment::line({0, 0}, {30, 40}).isFlat(0));  // strictly below
}

TEST(CurveSegment, MaximumDeviationFromTheChord)
{
    // Both controls 10 from the chord: the true deviation is 0.75 * 10.
    EXPECT_NEAR(kArch.maximumDeviation(), 7.5, 1e-4);
    // A single control point off the chord: 0.449 * its distance (10).
    EXPECT_NEAR(CurveSegment({0, 0}, {5, 10}, {10, 0}, {10, 0}).maximumDeviation(), 4.49, 1e-9);
    // An S shape deviates much less than its controls' distance (10).
    EXPECT_NEAR(CurveSegment({0, 0}, {3, 10}, {7, -10}, {10, 0}).maximumDeviation(),
                (-1 + 3.180556) * 0.072 * -1 * 10 + 4.49, 1e-9);
    // A straight line deviates by 0, not NaN (0 / 0).
    EXPECT_EQ(CurveSegment::line({0, 0}, {30, 0}).maximumDeviation(), 0.0);
    EXPECT_NEAR(CurveSegment::line({0, 0}, {30, 40}).maximumDeviation(), 0.0, 1e-12);
    // A closed loop has no chord: the estimate stays finite and covers the
    // loop's real reach (about 0.75 * 10 from its start).
    const CurveSegment loop({0, 0}, {0, 10}, {10, 10}, {0, 0});
    const double reach = (loop.point(0.5) - loop.q0).length();
    EXPECT_TRUE(std::isfinite(loop.maximumDeviation()));
    EXPECT_GE(loop.maximumDeviation(), reach);
}

TEST(CurveSegment, Extrema)
{
    double t[2];
    ASSERT_EQ(kArch.getExtrema(false, t), 1);  // dy/dt
    EXPECT_DOUBLE_EQ(t[0], 0.5);
    ASSERT_EQ(kArch.getExtrema(true, t), 2);  // dx/dt vanishes at both ends
    EXPECT_DOUBLE_EQ(t[0], 0.0);
    EXPECT_DOUBLE_EQ(t[1], 1.0);
    EXPECT_TRUE(kArch.hasExtrema(false, true));
    EXPECT_FALSE(kArch.hasExtrema(true, false));  // only at the very ends
    EXPECT_FALSE(CurveSegment::line({0, 0}, {30, 40}).hasExtrema(true, true));

    // A curve bulging past both ends in x has two x extrema, ascending.
    const CurveSegment wide({0, 0}, {-30, 10}, {60, 10}, {30, 0});
    ASSERT_EQ(wide.getExtrema(true, t), 2);
    EXPECT_LT(t[0], t[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(wide.d1(t[i]).x, 0.0, 1e-9);
}

TEST(CurveSegment, SplitAtExtrema)
{
    // Without extrema: the whole curve once.
    const Intervals none = extremaIntervals(CurveSegment::line({0, 0}, {30, 40}), true, true, false);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], std::make_pair(0.0, 1.0));

    // The arch's y extremum; its x roots at the ends are dropped.
    const Intervals arch = extremaIntervals(kArch, true, true, false);
    ASSERT_EQ(arch.size(), 2u);
    EXPECT_EQ(arch[0], std::make_pair(0.0, 0.5));
    EXPECT_EQ(arch[1], std::make_pair(0.5, 1.0));

    // Extrema in both directions, in increasing order.
    const CurveSegment wide({0, 0}, {-30, 10}, {60, 10}, {30, 0});
    const Intervals both = extremaIntervals(wide, true, true, false);
    expectCoverage(both);
    EXPECT_EQ(both.size(), 4u);
    EXPECT_EQ(extremaIntervals(wide, false, true, false).size(), 2u);
    EXPECT_EQ(extremaIntervals(wide, false, false, false).size(), 1u);

    // Merging joins split points closer than sqrt(800): a small arch is not
    // split at all, a big one still is.
    EXPECT_EQ(extremaIntervals(kArch, true, true, true).size(), 1u);
    const CurveSegment bigArch({0, 0}, {0, 100}, {100, 100}, {100, 0});
    EXPECT_EQ(extremaIntervals(bigArch, true, true, true).size(), 2u);
    // A split whose next split point (or the end) lies within sqrt(800) moves
    // on to it: here the y extremum at 0.69, the x extremum at 0.92 and the
    // end all fall together.
    const CurveSegment hook({0, 0}, {0, 100}, {120, 100}, {100, 80});
    EXPECT_EQ(extremaIntervals(hook, true, true, false).size(), 3u);
    const Intervals hookMerged = extremaIntervals(hook, true, true, true);
    ASSERT_EQ(hookMerged.size(), 1u);
    EXPECT_EQ(hookMerged[0], std::make_pair(0.0, 1.0));
    // Only the x extremum at 0.875 lies close to the end and is merged away.
    const CurveSegment hook2({0, 0}, {0, 100}, {140, 100}, {100, 50});
    const Intervals hook2Merged = extremaIntervals(hook2, true, true, true);
    ASSERT_EQ(hook2Merged.size(), 2u);
    expectCoverage(hook2Merged);
    EXPECT_NEAR(hook2Merged[0].second, 2 - std::sqrt(2.0), 1e-12);
}

TEST(CurveSegment, Inflections)
{
    double t[2];
    ASSERT_EQ(kDoubleInflection.getInflection(t), 2);
    EXPECT_NEAR(t[0], 0.2367006838, 1e-9);
    EXPECT_NEAR(t[1], 0.5632993162, 1e-9);
    EXPECT_TRUE(kDoubleInflection.hasInflection());

    // A lone root counts only between 0.03 and 0.1 from an end.
    ASSERT_EQ(kLateInflection.getInflection(t), 1);
    EXPECT_NEAR(t[0], 0.9106836025, 1e-9);
    EXPECT_EQ(kSymmetricS.getInflection(t), 0);
    EXPECT_FALSE(kSymmetricS.hasInflection());

    EXPECT_EQ(kArch.getInflection(t), 0);
    EXPECT_EQ(CurveSegment::line({0, 0}, {30, 40}).getInflection(t), 0);
}

TEST(CurveSegment, SplitAtInflections)
{
    const Intervals two = inflectionIntervals(kDoubleInflection);
    ASSERT_EQ(two.size(), 3u);
    expectCoverage(two);
    EXPECT_NEAR(two[0].second, 0.2367006838, 1e-9);
    EXPECT_NEAR(two[1].second, 0.5632993162, 1e-9);

    // The symmetric S is cut at its middle although the query ignores it.
    const Intervals s = inflectionIntervals(kSymmetricS);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].second, 0.5, 1e-12);
    EXPECT_EQ(inflectionIntervals(kLateInflection).size(), 2u);

    const Intervals arch = inflectionIntervals(kArch);
    ASSERT_EQ(arch.size(), 1u);
    EXPECT_EQ(arch[0], std::make_pair(0.0, 1.0));

    // The plain callback form passes the curve and the context through.
    struct Seen { int calls = 0; const CurveSegment* curve = nullptr; } seen;
    kDoubleInflection.splitAtInflections(
        [](double, double, const CurveSegment& c, void* ctx) {
            auto* s = static_cast<Seen*>(ctx);
            ++s->calls;
            s->curve = &c;
        },
        &seen);
    EXPECT_EQ(seen.calls, 3);
    EXPECT_EQ(seen.curve, &kDoubleInflection);
}

TEST(CurveSegment, SegmentIsTheExactSubCurve)
{
    const CurveSegment c({1, 2}, {-7, 15}, {22, 9}, {14, -3});
    for (auto [t0, t1] : {std::pair{0.0, 1.0}, {0.2, 0.7}, {0.5, 1.0}, {0.9, 0.3}}) {
        SCOPED_TRACE(testing::Message() << t0 << ".." << t1);
        const CurveSegment part = c.segment(t0, t1);
        for (double u : {0.0, 0.25, 0.5, 0.8, 1.0})
            expectNear(part.point(u), c.point(t0 + (t1 - t0) * u), 1e-9);
    }
}

TEST(CurveSegment, AcceptanceCheck)
{
    // Flatness: the arch deviates 7.5 from its chord.
    EXPECT_FALSE(kArch.check(7.0, 0, 0, 0));
    EXPECT_TRUE(kArch.check(8.0, 0, 0, 0));
    EXPECT_TRUE(kArch.check(0, 0, 0, 0));  // 0 skips the flatness test
    // Length 0 or less accepts whatever passed the flatness test.
    EXPECT_TRUE(kArch.check(0, -1, 100, 100));
    // Length: the quick length of the arch is 20.
    EXPECT_FALSE(kArch.check(0, 19.9, 0, 0));
    EXPECT_TRUE(kArch.check(0, 20.1, 0, 0));
    // Offsets: the start moved by w along the start normal (1, 0) against
    // the first handle moved by w along the end normal (-1, 0).
    EXPECT_TRUE(kArch.check(0, 25, 5, 0));    // |(5, 0) - (-5, 10)| = 14.1
    EXPECT_FALSE(kArch.check(0, 25, 20, 0));  // |(20, 0) - (-20, 10)| = 41.2
    EXPECT_FALSE(kArch.check(0, 25, 5, -20)); // w1: |(-20, 0) - (20, 10)| = 41.2
}

TEST(CurveSegment, ConvexityOfTheControlPolygon)
{
    double area = 0;
    EXPECT_TRUE(kArch.isConvex(&area));
    EXPECT_DOUBLE_EQ(area, -400);  // clockwise: all turns negative
    EXPECT_TRUE(CurveSegment({0, 0}, {10, 0}, {10, 10}, {0, 10}).isConvex(&area));
    EXPECT_DOUBLE_EQ(area, 400);
    EXPECT_FALSE(kSymmetricS.isConvex());
}

TEST(CurveSegment, AreaTermIsTheIntegralOfYdx)
{
    // The unit square, counter-clockwise, as straight cubics: minus its area.
    const Point sq[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    double total = 0;
    for (int i = 0; i < 4; ++i)
        total += CurveSegment::line(sq[i], sq[i + 1]).areaTerm();
    EXPECT_NEAR(total, -1.0, 1e-12);

    // A real curve against a fine numerical integration.
    const CurveSegment c({1, 2}, {-7, 15}, {22, 9}, {14, -3});
    double numeric = 0;
    const int steps = 20000;
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / steps;
        numeric += c.point(t).y * c.d1(t).x / steps;
    }
    EXPECT_NEAR(c.areaTerm(), numeric, 1e-6);
}

}  // namespace
