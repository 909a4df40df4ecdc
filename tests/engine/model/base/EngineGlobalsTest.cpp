#include "engine/model/base/EngineGlobals.h"
#include "engine/model/kerning/KerningClassOptions.h"
#include "engine/model/font/TTAutohintOptions.h"
#include "engine/opentype/GlyphIDsSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EngineGlobals, KernSplitDefaultsInStorageOrder)
{
    const sx::KernSplitOptions& o = sx::defaultKernSplitOptions();
    EXPECT_EQ(o.firstSideSuffix, "_1ST");
    EXPECT_EQ(o.secondSideSuffix, "_2ND");
    EXPECT_EQ(o.exceptionSuffix, "_EXCEPT");
    const bool flags[6] = {o.sidesFromClassFlags, o.expandClassPairs, o.reservedFlag1,
                           o.skipRtlReorganization, o.reservedFlag2, o.dropOneGlyphClasses};
    const bool expected[6] = {true, false, true, true, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags[i], expected[i]) << "flag " << i;
    EXPECT_EQ(o.ppf1SubtableLimit, 50000);
    EXPECT_EQ(o.ppf2SubtableLimit, 50000);
    EXPECT_EQ(o.extensionThreshold, 55000);

    sx::KerningClassOptions changed;
    changed.exceptionSuffix = "_X";
    changed.ppf1SubtableLimit = 1;
    changed.setDefaults();
    EXPECT_EQ(changed.exceptionSuffix, "_EXCEPT");
    EXPECT_EQ(changed.ppf1SubtableLimit, 50000);
}

TEST(EngineGlobals, AutohintFlagsPackAndTheHintingPreferenceDefault)
{
    sx::TTAutohintOptions o;
    EXPECT_EQ(o.packFlags(), 27u);
    EXPECT_EQ(sx::defaultTTHintingFlag(), 59u);

    // Each switch owns exactly its bit.
    struct Case { bool sx::TTAutohintOptions::*field; uint32_t bit; };
    const std::vector<Case> cases = {
        {&sx::TTAutohintOptions::allow3Stems, 1u},
        {&sx::TTAutohintOptions::allowDeltas, 2u},
        {&sx::TTAutohintOptions::hintToCenter, 4u},
        {&sx::TTAutohintOptions::interpolateCusps, 8u},
        {&sx::TTAutohintOptions::interpolateDoubleLinks, 16u},
        {&sx::TTAutohintOptions::hintSidebearing, 32u},
    };
    for (const Case& c : cases) {
        sx::TTAutohintOptions one;
        one.unpackFlags(0);
        EXPECT_EQ(one.packFlags(), 0u);
        one.unpackFlags(c.bit);
        EXPECT_TRUE(one.*c.field) << c.bit;
        EXPECT_EQ(one.packFlags(), c.bit);
    }

    // Bits above 5 are ignored and the numbers are untouched.
    sx::TTAutohintOptions high;
    high.treshold = 3;
    high.unpackFlags(~0x3Fu);
    EXPECT_EQ(high.packFlags(), 0u);
    EXPECT_EQ(high.treshold, 3);
    EXPECT_EQ(high.hHinting, 2);
    high.unpackFlags(27);
    high.setDefaults();
    EXPECT_EQ(high.treshold, 7);
    EXPECT_EQ(high.packFlags(), 27u);
}

TEST(EngineGlobals, GlyphIdsAreHandedOutInOrder)
{
    const int32_t first = sx::takeGlyphId();
    EXPECT_GE(first, 0);
    EXPECT_EQ(sx::takeGlyphId(), first + 1);
    EXPECT_EQ(sx::glyphIdCounter(), first + 2);
}

TEST(GlyphIDsSet, ListFollowsInsertionUntilRebuiltAscending)
{
    otl::GlyphIDsSet s;
    EXPECT_TRUE(s.add(30));
    EXPECT_TRUE(s.add(10));
    EXPECT_FALSE(s.add(30));
    EXPECT_TRUE(s.add(20));
    EXPECT_EQ(s.list(), (otl::GlyphIDsSet::IdList{30, 10, 20}));

    EXPECT_EQ(s.remove(10), 1u);
    EXPECT_EQ(s.remove(10), 0u);
    EXPECT_FALSE(s.contains(10));
    EXPECT_EQ(s.list().size(), 3u); // removing leaves the list alone
    EXPECT_EQ(s.idList(), (otl::GlyphIDsSet::IdList{20, 30}));

    otl::GlyphIDsSet copy = s;
    EXPECT_EQ(copy, s);
    EXPECT_EQ(copy.list(), s.list());
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(sx::sharedEmptyGlyphIDsSet().empty());
}

} // namespace
