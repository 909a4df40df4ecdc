#include "engine/model/base/Point.h"
#include "engine/model/outline/Hint.h"

#include <gtest/gtest.h>

#include "RecordingTransfer.h"

namespace {

using sx::Hint;
using sx::Point;

Hint linked(double v, double dv, bool horizontal, const char* p0, const char* p1)
{
    Hint h(v, dv, horizontal);
    h.point0 = p0;
    h.point1 = p1;
    return h;
}

TEST(HintEdges, GhostsAndEdges)
{
    const struct {
        const char* what;
        Hint hint;
        bool ghost;
        double low, high;
    } cases[] = {
        {"bottom ghost", Hint(100, -20, true), true, 100, 100},
        {"top ghost", Hint(100, -21, true), true, 79, 79},
        {"vertical -20 is a stem", Hint(100, -20, false), false, 80, 100},
        {"upward stem", Hint(100, 50, true), false, 100, 150},
        {"downward stem", Hint(100, -50, true), false, 50, 100},
        {"one linked node", linked(300, 40, true, "a", ""), true, 300, 300},
        {"two linked nodes", linked(300, -20, true, "a", "b"), false, 280, 300},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.hint.isGhost(), t.ghost);
        EXPECT_EQ(t.hint.lowEdge(), t.low);
        EXPECT_EQ(t.hint.highEdge(), t.high);
    }

    double first = 0, second = -1;
    EXPECT_TRUE(Hint(100, -20, true).edges(first, second));
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, -1); // untouched
    EXPECT_TRUE(Hint(100, -21, true).edges(first, second));
    EXPECT_EQ(first, 79);
    EXPECT_FALSE(Hint(100, -20, false).edges(first, second));
    EXPECT_EQ(first, 80);
    EXPECT_EQ(second, 100);
}

TEST(HintEdges, FlipKeepsTheEdges)
{
    Hint h(100, 50, true);
    h.flip();
    EXPECT_EQ(h.v, 150);
    EXPECT_EQ(h.dv, -50);
    EXPECT_EQ(h.lowEdge(), 100);
    EXPECT_EQ(h.highEdge(), 150);
    h.flip();
    EXPECT_EQ(h.v, 100);
    EXPECT_EQ(h.dv, 50);

    Hint ghost(100, -21, true);
    ghost.flip();
    EXPECT_EQ(ghost.v, 100);
    EXPECT_EQ(ghost.dv, -21);

    Hint tied = linked(10, 30, false, "a", "b");
    tied.flip();
    EXPECT_EQ(tied.point0, "b");
    EXPECT_EQ(tied.point1, "a");
    EXPECT_EQ(tied.v, 10);

    Hint half = linked(10, 30, false, "a", "");
    half.flip();
    EXPECT_EQ(half.point0, "a");
    EXPECT_EQ(half.v, 10);
}

TEST(HintEdges, ClassifyAcrossTheHint)
{
    const Hint stem(100, 50, true);
    const struct {
        double y;
        int where;
    } cases[] = {{100, 1}, {101.5, 1}, {98, 1}, {150, 2}, {148.5, 2}, {120, 3}, {160, 0}, {90, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(stem.classify(Point(999, c.y), 2), c.where) << c.y;
    EXPECT_EQ(Hint(100, 50, false).classify(Point(120, 0), 2), 3); // vertical hints look at x

    const Hint ghost(100, -20, true);
    EXPECT_EQ(ghost.classify(Point(0, 101), 2), 1);
    EXPECT_EQ(ghost.classify(Point(0, 90), 2), 0);
    EXPECT_EQ(ghost.classify(Point(0, 80), 2), 0);
}

TEST(HintEdges, Overlaps)
{
    EXPECT_TRUE(Hint(100, 50, true).overlaps(Hint(150, 20, true)));
    EXPECT_TRUE(Hint(100, 50, true).overlaps(Hint(200, -60, true)));
    EXPECT_FALSE(Hint(100, 50, true).overlaps(Hint(151, 20, true)));
    EXPECT_TRUE(Hint(0, -20, true).overlaps(Hint(-10, 30, true)));

    EXPECT_TRUE(sx::rangesOverlap(10, 0, 5, 20));
    EXPECT_TRUE(sx::rangesOverlap(10.9, 20, 0, 10.2)); // both truncate to 10
    EXPECT_FALSE(sx::rangesOverlap(11, 20, 0, 10.9));
    EXPECT_FALSE(sx::rangesOverlap(0, 5, 6, 9));
    EXPECT_TRUE(sx::rangesOverlap(-5, 5, -0.5, -9)); // -0.5 truncates to 0
}

TEST(HintEdges, SendAddsTheHint)
{
    sxtest::RecordingTransfer r;
    Hint(12, -21, true).send(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], "addHint 12 -21 1");
}

} // namespace
