#include "engine/opentype/NamedCoverages.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::Coverage;
using otl::NamedCoverages;

TEST(NamedCoverages, UnorderedListsShareOneSortedRecord)
{
    NamedCoverages dictionary;
    Coverage first(ids({"nc.b", "nc.a", "nc.c"}), nullptr);
    Coverage second(ids({"nc.c", "nc.b", "nc.a"}), nullptr);
    const uint32_t id1 = dictionary.registerCoverage(first, false);
    const uint32_t id2 = dictionary.registerCoverage(second, false);
    EXPECT_EQ(id1, id2);
    EXPECT_EQ(first.classId(), id1);
    EXPECT_EQ(second.classId(), id1);
    ASSERT_EQ(dictionary.records().size(), 1u);
    const otl::NamedCoverageRecord& r = *dictionary.records().front();
    EXPECT_EQ(r.useCount, 2);
    otl::GlyphIdList sorted = ids({"nc.a", "nc.b", "nc.c"});
    sorted.sort();
    EXPECT_EQ(r.glyphs, sorted);
    EXPECT_TRUE(r.sameGlyphs(ids({"nc.c", "nc.a", "nc.b"})));
}

TEST(NamedCoverages, OrderedListsDifferByOrder)
{
    NamedCoverages dictionary;
    const otl::GlyphIdList ascending = [] {
        otl::GlyphIdList l = ids({"nc.o1", "nc.o2"});
        l.sort();
        return l;
    }();
    otl::GlyphIdList descending(ascending.rbegin(), ascending.rend());
    Coverage up(ascending, nullptr), down(descending, nullptr), unordered(descending, nullptr);
    const uint32_t idUp = dictionary.registerCoverage(up, true);
    const uint32_t idDown = dictionary.registerCoverage(down, true);
    EXPECT_NE(idUp, idDown);
    // An unordered request finds the ordered record whose members ascend.
    EXPECT_EQ(dictionary.registerCoverage(unordered, false), idUp);
    EXPECT_EQ(dictionary.recordById(idUp)->useCount, 2);
    // Kind and group must match.
    EXPECT_NE(dictionary.registerCoverageGroup(unordered, 3, 1), idUp);
}

TEST(NamedCoverages, ClassUseAndOutputTests)
{
    NamedCoverages dictionary;
    struct Case {
        int glyphs;
        int uses;
        bool passes;
    };
    for (const Case c : {Case{9, 1, true}, Case{6, 3, true}, Case{8, 2, false}, Case{5, 9, false},
                         Case{9, 0, false}}) {
        otl::GlyphIdList list;
        for (int i = 0; i < c.glyphs; ++i)
            list.push_back(gid("nc.use" + std::to_string(i)));
        otl::NamedCoverageRecord r(list, &dictionary);
        r.useCount = c.uses;
        EXPECT_EQ(r.passesClassUseTest(), c.passes) << c.glyphs << "x" << c.uses;
        EXPECT_FALSE(r.passesClassOutputTest());  // no name yet
        r.name = "cls";
        EXPECT_EQ(r.passesClassOutputTest(), c.passes);
        r.owner = nullptr;
        EXPECT_FALSE(r.passesClassUseTest());
    }
}

TEST(NamedCoverages, ClassNamesComeFromTheKeyGlyphAndStayUnique)
{
    NamedCoverages dictionary;
    std::set<std::string> used;
    const otl::GlyphIdList marks = ids({"gravecomb", "acutecomb", "dotbelowcomb"});
    const uint32_t first = dictionary.makeClassName("t.", 0, marks, used);
    const uint32_t second = dictionary.makeClassName("t.", 0, marks, used);
    const uint32_t numbered = dictionary.makeClassName("b.", 2, marks, used);
    EXPECT_EQ(dictionary.className(first), "t.gravecomb");
    EXPECT_EQ(dictionary.className(second), "t.gravecomb_2");
    EXPECT_EQ(dictionary.className(numbered), "b.gravecomb_2");
    EXPECT_EQ(dictionary.className(numbered + 1000), "");
    EXPECT_LT(first, second);
    EXPECT_EQ(used.size(), 3u);

    std::set<std::string> listed{"stale"};
    dictionary.usedClassNames(listed);
    EXPECT_EQ(listed, used);
}

TEST(NamedCoverages, AssignKeepsIdsSoCopiedSetsStillResolve)
{
    NamedCoverages source;
    source.options.namedClassMinGlyphs = 1;
    Coverage set(ids({"nc.k1", "nc.k2"}), nullptr);
    const uint32_t id = source.registerCoverage(set, true);
    source.recordById(id)->name = "pair";
    std::set<std::string> used;
    source.makeClassName("m.", 0, ids({"nc.k1"}), used);

    NamedCoverages copy;
    copy.assign(source);
    ASSERT_NE(copy.recordById(id), nullptr);
    EXPECT_EQ(copy.recordById(id)->owner, &copy);
    EXPECT_EQ(copy.options.namedClassMinGlyphs, 1);
    EXPECT_TRUE(copy.recordById(id)->passesClassOutputTest());
    EXPECT_EQ(copy.classNames().size(), 1u);
    copy.clearCoverages();
    EXPECT_EQ(copy.recordById(id), nullptr);
    EXPECT_NE(source.recordById(id), nullptr);
}

TEST(BaseGlyphName, ShortestEarliestAndOneCharacterAtOnce)
{
    EXPECT_EQ(otl::baseGlyphName(ids({"period", "a", "comma"})), "a");
    EXPECT_EQ(otl::baseGlyphName(ids({"grave", "acute", "tilde"})), "grave");
    EXPECT_EQ(otl::baseGlyphName(otl::GlyphIdList{}), "");
    const otl::GlyphIdSet exclude{gid("a"), gid("period"), gid("comma")};
    EXPECT_EQ(otl::baseGlyphName(ids({"period", "a", "comma"}), &exclude), "");
    const otl::GlyphIdSet onlyA{gid("a")};
    EXPECT_EQ(otl::baseGlyphName(ids({"period", "a", "comma"}), &onlyA), "comma");
    // Any container of ids.
    EXPECT_EQ(otl::baseGlyphName(std::vector<uint32_t>{gid("acute"), gid("b")}), "b");
}
