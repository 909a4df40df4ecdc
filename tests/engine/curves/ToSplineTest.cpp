#include "engine/curves/ToSpline.h"
#include "engine/curves/Builder.h"
#include "engine/model/outline/Contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace sx;

namespace {

struct Emitted {
    Point p;
    bool on;
};

class Recorder : public ToSpline {
public:
    explicit Recorder(int mode = 0) : ToSpline(mode) {}
    std::vector<Emitted> out;
    std::vector<std::vector<Point>> steps;
    std::vector<bool> stepOn;

    void emitPoint(const Point& p, bool onCurve) override { out.push_back({p, onCurve}); }
    void emitPoints(const std::vector<Point>& points, bool onCurve) override
    {
        steps.push_back(points);
        stepOn.push_back(onCurve);
    }

    std::string kinds() const
    {
        std::string s;
        for (const Emitted& e : out)
            s += e.on ? 'P' : 'o';
        return s;
    }
};

const CurveSegment kQuarter(Point(100, 0), Point(100, 55.23), Point(55.23, 100), Point(0, 100));
// An S-curve: its end tangents are parallel.
const CurveSegment kS(Point(0, 0), Point(0, 100), Point(100, 0), Point(100, 100));

double maxDistanceToCurve(const CurveSegment& cubic, const std::vector<Emitted>& run)
{
    // Samples the quadratic pieces (implied on-curve points between two
    // off-curve points) against the nearest point of the cubic.
    std::vector<Point> pts{cubic.q0};
    for (const Emitted& e : run)
        pts.push_back(e.p);
    double worst = 0;
    Point from = pts[0];
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        bool off = !run[i - 1].on;
        if (!off) {
            from = pts[i];
            continue;
        }
        const Point to = run[i].on ? pts[i + 1] : (pts[i] + pts[i + 1]) * 0.5;
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            const Point q = from * ((1 - t) * (1 - t)) + pts[i] * (2 * t * (1 - t)) + to * (t * t);
            double best = 1e9;
            for (int j = 0; j <= 400; ++j)
                best = std::min(best, (cubic.point(j / 400.0) - q).length());
            worst = std::max(worst, best);
        }
        from = to;
    }
    return worst;
}

} // namespace

TEST(ToSpline, Defaults)
{
    Recorder r;
    EXPECT_DOUBLE_EQ(r.tolerance, 2.0);
    EXPECT_TRUE(r.longSplines);
    EXPECT_FALSE(r.roundToUnits);
    EXPECT_EQ(r.mode, 0);
}

TEST(ToSpline, FitTestOfQuarterCircle)
{
    Recorder r;
    // One point at the tangent intersection (100,100) misses by about 73.6.
    EXPECT_FALSE(r.fits(kQuarter, 0, 1, kQuarter.q0, Point(100, 100), kQuarter.q3));
    r.tolerance = 80;
    EXPECT_TRUE(r.fits(kQuarter, 0, 1, kQuarter.q0, Point(100, 100), kQuarter.q3));
}

TEST(ToSpline, QuarterCircleTwoPointsOnlyWithLooserTolerance)
{
    Recorder loose;
    loose.tolerance = 5;
    loose.addCurve(kQuarter);
    ASSERT_EQ(loose.kinds(), "ooP");
    EXPECT_NEAR(loose.out[0].p.x, 100, 1e-9);
    EXPECT_NEAR(loose.out[0].p.y, 0.7546 * 55.23, 1e-9);
    EXPECT_NEAR(loose.out[1].p.x, 0.7546 * 55.23, 1e-9);
    EXPECT_EQ(loose.out[2].p, kQuarter.q3);
    EXPECT_EQ(loose.lastPoint, kQuarter.q3);

    Recorder strict; // tolerance 2: the two-point fit misses by about 2.07
    strict.addCurve(kQuarter);
    EXPECT_GT(strict.out.size(), 3u);
    EXPECT_LT(maxDistanceToCurve(kQuarter, strict.out), std::sqrt(2.0) + 0.1);
    EXPECT_EQ(strict.out.back().p, kQuarter.q3);
}

TEST(ToSpline, FixedModesGiveFixedCounts)
{
    struct Case {
        int mode;
        CurveSegment cubic;
        std::string kinds;
    } cases[] = {
        {1, kQuarter, "oP"},
        {1, kS, "ooP"}, // parallel tangents
        {2, kQuarter, "ooP"},
        {2, kS, "ooP"},
        {3, kQuarter, "oooP"},
        {3, kS, "oooP"},
    };
    for (const Case& c : cases) {
        Recorder r(c.mode);
        r.addCurve(c.cubic);
        EXPECT_EQ(r.kinds(), c.kinds) << c.mode;
    }
    Recorder one(1);
    one.addCurve(kQuarter);
    EXPECT_EQ(one.out[0].p, Point(100, 100));
}

