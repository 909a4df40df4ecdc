#include "engine/opentype/Lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::Lookup;

namespace {

otl::LsSingle* single(std::initializer_list<const char*> from, std::initializer_list<const char*> to,
                      otl::CoverageHolder holder = nullptr)
{
    auto* s = new otl::LsSingle(holder);
    s->coverage.setGlyphs(ids(from));
    s->substitutes.setGlyphs(ids(to));
    return s;
}

otl::LsChainedContext* chained(int rules)
{
    auto* s = new otl::LsChainedContext(nullptr);
    for (int i = 0; i < rules; ++i) {
        otl::Context& rule = s->rules.add();
        rule.input.add(ids({"lk.in"})).append(gid("lk.in" + std::to_string(i)));
        rule.lookupRecords.push_back({0, i});
    }
    return s;
}

// A subtable whose file form puts a 16-bit offset `distance` bytes away.
struct FarOffsetSubtable : otl::LsSingle {
    explicit FarOffsetSubtable(uint32_t distance_) : otl::LsSingle(nullptr), distance(distance_) {}
    void write(ot::Stream& stream, const otl::ot_bin_layout::WriterContext&,
               const otl::GlyphIndexMap&, uint16_t) const override
    {
        stream.writeUInt16(0);
        stream.writeBytes(std::vector<uint8_t>(distance).data(), distance);
        stream.patchOffset16(0, 0);
    }
    uint32_t distance;
};

} // namespace

TEST(Lookup, FactoryMakesEveryKindButExtensions)
{
    for (int32_t type = 0; type <= 20; ++type)
        for (int32_t table : {1, 2, 0}) {
            std::unique_ptr<otl::LookupSubtable> s(otl::createSubtable(table, type, nullptr));
            const bool expected = table == 2 ? type >= 1 && type <= 8
                                             : (type >= 11 && type <= 16) || type == 18;
            ASSERT_EQ(s != nullptr, expected) << table << "/" << type;
            if (s) {
                EXPECT_EQ(s->type, type);
                EXPECT_EQ(s->table, table == 2 ? 2 : 1);
            }
        }
    EXPECT_EQ(otl::lookupTypeFromFile(4, otl::kGSUB), 14);
    EXPECT_EQ(otl::lookupTypeFromFile(9, otl::kGPOS), 9);
    EXPECT_EQ(otl::lookupTypeFromFile(9, otl::kGSUB), 0);
    EXPECT_EQ(otl::lookupTypeFromFile(1, otl::kGDEF), 0);

    Lookup extension(0, nullptr);
    extension.table = otl::kGSUB;
    extension.type = 17;
    EXPECT_EQ(extension.createSubtable(), nullptr);
    std::unique_ptr<otl::LsSingle> source(single({"a"}, {"b"}));
    source->type = 17;
    EXPECT_EQ(extension.cloneSubtable(*source), nullptr);
}

TEST(Lookup, ContextualSubtablesAreSplitIntoOneRuleEach)
{
    Lookup lookup(3, nullptr);
    lookup.table = otl::kGSUB;
    lookup.type = 16;
    lookup.addSubtable(chained(3));
    lookup.addSubtable(chained(1));
    ASSERT_EQ(lookup.subtables.size(), 4u);
    int32_t expected = 0;
    for (const otl::LookupSubtable* s : lookup.subtables) {
        const auto* c = static_cast<const otl::LsChainedContext*>(s);
        ASSERT_EQ(c->rules.rules.size(), 1u);
        EXPECT_EQ(c->rules.rules.front()->lookupRecords.front().lookupIndex,
                  expected == 3 ? 0 : expected);
        ++expected;
    }
    std::set<int32_t> refs;
    lookup.collectLookupRefs(refs);
    EXPECT_EQ(refs, (std::set<int32_t>{0, 1, 2}));
}

TEST(Lookup, CopiesCloneSubtablesUnderTheNewHolder)
{
    otl::NamedCoverages names;
    otl::NamedCoverages* dictionary = &names;
    Lookup source(2, nullptr);
    source.table = otl::kGSUB;
    source.type = 11;
    source.flags = 8;
    source.addSubtable(single({"a", "b"}, {"a.sc", "b.sc"}));
    Lookup copy(0, &dictionary);
    copy = source;
    EXPECT_EQ(copy.index, 2);
    EXPECT_EQ(copy.flags, 8);
    ASSERT_EQ(copy.subtables.size(), 1u);
    const auto* s = static_cast<const otl::LsSingle*>(copy.subtables.front());
    EXPECT_NE(s, source.subtables.front());
    EXPECT_EQ(s->holder, &dictionary);
    EXPECT_EQ(namesOf(s->substitutes.glyphs()), "a.sc b.sc");
    EXPECT_EQ(copy.holder, &dictionary);  // kept: it pointed somewhere

    // A holder pointing nowhere takes the source's.
    otl::NamedCoverages* nowhere = nullptr;
    Lookup orphan(0, &nowhere);
    Lookup linked(1, &dictionary);
    orphan = linked;
    EXPECT_EQ(orphan.holder, &dictionary);
}

