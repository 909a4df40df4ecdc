#include "engine/model/base/Point.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using otl::GlyphNameTable;
using sx::Kerning;
using sx::KerningObject;
using sx::KerningObjectPair;

namespace {

uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }
KerningObject glyph(const std::string& name) { return KerningObject::glyph(id(name)); }
KerningObject group(const std::string& name) { return KerningObject::group(id(name)); }

// Groups K.A = {k.a, k.a2} and K.B = {k.b, k.b2}.
struct KerningFixture : ::testing::Test {
    Kerning k;
    void SetUp() override
    {
        k.addGroup("K.A", sx::GlyphIdList{id("k.a"), id("k.a2")});
        k.addGroup("K.B", sx::GlyphIdList{id("k.b"), id("k.b2")});
    }
    double valueOf(const KerningObject& l, const KerningObject& r, bool* found = nullptr) const
    {
        double v = 123;
        const bool ok = k.value(l, r, v);
        if (found)
            *found = ok;
        return v;
    }
};

} // namespace

TEST(KerningObject, KeyOrderPutsSideModesFirst)
{
    const KerningObjectPair gg(KerningObject::glyph(9), KerningObject::glyph(9));
    const KerningObjectPair gG(KerningObject::glyph(1), KerningObject::group(1));
    const KerningObjectPair Gg(KerningObject::group(1), KerningObject::glyph(1));
    const KerningObjectPair GG(KerningObject::group(0), KerningObject::group(0));
    EXPECT_TRUE(gg < gG);
    EXPECT_TRUE(gG < Gg);
    EXPECT_TRUE(Gg < GG);
    // Within a block: left id, then right id, unsigned.
    EXPECT_TRUE(KerningObjectPair(KerningObject::glyph(1), KerningObject::glyph(0xFFFFFFFFu)) <
                KerningObjectPair(KerningObject::glyph(2), KerningObject::glyph(0)));
    EXPECT_TRUE(KerningObjectPair(KerningObject::glyph(2), KerningObject::glyph(1)) <
                KerningObjectPair(KerningObject::glyph(2), KerningObject::glyph(0x80000000u)));
    EXPECT_TRUE(KerningObject::glyph(100) < KerningObject::group(1));
    EXPECT_EQ(KerningObject(0, "ko.x").name(), "ko.x");
}

TEST(KerningObject, CoversAndCountsThroughGroups)
{
    sx::KerningGroups groups;
    groups.addGroup("ko.G", sx::GlyphIdList{id("ko.a"), id("ko.b")});
    const KerningObject g = group("ko.G");
    EXPECT_TRUE(g.covers(id("ko.a"), &groups));
    EXPECT_FALSE(g.covers(id("ko.a"), nullptr));
    EXPECT_FALSE(group("ko.missing").covers(id("ko.a"), &groups));
    EXPECT_EQ(g.glyphCount(&groups), 2u);
    EXPECT_EQ(g.glyphCount(nullptr), 0u);
    EXPECT_EQ(glyph("ko.a").glyphCount(nullptr), 1u);
    otl::GlyphIDsSet out;
    g.glyphs(&groups, out);
    EXPECT_EQ(out.size(), 2u);
    glyph("ko.z").glyphs(&groups, out);
    EXPECT_EQ(out.ids(), (std::set<uint32_t>{id("ko.z")}));
    group("ko.missing").glyphs(&groups, out);
    EXPECT_TRUE(out.empty());
}

TEST(Kerning, SnapToInteger)
{
    struct Case {
        double in, out;
    };
    const Case cases[] = {{12.999995, 13}, {12.5, 12.5}, {0.000004, 0}, {-0.000004, 0}, {-7.000009, -7},
                          {-7.00002, -7.00002}, {2.5, 2.5}};
    for (const Case& c : cases)
        EXPECT_EQ(sx::snapToInteger(c.in), c.out) << c.in;
    EXPECT_FALSE(std::signbit(sx::snapToInteger(-0.000004)));
}

TEST_F(KerningFixture, SetPairSnapsAndRefusesNonFiniteValues)
{
    EXPECT_TRUE(k.setPair(glyph("k.x"), glyph("k.y"), 12.999995, false));
    EXPECT_EQ(valueOf(glyph("k.x"), glyph("k.y")), 13);
    k.setPair(glyph("k.x"), glyph("k.y"), 12.5, false);
    EXPECT_EQ(valueOf(glyph("k.x"), glyph("k.y")), 12.5);

    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(k.setPair(glyph("k.x"), glyph("k.y"), bad, false));
        EXPECT_FALSE(k.setPair(glyph("k.x"), glyph("k.new"), bad, false));
        EXPECT_EQ(k.assignValue(glyph("k.x"), glyph("k.y"), bad), 12.5);
    }
    EXPECT_EQ(valueOf(glyph("k.x"), glyph("k.y")), 12.5);
    EXPECT_EQ(k.pairs().size(), 1u);
    EXPECT_FALSE(k.scale(std::nan("")));
    EXPECT_EQ(valueOf(glyph("k.x"), glyph("k.y")), 12.5);

    // A tiny value counts as zero and removes the uncovered pair.
    k.setPair(glyph("k.x"), glyph("k.y"), 0.000004, false);
    EXPECT_TRUE(k.pairs().empty());
}

