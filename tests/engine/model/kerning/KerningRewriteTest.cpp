#include "engine/curves/Transfer.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/model/font/Font.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

using otl::GlyphNameTable;
using sx::Kerning;
using sx::KerningObject;
using sx::KerningObjectPair;

namespace {

uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }
KerningObject glyph(const std::string& name) { return KerningObject::glyph(id(name)); }
KerningObject group(const std::string& name) { return KerningObject::group(id(name)); }

bool stored(const Kerning& k, const KerningObject& l, const KerningObject& r, double expected)
{
    double v = 0;
    return k.exactValue(l, r, v) && v == expected;
}

// Groups R.G = {r.a, r.m, r.n} and R.H = {r.b, r.c}.
struct RewriteFixture : ::testing::Test {
    Kerning k;
    void SetUp() override
    {
        k.addGroup("R.G", sx::GlyphIdList{id("r.a"), id("r.m"), id("r.n")});
        k.addGroup("R.H", sx::GlyphIdList{id("r.b"), id("r.c")});
    }
};

struct PairRecorder : sx::Transfer {
    std::vector<sx::NamedPair> seen;
    void addKerningPair(const std::string& l, const std::string& r, double v) override
    {
        seen.push_back(sx::NamedPair{l, r, v, {}});
    }
};

} // namespace

TEST_F(RewriteFixture, DeleteGroupExpandsItsPairsButStoredPairsWin)
{
    k.setPair(group("R.G"), glyph("r.b"), -30, false);
    k.setPair(glyph("r.a"), glyph("r.b"), -10, false);
    k.setPairFlags(KerningObjectPair(glyph("r.a"), glyph("r.b")), 4);

    Kerning keep = k;
    keep.deleteGroup(id("R.G"), false);
    EXPECT_TRUE(stored(keep, glyph("r.a"), glyph("r.b"), -10));
    EXPECT_TRUE(stored(keep, glyph("r.m"), glyph("r.b"), -30));
    EXPECT_TRUE(stored(keep, glyph("r.n"), glyph("r.b"), -30));
    EXPECT_EQ(keep.pairs().size(), 3u);
    EXPECT_FALSE(keep.groups().hasGroup("R.G"));
    EXPECT_EQ(keep.pairFlags(KerningObjectPair(glyph("r.a"), glyph("r.b"))), 4);

    k.deleteGroup("R.G", true);
    EXPECT_EQ(k.pairs().size(), 1u);
    EXPECT_TRUE(stored(k, glyph("r.a"), glyph("r.b"), -10));
}

TEST_F(RewriteFixture, DeleteGroupKeepsTheOtherGroupSide)
{
    k.setPair(group("R.G"), group("R.H"), -40, false);
    k.deleteGroup(id("R.H"), false);
    EXPECT_TRUE(stored(k, group("R.G"), glyph("r.b"), -40));
    EXPECT_TRUE(stored(k, group("R.G"), glyph("r.c"), -40));
    EXPECT_EQ(k.pairs().size(), 2u);
}

TEST_F(RewriteFixture, FlattenVisitsMostSpecificPairLast)
{
    k.setPair(group("R.G"), group("R.H"), -40, false);
    k.setPair(glyph("r.a"), group("R.H"), -20, false);
    k.setPair(glyph("r.a"), glyph("r.b"), 0, false);  // explicit zero is kept
    k.setPair(group("R.missing"), glyph("r.b"), -99, false);

    std::vector<sx::PlainPair> flat;
    k.flattenPairs(flat);
    ASSERT_EQ(flat.size(), 6u);
    for (std::size_t i = 1; i < flat.size(); ++i)
        EXPECT_TRUE(std::make_pair(flat[i - 1].left, flat[i - 1].right) <
                    std::make_pair(flat[i].left, flat[i].right));
    for (const sx::PlainPair& p : flat) {
        double expected = 0;
        ASSERT_TRUE(k.value(KerningObject::glyph(p.left), KerningObject::glyph(p.right), expected));
        EXPECT_EQ(p.value, expected);
    }
    EXPECT_EQ(k.expandedSize(), 6u + 2u + 1u + 0u);
    EXPECT_EQ(k.expandedPairCount(), 6u);

    std::vector<sx::NamedPair> named;
    k.namedPlainPairs(named);
    ASSERT_EQ(named.size(), flat.size());
    EXPECT_EQ(named[0].left, GlyphNameTable::nameOf(flat[0].left));
    PairRecorder recorder;
    k.visitPlainPairs(recorder);
    ASSERT_EQ(recorder.seen.size(), named.size());
    EXPECT_EQ(recorder.seen.back().right, named.back().right);
    EXPECT_EQ(recorder.seen.back().value, named.back().value);
}

