#include "engine/opentype/LayoutTableData.h"

#include <gtest/gtest.h>

#include "engine/model/font/Font.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::LayoutTableData;
using otl::Lookup;
using otl::tagOf;

namespace {

Lookup& singleLookup(LayoutTableData& data, int32_t index, const char* from, const char* to)
{
    Lookup& l = *data.lookups.addLookupAt(index);
    l.table = otl::kGSUB;
    l.type = 11;
    auto* s = static_cast<otl::LsSingle*>(l.createSubtable());
    s->coverage.setGlyphs(ids({from}));
    s->substitutes.setGlyphs(ids({to}));
    l.addSubtable(s);
    return l;
}

// A chained lookup whose one rule calls `target`.
Lookup& callingLookup(LayoutTableData& data, int32_t index, int32_t target, const char* input)
{
    Lookup& l = *data.lookups.addLookupAt(index);
    l.table = otl::kGSUB;
    l.type = 16;
    auto* s = static_cast<otl::LsChainedContext*>(l.createSubtable());
    otl::Context& rule = s->rules.add();
    rule.input.add(ids({input}));
    rule.lookupRecords.push_back({0, target});
    l.addSubtable(s);
    return l;
}

Lookup& markLookup(LayoutTableData& data, int32_t index, int subtables)
{
    Lookup& l = *data.lookups.addLookupAt(index);
    l.table = otl::kGPOS;
    l.type = 4;
    l.flags = 16;
    for (int i = 0; i < subtables; ++i) {
        auto* s = static_cast<otl::LpMarkToBase*>(l.createSubtable());
        s->markCoverage.setGlyphs(ids({"acutecomb"}));
        s->baseCoverage.setGlyphs(ids({i ? "b" : "a"}));
        l.addSubtable(s);
    }
    return l;
}

otl::Feature& feature(LayoutTableData& data, const char* script, const char* language,
                      const char* tag)
{
    return data.addScript(tagOf(script)).addLanguage(tagOf(language)).addFeature(tagOf(tag));
}

} // namespace

TEST(LayoutTableData, IndicesCopiesAndRequiredFeatures)
{
    otl::NamedCoverages dictionary;
    LayoutTableData data(&dictionary);
    EXPECT_EQ(data.lookups.nextIndex(), 1);
    singleLookup(data, 0, "a", "b");
    EXPECT_EQ(data.lookups.nextIndex(), 1);
    singleLookup(data, 1, "c", "d");
    singleLookup(data, 5, "e", "f");
    EXPECT_EQ(data.lookups.nextIndex(), 6);
    EXPECT_FALSE(data.lookups.addLookupCopy(*data.lookups.lookup(1)));
    EXPECT_EQ(data.lookups.byIndex().size(), 3u);
    EXPECT_TRUE(data.isEmpty());  // lookups but no scripts

    data.addScript(tagOf("latn")).addLanguage(tagOf("dflt")).requiredFeature = tagOf("ccmp");
    feature(data, "latn", "dflt", "liga").lookups = {1};
    EXPECT_EQ(data.requiredFeature(tagOf("latn"), tagOf("DFLT")), tagOf("ccmp"));
    EXPECT_EQ(data.requiredFeature(tagOf("latn"), tagOf("TRK ")), 0u);
    EXPECT_EQ(data.requiredFeature(tagOf("cyrl"), tagOf("dflt")), 0u);

    otl::NamedCoverages other;
    LayoutTableData copy(&other);
    copy.assign(data);
    ASSERT_NE(copy.lookups.lookup(5), nullptr);
    EXPECT_NE(copy.lookups.lookup(5), data.lookups.lookup(5));
    EXPECT_EQ(copy.lookups.lookup(5)->subtables.front()->holder, &copy.lookups.dictionary);
    EXPECT_EQ(*copy.lookups.lookup(5)->holder, &other);
    EXPECT_TRUE(copy.hasFeatures());
    copy.assign(copy);
    EXPECT_EQ(copy.lookups.byIndex().size(), 3u);

    // A copy into a table without a dictionary still links to that table,
    // never to the source's.
    LayoutTableData unlinked;
    unlinked.assign(data);
    EXPECT_EQ(unlinked.lookups.lookup(5)->holder, &unlinked.lookups.dictionary);
    EXPECT_EQ(unlinked.lookups.lookup(5)->subtables.front()->holder, &unlinked.lookups.dictionary);
}

