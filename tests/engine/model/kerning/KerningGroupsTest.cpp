#include "engine/model/kerning/KerningGroups.h"
#include "engine/opentype/GlyphNameTable.h"

#include <gtest/gtest.h>

#include <type_traits>

using otl::GlyphNameTable;
using sx::KerningGlyphGroup;
using sx::KerningGroups;

namespace {

uint32_t id(const std::string& name) { return GlyphNameTable::idOf(name); }

otl::GlyphIDsSet setOf(std::initializer_list<uint32_t> ids)
{
    otl::GlyphIDsSet set;
    for (uint32_t i : ids)
        set.add(i);
    return set;
}

} // namespace

TEST(KerningGroups, ModesAndDefaults)
{
    EXPECT_EQ(sx::FeaClassGroupMode, 0);
    EXPECT_EQ(sx::KernLeftGroupMode, 1);
    EXPECT_EQ(sx::KernRightGroupMode, 2);
    EXPECT_EQ(sx::KernBothSideGroupMode, 3);
    KerningGlyphGroup group("kg.Default");
    EXPECT_EQ(group.mode, 3);
    EXPECT_TRUE(group.isLeftGroup() && group.isRightGroup());
    EXPECT_EQ(group.name(), "kg.Default");
    EXPECT_EQ(group.nameId, id("kg.Default"));
    EXPECT_TRUE(group.isKerningGroup());
    EXPECT_FALSE(group.isFeaClass());
    EXPECT_FALSE(KerningGlyphGroup("kg.L", 1).isRightGroup());
    EXPECT_FALSE(KerningGlyphGroup("kg.R", 2).isLeftGroup());
}

TEST(KerningGroups, MembersAreAscendingAndUnique)
{
    KerningGlyphGroup group("kg.members", 1);
    group.setGlyphs({7, 3, 7});
    EXPECT_EQ(group.count(), 2u);
    EXPECT_EQ(group.glyphList(), (sx::GlyphIdList{3, 7}));
    EXPECT_TRUE(group.contains(3));
    EXPECT_FALSE(group.contains(5));

    EXPECT_TRUE(group.replaceGlyph(3, 7));  // new id already a member: the group shrinks
    EXPECT_EQ(group.glyphList(), (sx::GlyphIdList{7}));
    EXPECT_FALSE(group.replaceGlyph(3, 9));
    EXPECT_EQ(group.removeGlyph(7), 1u);
    EXPECT_EQ(group.removeGlyph(7), 0u);

    group.setGlyphs({1, 2});
    group.keyGlyph = "x";
    group.clear();
    EXPECT_TRUE(group.isEmpty());
    EXPECT_EQ(group.keyGlyph, "");
    EXPECT_EQ(group.mode, 3);
}

TEST(KerningGroups, RemapReportsOnlyRealChanges)
{
    KerningGlyphGroup group("kg.remap");
    group.setGlyphs({1, 2, 3});
    EXPECT_FALSE(group.remapGlyphs({{10, 11}}));
    EXPECT_FALSE(group.remapGlyphs({{2, 2}}));
    EXPECT_TRUE(group.remapGlyphs({{1, 3}, {2, 3}}));  // two members merge
    EXPECT_EQ(group.glyphList(), (sx::GlyphIdList{3}));
}

TEST(KerningGroups, KeyGlyphMustBeAMember)
{
    const uint32_t a = id("kg.key.a");
    KerningGlyphGroup group("kg.key");
    group.addGlyph(a);
    EXPECT_FALSE(group.setKeyGlyph("kg.key.b"));
    EXPECT_EQ(group.keyGlyph, "");
    EXPECT_FALSE(group.hasKeyGlyph());
    EXPECT_TRUE(group.setKeyGlyph("kg.key.a"));
    EXPECT_TRUE(group.hasKeyGlyph());
    EXPECT_EQ(group.keyGlyphId(), a);
    EXPECT_FALSE(group.setKeyGlyph("kg.key.b"));
    EXPECT_EQ(group.keyGlyph, "kg.key.a");
    group.removeGlyph(a);
    EXPECT_FALSE(group.hasKeyGlyph());  // set, but no longer a member
}

TEST(KerningGroups, AddGroupMakesNamesUnique)
{
    KerningGroups groups;
    EXPECT_EQ(groups.addGroup("kgL", sx::GlyphIdList{1})->name(), "kgL");
    EXPECT_EQ(groups.addGroup("kgL", sx::GlyphIdList{2})->name(), "kgL1");
    EXPECT_EQ(groups.addGroup("kgL", sx::GlyphIdList{3})->name(), "kgL2");
    // Digits already at the end stay.
    groups.addGroup("kgAb1", sx::GlyphIdList{});
    EXPECT_EQ(groups.addGroup("kgAb1", sx::GlyphIdList{}, 2)->name(), "kgAb11");
    EXPECT_EQ(groups.count(), 5u);
    EXPECT_EQ(groups.groupByName("kgAb11")->mode, 2);

    // The set form refuses a taken name and changes nothing.
    EXPECT_EQ(groups.addGroup("kgL", setOf({9})), nullptr);
    EXPECT_EQ(groups.count(), 5u);
    KerningGlyphGroup* added = groups.addGroup("kgNew", setOf({9, 4}), 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->glyphList(), (sx::GlyphIdList{4, 9}));
    EXPECT_EQ(added->keyGlyph, "");
    EXPECT_EQ(groups.list().back().name(), "kgNew");
}

