#include "engine/curves/ApproxPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/model/outline/Contour.h"

using namespace sx;

namespace {

// 5040 * integral of u (1 - u) |B(u) - c(uS)|^2 du by sampling the polyline.
double sampledError(const CurveSegment& b, const std::vector<Point>& pts)
{
    std::vector<double> at{0};
    for (size_t i = 1; i < pts.size(); ++i)
        at.push_back(at.back() + (pts[i] - pts[i - 1]).length());
    const double S = at.back();
    const int steps = 20000;
    double sum = 0;
    size_t piece = 1;
    for (int k = 0; k <= steps; ++k) {
        const double u = static_cast<double>(k) / steps, s = u * S;
        while (piece + 1 < pts.size() && at[piece] < s)
            ++piece;
        const double f = (s - at[piece - 1]) / (at[piece] - at[piece - 1]);
        const Point c = pts[piece - 1] + (pts[piece] - pts[piece - 1]) * f;
        const Point d = b.point(u) - c;
        const double w = (k == 0 || k == steps) ? 0.5 : 1.0;
        sum += w * u * (1 - u) * (d.x * d.x + d.y * d.y);
    }
    return 5040.0 * sum / steps;
}

} // namespace

TEST(ApproxLine, ErrorMatchesTheIntegralAndIgnoresCurves)
{
    const std::vector<Point> bent{{0, 0}, {30, 40}, {80, 50}, {120, 10}, {150, -20}};
    ApproxLine fit;
    fit.start(bent[0]);
    for (size_t i = 1; i < bent.size(); ++i)
        fit.addPoint(bent[i]);
    fit.addCurve(CurveSegment(Point(150, -20), Point(500, 500), Point(900, 0), Point(1000, 1000)));
    const CurveSegment c = fit.curve(Point(), Point());
    EXPECT_EQ(c.q3, Point(150, -20)); // the curve piece did not count
    EXPECT_GT(fit.error, 1.0);
    EXPECT_NEAR(fit.error, sampledError(c, bent), 1e-3 * fit.error);
    EXPECT_DOUBLE_EQ(fit.totalLength, fit.s);

    ApproxLine straight;
    straight.start(Point(0, 0));
    for (int i = 1; i <= 6; ++i)
        straight.addPoint(Point(i * 10.0, i * 5.0));
    const CurveSegment line = straight.curve(Point(), Point());
    EXPECT_NEAR(line.q1.x, 20, 1e-6);
    EXPECT_NEAR(line.q2.x, 40, 1e-6);
    EXPECT_NEAR(straight.error, 0, 1e-6);

    ApproxLine lone;
    lone.start(Point(3, 4));
    lone.curve(Point(), Point());
    EXPECT_EQ(lone.error, 0);
}

TEST(ApproxPath, StrokeBecomesCubicsWithinTolerance)
{
    Contour target(true);
    ApproxPath path;
    path.init(target);
    EXPECT_EQ(path.tolerance, 10.0);
    path.start(Point(0, 0));
    // A semicircle of radius 200 in 60 points, then a sharp turn back.
    const int n = 60;
    for (int i = 1; i <= n; ++i) {
        const double a = M_PI * i / n;
        path.addPoint(Point(200 - 200 * std::cos(a), 200 * std::sin(a)), false);
    }
    for (int i = 1; i <= 20; ++i)
        path.addPoint(Point(400 - i * 10.0, -i * 10.0), i == 20);

    ASSERT_GE(path.segmentCount, 2);
    EXPECT_EQ(target.nodes.size(), 1u + 3u * static_cast<size_t>(path.segmentCount));
    EXPECT_EQ(target.nodes.front().type, Node::Move);
    EXPECT_EQ(target.nodes.back().point, Point(200, -200));
    // Every stroke point lies near the written curves.
    std::vector<CurveSegment> curves;
    for (auto it = target.nodes.begin(); std::next(it) != target.nodes.end();) {
        const Point q0 = it->point;
        const Point q1 = (++it)->point, q2 = (++it)->point, q3 = (++it)->point;
        curves.emplace_back(q0, q1, q2, q3);
    }
    for (int i = 0; i <= n; i += 5) {
        const double a = M_PI * i / n;
        const Point p(200 - 200 * std::cos(a), 200 * std::sin(a));
        double best = 1e9;
        for (const CurveSegment& c : curves)
            for (int k = 0; k <= 200; ++k)
                best = std::min(best, (c.point(k / 200.0) - p).length());
        EXPECT_LT(best, 8.0) << i;
    }

    // Starting again where the contour ends adds no node.
    const size_t before = target.nodes.size();
    path.start(Point(200, -200));
    EXPECT_EQ(target.nodes.size(), before);
    EXPECT_EQ(path.segmentCount, 0);
}
