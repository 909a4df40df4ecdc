#include "engine/formats/postscript/Type1Keywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Type1Keywords, SortedByBytesWithEveryCodeOnce)
{
    std::set<int32_t> codes;
    for (int i = 0; i < sx::kType1KeywordCount; ++i) {
        if (i > 0)
            EXPECT_LT(std::string(sx::type1Keywords[i - 1].name), std::string(sx::type1Keywords[i].name));
        codes.insert(sx::type1Keywords[i].code);
        // Both directions of the lookup agree on every entry.
        EXPECT_EQ(sx::type1KeywordCode(sx::type1Keywords[i].name), sx::type1Keywords[i].code);
        EXPECT_EQ(sx::type1KeywordText(sx::type1Keywords[i].code), sx::type1Keywords[i].name);
    }
    EXPECT_EQ(codes.size(), 90u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 90);
}

TEST(Type1Keywords, LookupsOfKnownUnknownAndOverlongTokens)
{
    struct Case {
        const char* token;
        int32_t code;
    } cases[] = {{"/BlueValues", 6},         {"/Private", 1},    {"/FSType", 90},      {"def", 48},
                 {"%ADOBeginFontDict", 72},  {"/bluevalues", -1}, {"/BlueValue", -1},  {"", -1},
                 {"/BlendDesignPositions", 49}, {"/BlendDesignPositionsXXXX", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(sx::type1KeywordCode(c.token), c.code) << c.token;
    EXPECT_EQ(sx::type1KeywordText(sx::t1kw::kFontBBox), "/FontBBox");
    EXPECT_EQ(sx::type1KeywordText(0), "");
    EXPECT_EQ(sx::type1KeywordText(91), "");
}
