#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/kerning/FeaClasses.h"
#include "engine/opentype/FeaTextData.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/FontTestSupport.h"

using sx::Font;
using sx::Glyph;
using sx::Ref;
using fonttest::fontOf;

namespace {

uint32_t id(const std::string& name)
{
    return otl::GlyphNameTable::idOf(name);
}

int32_t link(const std::string& name)
{
    return static_cast<int32_t>(id(name));
}

} // namespace

TEST(FontGroups, AddGroupLinksTheMembersBySide)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    ASSERT_NE(font->addGroup("@both", {id("a"), id("b"), id("missing")}, sx::KernBothSideGroupMode), nullptr);
    for (int i : {0, 1}) {
        EXPECT_EQ(font->glyphAt(i)->kerningLeft, link("@both"));
        EXPECT_EQ(font->glyphAt(i)->kerningRight, link("@both"));
    }
    ASSERT_NE(font->addGroup("@right", {id("c")}, sx::KernRightGroupMode), nullptr);
    EXPECT_EQ(font->glyphAt(2)->kerningLeft, 0);
    EXPECT_EQ(font->glyphAt(2)->kerningRight, link("@right"));

    // A feature class links nothing; the same list again gives the same class.
    sx::GlyphGroup* fc = font->addGroup("@cls", {id("b"), id("a")}, sx::FeaClassGroupMode);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(font->addGroup("@cls", {id("b"), id("a")}, sx::FeaClassGroupMode), fc);
    EXPECT_EQ(font->addGroup("@cls", {id("a")}, sx::FeaClassGroupMode), nullptr);
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, link("@both"));
    EXPECT_EQ(font->groupCount(), 3u);

    std::vector<sx::GroupListEntry> entries;
    font->listGroups(entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "@both");
    EXPECT_EQ(entries[2].name, "@cls");
    EXPECT_EQ(entries[2].group, fc);
}

TEST(FontGroups, GroupCountWithoutLayoutModelCountsKerningGroups)
{
    Ref<Font> font = fontOf({"a"});
    for (const char* name : {"@g1", "@g2", "@g3"})
        font->kerning.addGroup(name, sx::GlyphIdList{id("a")});
    EXPECT_EQ(font->groupCount(), 3u);
    EXPECT_EQ(font->existingLayoutFea(), nullptr);
    std::vector<sx::GlyphGroup*> all{nullptr};
    font->allGroups(all);
    EXPECT_EQ(all.size(), 3u);
}

TEST(FontGroups, LinkKerningGroupsLetsTheLaterGroupWin)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->glyphAt(1)->kerningLeft = 99;  // cleared first
    sx::Kerning record;
    record.addGroup("@first", sx::GlyphIdList{id("a")}, sx::KernLeftGroupMode);
    record.addGroup("@second", sx::GlyphIdList{id("a")}, sx::KernLeftGroupMode);
    record.addGroup("@right", sx::GlyphIdList{id("a"), id("b")}, sx::KernRightGroupMode);
    font->linkKerningGroups(record);
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, link("@second"));
    EXPECT_EQ(font->glyphAt(0)->kerningRight, link("@right"));
    EXPECT_EQ(font->glyphAt(1)->kerningLeft, 0);
    EXPECT_EQ(font->glyphAt(1)->kerningRight, link("@right"));
}

TEST(FontGroups, GroupRecordsReadAndChangeOnlyMatchingKinds)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->addGroup("@k", {id("a")}, sx::KernLeftGroupMode);
    sx::GroupRecord record;
    ASSERT_TRUE(font->groupRecord(id("@k"), record));
    EXPECT_EQ(record.mode, sx::KernLeftGroupMode);
    EXPECT_EQ(record.glyphs, sx::GlyphIdList{id("a")});
    EXPECT_FALSE(font->groupRecord(id("@none"), record));

    sx::GroupRecord asClass{"a", sx::FeaClassGroupMode, {id("a"), id("b")}};
    EXPECT_FALSE(font->setGroupRecord(id("@k"), asClass));
    EXPECT_EQ(font->kerning.groups().groupById(id("@k"))->count(), 1u);

    sx::GroupRecord both{"b", sx::KernBothSideGroupMode, {id("a"), id("b")}};
    ASSERT_TRUE(font->setGroupRecord(id("@k"), both));
    const sx::KerningGlyphGroup* group = font->kerning.groups().groupById(id("@k"));
    EXPECT_EQ(group->mode, sx::KernBothSideGroupMode);
    EXPECT_EQ(group->keyGlyph, "b");
    EXPECT_EQ(group->count(), 2u);

    // Feature classes: only through an existing, non-empty layout model.
    EXPECT_FALSE(font->setGroupRecord(id("@c"), asClass));
    font->addGroup("@c", {id("b")}, sx::FeaClassGroupMode);
    ASSERT_TRUE(font->setGroupRecord(id("@c"), asClass));
    sx::GlyphIdList members;
    font->glyphsOfGroup(id("@c"), members);
    EXPECT_EQ(members, (sx::GlyphIdList{id("a"), id("b")}));
    EXPECT_FALSE(font->setGroupRecord(id("@c"), both));
}

