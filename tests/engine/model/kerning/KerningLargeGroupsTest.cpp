// Kerning whose groups come straight from file data can be huge: one pair of
// two 4,000-member groups stands for 16 million glyph pairs. Lookups and
// counts must not build them, and the calls that must build them refuse
// past a limit instead of exhausting memory.

#include "engine/model/kerning/Kerning.h"

#include "engine/model/base/LogStream.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

using sx::Kerning;
using sx::KerningObject;

namespace {

constexpr uint32_t kMembers = 4000;

uint32_t id(const std::string& name) { return otl::GlyphNameTable::idOf(name); }

sx::GlyphIdList members(const char* prefix)
{
    sx::GlyphIdList ids;
    for (uint32_t i = 0; i < kMembers; ++i)
        ids.push_back(id(prefix + std::to_string(i)));
    return ids;
}

struct LargeGroups : ::testing::Test {
    Kerning k;
    std::ostringstream log;
    std::chrono::steady_clock::time_point start;

    void SetUp() override
    {
        k.addGroup("big.L", members("bl"));
        k.addGroup("big.R", members("br"));
        k.setPair(KerningObject::group(id("big.L")), KerningObject::group(id("big.R")), -30, false);
        k.setPair(KerningObject::glyph(id("bl7")), KerningObject::glyph(id("br9")), 5, false);
        sx::setLogStream(&log);
        start = std::chrono::steady_clock::now();
    }
    void TearDown() override
    {
        sx::setLogStream(nullptr);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    }
};

} // namespace

TEST_F(LargeGroups, LookupsAndCountsDoNotExpand)
{
    double v = 0;
    ASSERT_TRUE(k.pairValue(id("bl3999"), id("br0"), v));
    EXPECT_EQ(v, -30);
    ASSERT_TRUE(k.pairValue(id("bl7"), id("br9"), v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(k.pairValue(id("br0"), id("bl0"), v));
    EXPECT_TRUE(k.expandedPairs().empty());
    EXPECT_EQ(k.expandedPairCount(), kMembers * kMembers);
    EXPECT_TRUE(log.str().empty());
}

TEST_F(LargeGroups, ExpansionPastTheLimitIsRefused)
{
    Kerning::ExpandedPairs table;
    EXPECT_FALSE(k.collectPairs(table));
    EXPECT_TRUE(table.empty());
    std::vector<sx::PlainPair> flat;
    EXPECT_FALSE(k.flattenPairs(flat));
    EXPECT_TRUE(flat.empty());
    std::vector<sx::NamedPair> named;
    k.namedPlainPairs(named);
    EXPECT_TRUE(named.empty());

    // Deleting the groups would store every glyph pair: nothing changes.
    EXPECT_FALSE(k.deleteAllGroups());
    EXPECT_EQ(k.groups().count(), 2u);
    EXPECT_EQ(k.pairs().size(), 2u);
    EXPECT_NE(log.str().find("would expand to more than 4000000 glyph pairs"), std::string::npos) << log.str();
}

// The count agrees with the expanded table wherever that can be built:
// overlapping groups, exceptions and a missing group.
TEST(KerningCount, ExpandedPairCountMatchesTheTable)
{
    Kerning k;
    k.addGroup("cnt.A", sx::GlyphIdList{id("c1"), id("c2"), id("c3")});
    k.addGroup("cnt.B", sx::GlyphIdList{id("c3"), id("c4")});
    k.addGroup("cnt.C", sx::GlyphIdList{id("c5"), id("c6")});
    const KerningObject A = KerningObject::group(id("cnt.A")), B = KerningObject::group(id("cnt.B")),
                        C = KerningObject::group(id("cnt.C"));
    k.setPair(A, C, -10, false);
    k.setPair(B, C, -20, false);
    k.setPair(A, B, 7, false);
    k.setPair(KerningObject::glyph(id("c1")), KerningObject::glyph(id("c5")), 0, false);
    k.setPair(KerningObject::glyph(id("c9")), C, 3, false);
    k.setPair(KerningObject::glyph(id("c9")), KerningObject::group(id("cnt.none")), 3, false);
    Kerning::ExpandedPairs table;
    ASSERT_TRUE(k.collectPairs(table));
    uint32_t cells = 0;
    for (const auto& row : table)
        cells += static_cast<uint32_t>(row.second.size());
    EXPECT_EQ(k.expandedPairCount(), cells);
    EXPECT_EQ(cells, 4u * 2 + 3 * 2 + 2);  // (c1..c4) x C, A x B, c9 x C
}

TEST(KerningGroupsIndex, LookupsFollowEveryChange)
{
    Kerning k;
    k.addGroup("idx.A", sx::GlyphIdList{id("i1")});
    k.addGroup("idx.B", sx::GlyphIdList{id("i2")});
    ASSERT_NE(k.groups().groupById(id("idx.A")), nullptr);
    ASSERT_TRUE(k.renameGroup("idx.A", "idx.Z"));
    EXPECT_EQ(k.groups().groupById(id("idx.A")), nullptr);
    ASSERT_NE(k.groups().groupById(id("idx.Z")), nullptr);
    EXPECT_TRUE(k.groups().groupById(id("idx.Z"))->contains(id("i1")));

    k.groups().removeGroup(id("idx.B"));
    EXPECT_EQ(k.groups().groupById(id("idx.B")), nullptr);
    k.groups().list().emplace_back("idx.C");
    EXPECT_NE(k.groups().groupById(id("idx.C")), nullptr);

    // A copy answers from its own list.
    const Kerning copy = k;
    const sx::KerningGlyphGroup* mine = copy.groups().groupById(id("idx.Z"));
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, k.groups().groupById(id("idx.Z")));
    EXPECT_EQ(&copy.groups().list().front(), mine);
}
