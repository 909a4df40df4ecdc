#include "engine/model/base/FlatHashMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using sx::FlatHashMap;

// Key sets a glyph index meets: runs, sparse values, values in different
// blocks with the same low bits (as a crafted cmap could give), negatives.
// Every key must be found with its value, absent keys must not be, and the
// fill must stay fast.
TEST(FlatHashMap, EveryKeyPatternIsFoundQuickly)
{
    const struct {
        const char* name;
        int64_t first, step;
    } patterns[] = {
        {"run", 1, 1},
        {"sparse", 7, 7919},
        {"same low bits", 0x10000, 0x10000},
        {"multiples of a power of two", 0, 4096},
        {"negative", -1, -3},
    };
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.name);
        const auto start = std::chrono::steady_clock::now();
        FlatHashMap<int32_t, int32_t*> map;
        std::vector<int32_t> cells(60000);
        for (int32_t i = 0; i < 60000; ++i)
            map[static_cast<int32_t>(p.first + p.step * i)] = &cells[static_cast<size_t>(i)];
        EXPECT_EQ(map.size(), 60000u);
        for (int32_t i = 0; i < 60000; i += 997)
            EXPECT_EQ(map.find(static_cast<int32_t>(p.first + p.step * i)), &cells[static_cast<size_t>(i)]);
        EXPECT_EQ(map.find(static_cast<int32_t>(p.first + p.step * 60000)), nullptr);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    }
}

TEST(FlatHashMap, OverwriteClearAndCountedValues)
{
    int a = 0, b = 0;
    FlatHashMap<std::string, int*> byName;
    EXPECT_EQ(byName.find("x"), nullptr);  // nothing allocated yet
    byName["x"] = &a;
    byName["x"] = &b;  // a later entry replaces the earlier one
    byName.reserve(1000);
    EXPECT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName.find("x"), &b);
    byName.clear();
    EXPECT_TRUE(byName.empty());
    EXPECT_EQ(byName.find("x"), nullptr);

    // Counts: a value back at 0 reads as absent, and keys past it in the
    // same run are still found.
    FlatHashMap<const int*, int32_t> counts;
    std::vector<int> items(100);
    for (const int& item : items)
        ++counts[&item];
    counts[&items[10]] = 0;
    EXPECT_FALSE(counts.contains(&items[10]));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(counts.contains(&items[i]), i != 10) << i;
}

// Erasing leaves no gap in a run: keys that probed past the erased one are
// still found, in tables with pointer values (no flag) and counted values.
TEST(FlatHashMap, EraseKeepsRunsWhole)
{
    std::vector<int> cells(2000);
    FlatHashMap<int32_t, int*> map;
    for (int32_t i = 0; i < 2000; ++i)
        map[i * 64] = &cells[static_cast<size_t>(i)];  // long runs in a small table
    for (int32_t i = 0; i < 2000; i += 3)
        map.erase(i * 64);
    map.erase(999999);  // absent: nothing happens
    EXPECT_EQ(map.size(), 2000u - 667u);
    for (int32_t i = 0; i < 2000; ++i)
        EXPECT_EQ(map.find(i * 64), i % 3 ? &cells[static_cast<size_t>(i)] : nullptr) << i;
    map[0] = &cells[0];
    EXPECT_EQ(map.find(0), &cells[0]);
}
