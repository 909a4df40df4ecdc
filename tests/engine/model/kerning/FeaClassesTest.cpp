#include "engine/model/kerning/FeaClasses.h"
#include "engine/opentype/FeaTextData.h"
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

TEST(FeaClasses, NameOfClassWithMatchesTheOrderedList)
{
    FeaClasses classes;
    classes.addClass("@fcn.AB", {id("fcn.a"), id("fcn.b")});
    classes.findOrAddClass("@fcn.Gen", {id("fcn.b"), id("fcn.a")});
    std::string name = "kept";
    EXPECT_FALSE(classes.nameOfClassWith({id("fcn.b"), id("fcn.a")}, name)); // generated classes do not count
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(classes.nameOfClassWith({id("fcn.a")}, name));
    EXPECT_TRUE(classes.nameOfClassWith({id("fcn.a"), id("fcn.b")}, name));
    EXPECT_EQ(name, "@fcn.AB");
}

TEST(FeaClasses, MergeAddsOnlyClassesOfNewNames)
{
    FeaClasses others;
    others.addClass("@fcm.A", {id("fcm.x")});
    others.addClass("@fcm.B", {id("fcm.y")});

    FeaClasses empty;
    empty.merge(others.mainList());
    EXPECT_EQ(empty.count(), 2u);

    FeaClasses classes;
    classes.addClass("@fcm.A", {id("fcm.z")});
    classes.merge(others.mainList());
    ASSERT_EQ(classes.count(), 2u);
    EXPECT_EQ(classes.classById(id("@fcm.A"))->glyphs, (sx::GlyphIdList{id("fcm.z")})); // not replaced
    EXPECT_EQ(classes.mainList().back().name(), "@fcm.B");
}

TEST(GlyphGroup, EnsureKeyGlyphKeepsAValidOneElseChoosesAMember)
{
    sx::FeaClass fc("@gke.C", {id("gke.long"), id("gke.ab"), id("gke.cd")});
    fc.ensureKeyGlyph({});
    EXPECT_EQ(fc.keyGlyph, "gke.ab"); // the shortest name, the earliest of equal length
    fc.keyGlyph = "gke.stranger";       // not a member: replaced
    fc.ensureKeyGlyph({id("gke.ab")});
    EXPECT_EQ(fc.keyGlyph, "gke.cd");
    fc.ensureKeyGlyph({});
    EXPECT_EQ(fc.keyGlyph, "gke.cd"); // valid: kept

    EXPECT_FALSE(fc.setKeyGlyph("gke.stranger"));
    EXPECT_EQ(fc.keyGlyph, "gke.cd");

    sx::FeaClass none("@gke.Empty");
    none.ensureKeyGlyph({});
    EXPECT_EQ(none.keyGlyph, "");
}

TEST(GlyphGroup, UniqueGroupNameCountsFromTwo)
{
    EXPECT_EQ(sx::uniqueGroupName("kern", {"kern", "kern_2"}, true), "kern_3");
    EXPECT_EQ(sx::uniqueGroupName("kern", {"kern"}, false), "kern2");
    EXPECT_EQ(sx::uniqueGroupName("kern", {"kern_2"}, true), "kern");
}

TEST(FeaTextSection, RefreshNameReadsTheWordAfterFeature)
{
    otl::FeaTextSection s;
    s.tag = "old";
    s.text = "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n\nfeature liga {\n sub f i by f_i;\n} liga;\n";
    EXPECT_TRUE(s.refreshName());
    EXPECT_EQ(s.tag, "liga");
    EXPECT_FALSE(s.refreshName()); // unchanged
    s.text = "# features only in a comment\nlookup L { } L;\n";
    EXPECT_FALSE(s.refreshName());
    EXPECT_EQ(s.tag, "liga");
}
