#include "engine/model/kerning/FeaClasses.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <sstream>

using otl::GlyphNameTable;
using sx::FeaClass;
using sx::FeaClasses;

namespace {
uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }
} // namespace

TEST(FeaClass, OrderedListWithRepeats)
{
    FeaClass fc("fc.list", {5, 5, 2});
    EXPECT_EQ(fc.count(), 3u);
    EXPECT_EQ(fc.glyphList(), (sx::GlyphIdList{5, 5, 2}));
    EXPECT_TRUE(fc.isFeaClass());
    EXPECT_FALSE(fc.isKerningGroup());
    EXPECT_TRUE(fc.replaceGlyph(5, 9));
    EXPECT_EQ(fc.glyphList(), (sx::GlyphIdList{9, 9, 2}));
    EXPECT_FALSE(fc.replaceGlyph(5, 1));
    // A key of the map counts as a change even when it maps to itself.
    EXPECT_TRUE(fc.remapGlyphs({{2, 2}}));
    EXPECT_FALSE(fc.remapGlyphs({{7, 8}}));
    std::set<uint32_t> set{100};
    fc.glyphSet(set);
    EXPECT_EQ(set, (std::set<uint32_t>{2, 9}));
    fc.keyGlyph = "x";
    fc.clear();
    EXPECT_TRUE(fc.isEmpty());
    EXPECT_EQ(fc.keyGlyph, "");
}

TEST(FeaClasses, ExtraListIsInvisibleToTheCollectionInterface)
{
    FeaClasses classes;
    classes.addClass("fcs.Main", {1});
    classes.findOrAddClass("fcs.Extra", {2});
    EXPECT_EQ(classes.count(), 1u);
    EXPECT_FALSE(classes.isEmpty());
    EXPECT_TRUE(classes.hasGroup("fcs.Main"));
    EXPECT_FALSE(classes.hasGroup("fcs.Extra"));
    std::set<std::string> names;
    classes.collectNames(names);
    EXPECT_EQ(names, (std::set<std::string>{"fcs.Main"}));
    EXPECT_NE(classes.find(id("fcs.Extra")), nullptr);
    EXPECT_NE(classes.findClass("fcs.Extra"), nullptr);
    EXPECT_EQ(classes.mainClass("fcs.Extra"), nullptr);
    EXPECT_EQ(classes.classById(id("fcs.Extra")), nullptr);
    // Replacing and remapping reach only the main list.
    EXPECT_FALSE(classes.replaceGlyph(2u, 3u));
    EXPECT_FALSE(classes.replaceGlyph(0u, 1u));
    EXPECT_TRUE(classes.replaceGlyph(1u, 4u));
    EXPECT_EQ(classes.findClass("fcs.Extra")->glyphs, (sx::GlyphIdList{2}));
}

TEST(FeaClasses, FindWithOrWithoutAt)
{
    FeaClasses classes;
    FeaClass* vowels = classes.addClass("@fcs.Vowels", {1, 2});
    FeaClass* cons = classes.addClass("fcs.Cons", {3});
    EXPECT_EQ(classes.findClass("fcs.Vowels"), vowels);
    EXPECT_EQ(classes.findClass("@fcs.Vowels"), vowels);
    EXPECT_EQ(classes.findClass("@fcs.Cons"), cons);
    EXPECT_EQ(classes.findClass(""), nullptr);
    EXPECT_EQ(classes.findClass("@"), nullptr);
    EXPECT_EQ(classes.mainClass("fcs.Vowels"), vowels);
}

TEST(FeaClasses, AddClassReturnsExistingOnlyForTheSameOrderedList)
{
    FeaClasses classes;
    FeaClass* first = classes.addClass("fcs.A", {1, 2});
    EXPECT_EQ(classes.addClass("@fcs.A", {1, 2}), first);
    EXPECT_EQ(classes.addClass("@fcs.A", {2, 1}), nullptr);
    EXPECT_EQ(classes.addClass("fcs.A", {1}), nullptr);
    EXPECT_EQ(classes.count(), 1u);
    // Never a second class of a name either list holds.
    EXPECT_EQ(classes.findOrAddClass("fcs.A", {1, 2}), first);
    EXPECT_EQ(classes.findOrAddClass("fcs.A", {3}), nullptr);
    classes.findOrAddClass("fcs.X", {3});
    EXPECT_EQ(classes.findOrAddClass("fcs.X", {4}), nullptr);
    EXPECT_EQ(classes.extraList().size(), 1u);

    FeaClass outside("fcs.A", {9});
    EXPECT_FALSE(classes.insertClass(&outside));
    EXPECT_FALSE(classes.insertClass(nullptr));
    FeaClass other("fcs.B", {9});
    EXPECT_TRUE(classes.insertClass(&other));
    EXPECT_TRUE(classes.insertExtraClass(&outside) == false);
    classes.removeClass(id("fcs.A"));
    EXPECT_EQ(classes.count(), 1u);
    classes.clear();
    EXPECT_TRUE(classes.isEmpty());
    EXPECT_TRUE(classes.extraList().empty());
}

TEST(FeaClasses, WriteSkipsEmptyAndGeneratedClasses)
{
    FeaClasses classes;
    classes.addClass("fcw.A", {id("fcw.a"), id("sub")});
    classes.addClass("@fcw.B", {id("fcw.a")});
    classes.addClass("fcw.Empty", {});
    classes.findOrAddClass("fcw.Gen", {id("fcw.a")});
    std::ostringstream out;
    classes.write(out);
    EXPECT_EQ(out.str(), "@fcw.A = [fcw.a \\sub];\n@fcw.B = [fcw.a];\n");
}
