#include "engine/opentype/ClassDefinitionTable.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::ClassDefinitionTable;

namespace {

// Glyph index i <-> glyph "cd.i".
otl::GlyphIndexMap indexMap(int count)
{
    otl::GlyphIndexMap map;
    for (int i = 0; i < count; ++i)
        map.set(static_cast<uint16_t>(i), gid("cd." + std::to_string(i)));
    return map;
}

uint32_t g(int index) { return gid("cd." + std::to_string(index)); }

} // namespace

TEST(ClassDefinitionTable, ClassesExistAfterARebuildButCountOnlyWithGlyphs)
{
    ClassDefinitionTable table;
    EXPECT_EQ(table.maxClass(), 0);
    EXPECT_EQ(table.classCount(), 1u);
    EXPECT_TRUE(table.isEmpty());

    table.addGlyph(gid("cd.a"), 3);
    table.addGlyph(gid("cd.zero"), 0);
    EXPECT_EQ(table.maxClass(), 3);
    EXPECT_TRUE(table.hasClass(0));
    EXPECT_FALSE(table.hasClass(1));
    EXPECT_TRUE(table.hasClass(3));
    EXPECT_TRUE(table.replaceGlyph(gid("cd.a"), gid("cd.b")));
    EXPECT_FALSE(table.hasClass(1));  // exists now, but empty
    EXPECT_FALSE(table.hasClass(2));
    std::list<otl::Coverage*> sets;
    table.collectClassSets(sets);
    EXPECT_EQ(sets.size(), 3u);
    EXPECT_EQ(namesOf(table.glyphsOf(3)), "cd.b");
    EXPECT_EQ(namesOf(table.glyphsOf(0)), "cd.zero");
    EXPECT_TRUE(table.glyphsOf(9).empty());
}

TEST(ClassDefinitionTable, RemovalKeepsEmptiedClassesBelowTheHighest)
{
    ClassDefinitionTable table;
    table.addGlyph(gid("cd.r1"), 1);
    table.addGlyph(gid("cd.r2"), 2);
    table.addGlyph(gid("cd.r3"), 3);
    table.removeGlyphs({gid("cd.r2")});
    EXPECT_EQ(table.maxClass(), 3);
    EXPECT_FALSE(table.hasClass(2));
    table.removeGlyphs({gid("cd.r3")});
    EXPECT_EQ(table.maxClass(), 1);
    otl::GlyphIdSet all;
    table.collectGlyphs(all);
    EXPECT_EQ(all, (otl::GlyphIdSet{gid("cd.r1")}));
}

TEST(ClassDefinitionTable, WriterChoosesFormats)
{
    const otl::GlyphIndexMap map = indexMap(30);
    struct Case {
        std::vector<std::pair<int, uint16_t>> glyphs;  // index, class
        std::vector<uint16_t> words;
    };
    const Case cases[] = {
        {{{10, 1}, {11, 1}, {12, 1}, {20, 2}}, {2, 2, 10, 12, 1, 20, 20, 2}},
        {{{5, 1}, {7, 1}}, {1, 5, 3, 1, 0, 1}},
        {{}, {2, 0}},
    };
    for (const Case& c : cases) {
        ClassDefinitionTable table;
        for (const auto& e : c.glyphs)
            table.addGlyph(g(e.first), e.second);
        Output out;
        table.write(out.stream, map);
        EXPECT_EQ(out.words(), c.words);
    }
}

TEST(ClassDefinitionTable, AGlyphInTwoClassesIsWrittenOnceAndUnknownGlyphsNotAtAll)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    ClassDefinitionTable table;
    table.addGlyph(g(5), 2);
    table.addGlyph(g(6), 2);
    table.addGlyph(g(5), 1);
    table.addGlyph(gid("cd.unknown"), 1);  // would otherwise land on glyph 0
    Output out;
    table.write(out.stream, indexMap(10));
    sx::setLogStream(nullptr);
    EXPECT_EQ(out.words(), (std::vector<uint16_t>{1, 5, 2, 1, 2}));
    EXPECT_NE(log.str().find("more than one class"), std::string::npos);
}

TEST(ClassDefinitionTable, ReaderSkipsClassZeroAndKeepsContentOnBadRanges)
{
    const otl::GlyphIndexMap map = indexMap(10);
    ClassDefinitionTable table;
    Input f1(bytesOf({1, 4, 3, 1, 0, 2}));
    table.read(f1.stream, 0, map);
    EXPECT_EQ(namesOf(table.glyphsOf(1)), "cd.4");
    EXPECT_EQ(namesOf(table.glyphsOf(2)), "cd.6");

    Input f2(bytesOf({2, 2, 1, 2, 3, 3, 4, 0}));
    table.read(f2.stream, 0, map);
    EXPECT_EQ(table.maxClass(), 3);
    EXPECT_EQ(namesOf(table.glyphsOf(3)), "cd.1 cd.2");
    EXPECT_FALSE(table.hasClass(1));

    Input bad(bytesOf({2, 1, 5, 4, 1}));
    table.read(bad.stream, 0, map);
    EXPECT_EQ(namesOf(table.glyphsOf(3)), "cd.1 cd.2");

    Input hostile(bytesOf({2, 2, 0, 0xFFFF, 1, 0, 0xFFFF, 2}));
    EXPECT_THROW(table.read(hostile.stream, 0, map), ot::Exception);

    std::ostringstream text;
    table.writeClassFea(text, 3);
    table.writeClassFea(text, 7);
    EXPECT_EQ(text.str(), "[cd.1 cd.2]");
}
