// The contour audit: which findings a contour yields, where they point, and
// the audit info that places a finding in its glyph.

#include "model/contour/AuditInfo.h"
#include "model/contour/Contour.h"
#include "model/contour/ContourAudit.h"
#include "model/workspace/Preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int On = bxNode::On;
constexpr int C = bxNode::Curve;

struct N {
    double x, y;
    int type;
};

bxContour contourOf(const QList<N>& list, bool closed)
{
    QList<bxNode> nodes;
    for (const N& n : list)
        nodes.append(bxNode::create(QPointF(n.x, n.y), n.type));
    return bxContour::create(nodes, closed);
}

// The findings, owned by the test.
struct Findings {
    std::vector<std::unique_ptr<FaBasic>> all;
    QList<int> ids() const
    {
        QList<int> out;
        for (const auto& f : all)
            out << f->id();
        return out;
    }
    const FaBasic* first(int id) const
    {
        for (const auto& f : all)
            if (f->id() == id)
                return f.get();
        return nullptr;
    }
};

Findings audit(const bxContour& contour, const QList<int>& skip = {}, const QTransform& tx = QTransform())
{
    QList<FaBasic*> raw;
    contour.checkFa(skip, raw, tx);
    Findings f;
    for (FaBasic* p : raw)
        f.all.emplace_back(p);
    return f;
}

QList<int> allIdsBut(const QList<int>& keep)
{
    QList<int> skip;
    for (int i = 0; i < faTestCount; ++i)
        if (!keep.contains(i))
            skip << i;
    return skip;
}

TEST(ContourAudit, ContourLevelFindings)
{
    bxContour single = contourOf({{5, 5, On}}, false);
    EXPECT_EQ(audit(single).ids(), (QList<int>{faOpenContour, faEmptyMove}));
    const bxContour pair = contourOf({{0, 0, On}, {50, 0, On}}, true);
    EXPECT_EQ(audit(pair).ids(), QList<int>{faEmptyContour});

    // Looks closed, is open: "not closed" even while drawing, "open" only
    // when not drawing.
    bxContour open = contourOf({{0, 0, On}, {100, 0, On}, {50, 80, On}, {0.004, 0.001, On}}, false);
    const QList<int> contourTests = {faOpenContour, faNotClosed, faEmptyMove, faEmptyContour};
    EXPECT_EQ(audit(open, allIdsBut(contourTests)).ids(), (QList<int>{faOpenContour, faNotClosed}));
    open.setProperty(QStringLiteral("ignore_open_tests"), 1);
    EXPECT_EQ(audit(open, allIdsBut(contourTests)).ids(), QList<int>{faNotClosed});
    single.setProperty(QStringLiteral("ignore_open_tests"), 1);
    EXPECT_TRUE(audit(single).all.empty());

    EXPECT_TRUE(audit(contourOf({}, true)).all.empty());
    EXPECT_TRUE(audit(open, allIdsBut({})).all.empty());
}

TEST(ContourAudit, NearlyVerticalAndHorizontalLines)
{
    const struct Case {
        QPointF end;
        QList<int> ids;
    } cases[] = {
        {{3, 100}, {faVertical}},   // 100 / 3 > 30
        {{4, 100}, {}},             // 25 < 30
        {{0, 100}, {}},             // exactly vertical
        {{100, -3}, {faHorizontal}},
        {{0.5, 0}, {faEmptyVector}},  // too short for the axis test
    };
    for (const Case& c : cases) {
        const bxContour line = contourOf({{0, 0, On}, {c.end.x(), c.end.y(), On}, {c.end.x() + 200, 300, On}}, false);
        bxPreferences::setEditorRoundCoordinates(0);
        const Findings f = audit(line, allIdsBut({faVertical, faHorizontal, faEmptyVector}));
        EXPECT_EQ(f.ids(), c.ids) << c.end.x() << "," << c.end.y();
    }

    // The finding marks the middle of its line and follows the contour.
    const bxContour line = contourOf({{0, 0, On}, {0.5, 100, On}, {300, 300, On}}, false);
    const Findings f = audit(line, allIdsBut({faVertical}));
    ASSERT_EQ(f.ids(), QList<int>{faVertical});
    EXPECT_EQ(f.all[0]->location(), QPointF(0.25, 50));
    EXPECT_EQ(f.all[0]->title(), QStringLiteral("Not vertical"));
    EXPECT_EQ(f.all[0]->priority(), 7);
    EXPECT_EQ(f.all[0]->contour(), line);

    // A rotating transform switches the axis tests off; a scale does not.
    EXPECT_TRUE(audit(line, allIdsBut({faVertical}), QTransform().rotate(30)).all.empty());
    EXPECT_EQ(audit(line, allIdsBut({faVertical}), QTransform::fromScale(2, 2)).ids(), QList<int>{faVertical});
}

