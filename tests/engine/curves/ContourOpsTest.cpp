#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Hint.h"
#include "engine/model/base/Matrix.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace sx;

namespace {

struct N {
    int32_t type;
    double x, y;
};

Contour make(std::initializer_list<N> nodes, bool open = false)
{
    Contour c;
    c.open = open;
    for (const N& n : nodes)
        c.nodes.emplace_back(n.type, Point(n.x, n.y));
    return c;
}

// "M0,0 C.. L10,0" style summary of types and positions.
std::string describe(const Contour& c)
{
    std::string out;
    for (const Node& n : c.nodes) {
        out += "MLOC"[n.type];
        out += std::to_string(static_cast<int>(n.point.x)) + "," + std::to_string(static_cast<int>(n.point.y)) + " ";
    }
    return out;
}

std::vector<bool> smoothFlags(const Contour& c)
{
    std::vector<bool> out;
    for (const Node& n : c.nodes)
        out.push_back(n.smooth);
    return out;
}

const Node& at(const Contour& c, size_t i)
{
    auto it = c.nodes.begin();
    std::advance(it, i);
    return *it;
}

constexpr int32_t M = Node::Move, L = Node::On, O = Node::Off, C = Node::Curve;

} // namespace

TEST(ContourOps, RemoveClosingDuplicate)
{
    const struct {
        const char* what;
        Contour contour;
        bool found;
    } cases[] = {
        {"within 1e-5", make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0.000009, -0.000009}}), true},
        {"2e-5 away", make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0.00002, 0}}), false},
        {"open", make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 0}}, true), false},
        {"two nodes", make({{M, 0, 0}, {L, 0, 0}}), false},
        {"ends on a control point", make({{M, 0, 0}, {L, 10, 0}, {O, 10, 10}, {O, 0, 0}}), false},
        {"ends on a Move", make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {M, 0, 0}}), true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        Contour probe = t.contour;
        EXPECT_EQ(probe.removeClosingDuplicate(false), t.found);
        EXPECT_EQ(probe.nodes.size(), t.contour.nodes.size());
        EXPECT_EQ(probe.removeClosingDuplicate(true), t.found);
        EXPECT_EQ(probe.nodes.size(), t.contour.nodes.size() - (t.found ? 1 : 0));
    }

    // Between two cubic handles the start node's smooth flag follows them.
    Contour straight = make({{M, 0, 0}, {C, 10, 0}, {C, 20, 10}, {L, 20, 20}, {C, -20, 10}, {C, -10, 0}, {L, 0, 0}});
    EXPECT_TRUE(straight.removeClosingDuplicate(true));
    EXPECT_TRUE(straight.nodes.front().smooth);
    Contour corner = make({{M, 0, 0}, {C, 10, 0}, {C, 20, 10}, {L, 20, 20}, {C, -20, 10}, {C, 0, -10}, {L, 0, 0}});
    corner.nodes.front().smooth = true;
    EXPECT_TRUE(corner.removeClosingDuplicate(true));
    EXPECT_FALSE(corner.nodes.front().smooth);
}

TEST(ContourOps, AutoSmooth)
{
    // Only on-curve nodes: every flag cleared.
    Contour lines = make({{M, 0, 0}, {L, 10, 0}, {L, 20, 0}});
    for (Node& n : lines.nodes)
        n.smooth = true;
    EXPECT_TRUE(lines.autoSmooth());
    EXPECT_EQ(smoothFlags(lines), std::vector<bool>({false, false, false}));
    EXPECT_FALSE(lines.autoSmooth());

    // Collinear handles longer than 1 make the node smooth; of length 1 exactly not.
    Contour curve = make({{M, 0, 0}, {C, 5, 0}, {C, 10, -5}, {L, 10, 0}, {C, 10, 5}, {C, 5, 10}, {L, 0, 10}}, true);
    EXPECT_TRUE(curve.autoSmooth());
    EXPECT_EQ(smoothFlags(curve), std::vector<bool>({false, false, false, true, false, false, false}));
    Contour tiny = make({{M, 0, 0}, {C, 5, 0}, {C, 10, -1}, {L, 10, 0}, {C, 10, 1}, {C, 5, 10}, {L, 0, 10}}, true);
    tiny.autoSmooth();
    EXPECT_FALSE(at(tiny, 3).smooth);

    // A closed contour ending on a duplicate of its start: the start takes
    // the flag found for the duplicate, whose next node is the one after it.
    Contour closing = make({{M, 0, 0}, {L, 10, 0}, {C, -10, 10}, {C, -10, 0}, {L, 0, 0}});
    EXPECT_TRUE(closing.autoSmooth());
    EXPECT_TRUE(closing.nodes.front().smooth);
    EXPECT_TRUE(closing.nodes.back().smooth);
}