TEST(KerningGroups, CollectionReplaceAndRemap)
{
    KerningGroups groups;
    groups.addGroup("kgc.A", sx::GlyphIdList{1, 2});
    groups.addGroup("kgc.B", sx::GlyphIdList{2, 3});
    EXPECT_FALSE(groups.replaceGlyph(0u, 5u));
    EXPECT_FALSE(groups.replaceGlyph(2u, 0u));
    EXPECT_TRUE(groups.groupByName("kgc.A")->contains(2));
    EXPECT_TRUE(groups.replaceGlyph(2u, 5u));  // both groups change
    EXPECT_TRUE(groups.groupByName("kgc.A")->contains(5));
    EXPECT_TRUE(groups.groupByName("kgc.B")->contains(5));
    EXPECT_FALSE(groups.replaceGlyph(42u, 43u));

    // Every group is visited even after the first change.
    EXPECT_TRUE(groups.remapGlyphs({{1, 11}, {3, 13}}));
    EXPECT_TRUE(groups.groupByName("kgc.A")->contains(11));
    EXPECT_TRUE(groups.groupByName("kgc.B")->contains(13));

    EXPECT_TRUE(groups.hasGroup("kgc.A"));
    EXPECT_TRUE(groups.hasGroup(id("kgc.B")));
    EXPECT_FALSE(groups.hasGroup("kgc.C"));
    std::set<std::string> names{"other"};
    groups.collectNames(names);
    EXPECT_EQ(names, (std::set<std::string>{"other", "kgc.A", "kgc.B"}));

    groups.removeGroup(id("kgc.A"));
    groups.removeGroup(id("kgc.missing"));
    EXPECT_EQ(groups.count(), 1u);
    groups.clear();
    EXPECT_TRUE(groups.isEmpty());
}

TEST(KerningGroups, FindGroupWithGlyphsBySide)
{
    KerningGroups groups;
    groups.addGroup("kgf.R", sx::GlyphIdList{1, 2}, 2);
    groups.addGroup("kgf.L", sx::GlyphIdList{1, 2}, 1);
    groups.addGroup("kgf.B", sx::GlyphIdList{1, 2, 3}, 3);
    std::string name = "unchanged";
    EXPECT_TRUE(groups.findGroupWithGlyphs(setOf({1, 2}), 1, name));
    EXPECT_EQ(name, "kgf.L");
    EXPECT_TRUE(groups.findGroupWithGlyphs(setOf({1, 2}), 2, name));
    EXPECT_EQ(name, "kgf.R");
    EXPECT_TRUE(groups.findGroupWithGlyphs(setOf({1, 2}), 0, name));  // mode 0: every group
    EXPECT_EQ(name, "kgf.R");
    EXPECT_TRUE(groups.findGroupWithGlyphs(setOf({1, 2, 3}), 2, name));
    EXPECT_EQ(name, "kgf.B");
    name = "unchanged";
    EXPECT_FALSE(groups.findGroupWithGlyphs(setOf({1}), 0, name));
    EXPECT_FALSE(groups.findGroupWithGlyphs(setOf({1, 2, 3, 4}), 0, name));
    EXPECT_EQ(name, "unchanged");
}

TEST(KerningGroups, LookupsHandOutNothingShared)
{
    // The answers for missing groups are values or read-only references.
    static_assert(std::is_same_v<decltype(std::declval<KerningGroups&>().groupIdByKeyGlyph("")), uint32_t>);
    static_assert(std::is_same_v<decltype(std::declval<KerningGroups&>().glyphsOf(0)), const otl::GlyphIDsSet&>);
    static_assert(std::is_same_v<decltype(GlyphNameTable::idOf("")), uint32_t>);

    KerningGroups groups;
    KerningGlyphGroup* g = groups.addGroup("kgk.O", sx::GlyphIdList{id("kgk.o"), id("kgk.Q")});
    g->keyGlyph = "kgk.Z";  // not a member: does not count
    EXPECT_EQ(groups.groupIdByKeyGlyph("kgk.Z"), 0u);
    ASSERT_TRUE(g->setKeyGlyph("kgk.Q"));
    EXPECT_EQ(groups.groupIdByKeyGlyph("kgk.Q"), id("kgk.O"));
    EXPECT_TRUE(groups.glyphsOf(id("kgk.missing")).empty());
    EXPECT_EQ(groups.glyphsOf(id("kgk.O")).size(), 2u);
}

TEST(KerningGroups, AddGroupsAndObjects)
{
    KerningGroups source;
    source.addGroup("kga.A", sx::GlyphIdList{1});
    source.addGroup("kga.B", sx::GlyphIdList{2});

    KerningGroups empty;
    empty.addGroups(source.list());
    EXPECT_EQ(empty.count(), 2u);

    KerningGroups some;
    some.addGroup("kga.B", sx::GlyphIdList{7});
    KerningGroups::List incoming = source.list();
    incoming.push_back(incoming.front());  // a repeat within the same call
    some.addGroups(incoming);
    ASSERT_EQ(some.count(), 2u);
    EXPECT_TRUE(some.groupByName("kga.B")->contains(7));  // present names are kept
    EXPECT_FALSE(some.addGroupObject(nullptr));
    EXPECT_FALSE(some.addGroupObject(&source.list().front()));

    // Copies are deep.
    KerningGroups copy = source;
    copy.groupByName("kga.A")->addGlyph(99);
    EXPECT_FALSE(source.groupByName("kga.A")->contains(99));
}