TEST(ContourAudit, HandleVectorsOfACubicAreLocatedAtTheirMiddles)
{
    const bxContour cubic = contourOf({{0, 0, On}, {10, 0, C}, {100, 40, C}, {100, 100, On}}, false);
    const FaVertical last(faVertical, cubic, 0, 0.8);
    EXPECT_EQ(last.location(), QPointF(100, 70));
    const FaVertical first(faVertical, cubic, 0, 0.2);
    EXPECT_EQ(first.location(), QPointF(5, 0));
    const FaVertical missing(faVertical, cubic, 7, 0.5);
    EXPECT_EQ(missing.location(), QPointF(0, 0));
    const FaVertical nullContour(faVertical, bxContour(), 0, 0.5);
    EXPECT_EQ(nullContour.vector(), QPointF(0, 0));
}

TEST(ContourAudit, CurveFindings)
{
    bxPreferences::setEditorRoundCoordinates(0);
    // An S curve: one inflection in the middle.
    const bxContour s = contourOf({{0, 0, On}, {100, 100, C}, {0, 100, C}, {100, 200, On}}, false);
    const Findings inflection = audit(s, allIdsBut({faInflection, faWeakInflection, fa2Inflections}));
    ASSERT_EQ(inflection.ids(), QList<int>{faInflection});
    EXPECT_NEAR(static_cast<const FaExtremum*>(inflection.all[0].get())->t, 0.5, 1e-9);

    // An arch: its top (y extremum at s = 0.5) wants a node.
    const bxContour arch = contourOf({{0, 0, On}, {0, 100, C}, {200, 100, C}, {200, 0, On}}, false);
    const Findings top = audit(arch, allIdsBut({faExtremum, faWeakExtremum}));
    ASSERT_EQ(top.ids(), QList<int>{faExtremum});
    EXPECT_NEAR(top.all[0]->location().x(), 100, 1e-9);
    EXPECT_NEAR(top.all[0]->location().y(), 75, 1e-9);
    EXPECT_EQ(top.all[0]->nodeIndex(), 0);

    // A loop: handles crossing over.
    const bxContour loop = contourOf({{0, 0, On}, {300, 100, C}, {-200, 100, C}, {100, 0, On}}, false);
    EXPECT_EQ(audit(loop, allIdsBut({faLoop})).ids(), QList<int>{faLoop});

    // A flat cubic: handles on the chord, nothing else is tested.
    const bxContour flat = contourOf({{0, 0, On}, {30, 0, C}, {70, 0, C}, {100, 0, On}}, false);
    EXPECT_EQ(audit(flat, allIdsBut({faFlat, faExtremum, faInflection})).ids(), QList<int>{faFlat});

    // A quarter arc cut in two at its middle: one cubic can replace both.
    const QPointF a0(0, 0), a1(55, 0), a2(100, 45), a3(100, 100);
    const QPointF m01 = (a0 + a1) / 2, m12 = (a1 + a2) / 2, m23 = (a2 + a3) / 2;
    const QPointF l2 = (m01 + m12) / 2, r1 = (m12 + m23) / 2, mid = (l2 + r1) / 2;
    const bxContour halves = contourOf({{0, 0, On}, {m01.x(), m01.y(), C}, {l2.x(), l2.y(), C}, {mid.x(), mid.y(), On},
                                        {r1.x(), r1.y(), C}, {m23.x(), m23.y(), C}, {100, 100, On}},
                                       false);
    const Findings merge = audit(halves, allIdsBut({faMergeCurves}));
    ASSERT_EQ(merge.ids(), QList<int>{faMergeCurves});
    const auto* m = static_cast<const FaMergeCurves*>(merge.all[0].get());
    EXPECT_EQ(m->nodeIndex(), 3);
    EXPECT_NEAR(m->newBcp0.x(), 55, 1);
    EXPECT_NEAR(m->newBcp1.y(), 45, 1);
    EXPECT_TRUE(audit(arch, allIdsBut({faMergeCurves})).all.empty());  // one segment: nothing to merge

    // A handle on its node.
    const bxContour zero = contourOf({{0, 0, On}, {0.2, 0.3, C}, {70, 50, C}, {100, 0, On}}, false);
    const Findings z = audit(zero, allIdsBut({faZeroCurve}));
    ASSERT_EQ(z.ids(), QList<int>{faZeroCurve});
    EXPECT_EQ(z.all[0]->nodeIndex(), 1);
}