TEST(ContourOps, AutoInterpolatedMarksStraightHandles)
{
    Contour c = make({{M, 0, 0}, {O, 10, 0}, {L, 20, 0}, {O, 30, 0}, {O, 30, 10}, {L, 30, 20}, {O, 30, 30}, {L, 0, 30}});
    EXPECT_TRUE(c.autoInterpolated());
    EXPECT_EQ(at(c, 2).flags, Node::InterpolatedX); // handles along y = 0
    EXPECT_EQ(at(c, 5).flags, Node::InterpolatedY); // handles along x = 30
    EXPECT_EQ(at(c, 7).flags, 0u);                  // a line comes in
    EXPECT_EQ(c.nodes.front().flags, 0u);           // only On nodes are marked

    Contour none = make({{M, 0, 0}, {O, 10, 5}, {L, 20, 0}, {O, 10, -5}});
    EXPECT_FALSE(none.autoInterpolated());
    Contour single = make({{M, 0, 0}});
    EXPECT_FALSE(single.autoInterpolated());
}

// Straight nodes: any neighbours, both bits where both apply, open ends left.
TEST(ContourOps, MarkStraightNodesOnAnyNeighbours)
{
    Contour c = make({{M, 0, 0}, {L, 50, 0}, {L, 100, 0}, {O, 100, 50}, {L, 100, 100}, {L, 0, 100}});
    EXPECT_TRUE(c.markStraightNodes());
    EXPECT_EQ(at(c, 1).flags, Node::InterpolatedX);  // between two On nodes on y = 0
    EXPECT_EQ(at(c, 2).flags, 0u);                  // a corner
    EXPECT_EQ(at(c, 3).flags, 0u);                  // control points are not marked
    EXPECT_EQ(at(c, 0).flags, 0u);                  // its previous node is the last

    Contour dot = make({{M, 5, 5}, {L, 5, 5}, {L, 5, 5}});
    EXPECT_TRUE(dot.markStraightNodes());
    EXPECT_EQ(at(dot, 1).flags, Node::InterpolatedX | Node::InterpolatedY);

    Contour open = make({{M, 0, 0}, {L, 10, 0}, {L, 20, 0}}, true);
    EXPECT_TRUE(open.markStraightNodes());
    EXPECT_EQ(at(open, 0).flags, 0u);
    EXPECT_EQ(at(open, 1).flags, Node::InterpolatedX);
    EXPECT_EQ(at(open, 2).flags, 0u);
}

TEST(ContourOps, Reverse)
{
    Contour closed = make({{M, 0, 0}, {C, 3, -5}, {C, 7, -5}, {L, 10, 0}, {C, 7, 5}, {C, 3, 5}});
    closed.reverse();
    EXPECT_EQ(describe(closed), "M0,0 C3,5 C7,5 L10,0 C7,-5 C3,-5 ");

    Contour open = make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}}, true);
    open.reverse();
    EXPECT_TRUE(open.open);
    EXPECT_EQ(describe(open), "M10,10 L10,0 L0,0 ");

    // A closing duplicate stays, and none is added where there was none.
    Contour withDuplicate = make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 0}});
    withDuplicate.reverse();
    EXPECT_EQ(describe(withDuplicate), "M0,0 L10,10 L10,0 L0,0 ");
    Contour square = make({{M, 0, 0}, {L, 10, 0}, {L, 10, 10}, {L, 0, 10}});
    square.reverse();
    EXPECT_EQ(describe(square), "M0,0 L0,10 L10,10 L10,0 ");
}

