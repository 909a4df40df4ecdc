#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

using otl::GlyphNameTable;

TEST(GlyphNameTable, EmptyNameIsZeroAndNeverEntered)
{
    const uint32_t before = GlyphNameTable::lastId();
    EXPECT_EQ(GlyphNameTable::idOf(""), 0u);
    EXPECT_EQ(GlyphNameTable::lastId(), before);
    EXPECT_FALSE(GlyphNameTable::hasName(""));
    EXPECT_EQ(GlyphNameTable::nameOf(0), "");
}

TEST(GlyphNameTable, NewNamesTakeConsecutiveIdsAndKeepThem)
{
    const uint32_t before = GlyphNameTable::lastId();
    const uint32_t a = GlyphNameTable::idOf("gnt.first");
    const uint32_t b = GlyphNameTable::idOf("gnt.second");
    EXPECT_EQ(a, before + 1);
    EXPECT_EQ(b, before + 2);
    EXPECT_EQ(GlyphNameTable::idOf("gnt.first"), a);
    EXPECT_EQ(GlyphNameTable::nameOf(b), "gnt.second");
    EXPECT_TRUE(GlyphNameTable::hasId(a));
    EXPECT_TRUE(GlyphNameTable::hasName("gnt.second"));
    EXPECT_FALSE(GlyphNameTable::hasName("gnt.never"));
    EXPECT_EQ(GlyphNameTable::nameOf(before + 1000000), "");
}

TEST(GlyphNameTable, IdsAreValuesThatLaterNamesDoNotMove)
{
    // A caller binding the answer must keep the id, not a counter that
    // moves on with the next new name.
    const uint32_t& ref = GlyphNameTable::idOf("gnt.stable");
    const uint32_t value = ref;
    GlyphNameTable::idOf("gnt.later.one");
    GlyphNameTable::idOf("gnt.later.two");
    EXPECT_EQ(ref, value);
    EXPECT_EQ(GlyphNameTable::nameOf(value), "gnt.stable");
}

TEST(GlyphNameTable, NamesAreCaseSensitive)
{
    EXPECT_NE(GlyphNameTable::idOf("gnt.Case"), GlyphNameTable::idOf("gnt.case"));
}

#include "engine/model/glyph/Glyph.h"

TEST(GlyphNameTable, AddNamesRegistersGlyphNamesOnce)
{
    sx::Glyph a, b, unnamed;
    a.name = "gnt.add.a";  // set directly: setName would register already
    b.name = "gnt.add.b";
    const uint32_t before = GlyphNameTable::lastId();
    GlyphNameTable::addNames({&a, nullptr, &unnamed, &b, &a});
    EXPECT_EQ(GlyphNameTable::lastId(), before + 2);
    EXPECT_EQ(GlyphNameTable::nameOf(before + 1), "gnt.add.a");
    EXPECT_EQ(GlyphNameTable::nameOf(before + 2), "gnt.add.b");
}

TEST(GlyphNameTable, ManyNamesKeepTheirIdsAndNamesStayInPlace)
{
    // Enough names to grow the table several times; a reference to a name
    // stays valid while the table grows, and fresh ids leave no name.
    const uint32_t first = GlyphNameTable::idOf("gnt.many.0");
    const std::string& kept = GlyphNameTable::nameOf(first);
    const uint32_t fresh = GlyphNameTable::freshId();
    for (int i = 1; i < 20000; ++i)
        GlyphNameTable::idOf("gnt.many." + std::to_string(i));
    EXPECT_EQ(kept, "gnt.many.0");
    EXPECT_EQ(&kept, &GlyphNameTable::nameOf(first));
    EXPECT_FALSE(GlyphNameTable::hasId(fresh));
    EXPECT_EQ(GlyphNameTable::nameOf(fresh), "");
    for (int i : {0, 1, 9999, 19999}) {
        const std::string name = "gnt.many." + std::to_string(i);
        ASSERT_TRUE(GlyphNameTable::hasName(name));
        EXPECT_EQ(GlyphNameTable::nameOf(GlyphNameTable::idOf(name)), name);
    }
    EXPECT_EQ(GlyphNameTable::idOf("gnt.many.1"), fresh + 1);
}