TEST_F(KerningFixture, ZeroRule)
{
    k.setPair(group("K.A"), group("K.B"), -50, false);
    bool found = false;
    // Flag clear: the zero overrides the class pair.
    k.setPair(glyph("k.a"), glyph("k.b"), 0, false);
    EXPECT_TRUE(k.hasPair(KerningObjectPair(glyph("k.a"), glyph("k.b"))));
    EXPECT_EQ(valueOf(glyph("k.a"), glyph("k.b"), &found), 0);
    EXPECT_TRUE(found);
    // Flag set: the key goes and the class value shows again.
    k.setPair(glyph("k.a"), glyph("k.b"), 0, true);
    EXPECT_FALSE(k.hasPair(KerningObjectPair(glyph("k.a"), glyph("k.b"))));
    EXPECT_EQ(valueOf(glyph("k.a"), glyph("k.b")), -50);
    // Without a covering pair a zero removes the key whatever the flag.
    k.setPair(glyph("k.x"), glyph("k.b"), 5, false);
    k.setPair(glyph("k.x"), glyph("k.b"), 0, false);
    EXPECT_FALSE(k.hasPair(KerningObjectPair(glyph("k.x"), glyph("k.b"))));
    // A zero on a group-group key always removes it.
    k.setPair(group("K.A"), group("K.B"), 0, false);
    EXPECT_TRUE(k.pairs().empty());
}

TEST_F(KerningFixture, FirstMatchPrefersMoreSpecificPairs)
{
    k.setPair(group("K.A"), group("K.B"), -40, false);
    k.setPair(group("K.A"), glyph("k.b"), -30, false);
    k.setPair(glyph("k.a"), group("K.B"), -20, false);
    EXPECT_EQ(valueOf(glyph("k.a"), glyph("k.b")), -20);   // glyph-group beats group-glyph
    EXPECT_EQ(valueOf(glyph("k.a2"), glyph("k.b")), -30);  // group-glyph beats group-group
    EXPECT_EQ(valueOf(glyph("k.a2"), glyph("k.b2")), -40);
    k.setPair(glyph("k.a"), glyph("k.b"), -10, false);
    EXPECT_EQ(valueOf(glyph("k.a"), glyph("k.b")), -10);   // glyph-glyph beats all
    // A group query side matches only the same group.
    EXPECT_EQ(valueOf(group("K.A"), glyph("k.b")), -30);
    EXPECT_EQ(valueOf(group("K.A"), group("K.B")), -40);
    bool found = true;
    EXPECT_EQ(valueOf(glyph("k.q"), glyph("k.b"), &found), 0);
    EXPECT_FALSE(found);
}