TEST(FontGroups, RenameGroupMovesLinksOnlyOnSuccess)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->addGroup("@A", {id("a")}, sx::KernLeftGroupMode);
    font->addGroup("@B", {id("b")}, sx::KernLeftGroupMode);
    EXPECT_FALSE(font->renameGroup(id("@A"), id("@B")));
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, link("@A"));
    ASSERT_TRUE(font->renameGroup(id("@A"), id("@A2")));
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, link("@A2"));
    EXPECT_FALSE(font->renameGroup(id("@nothing"), id("@x")));

    font->addGroup("@c1", {id("a")}, sx::FeaClassGroupMode);
    font->addGroup("@c2", {id("b")}, sx::FeaClassGroupMode);
    EXPECT_FALSE(font->renameGroup(id("@c1"), id("@c2")));
    EXPECT_TRUE(font->renameGroup(id("@c1"), id("@c3")));
    EXPECT_TRUE(font->groups.hasGroup(id("@c3")));
}

TEST(FontGroups, RemovingGroupsExpandsTheirPairsAndUnlinksGlyphs)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    font->addGroup("@G", {id("a"), id("b")}, sx::KernLeftGroupMode);
    ASSERT_TRUE(font->kerning.setPair("@G", "c", -30));
    font->removeGroup(id("@G"), true);
    EXPECT_FALSE(font->kerning.groups().hasGroup(id("@G")));
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, 0);
    double v = 0;
    EXPECT_TRUE(font->kerning.exactValue(sx::KerningObject::glyph(id("b")), sx::KerningObject::glyph(id("c")), v));
    EXPECT_EQ(v, -30);

    font->addGroup("@H", {id("a")}, sx::KernLeftGroupMode);
    font->addGroup("@I", {id("b")}, sx::KernRightGroupMode);
    ASSERT_TRUE(font->kerning.setPair("@H", "d", -5));
    font->removeGroups({id("@H"), id("@I")}, false);
    EXPECT_EQ(font->kerning.groups().count(), 0u);
    EXPECT_EQ(font->glyphAt(0)->kerningLeft, 0);
    EXPECT_EQ(font->glyphAt(1)->kerningRight, 0);
    EXPECT_FALSE(font->kerning.hasPair(id("a"), id("d")));

    font->addGroup("@J", {id("a")}, sx::KernBothSideGroupMode);
    font->addGroup("@cls", {id("a")}, sx::FeaClassGroupMode);
    font->removeAllGroups();
    EXPECT_EQ(font->groupCount(), 0u);
    EXPECT_EQ(font->glyphAt(0)->kerningRight, 0);
}

TEST(GlyphGroupsView, CountsFeatureClassesOnlyWithLayoutFeatures)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->kerning.addGroup("@k", sx::GlyphIdList{id("a")});
    font->layoutFea();  // an empty model
    EXPECT_EQ(font->groups.count(), 1u);
    std::set<std::string> names;
    font->groups.collectNames(names);
    EXPECT_EQ(names, std::set<std::string>{"@k"});

    sx::GlyphGroup* seven = font->groups.addGroup("@seven", {id("b")}, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(static_cast<sx::KerningGlyphGroup*>(seven)->mode, sx::KernBothSideGroupMode);
    EXPECT_EQ(font->groups.addGroup("@seven", {id("a")}, 1), nullptr);
    EXPECT_EQ(sx::sideKind(2), 2);
    EXPECT_EQ(sx::sideKind(0), 3);

    ASSERT_NE(font->groups.addGroup("@cls", {id("a"), id("b")}, 0), nullptr);
    EXPECT_EQ(font->groups.count(), 3u);
    EXPECT_TRUE(font->groups.hasGroupNamed("@cls"));
    EXPECT_TRUE(font->groups.replaceGlyph(id("a"), id("z")));
    sx::GlyphIdList members;
    font->glyphsOfGroup(id("@cls"), members);
    EXPECT_EQ(members, (sx::GlyphIdList{id("z"), id("b")}));
}