TEST(ContourAudit, NodeFindings)
{
    bxPreferences::setEditorRoundCoordinates(0);
    // Three On nodes in a row: collinear vectors at the middle one.
    const bxContour row = contourOf({{0, 0, On}, {50, 0, On}, {100, 0, On}, {50, 80, On}}, true);
    const Findings f = audit(row, allIdsBut({fa2Vectors}));
    ASSERT_EQ(f.ids(), QList<int>{fa2Vectors});
    EXPECT_EQ(f.all[0]->nodeIndex(), 1);
    EXPECT_EQ(f.all[0]->location(), QPointF(50, 0));
    EXPECT_EQ(f.all[0]->vector(), QPointF(50, 0));  // node minus the node before

    // A corner of 2 degrees is almost smooth, unless flagged smooth.
    const bxContour bend = contourOf({{0, 0, On}, {100, 0, On}, {200, 3.492, On}}, false);
    const Findings almost = audit(bend, allIdsBut({faSmooth}));
    ASSERT_EQ(almost.ids(), QList<int>{faSmooth});
    EXPECT_EQ(almost.all[0]->nodeIndex(), 1);
    bxNode middle = bend.at(1);
    middle.setNodeState(On, bxNode::Smooth);  // the flag as a file may store it
    ASSERT_TRUE(middle.smooth());
    EXPECT_TRUE(audit(bend, allIdsBut({faSmooth})).all.empty());
}

TEST(ContourAudit, Catalogue)
{
    EXPECT_EQ(createFaTest(23), nullptr);
    EXPECT_EQ(createFaTest(-1), nullptr);
    for (int id = 0; id < faTestCount; ++id) {
        const std::unique_ptr<FaBasic> test(createFaTest(id));
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->id(), id);
        EXPECT_FALSE(test->title().isEmpty());
        EXPECT_EQ(test->location(), QPointF(0, 0));  // no contour
    }
    const std::unique_ptr<FaBasic> tunni(createFaTest(faTunni));
    EXPECT_EQ(tunni->title(), QStringLiteral("Disproportional"));
    EXPECT_EQ(tunni->priority(), 4);
    EXPECT_FALSE(std::unique_ptr<FaBasic>(createFaTest(faWeakExtremum))->canBeFixed());
    EXPECT_TRUE(std::unique_ptr<FaBasic>(createFaTest(faExtremum))->canBeFixed());
}

TEST(AuditInfo, PlacesTheFindingInTheGlyph)
{
    const bxContour c = contourOf({{10.4, -2.5, On}}, false);
    const bxAuditInfo info(new FaVertical(faEmptyMove, c, 0, 0.5), QTransform());
    bxPreferences::setEditorRoundCoordinates(0);
    EXPECT_EQ(info.glyphLocation(), QPointF(10.4, -2.5));
    bxPreferences::setEditorRoundCoordinates(1);
    EXPECT_EQ(info.glyphLocation(), QPointF(10, -3));

    const bxAuditInfo moved(new FaVertical(faEmptyMove, c, 0, 0.5), QTransform::fromTranslate(5, 0));
    EXPECT_EQ(moved.glyphLocation(QPointF(0.25, 1)), QPointF(5.25, 1));

    const bxAuditInfo copy = moved;
    EXPECT_EQ(copy.basic(), moved.basic());
    EXPECT_TRUE(info.item().isNull());
    bxAuditInfo(info).setItem(c);
    EXPECT_EQ(info.item(), c);
    bxAuditInfo(info).setItem(bxObject());
    EXPECT_TRUE(info.item().isNull());
    EXPECT_EQ(bxAuditInfo().basic(), nullptr);
}

} // namespace
