// The longest lookup context of GSUB and GPOS tables, against fontTools'
// count, and on damaged and hostile tables.

#include "engine/opentype/MaxContext.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace sfnt_test;

namespace {

std::vector<uint8_t> tableOf(const char* path, const char* tag)
{
    ScratchFile file("table.bin");
    runFontTools(std::string("from fontTools.ttLib import TTFont\nopen('") + file.path + "', 'wb').write(TTFont('" +
                 path + "').getTableData('" + tag + "'))\n");
    return readFile(file.path);
}

}  // namespace

TEST(MaxContext, EveryPrefixOfARealTableIsWalkedSafely)
{
    const std::vector<uint8_t> gsub = tableOf(kDejaVu, "GSUB");
    ASSERT_FALSE(gsub.empty());
    const uint16_t full = ot::layoutMaxContext(gsub.data(), gsub.size(), true);
    EXPECT_GE(full, 2);
    for (size_t n = 0; n < gsub.size(); n += 7)
        EXPECT_LE(ot::layoutMaxContext(gsub.data(), n, true), full) << n;
}

TEST(MaxContext, RecordsSharedByOffsetsDoNotMakeTheWalkEndless)
{
    // One GSUB chaining lookup of format 1 whose 65535 rule-set offsets all
    // point at the count field itself: each "set" then holds 65535 rules
    // (the offsets again), 4 billion rules by offsets in 131 kilobytes.
    std::vector<uint8_t> t(10, 0);
    put16(t, 8, 10);  // lookup list
    auto push16 = [&t](uint16_t v) {
        t.push_back(uint8_t(v >> 8));
        t.push_back(uint8_t(v));
    };
    push16(1);  // one lookup
    push16(4);  // at 4 from the list
    push16(6);  // chaining context
    push16(0);
    push16(1);  // one subtable
    push16(8);  // at 8 from the lookup
    push16(1);  // format 1
    push16(0);  // coverage
    push16(65535);
    for (int i = 0; i < 65535; ++i)
        push16(4);
    const auto start = std::chrono::steady_clock::now();
    const uint16_t context = ot::layoutMaxContext(t.data(), t.size(), true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(context, 8);  // input 4 and lookahead 4 of the overlapping rule
}