TEST(GlyphGroupsView, ConvertsBetweenClassesAndKerningGroups)
{
    Ref<Font> font = fontOf({"a", "b"});
    sx::GlyphGroup* fc = font->groups.addGroup("@cls", {id("a"), id("b")}, 0);
    ASSERT_TRUE(fc->setKeyGlyph("b"));
    ASSERT_TRUE(font->groups.setKind("@cls", sx::KernLeftGroupMode));
    const sx::KerningGlyphGroup* kg = font->kerning.groups().groupById(id("@cls"));
    ASSERT_NE(kg, nullptr);
    EXPECT_EQ(kg->mode, sx::KernLeftGroupMode);
    EXPECT_EQ(kg->keyGlyph, "b");
    EXPECT_EQ(font->existingLayoutFea()->classes().count(), 0u);

    ASSERT_TRUE(font->groups.makeFeatureClass("@cls"));
    EXPECT_FALSE(font->kerning.groups().hasGroup(id("@cls")));
    ASSERT_NE(font->existingLayoutFea()->classes().classById(id("@cls")), nullptr);
    EXPECT_EQ(font->existingLayoutFea()->classes().classById(id("@cls"))->keyGlyph, "b");
    EXPECT_FALSE(font->groups.setKind("@absent", 1));
    EXPECT_FALSE(font->groups.makeFeatureClass("@absent"));

    // A key glyph that is not a member does not survive the conversion.
    sx::FeaClass* other = font->existingLayoutFea()->classes().addClass("@other", {id("a")});
    other->keyGlyph = "b";
    ASSERT_TRUE(font->groups.setKind("@other", 2));
    EXPECT_EQ(font->kerning.groups().groupById(id("@other"))->keyGlyph, "");
}

TEST(FontLayoutHolder, CreatesCopiesAndDropsTheModel)
{
    Ref<Font> font = fontOf({"a"});
    EXPECT_EQ(font->layout.existingLayoutFea(), nullptr);
    otl::LayoutFea* model = font->layout.layoutFea();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(font->layout.existingLayoutFea(), model);
    EXPECT_EQ(model->font(), font.get());
    EXPECT_EQ(model->targetFont(), font.get());

    sx::FontLayoutHolder empty(font.get());
    font->layout = empty;
    EXPECT_EQ(font->layout.existingLayoutFea(), nullptr);

    // Replacing the model drops the stored layout tables of the font.
    font->tables["GSUB"] = {1};
    otl::LayoutFea given(nullptr, nullptr, nullptr, nullptr, "");
    given.setFeature("liga", "feature liga {} liga;\n");
    font->setLayoutFea(&given);
    EXPECT_EQ(font->tables.count("GSUB"), 0u);
    EXPECT_TRUE(font->hasFeatureTexts());
    EXPECT_TRUE(font->layout.hasFeature("liga"));
    font->setLayoutFea(nullptr);
    EXPECT_EQ(font->existingLayoutFea(), nullptr);
    EXPECT_FALSE(font->hasLayoutFeatures());
}

TEST(GlyphGroupsView, MakingAFeatureClassKeepsTheGroupsPairsAsGlyphPairs)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    font->addGroup("@mk", {id("a"), id("b")}, sx::KernLeftGroupMode);
    ASSERT_TRUE(font->kerning.setPair("@mk", "c", -40));
    ASSERT_TRUE(font->groups.makeFeatureClass("@mk"));
    EXPECT_FALSE(font->kerning.groups().hasGroup(id("@mk")));
    EXPECT_FALSE(font->kerning.hasPair(sx::KerningObjectPair(sx::KerningObject::group(id("@mk")),
                                                             sx::KerningObject::glyph(id("c")))));
    for (const char* member : {"a", "b"}) {
        double v = 0;
        EXPECT_TRUE(font->kerning.exactValue(sx::KerningObject::glyph(id(member)), sx::KerningObject::glyph(id("c")), v))
            << member;
        EXPECT_EQ(v, -40) << member;
    }
}

