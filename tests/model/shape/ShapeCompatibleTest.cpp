#include "model/contour/Contour.h"
#include "model/shape/Shape.h"

#include "model/shape/ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A contour of nodes of the given types along the x axis.
bxContour typed(const QList<int>& types, bool closed = true)
{
    QList<bxNode> nodes;
    double x = 0;
    for (int type : types) {
        x += 10;
        nodes.append(bxNode::create(QPointF(x, x / 2), type));
    }
    return bxContour::create(nodes, closed);
}

constexpr int On = bxNode::On;
constexpr int Off = bxNode::Off;
constexpr int Curve = bxNode::Curve;

TEST(ContourCompatible, StructureInBothStrengths)
{
    const struct {
        QList<int> a;
        QList<int> b;
        bool aClosed;
        bool weak;
        bool strong;
    } cases[] = {
        {{On, On, On}, {On, On, On}, true, true, true},
        // Control points do not count in the weak test.
        {{On, Curve, Curve, On}, {On, On}, true, true, false},
        {{Curve, Curve, On, On}, {On, On}, true, true, false},
        // On against Off differs in both.
        {{On, Off, On}, {On, On, On}, true, false, false},
        {{On, On}, {On, On, On}, true, false, false},
        // Open against closed.
        {{On, On, On}, {On, On, On}, false, false, false},
        {{Curve, Curve}, {}, true, true, false},
    };
    for (const auto& c : cases) {
        const bxContour a = typed(c.a, c.aClosed);
        const bxContour b = typed(c.b);
        EXPECT_EQ(a.isCompatible(b, false), c.weak) << c.a.size() << " " << c.b.size();
        EXPECT_EQ(a.isCompatible(b, true), c.strong) << c.a.size() << " " << c.b.size();
        EXPECT_EQ(b.isCompatible(a, false), c.weak);
    }
    EXPECT_FALSE(typed({On}).isCompatible(bxContour(), false));
}

TEST(ShapeCompatible, ContourCountsAndPairsInOrder)
{
    bxShape a = bxShape::create();
    bxShape b = bxShape::create();
    EXPECT_TRUE(a.isCompatible(b, true));  // both without contours
    a.addContour(typed({On, On, On}));
    EXPECT_FALSE(a.isCompatible(b, false));
    b.addContour(typed({On, Curve, Curve, On, On}));
    EXPECT_TRUE(a.isCompatible(b, false));
    EXPECT_FALSE(a.isCompatible(b, true));

    // Pairs are taken by position: (square, triangle) against (triangle,
    // square) fails although both hold the same contours.
    a.addContour(square(0, 0, 10));
    b.addContour(typed({On, On, On}));
    EXPECT_FALSE(a.isCompatible(b, false));

    EXPECT_FALSE(a.isCompatible(bxShape(), false));
    EXPECT_FALSE(bxShape().isCompatible(a, false));
}

} // namespace