TEST_F(RewriteFixture, SetPlainPairsFollowsTheZeroRule)
{
    k.setPair(group("R.G"), group("R.H"), -40, false);
    k.setPlainPairs({{"r.a", "r.b", 0, {}}, {"r.x", "r.y", 0, {}}, {"r.x", "r.z", 7.000001, {}}, {"", "r.z", 3, {}}});
    EXPECT_TRUE(stored(k, glyph("r.a"), glyph("r.b"), 0));
    EXPECT_FALSE(k.hasPair(KerningObjectPair(glyph("r.x"), glyph("r.y"))));
    EXPECT_TRUE(stored(k, glyph("r.x"), glyph("r.z"), 7));
    EXPECT_EQ(k.pairs().size(), 3u);
}

TEST_F(RewriteFixture, DeleteAllGroups)
{
    // Only glyph pairs: groups go, pairs and flags stay.
    k.setPair(glyph("r.a"), glyph("r.b"), -5, false);
    k.setPairFlags(KerningObjectPair(glyph("r.a"), glyph("r.b")), 2);
    Kerning plain = k;
    plain.deleteAllGroups();
    EXPECT_TRUE(plain.groups().isEmpty());
    EXPECT_TRUE(stored(plain, glyph("r.a"), glyph("r.b"), -5));
    EXPECT_EQ(plain.pairFlags(KerningObjectPair(glyph("r.a"), glyph("r.b"))), 2);

    // An explicit zero over a class pair leaves neither pair for that glyph pair.
    k.setPair(group("R.G"), group("R.H"), -40, false);
    k.setPair(glyph("r.a"), glyph("r.b"), 0, false);
    EXPECT_TRUE(k.deleteAllGroups());
    EXPECT_TRUE(k.groups().isEmpty());
    EXPECT_FALSE(k.hasPair(KerningObjectPair(glyph("r.a"), glyph("r.b"))));
    EXPECT_TRUE(stored(k, glyph("r.m"), glyph("r.c"), -40));
    EXPECT_EQ(k.pairs().size(), 5u);
    EXPECT_FALSE(k.expandedPairs().empty());
}

TEST_F(RewriteFixture, RenameGroup)
{
    k.setPair(group("R.G"), group("R.G"), -40, false);
    k.setPair(group("R.G"), glyph("r.b"), -30, false);
    EXPECT_FALSE(k.renameGroup("R.G", "R.H"));  // taken
    EXPECT_TRUE(stored(k, group("R.G"), glyph("r.b"), -30));
    EXPECT_FALSE(k.renameGroup("R.none", "R.Z"));
    EXPECT_TRUE(k.renameGroup("R.G", "R.Z"));
    EXPECT_TRUE(stored(k, group("R.Z"), group("R.Z"), -40));
    EXPECT_TRUE(stored(k, group("R.Z"), glyph("r.b"), -30));
    EXPECT_EQ(k.pairs().size(), 2u);
    EXPECT_TRUE(k.groups().hasGroup("R.Z"));
    EXPECT_FALSE(k.groups().hasGroup("R.G"));
}

TEST_F(RewriteFixture, RenameGlyph)
{
    k.setPair(glyph("r.O"), glyph("r.x"), 5, false);
    k.setPair(glyph("r.N"), glyph("r.x"), 7, false);
    k.setPair(glyph("r.x"), glyph("r.O"), 3, false);
    EXPECT_FALSE(k.renameGlyph(0u, id("r.N")));
    EXPECT_TRUE(k.renameGlyph("r.O", "r.N"));
    EXPECT_TRUE(stored(k, glyph("r.N"), glyph("r.x"), 5));
    EXPECT_TRUE(stored(k, glyph("r.x"), glyph("r.N"), 3));
    EXPECT_EQ(k.pairs().size(), 2u);
    // A glyph only in a group is renamed there.
    EXPECT_TRUE(k.renameGlyph("r.m", "r.m2"));
    EXPECT_TRUE(k.groups().groupByName("R.G")->contains(id("r.m2")));
    EXPECT_FALSE(k.renameGlyph("r.unused", "r.other"));
}

TEST_F(RewriteFixture, RemapGlyphsAlwaysRewritesPairs)
{
    k.setPair(glyph("r.p"), glyph("r.q"), -8, false);
    k.setPair(glyph("r.q"), glyph("r.p"), 6, false);
    // No group holds these glyphs: the groups report no change, the pairs
    // must follow the map all the same.
    EXPECT_FALSE(k.remapGlyphs({{id("r.p"), id("r.q")}, {id("r.q"), id("r.p")}}));
    EXPECT_TRUE(stored(k, glyph("r.q"), glyph("r.p"), -8));
    EXPECT_TRUE(stored(k, glyph("r.p"), glyph("r.q"), 6));

    k.setPair(group("R.G"), glyph("r.p"), -2, false);
    EXPECT_TRUE(k.remapGlyphs({{id("r.a"), id("r.a.new")}}));
    EXPECT_TRUE(k.groups().groupByName("R.G")->contains(id("r.a.new")));
    EXPECT_TRUE(stored(k, group("R.G"), glyph("r.p"), -2));  // group sides stay
}

