#include "engine/opentype/GlyphIndexMap.h"

#include <gtest/gtest.h>

#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"

using otl::GlyphIndexMap;
using otl::GlyphNameTable;

TEST(GlyphIndexMap, IndicesCountNonNullGlyphsAndSkipEmptyNames)
{
    sx::Glyph a, unnamed, b;
    a.name = "gim.a";
    b.name = "gim.b";
    const GlyphIndexMap map(std::vector<sx::Glyph*>{&a, nullptr, &unnamed, &b});
    const uint32_t ida = GlyphNameTable::idOf("gim.a");
    const uint32_t idb = GlyphNameTable::idOf("gim.b");
    EXPECT_EQ(map.idOfIndex(0), ida);
    EXPECT_EQ(map.idOfIndex(1), 0u);  // the unnamed glyph holds index 1
    EXPECT_EQ(map.idOfIndex(2), idb);
    EXPECT_EQ(map.indexOfId(idb), 2);
    EXPECT_EQ(map.size(), 2u);

    // Unknown ids answer 0, like the first glyph: findIndex tells them apart.
    const uint32_t unknown = GlyphNameTable::idOf("gim.unknown");
    EXPECT_EQ(map.indexOfId(unknown), 0);
    EXPECT_FALSE(map.findIndex(unknown).has_value());
    EXPECT_EQ(map.findIndex(ida), std::optional<uint16_t>(0));
    EXPECT_FALSE(map.hasId(unknown));

    const GlyphIndexMap fromList(std::list<sx::Glyph*>{nullptr, &b, &a});
    EXPECT_EQ(fromList.idOfIndex(0), idb);
    std::list<uint32_t> all;
    fromList.allIds(all);
    EXPECT_EQ(all, (std::list<uint32_t>{std::min(ida, idb), std::max(ida, idb)}));
}

TEST(GlyphIndexMap, FreshIdsHaveNoNameAndReplaceTheIndexEntry)
{
    sx::Glyph a;
    a.name = "gim.fresh.a";
    GlyphIndexMap map(std::vector<sx::Glyph*>{&a});
    const uint32_t before = GlyphNameTable::lastId();
    map.assignFreshIds({0, 5});
    EXPECT_EQ(map.idOfIndex(0), before + 1);
    EXPECT_EQ(map.idOfIndex(5), before + 2);
    EXPECT_EQ(GlyphNameTable::nameOf(before + 1), "");
    EXPECT_FALSE(map.hasId(GlyphNameTable::idOf("gim.fresh.a")));
    // The next name takes the id after the fresh ones.
    EXPECT_EQ(GlyphNameTable::idOf("gim.fresh.next"), before + 3);
}