TEST(LayoutTableData, GlyphRemovalCascadesToCallersFeaturesLanguagesAndScripts)
{
    LayoutTableData data;
    singleLookup(data, 0, "gr.a", "gr.a.sc");
    callingLookup(data, 1, 0, "gr.x");
    singleLookup(data, 2, "gr.b", "gr.b.sc");
    callingLookup(data, 3, 2, "gr.y");  // an earlier caller of a later lookup
    feature(data, "latn", "dflt", "smcp").lookups = {0};
    feature(data, "latn", "TRK ", "calt").lookups = {1, 3};
    feature(data, "grek", "dflt", "calt").lookups = {1};
    feature(data, "grek", "dflt", "liga").lookups = {2};

    data.removeGlyphs({gid("gr.a")});
    EXPECT_EQ(data.lookups.lookup(0), nullptr);
    EXPECT_EQ(data.lookups.lookup(1), nullptr);  // its only call went
    EXPECT_NE(data.lookups.lookup(3), nullptr);
    EXPECT_EQ(data.scriptByTag(tagOf("latn"))->languageByTag(tagOf("dflt")), nullptr);
    EXPECT_EQ(data.scriptByTag(tagOf("latn"))->languages.at(tagOf("TRK ")).features.at(tagOf("calt")).lookups,
              (std::vector<uint32_t>{3}));
    EXPECT_EQ(data.scriptByTag(tagOf("grek"))->languages.at(tagOf("dflt")).features.count(tagOf("calt")),
              0u);

    data.removeGlyphs({gid("gr.b")});
    EXPECT_TRUE(data.lookups.isEmpty());
    EXPECT_TRUE(data.scripts.empty());
}

TEST(LayoutTableData, UsedLookupsFollowCallsToAnyDepth)
{
    LayoutTableData data;
    callingLookup(data, 0, 1, "u.a");
    callingLookup(data, 1, 2, "u.b");
    callingLookup(data, 2, 3, "u.c");
    singleLookup(data, 3, "u.d", "u.e");
    singleLookup(data, 4, "u.f", "u.g");
    feature(data, "DFLT", "dflt", "calt").lookups = {0, 9};
    // A feature's own collection follows one level and skips missing lookups.
    otl::LookupIndexSet direct;
    data.scripts.at(tagOf("DFLT")).languages.at(tagOf("dflt")).features.at(tagOf("calt"))
        .collectLookups(data.lookups, direct);
    EXPECT_EQ(direct, (otl::LookupIndexSet{0, 1}));

    std::set<int32_t> used, unused;
    data.usedLookups(used);
    EXPECT_EQ(used, (std::set<int32_t>{0, 1, 2, 3, 9}));
    data.unusedLookups(unused);
    EXPECT_EQ(unused, std::set<int32_t>{4});

    EXPECT_FALSE(data.removeFeature(tagOf("smcp")));
    EXPECT_NE(data.lookups.lookup(4), nullptr);
    EXPECT_TRUE(data.removeFeature(tagOf("calt")));
    EXPECT_TRUE(data.lookups.isEmpty());
    EXPECT_EQ(data.scripts.size(), 1u);  // the emptied language system stays
}

TEST(LayoutTableData, SplitMarkLookupsTakeTheSplitLookupsPlace)
{
    LayoutTableData data;
    singleLookup(data, 2, "s.a", "s.b");
    markLookup(data, 3, 2);
    singleLookup(data, 4, "s.c", "s.d");
    callingLookup(data, 7, 3, "s.e");
    feature(data, "latn", "dflt", "mark").lookups = {2, 3, 4};
    Lookup* ligatures = data.lookups.addLookupAt(8);
    ligatures->table = otl::kGSUB;
    ligatures->type = 14;
    ligatures->addSubtable(ligatures->createSubtable());
    ligatures->addSubtable(ligatures->createSubtable());
    EXPECT_TRUE(data.needsLookupSplit());

    data.splitLookups();
    EXPECT_FALSE(data.needsLookupSplit());
    EXPECT_EQ(data.scripts.at(tagOf("latn")).languages.at(tagOf("dflt")).features.at(tagOf("mark")).lookups,
              (std::vector<uint32_t>{2, 3, 4, 5}));
    ASSERT_NE(data.lookups.lookup(4), nullptr);
    EXPECT_EQ(data.lookups.lookup(4)->type, 4);
    EXPECT_EQ(data.lookups.lookup(4)->flags, 16);
    EXPECT_EQ(data.lookups.lookup(4)->index, 4);
    EXPECT_EQ(data.lookups.lookup(5)->type, 11);
    EXPECT_EQ(data.lookups.lookup(5)->index, 5);
    EXPECT_EQ(data.lookups.lookup(9)->subtables.size(), 2u);  // ligatures are never split
    // The calling rule now calls both pieces at its position.
    const auto* caller = static_cast<const otl::LsChainedContext*>(data.lookups.lookup(8)->subtables.front());
    std::set<int32_t> refs;
    caller->collectLookupRefs(refs);
    EXPECT_EQ(refs, (std::set<int32_t>{3, 4}));
    EXPECT_EQ(caller->rules.rules.front()->lookupRecords.size(), 2u);
}