TEST(ContourOps, FindNearestNodeByKind)
{
    Contour c = make({{M, 0, 0}, {O, 5, 0}, {L, 10, 0}});
    Node reference(L, Point(4, 0));
    double radius = 100;
    Node* found = c.findNearestNode(reference, radius);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->point, Point(0, 0)); // the Off node is nearer but of another kind
    EXPECT_EQ(radius, 4);
    radius = 4; // strictly inside only
    EXPECT_EQ(c.findNearestNode(reference, radius), nullptr);
    Node control(O, Point(0, 0));
    radius = 100;
    EXPECT_EQ(c.findNearestNode(control, radius)->point, Point(5, 0));
}

TEST(ContourCompat, StructureAndGeometry)
{
    const Contour square = make({{M, 0, 0}, {L, 100, 0}, {L, 100, 100}, {L, 0, 100}});
    Contour shifted = make({{M, 100, 0}, {L, 100, 100}, {L, 0, 100}, {L, 0, 0}});
    Contour reversed = square;
    reversed.reverse();
    Contour curved = make({{M, 0, 0}, {C, 30, -10}, {C, 70, -10}, {L, 100, 0}, {L, 100, 100}, {L, 0, 100}});
    Contour openSquare = square;
    openSquare.open = true;
    Contour quad = make({{M, 0, 0}, {O, 100, 0}, {L, 100, 100}, {L, 0, 100}});
    Contour triangle = make({{M, 0, 0}, {L, 100, 0}, {L, 50, 100}});
    Contour notch = make({{M, 0, 0}, {L, 100, 0}, {L, 30, 50}, {L, 0, 100}}); // turns the other way at (30, 50)
    Contour bulge = make({{M, 0, 0}, {L, 100, 0}, {L, 150, 50}, {L, 0, 100}});

    const struct {
        const char* what;
        const Contour& other;
        int structure;
        int geometry;
    } cases[] = {
        {"itself", square, 2, 2},
        {"start shifted", shifted, 2, 1},
        {"reversed", reversed, 2, 2},
        {"extra cubic handles", curved, 1, 1},
        {"open", openSquare, 0, 0},
        {"node kinds differ", quad, 0, 0},
        {"fewer nodes", triangle, 0, 0},
        {"a corner turns the other way", notch, 2, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(square.isCompatible(t.other, false), t.structure);
        EXPECT_EQ(square.isCompatible(t.other, true), t.geometry);
    }
    EXPECT_EQ(bulge.isCompatible(notch, false), 2);
    EXPECT_EQ(bulge.isCompatible(notch, true), 0);
    EXPECT_EQ(Contour().isCompatible(Contour(), true), 2);
}

TEST(HintEdges, TransformAndGhosts)
{
    const Matrix m(2, 0, 0, 3, 10, 20);
    const struct {
        const char* what;
        Hint hint;
        double v, dv;
    } cases[] = {
        {"horizontal", Hint(100, 50, true), 320, 150},
        {"vertical", Hint(100, 50, false), 210, 100},
        {"ghost -20", Hint(100, -20, true), 320, -20},
        {"ghost -21", Hint(100, -21, true), 320, -21},
        {"vertical -20 is no ghost", Hint(100, -20, false), 210, -40},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        const Hint h = t.hint.transformed(m);
        EXPECT_EQ(h.v, t.v);
        EXPECT_EQ(h.dv, t.dv);
        EXPECT_EQ(t.hint.v, 100); // the source is untouched
    }
    Hint linked(100, 50, true);
    linked.point0 = "a";
    EXPECT_TRUE(linked.isGhost());
    EXPECT_EQ(linked.transformed(m).dv, 50); // a one-node hint keeps its width
    linked.point1 = "b";
    EXPECT_FALSE(linked.isGhost());
    EXPECT_EQ(linked.transformed(m).dv, 150);
    EXPECT_EQ(Hint(7, 8, true).transformed(Matrix()).v, 7);
}