TEST_F(RewriteFixture, BuildExceptions)
{
    k.setPair(group("R.G"), group("R.H"), -40, false);
    k.setPair(glyph("r.a"), group("R.H"), -20, false);
    k.setPair(group("R.G"), glyph("r.b"), -30, false);
    k.setPair(glyph("r.m"), glyph("r.c"), -5, false);
    k.setPair(group("R.missing"), glyph("r.b"), -1, false);
    k.buildExceptions();

    const auto* gg = k.exceptionsOf(KerningObjectPair(group("R.G"), group("R.H")));
    ASSERT_NE(gg, nullptr);
    ASSERT_EQ(gg->size(), 3u);
    EXPECT_EQ(gg->at(KerningObjectPair(glyph("r.a"), group("R.H"))).kind, 1);
    EXPECT_EQ(gg->at(KerningObjectPair(group("R.G"), glyph("r.b"))).kind, 2);
    EXPECT_EQ(gg->at(KerningObjectPair(glyph("r.m"), glyph("r.c"))).kind, 3);
    EXPECT_EQ(gg->at(KerningObjectPair(glyph("r.m"), glyph("r.c"))).value, -5);
    EXPECT_EQ(k.exceptionsOf(KerningObjectPair(group("R.missing"), glyph("r.b"))), nullptr);
    EXPECT_EQ(k.exceptionsOf(KerningObjectPair(glyph("r.m"), glyph("r.c"))), nullptr);
    k.scale(2);
    EXPECT_EQ(k.exceptionsOf(KerningObjectPair(group("R.G"), group("R.H")))
                  ->at(KerningObjectPair(glyph("r.m"), glyph("r.c")))
                  .value,
              -10);
}

TEST_F(RewriteFixture, ReportsOfGlyphsAndGroups)
{
    k.addGroup("@R.valid", sx::GlyphIdList{id("1bad")});
    k.setPair(group("R.G"), glyph("r-bad"), -1, false);
    k.setPair(group("@R.valid"), glyph("r.b"), -1, false);
    k.setPair(group("R.gone"), glyph("r.b"), -1, false);

    std::set<uint32_t> used, unused, kerned;
    k.usedGroups(used);
    EXPECT_EQ(used, (std::set<uint32_t>{id("R.G"), id("@R.valid"), id("R.gone")}));
    k.unusedGroups(unused);
    EXPECT_EQ(unused, (std::set<uint32_t>{id("R.H")}));
    k.kernedGlyphs(kerned);
    EXPECT_TRUE(kerned.count(id("r.c")));  // a member of an unused group
    EXPECT_TRUE(kerned.count(id("r-bad")));

    std::vector<std::string> badGlyphs{"kept"};
    k.invalidGlyphNames(badGlyphs);
    ASSERT_EQ(badGlyphs.size(), 3u);
    EXPECT_EQ(badGlyphs[0], "kept");
    EXPECT_EQ(std::set<std::string>(badGlyphs.begin() + 1, badGlyphs.end()),
              (std::set<std::string>{"1bad", "r-bad"}));
    std::vector<std::string> badGroups;
    k.invalidGroupNames(badGroups);
    EXPECT_EQ(std::set<std::string>(badGroups.begin(), badGroups.end()),
              (std::set<std::string>{"R.G", "R.gone"}));
}

TEST_F(RewriteFixture, FilterAndPurgePairsByFontGlyphs)
{
    k.setPair(glyph("r.a"), glyph("r.b"), -1, false);
    k.setPair(glyph("r.a"), glyph("r.absent"), -2, false);
    k.setPair(group("R.G"), glyph("r.b"), -3, false);

    // The font's own index answers; null entries are skipped.
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const char* name : {"r.a", "", "r.b", "r.m"})
        font->appendGlyph(*name ? new sx::Glyph(name) : nullptr);

    Kerning purged = k;
    purged.purgePairs(*font, true);
    EXPECT_TRUE(purged.hasPair(KerningObjectPair(glyph("r.a"), glyph("r.b"))));
    EXPECT_FALSE(purged.hasPair(KerningObjectPair(glyph("r.a"), glyph("r.absent"))));
    EXPECT_TRUE(purged.hasPair(KerningObjectPair(group("R.G"), glyph("r.b"))));
    EXPECT_EQ(purged.groups().groupByName("R.G")->glyphList(), (sx::GlyphIdList{id("r.a"), id("r.m")}));
    EXPECT_TRUE(purged.groups().groupByName("R.H")->glyphList() == (sx::GlyphIdList{id("r.b")}));

    // Keep-listed clear: listed glyphs are the ones removed.
    sx::Ref<sx::Font> drop = sx::Ref<sx::Font>::adopt(new sx::Font());
    drop->appendGlyph(new sx::Glyph("r.b"));
    k.filterPairs(*drop, false, false);
    EXPECT_EQ(k.pairs().size(), 1u);
    EXPECT_TRUE(k.hasPair(KerningObjectPair(glyph("r.a"), glyph("r.absent"))));
    EXPECT_TRUE(k.groups().groupByName("R.H")->contains(id("r.b")));
}
