#include "model/package/GroupCommands.h"

#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/model/font/Style.h"
#include "model/core/ItemsNotices.h"
#include "PackageTestSupport.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>

namespace {

uint32_t idOf(const std::string& name) { return otl::GlyphNameTable::idOf(name); }
sx::KerningObject glyphSide(const std::string& n) { return sx::KerningObject::glyph(idOf(n)); }
sx::KerningObject groupSide(const std::string& n) { return sx::KerningObject::group(idOf(n)); }

class GroupCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        face = makeTestFace();
        package = bxPackage(face.get());
        for (const char* n : {"A", "B", "C"})
            glyphs.append(addPackageGlyph(package, n));
    }
    void TearDown() override
    {
        for (bxGlyph& g : glyphs)
            g.release();
        package.release();
    }

    sx::Font& font() { return *face->font; }
    sx::Kerning& kerning() { return *package.kerning(); }
    sx::FeaClasses& classes() { return font().layoutFea()->classes(); }
    sx::Glyph* engine(int i) { return glyphs[i].sxGlyph(false); }

    std::unique_ptr<sx::FontFace> face;
    bxPackage package;
    QList<bxGlyph> glyphs;
};

TEST_F(GroupCommandsTest, TakenNamesGetACounter)
{
    struct Case {
        const char* requested;
        bool openType;
        const char* expected;
    };
    classes().addClass("L", {});
    const Case cases[] = {
        {"L", false, "L1"},  // a feature class of the name counts as taken
        {"L", false, "L2"},
        {"", true, "class"},
        {"", true, "class1"},
        {"L", true, "L3"},  // kerning groups count for a class too
    };
    std::vector<bxCommand> keep;
    for (const Case& c : cases) {
        sx::GlyphGroup* group = nullptr;
        sx::GlyphIdList members;
        QString name;
        if (c.openType) {
            commAddKerningGroupOpenType command(package, {}, c.requested);
            command.execute();
            ASSERT_TRUE(command.result(group, members, name));
            keep.push_back(command);
        } else {
            commAddKerningGroup command(package, 1, c.requested, sx::GlyphIdList());
            command.execute();
            ASSERT_TRUE(command.result(group, members, name));
            keep.push_back(command);
        }
        EXPECT_EQ(name.toStdString(), c.expected);
        EXPECT_EQ(group->nameId, idOf(c.expected));
    }
    // A class named after its first glyph.
    commAddKerningGroupOpenType fromGlyphs(package, glyphs.mid(0, 2), QString());
    fromGlyphs.execute();
    sx::GlyphGroup* group = nullptr;
    sx::GlyphIdList members;
    QString name;
    ASSERT_TRUE(fromGlyphs.result(group, members, name));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(members, sx::GlyphIdList({idOf("A"), idOf("B")}));
    fromGlyphs.undo();
    EXPECT_EQ(classes().find(idOf("A")), nullptr);
    EXPECT_FALSE(fromGlyphs.result(group, members, name));
}

TEST_F(GroupCommandsTest, AddingALeftGroupSkipsLinkedGlyphsAndUndoClearsItsLinks)
{
    engine(1)->kerningLeft = static_cast<int32_t>(idOf("other"));
    commAddKerningGroup add(package, 1, "G", glyphs);
    add.execute();
    const auto* g = kerning().groups().groupById(idOf("G"));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->contains(idOf("A")) && g->contains(idOf("C")));
    EXPECT_FALSE(g->contains(idOf("B")));
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));
    EXPECT_EQ(engine(2)->kerningLeft, static_cast<int32_t>(idOf("G")));

    kerning().setPair(groupSide("G"), glyphSide("V"), -30, true);
    add.undo();
    EXPECT_EQ(kerning().groups().groupById(idOf("G")), nullptr);
    EXPECT_EQ(engine(0)->kerningLeft, 0);
    EXPECT_EQ(engine(2)->kerningLeft, 0);
    EXPECT_EQ(engine(1)->kerningLeft, static_cast<int32_t>(idOf("other")));  // not ours
    double v = 0;
    EXPECT_TRUE(kerning().exactValue(glyphSide("A"), glyphSide("V"), v));  // the pair stays as glyph pairs
    EXPECT_EQ(v, -30);

    add.execute();  // a redo finds the glyphs free again
    const auto* again = kerning().groups().groupById(idOf("G"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->contains(idOf("A")) && again->contains(idOf("C")));
}

