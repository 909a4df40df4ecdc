#include "engine/curves/CurveSegment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using sx::CurveSegment;
using sx::Point;
using sx::RenderedItems;

const CurveSegment kCurve({1, 2}, {-70, 150}, {220, 90}, {140, -30});

// Every item lies on the curve at its step index over the last one, steps
// increase, and the last item is the curve's end.
void expectOnCurve(const CurveSegment& c, const RenderedItems& items, int count)
{
    ASSERT_GT(count, 0);
    ASSERT_LE(count, sx::kMaxRenderedItems);
    const double n = items[count - 1].step;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GT(items[i].step, items[i - 1].step);
        }
        EXPECT_EQ(items[i].step, std::floor(items[i].step));
        const Point expected = c.point(items[i].step / n);
        EXPECT_NEAR(items[i].point.x, expected.x, 1e-7);
        EXPECT_NEAR(items[i].point.y, expected.y, 1e-7);
    }
    EXPECT_NEAR(items[count - 1].point.x, c.q3.x, 1e-7);
    EXPECT_NEAR(items[count - 1].point.y, c.q3.y, 1e-7);
}

TEST(CurveRender, TinyCurvesGiveTheirEndAlone)
{
    RenderedItems items;
    const CurveSegment tiny({0, 0}, {0.5, 0.5}, {0.6, 0.5}, {1, 0});
    ASSERT_EQ(tiny.render(items, 10), 1);
    EXPECT_EQ(items[0].point.x, 1.0);
    EXPECT_EQ(items[0].point.y, 0.0);
    EXPECT_EQ(items[0].step, 1.0);
    EXPECT_EQ(CurveSegment({3, 3}, {3.5, 3.5}, {3.2, 3}, {3, 3}).render(items, 10), 0);
}

TEST(CurveRender, StepCountFollowsQualityAndSize)
{
    // Straight lines keep only their end, so the end's step index is the
    // number of steps n. Quality 20: T = 16 * 400 / 9 = 711.
    struct Case { double length; int quality; double steps; } cases[] = {
        {1.9, 20, 2},     // m = 10.8 < 12
        {15, 20, 19},     // m = 675 <= T: 0.75 * sqrt(675) = 19.5 -> 19
        {16, 20, 20},     // m = 768 > T: n = quality
        {300, 100, 40},   // n never exceeds 40
        {1000, 60, 40},   // m <= T: 0.75 * sqrt(m) capped at 40
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " q" << c.quality);
        // Control points at the thirds: m = 3 * (length / 3)^2 * 3.
        const CurveSegment line({0, 0}, {c.length / 3 * 3, 0}, {c.length / 3 * 6, 0}, {c.length * 3, 0});
        RenderedItems items;
        ASSERT_EQ(line.render(items, c.quality), 1);
        EXPECT_EQ(items[0].step, c.steps);
        EXPECT_NEAR(items[0].point.x, c.length * 3, 1e-9);
    }
}

TEST(CurveRender, CurvesStayOnTheCurveWithinFortyItems)
{
    for (int quality : {1, 2, 10, 40, 100, 1000, 0, -7, INT_MAX}) {
        SCOPED_TRACE(quality);
        RenderedItems items;
        const int count = kCurve.render(items, quality);
        expectOnCurve(kCurve, items, count);
    }
    RenderedItems items;
    EXPECT_EQ(kCurve.render(items, 10), 10);
    EXPECT_EQ(kCurve.render(items, 100), 40);  // a curve turns at every step

    sx::RenderedPoints points;
    ASSERT_EQ(kCurve.renderPoints(points, 100), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(points[i].x, items[i].point.x);
        EXPECT_EQ(points[i].y, items[i].point.y);
    }
}

TEST(CurveRender, StraightRunsAreThinnedButReversalsKept)
{
    // On one line: right to x = 17.2 (t = 0.21), back left to x = -22.5
    // (t = 0.82), then right to -10. Both turning points must survive while
    // the straight runs between them collapse.
    const CurveSegment back({0, 0}, {60, 0}, {-60, 0}, {-10, 0});
    RenderedItems items;
    const int count = back.render(items, 40);
    expectOnCurve(back, items, count);
    ASSERT_EQ(count, 3);
    EXPECT_GT(items[0].point.x, 17);
    EXPECT_LT(items[1].point.x, -22);
    EXPECT_EQ(items[2].step, 40.0);
}

TEST(CurveRender, RenderingNaNCurvesIsHarmless)
{
    const double nan = std::nan("");
    RenderedItems items;
    const int count = CurveSegment({0, 0}, {nan, 0}, {5, 5}, {10, 0}).render(items, 10);
    EXPECT_GE(count, 0);
    EXPECT_LE(count, sx::kMaxRenderedItems);
}

TEST(CurveTime, NearestParameter)
{
    EXPECT_DOUBLE_EQ(kCurve.time(kCurve.q3, 10), 1.0);
    const CurveSegment arch({0, 0}, {0, 100}, {100, 100}, {100, 0});
    double distance = -1;
    EXPECT_NEAR(arch.time({50, 75}, 40, &distance), 0.5, 1e-9);
    EXPECT_NEAR(distance, 0, 1e-9);
    // A point above the arch's top: the parameter of the top, at distance 25.
    EXPECT_NEAR(arch.time({50, 100}, 40, &distance), 0.5, 1e-9);
    EXPECT_NEAR(distance, 25, 1e-9);
    // Anywhere on the curve, the parameter found is close to the true one.
    for (double t : {0.1, 0.33, 0.6, 0.9}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(kCurve.time(kCurve.point(t), 40, &distance), t, 0.01);
        EXPECT_LT(distance, 0.5);
    }
    // A curve that renders to nothing has no nearest parameter.
    EXPECT_EQ(CurveSegment({3, 3}, {3.5, 3.5}, {3.2, 3}, {3, 3}).time({0, 0}, 10), -1.0);
}

}  // namespace
