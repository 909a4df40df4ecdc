#include "engine/formats/svg/NamedColors.h"
#include "engine/formats/svg/SvgParserException.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t lookupCode(const std::string& name)
{
    try {
        svg::lookupNamedColor(name);
    } catch (const svg::SvgParserException& e) {
        return e.code();
    }
    return 0;
}

} // namespace

TEST(NamedColors, KeywordsIgnoreCase)
{
    struct Case {
        const char* name;
        int32_t red, green, blue;
    };
    for (const Case& c : {Case{"AliceBlue", 240, 248, 255}, Case{"yellowgreen", 154, 205, 50},
                          Case{"LIGHTGOLDENRODYELLOW", 250, 250, 210}, Case{"grey", 128, 128, 128},
                          Case{"green", 0, 128, 0}, Case{"black", 0, 0, 0}}) {
        const svg::NamedColor& color = svg::lookupNamedColor(c.name);
        EXPECT_EQ(color.red, c.red) << c.name;
        EXPECT_EQ(color.green, c.green) << c.name;
        EXPECT_EQ(color.blue, c.blue) << c.name;
    }
}

TEST(NamedColors, UnknownOrTooLongNamesRaiseInvalidValue)
{
    for (const std::string& name : {std::string("notacolour"), std::string(22, 'a'), std::string("lightgoldenrodyellowx"),
                                    std::string(""), std::string("red\0", 4), std::string("transparent")})
        EXPECT_EQ(lookupCode(name), svg::InvalidValue) << name;
    // 21 characters is the longest name looked up: a miss, not a refusal.
    EXPECT_EQ(lookupCode(std::string(21, 'z')), svg::InvalidValue);
}

TEST(NamedColors, EveryEntryIsFoundByItsOwnName)
{
    const svg::NamedColor* table = svg::namedColors();
    for (size_t i = 0; i < svg::kNamedColorCount; ++i) {
        EXPECT_LE(std::strlen(table[i].name), svg::kMaxNamedColorLength);
        EXPECT_EQ(&svg::lookupNamedColor(table[i].name), &table[i]) << table[i].name;
        for (int32_t channel : {table[i].red, table[i].green, table[i].blue}) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 255);
        }
    }
}