TEST_F(GroupCommandsTest, RenameIsRefusedWhenTheNewIdExists)
{
    kerning().addGroup("G", sx::GlyphIdList({idOf("A")}), 1);
    kerning().addGroup("H", sx::GlyphIdList({idOf("B")}), 1);
    classes().addClass("K", {idOf("C")});
    classes().addClass("M", {idOf("A")});
    engine(0)->kerningLeft = static_cast<int32_t>(idOf("G"));
    kerning().setPair(groupSide("G"), glyphSide("V"), -20, true);

    commRenameKerningGroup refused(package, idOf("G"), idOf("H"));
    refused.execute();
    EXPECT_FALSE(refused.succeeded());
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));
    double v = 0;
    EXPECT_TRUE(kerning().exactValue(groupSide("G"), glyphSide("V"), v));

    commRenameKerningGroup rename(package, idOf("G"), idOf("N"));
    rename.execute();
    EXPECT_TRUE(rename.succeeded());
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("N")));
    EXPECT_TRUE(kerning().exactValue(groupSide("N"), glyphSide("V"), v));
    rename.undo();
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));
    EXPECT_TRUE(kerning().exactValue(groupSide("G"), glyphSide("V"), v));

    commRenameKerningGroup renameClass(package, idOf("K"), idOf("M"));
    renameClass.execute();
    EXPECT_FALSE(renameClass.succeeded());
    commRenameKerningGroup renameClass2(package, idOf("K"), idOf("K2"));
    renameClass2.execute();
    EXPECT_TRUE(renameClass2.succeeded());
    EXPECT_NE(classes().find(idOf("K2")), nullptr);
}

TEST_F(GroupCommandsTest, DeleteAndUndoRestoreTheRecordTheClassAndTheLinks)
{
    kerning().addGroup("G", sx::GlyphIdList({idOf("A"), idOf("B")}), 1);
    kerning().setPair(groupSide("G"), glyphSide("V"), -40, true);
    font().linkKerningGroups(kerning());
    classes().addClass("K", {idOf("C"), idOf("A")});
    ASSERT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));

    int whole = 0;
    QObject context;
    QObject::connect(bxItemsNotices::instance(), &bxItemsNotices::kerningValueChanged, &context,
                     [&](int, const sx::KerningObjectPair* pair, double) { whole += pair ? 0 : 1; });

    commDeleteKerningGroup del(package, {idOf("G"), idOf("K")});
    del.execute();
    EXPECT_EQ(kerning().groups().groupById(idOf("G")), nullptr);
    EXPECT_EQ(classes().find(idOf("K")), nullptr);
    EXPECT_EQ(engine(0)->kerningLeft, 0);
    double v = 0;
    EXPECT_TRUE(kerning().exactValue(glyphSide("B"), glyphSide("V"), v));

    del.undo();
    EXPECT_EQ(whole, 2);
    ASSERT_NE(kerning().groups().groupById(idOf("G")), nullptr);
    EXPECT_TRUE(kerning().exactValue(groupSide("G"), glyphSide("V"), v));
    EXPECT_EQ(v, -40);
    EXPECT_FALSE(kerning().exactValue(glyphSide("B"), glyphSide("V"), v));
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));
    EXPECT_EQ(engine(1)->kerningLeft, static_cast<int32_t>(idOf("G")));
    const sx::FeaClass* k = classes().find(idOf("K"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->glyphs, sx::GlyphIdList({idOf("C"), idOf("A")}));
}

TEST_F(GroupCommandsTest, RefillingSetsTheMembersAndUndoRestoresTheirOrder)
{
    classes().addClass("K", {idOf("C"), idOf("A")});
    kerning().addGroup("G", sx::GlyphIdList({idOf("A")}), 1);
    font().linkKerningGroups(kerning());

    commSetGlyphIdsKerningGroup refillClass(package, idOf("K"), {idOf("B")}, 0);
    refillClass.execute();
    EXPECT_EQ(classes().find(idOf("K"))->glyphs, sx::GlyphIdList({idOf("B")}));
    refillClass.undo();
    EXPECT_EQ(classes().find(idOf("K"))->glyphs, sx::GlyphIdList({idOf("C"), idOf("A")}));

    commSetGlyphIdsKerningGroup refillGroup(package, idOf("G"), {idOf("B")}, 1);
    refillGroup.execute();
    EXPECT_EQ(engine(1)->kerningLeft, static_cast<int32_t>(idOf("G")));  // the glyphs are linked anew
    EXPECT_EQ(engine(0)->kerningLeft, 0);
    refillGroup.undo();
    EXPECT_EQ(engine(0)->kerningLeft, static_cast<int32_t>(idOf("G")));

    commSetGlyphIdsKerningGroup missing(package, idOf("nothing"), {idOf("B")}, 1);
    missing.execute();  // nothing to refill
    EXPECT_EQ(kerning().groups().groupById(idOf("nothing")), nullptr);
}

} // namespace