TEST(ToSpline, DegenerateAndFlatCubics)
{
    Recorder r;
    r.addCurve(CurveSegment(Point(0, 0), Point(0, 0), Point(50, 50), Point(50, 50)));
    ASSERT_EQ(r.kinds(), "P");
    EXPECT_EQ(r.out[0].p, Point(50, 50));

    Recorder line;
    line.begin(Point(0, 0));
    line.addCurve(CurveSegment(Point(0, 0), Point(10, 10), Point(20, 20), Point(30, 30)));
    EXPECT_EQ(line.kinds(), "PP");
    line.addCurve(CurveSegment(Point(30, 30), Point(20, 20), Point(25, 25), Point(30, 30)));
    EXPECT_EQ(line.kinds(), "PP"); // the same point again: nothing
}

TEST(ToSpline, ShortSplinesPutCurvePointsBetweenPairs)
{
    Recorder r(3);
    r.longSplines = false;
    // Mode 3 on a curve without few inflection roots tries 3, 5, ...: the
    // first passes. Use the run of four through the every-count search.
    r.mode = 0;
    r.tolerance = 1e-9; // nothing short of ten points fits
    r.addCurve(kQuarter);
    ASSERT_EQ(r.kinds(), "ooPooPooPooPooP");
    EXPECT_NEAR((r.out[2].p - kQuarter.point(0.2)).length(), 0, 1e-9);
}

TEST(ToSpline, RoundToUnitsGivesWholeNumbers)
{
    for (int mode = 0; mode < 4; ++mode) {
        Recorder r(mode);
        r.roundToUnits = true;
        r.begin(Point(0.4, 0.6));
        r.addCurve(CurveSegment(Point(0.4, 0.6), Point(10.3, 80.7), Point(90.2, 120.1), Point(200.5, 10.5)));
        r.addCurve(kS);
        for (const Emitted& e : r.out) {
            EXPECT_EQ(e.p.x, std::round(e.p.x)) << mode;
            EXPECT_EQ(e.p.y, std::round(e.p.y)) << mode;
        }
    }
}

TEST(ToSpline, ShortHandlesSplitAndUseTheLongerHalf)
{
    Recorder r;
    const CurveSegment firstShort(Point(0, 0), Point(0, 0), Point(100, 100), Point(200, 0));
    r.addCurve(firstShort);
    EXPECT_EQ(r.out.back().p, Point(200, 0));
    EXPECT_TRUE(r.out.back().on);
    EXPECT_LT(maxDistanceToCurve(firstShort, r.out), 3);

    Recorder last;
    const CurveSegment lastShort(Point(0, 0), Point(100, 100), Point(200, 0), Point(200, 0));
    last.addCurve(lastShort);
    EXPECT_EQ(last.out.back().p, Point(200, 0));
    EXPECT_LT(maxDistanceToCurve(lastShort, last.out), 3);
}

TEST(ToSpline, MastersGetTheSamePointCount)
{
    Recorder r;
    const CurveSegment wide(Point(100, 0), Point(100, 80), Point(20, 100), Point(0, 100));
    r.addCurves({kQuarter, wide, kS});
    ASSERT_FALSE(r.steps.empty());
    for (const auto& step : r.steps)
        EXPECT_EQ(step.size(), 3u);
    EXPECT_TRUE(r.stepOn.back());
    EXPECT_EQ(r.steps.back()[1], wide.q3);
    EXPECT_GE(r.steps.size(), 2u);

    Recorder flat;
    flat.addCurves({CurveSegment(Point(0, 0), Point(1, 1), Point(2, 2), Point(3, 3)),
                    CurveSegment(Point(0, 0), Point(2, 0), Point(4, 0), Point(6, 0))});
    ASSERT_EQ(flat.steps.size(), 1u);
    EXPECT_TRUE(flat.stepOn[0]);
}

TEST(ToSpline, MakeSplinesTransferBuildsQuadraticNodes)
{
    Builder b;
    b.beginContour(false, -1);
    b.moveTo(kQuarter.q0, false);
    MakeSplinesTransfer splines(b);
    splines.tolerance = 5;
    splines.lastPoint = kQuarter.q0;
    splines.addCurve(kQuarter);
    splines.lineTo(Point(0, 0));
    splines.addCurves({CurveSegment(Point(0, 0), Point(0, 0), Point(0, 0), Point(50, -10)),
                       CurveSegment(Point(0, 0), Point(0, 0), Point(0, 0), Point(300, 0))});
    b.endContour(false);
    std::string kinds;
    for (const Node& n : b.currentContour()->nodes)
        kinds += "MLOC"[n.type];
    EXPECT_EQ(kinds, "MOOLLL");
    EXPECT_EQ(b.currentContour()->nodes.back().point, Point(50, -10)); // the first master's point
}
