// 'cmap' mappings are kept as ranges of codes, so a small table that covers
// the whole code space costs what its bytes say, not a million entries.

#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/tCmap.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Group {
    uint32_t start, end, glyph;
};

// A 'cmap' whose `records` encoding records all point at one format-12
// subtable with the given groups.
std::vector<uint8_t> format12Table(const std::vector<Group>& groups, int records)
{
    ot::ByteWriter out;
    out.u16(0);
    out.u16(uint16_t(records));
    const uint32_t offset = 4 + 8 * uint32_t(records);
    for (int i = 0; i < records; ++i) {
        out.u16(i < 2 ? 0 : 3);
        out.u16(i % 2 ? 4 : 6);
        out.u32(offset);
    }
    out.u16(12);
    out.u16(0);
    out.u32(uint32_t(16 + 12 * groups.size()));
    out.u32(0);
    out.u32(uint32_t(groups.size()));
    for (const Group& g : groups) {
        out.u32(g.start);
        out.u32(g.end);
        out.u32(g.glyph);
    }
    return out.take();
}

TEST(CmapRanges, AGroupOverTheWholeCodeSpaceStaysOneRange)
{
    const std::vector<uint8_t> bytes = format12Table({{0, 0x10FFFF, 1}}, 4);
    ot::tCmap cmap;
    cmap.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(cmap.subtables.size(), 4u);
    for (const ot::CmapSubtable& t : cmap.subtables) {
        // Glyph ids end at 0xFFFF: the codes beyond it are unmapped.
        ASSERT_EQ(t.ranges.size(), 1u);
        EXPECT_EQ(t.ranges[0].start, 0u);
        EXPECT_EQ(t.ranges[0].end, 0xFFFEu);
        EXPECT_EQ(t.codeCount(), 0xFFFFu);
        EXPECT_EQ(t.glyphFor(0x41), 0x42);
        EXPECT_EQ(t.glyphFor(0xFFFE), 0xFFFF);
        EXPECT_EQ(t.glyphFor(0xFFFF), 0);
        EXPECT_EQ(t.glyphFor(0x10FFFF), 0);
    }
    // Written back, it is still one group.
    const std::vector<uint8_t> again = cmap.bytes();
    EXPECT_LT(again.size(), bytes.size() + 64);
}

TEST(CmapRanges, GroupsAreClippedJoinedAndKeepGlyphZeroOut)
{
    const struct {
        const char* name;
        std::vector<Group> groups;
        std::map<uint32_t, uint16_t> expected;
    } cases[] = {
        {"glyph 0 at the start is left out", {{10, 12, 0}}, {{11, 1}, {12, 2}}},
        {"adjacent groups that continue join", {{10, 11, 5}, {12, 13, 7}}, {{10, 5}, {11, 6}, {12, 7}, {13, 8}}},
        {"overlap: the earlier group wins", {{10, 13, 5}, {12, 15, 50}}, {{10, 5}, {11, 6}, {12, 7}, {13, 8}, {14, 52}, {15, 53}}},
        {"a group wholly inside an earlier one is skipped", {{10, 15, 5}, {11, 12, 90}}, {{10, 5}, {11, 6}, {12, 7}, {13, 8}, {14, 9}, {15, 10}}},
        {"start after end is skipped", {{20, 10, 5}, {30, 30, 3}}, {{30, 3}}},
        {"codes beyond U+10FFFF are cut", {{0x10FFFE, 0xFFFFFFFF, 4}}, {{0x10FFFE, 4}, {0x10FFFF, 5}}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = format12Table(c.groups, 1);
        ot::tCmap cmap;
        cmap.readBytes(bytes.data(), bytes.size());
        ASSERT_EQ(cmap.subtables.size(), 1u) << c.name;
        EXPECT_EQ(cmap.subtables[0].map(), c.expected) << c.name;
    }
}

TEST(CmapRanges, AMapRoundTripsThroughRanges)
{
    std::map<uint32_t, uint16_t> map{{0x20, 1}, {0x21, 2}, {0x22, 3}, {0x30, 9}, {0x31, 4}, {0x1F600, 7}};
    ot::CmapSubtable t;
    t.setMap(map);
    EXPECT_EQ(t.ranges.size(), 4u);  // 20..22, 30, 31, 1F600
    EXPECT_EQ(t.map(), map);
    EXPECT_EQ(t.glyphFor(0x21), 2);
    EXPECT_EQ(t.glyphFor(0x23), 0);
    map[0x40] = 0;  // glyph 0 is no mapping
    t.setMap(map);
    EXPECT_EQ(t.glyphFor(0x40), 0);
    EXPECT_EQ(t.codeCount(), 6u);
}

} // namespace
