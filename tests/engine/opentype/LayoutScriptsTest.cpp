#include "engine/opentype/LayoutScripts.h"

#include <gtest/gtest.h>

#include <set>

using otl::Feature;
using otl::FeatureKey;
using otl::Language;
using otl::Script;
using otl::tagOf;

TEST(LayoutScripts, MergeAppendsMissingLookupsAndKeepsParameters)
{
    Language lang(tagOf("dflt"));
    Feature& kern = lang.addFeature(tagOf("kern"));
    kern.lookups = {3, 1};
    kern.setParams(otl::FeatureParams::create(otl::FeatureParams::fpStylisticSet));
    otl::FeatureParams* params = kern.params.get();

    Feature other(tagOf("kern"));
    other.lookups = {1, 7, 3, 2};
    lang.mergeFeature(other);
    EXPECT_EQ(kern.lookups, (std::vector<uint32_t>{3, 1, 7, 2}));
    EXPECT_EQ(kern.params.get(), params);

    Feature size(tagOf("size"));
    size.setParams(otl::FeatureParams::create(otl::FeatureParams::fpSize));
    lang.mergeFeature(size);
    ASSERT_NE(lang.featureByTag(tagOf("size")), nullptr);
    EXPECT_NE(lang.featureByTag(tagOf("size"))->params.get(), size.params.get());  // a clone

    Script script(tagOf("latn"));
    script.addLanguage(tagOf("TRK ")).addFeature(tagOf("liga")).addLookup(5);
    Language trk(tagOf("TRK "));
    trk.addFeature(tagOf("liga")).lookups = {5, 6};
    trk.requiredFeature = tagOf("liga");
    script.mergeLanguage(trk);
    EXPECT_EQ(script.languageByTag(tagOf("TRK "))->features.at(tagOf("liga")).lookups,
              (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(script.languageByTag(tagOf("TRK "))->requiredFeature, 0u);
}

TEST(LayoutScripts, RemovingLookupsPrunesFeaturesAndLanguages)
{
    Script script(tagOf("latn"));
    Language& dflt = script.addLanguage(tagOf("dflt"));
    dflt.addFeature(tagOf("liga")).lookups = {3, 5};
    dflt.addFeature(tagOf("kern")).lookups = {7};
    script.addLanguage(tagOf("TRK ")).addFeature(tagOf("liga")).lookups = {3};

    const otl::LookupIndexSet three{3}, threeFive{3, 5}, none{42};
    EXPECT_FALSE(dflt.removeFeatureLookups(tagOf("liga"), &none));
    EXPECT_FALSE(dflt.removeFeatureLookups(tagOf("calt"), &three));
    EXPECT_TRUE(dflt.removeFeatureLookups(tagOf("liga"), &three));
    EXPECT_EQ(dflt.features.at(tagOf("liga")).lookups, (std::vector<uint32_t>{5}));

    // All languages, every feature: TRK loses its only feature and goes.
    EXPECT_FALSE(script.removeLanguageLookups(0, tagOf("smcp"), nullptr));
    EXPECT_TRUE(script.removeLanguageLookups(0, tagOf("liga"), &threeFive));
    EXPECT_EQ(script.languages.size(), 1u);
    EXPECT_EQ(script.languageByTag(tagOf("dflt"))->features.size(), 1u);  // kern stays

    EXPECT_FALSE(script.removeFeature(tagOf("smcp")));
    EXPECT_TRUE(script.removeFeature(tagOf("kern")));
    EXPECT_EQ(script.languages.size(), 1u);  // emptied languages stay here
    EXPECT_TRUE(script.removeLanguageLookups(tagOf("dflt"), 0, &three));
    EXPECT_TRUE(script.languages.empty());
}

TEST(LayoutScripts, DefaultLanguageAndKeyOrder)
{
    Script script(tagOf("DFLT"));
    EXPECT_EQ(script.defaultLanguage(), nullptr);
    script.addLanguage(tagOf("TRK "));
    script.addLanguage(tagOf("dflt"));
    EXPECT_EQ(script.defaultLanguage()->tag, tagOf("dflt"));
    EXPECT_EQ(script.languages.begin()->first, tagOf("TRK "));

    const FeatureKey trk{tagOf("latn"), tagOf("TRK "), tagOf("kern")};
    const FeatureKey dflt{tagOf("latn"), tagOf("dflt"), tagOf("kern")};
    const FeatureKey dfltScript{tagOf("DFLT"), tagOf("dflt"), tagOf("liga")};
    EXPECT_TRUE(trk < dflt);
    EXPECT_FALSE(dflt < trk);
    EXPECT_FALSE(trk < trk);
    EXPECT_TRUE(dfltScript < trk);
    const std::set<FeatureKey> keys{dflt, trk, dfltScript};
    EXPECT_EQ(*keys.begin(), dfltScript);
}

TEST(LayoutScripts, CopiesAreDeep)
{
    Script script(tagOf("latn"));
    Feature& ss = script.addLanguage(tagOf("dflt")).addFeature(tagOf("ss01"));
    ss.setParams(otl::FeatureParams::create(otl::FeatureParams::fpStylisticSet));
    Script copy(script);
    Feature& copied = copy.languages.at(tagOf("dflt")).features.at(tagOf("ss01"));
    ASSERT_NE(copied.params, nullptr);
    EXPECT_NE(copied.params.get(), ss.params.get());
    Script assigned;
    assigned = script;
    EXPECT_NE(assigned.languages.at(tagOf("dflt")).features.at(tagOf("ss01")).params.get(),
              ss.params.get());
    std::set<uint16_t> ids;
    static_cast<otl::FeatureParams_ss01_ss20&>(*ss.params).uiNameId = 260;
    ss.collectNameIds(ids);
    EXPECT_EQ(ids, std::set<uint16_t>{260});
}