TEST(LayoutTableData, ReferencesRemovedByFilter)
{
    LayoutTableData data;
    feature(data, "latn", "dflt", "liga").lookups = {1, 2};
    feature(data, "latn", "TRK ", "liga").lookups = {2};
    feature(data, "cyrl", "dflt", "kern").lookups = {3};
    const std::set<int32_t> two{2};

    data.removeReferences(otl::FeatureKey{0, tagOf("TRK "), 0}, &two);  // language alone: nothing
    EXPECT_EQ(data.scripts.at(tagOf("latn")).languages.size(), 2u);
    data.removeReferences(otl::FeatureKey{tagOf("latn"), 0, tagOf("liga")}, &two);
    EXPECT_EQ(data.scripts.at(tagOf("latn")).languages.size(), 1u);
    EXPECT_EQ(data.featuresUsingLookup(1),
              (std::set<otl::FeatureKey>{{tagOf("latn"), tagOf("dflt"), tagOf("liga")}}));
    data.removeReferences(otl::FeatureKey{tagOf("cyrl"), 0, 0}, nullptr);
    EXPECT_EQ(data.scriptByTag(tagOf("cyrl")), nullptr);

    data.replaceLookupReference(1, {7, 8});
    EXPECT_EQ(data.scripts.at(tagOf("latn")).languages.at(tagOf("dflt")).features.at(tagOf("liga")).lookups,
              (std::vector<uint32_t>{7, 8}));
}

TEST(LayoutTableData, PruningToTheFontsGlyphs)
{
    LayoutTableData data;
    singleLookup(data, 0, "pr.kept", "pr.kept.sc");
    singleLookup(data, 1, "pr.gone", "pr.kept");
    singleLookup(data, 2, "pr.kept", "pr.kept.alt");
    feature(data, "latn", "dflt", "smcp").lookups = {0, 1};
    otl::GlyphIndexMap map;
    map.set(0, gid("pr.kept"));
    map.set(1, gid("pr.kept.sc"));
    map.set(2, gid("pr.kept.alt"));
    const bool dropUnused = true;
    data.pruneToGlyphs(map, &dropUnused);
    EXPECT_NE(data.lookups.lookup(0), nullptr);
    EXPECT_EQ(data.lookups.lookup(1), nullptr);
    EXPECT_EQ(data.lookups.lookup(2), nullptr);  // unused
}

namespace {

// Records which features asked it to name its glyphs.
struct NamingProbe : otl::LsSingle {
    explicit NamingProbe(std::vector<std::string>* asked_) : otl::LsSingle(nullptr), asked(asked_) {}
    void nameTargets(const std::string& tag, sx::Font*, otl::GlyphIdRemap& renames) override
    {
        asked->push_back(tag);
        renames[1] = 2;
    }
    std::vector<std::string>* asked;
};

} // namespace

TEST(LayoutTableData, GlyphNamesAreProposedPerFeatureButNotForAalt)
{
    std::vector<std::string> asked;
    LayoutTableData data;
    Lookup& l = *data.lookups.addLookupAt(0);
    l.table = otl::kGSUB;
    l.type = 11;
    l.addSubtable(new NamingProbe(&asked));
    callingLookup(data, 1, 0, "pn.x");
    feature(data, "latn", "dflt", "aalt").lookups = {0};
    feature(data, "latn", "dflt", "smcp").lookups = {0};
    feature(data, "latn", "TRK ", "calt").lookups = {1};
    otl::GlyphIdRemap renames;
    data.proposeGlyphNames(nullptr, renames);
    EXPECT_TRUE(asked.empty());
    sx::Font font;
    data.proposeGlyphNames(&font, renames);
    // Language systems in tag order: "TRK " (calt reaches lookup 0 through
    // lookup 1) before "dflt" (smcp).
    EXPECT_EQ(asked, (std::vector<std::string>{"calt", "smcp"}));
    EXPECT_EQ(renames.size(), 1u);
}