// A reader whose input breaks one of the layout model's rules.
struct BrokenRuleBuffer : std::streambuf {
    int_type underflow() override { throw otl::LayoutAssertException("broken rule", 42); }
};

TEST(FontLayoutHolder, ReadFeaturesReportsBrokenRulesAndAnswersFalse)
{
    Ref<Font> font = fontOf({"a"});
    std::istringstream good("feature liga {\n sub a a by a;\n} liga;\n");
    EXPECT_TRUE(font->layout.readFeatures(good));
    EXPECT_TRUE(font->layout.hasFeature("liga"));

    std::ostringstream log;
    sx::setLogStream(&log);
    BrokenRuleBuffer broken;
    std::istream in(&broken);
    const bool read = font->layout.readFeatures(in, false);
    sx::setLogStream(nullptr);
    EXPECT_FALSE(read);
    EXPECT_EQ(log.str(), "Layout exception: broken rule --- 42\n");
    EXPECT_TRUE(font->layout.hasFeature("liga")); // what was read before stays
}

TEST(FontLayoutHolder, WriteAndRemoveFeatures)
{
    Ref<Font> font = fontOf({"a"});
    std::ostringstream nothing;
    EXPECT_TRUE(font->layout.writeFeatures(nothing));
    EXPECT_EQ(font->layout.existingLayoutFea(), nullptr); // still without a model
    EXPECT_FALSE(font->layout.hasCompiledLayout());
    font->layout.removeFeature("liga"); // no model: nothing happens
    EXPECT_EQ(font->layout.existingLayoutFea(), nullptr);

    std::istringstream text("languagesystem DFLT dflt;\nfeature liga {\n sub a a by a;\n} liga;\n"
                            "feature kern {\n pos a a -5;\n} kern;\n");
    ASSERT_TRUE(font->layout.readFeatures(text));
    EXPECT_FALSE(font->layout.hasCompiledLayout()); // a model, but nothing compiled
    font->layout.removeFeature("liga");
    EXPECT_FALSE(font->layout.hasFeature("liga"));
    std::ostringstream out;
    EXPECT_TRUE(font->layout.writeFeatures(out));
    EXPECT_EQ(out.str(), "languagesystem DFLT dflt;\nfeature kern {\n pos a a -5;\n} kern;\n");
}

TEST(FontLayoutHolder, KerningPairsByGlyphName)
{
    Ref<Font> font = fontOf({"a", "b"});
    font->layout.setKerningPairs({{"a", "b", -12, {}}, {"b", "a", 7, {}}});
    std::vector<sx::NamedPair> pairs;
    font->layout.kerningPairs(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].left + pairs[0].right, "ab");
    EXPECT_EQ(pairs[0].value, -12);
    EXPECT_EQ(pairs[1].value, 7);
    EXPECT_EQ(font->layout.kerning(), &font->kerning);
}

TEST(FeaTextData, CutsFeatureBlocksOutOfTheText)
{
    otl::FeaTextData texts;
    texts.read("languagesystem DFLT dflt;\n"
               "# feature fake { } fake;\n"
               "@A = [a b];\n"
               "feature kern {\n"
               "  pos a b -5;\n"
               "} kern;\n"
               "feature liga {\n"
               "  sub f i by f_i;\n"
               "}liga ;\n"
               "lookup L { } L;\n");
    EXPECT_EQ(texts.featureTags(), (std::vector<std::string>{"kern", "liga"}));
    EXPECT_EQ(texts.feature("kern")->text, "feature kern {\n  pos a b -5;\n} kern;\n");
    EXPECT_EQ(texts.feature("liga")->firstLine, 3);
    EXPECT_EQ(texts.prefix().text,
              "languagesystem DFLT dflt;\n# feature fake { } fake;\n@A = [a b];\nlookup L { } L;\n");
    EXPECT_EQ(texts.prefix().lineCount, 4);
    EXPECT_FALSE(texts.isEmpty());

    otl::FeaTextData unclosed;
    unclosed.read("feature kern {\n pos a b 1;\n");
    EXPECT_TRUE(unclosed.featureTags().empty());
    EXPECT_EQ(unclosed.prefix().text, "feature kern {\n pos a b 1;\n");

    EXPECT_EQ(otl::countLines("a\r\nb\rc\nd"), 3);
    EXPECT_TRUE(otl::FeaTextData().isEmpty());
}