TEST_F(KerningFixture, LookupsByIdsAndNames)
{
    k.setPair("K.A", "k.b", -30);  // a group name becomes a group side
    double v = 1;
    EXPECT_TRUE(k.value(id("k.a2"), id("k.b"), v));
    EXPECT_EQ(v, -30);
    EXPECT_TRUE(k.value("K.A", "k.b", v));
    EXPECT_TRUE(k.hasPair(id("K.A"), id("k.b")));
    EXPECT_TRUE(k.exactValue(group("K.A"), glyph("k.b"), v));
    EXPECT_FALSE(k.exactValue(glyph("k.a"), glyph("k.b"), v));
    v = 1;
    EXPECT_FALSE(k.value(0u, id("k.b"), v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(k.hasPair(0u, id("k.b")));
    EXPECT_FALSE(k.setPair(0u, id("k.b"), 5, false));
    EXPECT_EQ(k.pairs().size(), 1u);
    k.remove("K.A", "k.b");
    EXPECT_TRUE(k.pairs().empty());
}

TEST_F(KerningFixture, PairValueFollowsTheFirstMatchWithoutExpanding)
{
    double v = 1;
    EXPECT_FALSE(k.pairValue(id("k.a"), id("k.b"), v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(k.expandedPairs().empty());

    k.setPair(group("K.A"), group("K.B"), -50, false);
    k.setPair(glyph("k.a"), group("K.B"), -20, false);
    k.setPair(glyph("k.a"), glyph("k.b"), 0, false);  // explicit zero
    EXPECT_TRUE(k.pairValue(id("k.a2"), id("k.b2"), v));
    EXPECT_EQ(v, -50);
    EXPECT_TRUE(k.pairValue(id("k.a"), id("k.b2"), v));
    EXPECT_EQ(v, -20);
    EXPECT_TRUE(k.pairValue(id("k.a"), id("k.b"), v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(k.expandedPairs().empty());  // answered through the groups
    // Agrees with the first-match rule for every glyph pair.
    for (const char* l : {"k.a", "k.a2"})
        for (const char* r : {"k.b", "k.b2"}) {
            double first = 0, cached = 0;
            ASSERT_TRUE(k.value(glyph(l), glyph(r), first));
            ASSERT_TRUE(k.pairValue(id(l), id(r), cached));
            EXPECT_EQ(first, cached) << l << " " << r;
        }
    // Group changes count at once: a new member kerns with its group.
    k.groups().groupById(id("K.A"))->addGlyph(id("k.a3"));
    EXPECT_TRUE(k.pairValue(id("k.a3"), id("k.b"), v));
    EXPECT_EQ(v, -50);
    k.addGroup("K.C", sx::GlyphIdList{id("k.c")});
    k.setPair(group("K.C"), glyph("k.b"), 9, false);
    EXPECT_TRUE(k.pairValue(id("k.c"), id("k.b"), v));
    EXPECT_EQ(v, 9);
    EXPECT_FALSE(k.pairValue(id("k.c"), id("k.b2"), v));
}

TEST_F(KerningFixture, DeletedGroupNamesNothing)
{
    k.setPair(group("K.A"), glyph("k.b"), -30, false);
    k.groups().removeGroup(id("K.A"));
    bool found = true;
    EXPECT_EQ(valueOf(glyph("k.a"), glyph("k.b"), &found), 0);
    EXPECT_FALSE(found);
    Kerning::ExpandedPairs table;
    EXPECT_FALSE(k.collectPairs(table));
    EXPECT_TRUE(k.glyphsOf(group("K.A")).empty());
    EXPECT_EQ(k.glyphsOf(glyph("k.b")).size(), 1u);
}

TEST_F(KerningFixture, CountsFlagsScaleAndGroupKerning)
{
    EXPECT_FALSE(k.hasGroupKerning());
    k.setPair(glyph("k.1"), glyph("k.2"), -10, false);
    k.setPair(glyph("k.1"), glyph("k.3"), 10, false);
    k.setPair(glyph("k.1"), glyph("k.4"), 11, false);
    EXPECT_FALSE(k.hasGroupKerning());
    EXPECT_EQ(k.countInRange(-10, 10), 2u);
    EXPECT_EQ(k.countInRange(11, 11), 1u);
    k.setPair(glyph("k.1"), group("K.B"), 4, false);
    EXPECT_TRUE(k.hasGroupKerning());

    const KerningObjectPair key(glyph("k.1"), glyph("k.2"));
    k.setPairFlags(key, 6);
    EXPECT_EQ(k.pairFlags(key), 6);
    k.setPairFlags(key, 0);
    EXPECT_EQ(k.pairFlags(key), 0);
    EXPECT_TRUE(k.allPairFlags().empty());

    EXPECT_TRUE(k.scale(0.5));
    double v = 0;
    k.exactValue(glyph("k.1"), glyph("k.4"), v);
    EXPECT_EQ(v, 5.5);
    EXPECT_EQ(k.assignValue(glyph("k.1"), glyph("k.9"), 0), 0);  // no zero rule
    EXPECT_TRUE(k.hasPair(KerningObjectPair(glyph("k.1"), glyph("k.9"))));
}

TEST_F(KerningFixture, CopiesAreDeepAndClearEmptiesAll)
{
    k.setPair(group("K.A"), glyph("k.b"), -30, false);
    k.setPair(glyph("k.a"), glyph("k.b"), -5, false);
    k.buildExceptions();
    Kerning copy = k;
    copy.groups().groupByName("K.A")->addGlyph(id("k.extra"));
    copy.setPair(glyph("k.q"), glyph("k.r"), 1, false);
    EXPECT_FALSE(k.groups().groupByName("K.A")->contains(id("k.extra")));
    EXPECT_EQ(k.pairs().size(), 2u);
    EXPECT_NE(copy.exceptionsOf(KerningObjectPair(group("K.A"), glyph("k.b"))), nullptr);
    const Kerning& same = copy;
    copy = same;  // self-assignment keeps everything
    EXPECT_EQ(copy.pairs().size(), 3u);
    k.clear();
    EXPECT_TRUE(k.pairs().empty() && k.groups().isEmpty() && k.exceptions().empty());
}

TEST_F(KerningFixture, ClearKeyGlyphsOnlyTouchesValidOnes)
{
    sx::KerningGlyphGroup* a = k.groups().groupByName("K.A");
    sx::KerningGlyphGroup* b = k.groups().groupByName("K.B");
    a->setKeyGlyph("k.a");
    b->keyGlyph = "k.not.member";
    k.clearKeyGlyphs();
    EXPECT_EQ(a->keyGlyph, "");
    EXPECT_EQ(b->keyGlyph, "k.not.member");
}