TEST(Lookup, NamesAndFlagStatements)
{
    Lookup lookup(0, nullptr);
    lookup.table = otl::kGSUB;
    EXPECT_EQ(lookup.name(), "GSUB_0");
    lookup.table = 0;
    lookup.index = 12;
    EXPECT_EQ(lookup.name(), "GPOS_12");
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "lookupflag 0;\n"},
        {8, "lookupflag IgnoreMarks;\n"},
        {9, "lookupflag IgnoreMarks RightToLeft;\n"},
        {3, "lookupflag IgnoreBaseGlyphs RightToLeft;\n"},
        {16, "lookupflag 16;\n"},
        {256, "lookupflag 256;\n"},
    };
    for (const auto& c : cases) {
        lookup.flags = c.first;
        std::ostringstream out;
        lookup.writeFeaFlags(out, 0);
        EXPECT_EQ(out.str(), c.second);
    }
}

TEST(Lookup, SubtableBreaksOnlyBetweenPairSubtables)
{
    otl::LookupsTable table;
    auto pairSubtable = [](const char* left) {
        auto* p = new otl::LpPair(nullptr, 1);
        otl::GPosSpecificPair pair;
        pair.glyph1 = gid(left);
        pair.glyph2 = gid("V");
        pair.first.xAdvance = -40;
        p->format1->pairs.push_back(pair);
        return p;
    };
    Lookup pos(1, nullptr);
    pos.table = otl::kGPOS;
    pos.type = 2;
    pos.flags = 8;
    pos.addSubtable(pairSubtable("A"));
    pos.addSubtable(pairSubtable("T"));
    std::ostringstream out;
    uint16_t last = 0;
    pos.writeFea(out, table, last, {}, 2);
    EXPECT_EQ(out.str(), "  lookupflag IgnoreMarks;\n  pos A V -40;\n\n  subtable;\n\n  pos T V -40;\n");
    EXPECT_EQ(last, 8);

    Lookup sub(2, nullptr);
    sub.table = otl::kGSUB;
    sub.type = 11;
    sub.addSubtable(single({"a"}, {"a.sc"}));
    sub.addSubtable(single({"b"}, {"b.sc"}));
    std::ostringstream subText;
    last = 0;
    sub.writeFea(subText, table, last, {}, 0);
    EXPECT_EQ(subText.str(), "sub a by a.sc;\nsub b by b.sc;\n");
}

TEST(Lookup, RemovingEveryGlyphEmptiesTheLookup)
{
    Lookup lookup(0, nullptr);
    lookup.table = otl::kGSUB;
    lookup.type = 11;
    lookup.addSubtable(single({"rm.a", "rm.b"}, {"rm.a.sc", "rm.b.sc"}));
    lookup.removeGlyphs({gid("rm.b.sc")});
    ASSERT_FALSE(lookup.isEmpty());
    otl::GlyphIdSet left;
    lookup.collectGlyphs(left);
    EXPECT_EQ(left, (otl::GlyphIdSet{gid("rm.a"), gid("rm.a.sc")}));
    lookup.removeGlyphs({gid("rm.a")});
    EXPECT_TRUE(lookup.isEmpty());
}

TEST(Lookup, FitsInFileFormReportsOffsetOverflow)
{
    const otl::ot_bin_layout::WriterContext context;
    const otl::GlyphIndexMap map;
    EXPECT_TRUE(FarOffsetSubtable(100).fitsInFileForm(context, map));
    EXPECT_FALSE(FarOffsetSubtable(0x10000).fitsInFileForm(context, map));
    // A single substitution that fits.
    std::unique_ptr<otl::LsSingle> plain(single({"a"}, {"b"}));
    EXPECT_TRUE(plain->fitsInFileForm(context, map));
}

TEST(Lookup, CoverageGlyphsOfTheSingleCoverageKinds)
{
    std::unique_ptr<otl::LsSingle> s(single({"cg.b", "cg.a", "cg.b"}, {"x", "y", "z"}));
    otl::GlyphIdList out = ids({"cg.first"});
    s->collectCoverageGlyphs(out);
    EXPECT_EQ(namesOf(out), "cg.first cg.b cg.a cg.b");
    otl::LpCursive cursive(nullptr);
    cursive.coverage.setGlyphs(ids({"cg.c"}));
    cursive.collectCoverageGlyphs(out);
    EXPECT_EQ(out.back(), gid("cg.c"));
    otl::LpPair pairs(nullptr, 1);
    for (const char* left : {"cg.A", "cg.A", "cg.T", "cg.A"}) {
        otl::GPosSpecificPair p;
        p.glyph1 = gid(left);
        p.glyph2 = gid("cg.V");
        pairs.format1->pairs.push_back(p);
    }
    otl::GlyphIdList firsts = ids({"cg.A"});
    pairs.collectCoverageGlyphs(firsts);
    EXPECT_EQ(namesOf(firsts), "cg.A cg.A cg.T cg.A");

    std::unique_ptr<otl::LsChainedContext> context(chained(1));
    const size_t before = out.size();
    context->collectCoverageGlyphs(out);
    EXPECT_EQ(out.size(), before);
}
