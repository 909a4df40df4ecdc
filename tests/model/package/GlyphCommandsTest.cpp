#include "model/package/GlyphCommands.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/GlyphNameTable.h"
#include "model/core/ItemsNotices.h"
#include "model/glyph/GlyphImpl.h"
#include "model/package/Package.h"
#include "PackageTestSupport.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <vector>

namespace {

using sx::KerningObject;

uint32_t idOf(const char* name)
{
    return otl::GlyphNameTable::idOf(name);
}

KerningObject glyphSide(const char* name)
{
    return KerningObject::glyph(idOf(name));
}

// One kerning announcement: kind 'c' changed, 'd' deleted; whole is a null
// pair (the kerning changed as a whole).
struct Announcement {
    char kind;
    int package;
    bool whole;
    sx::KerningObjectPair pair;
    double value;
};

class KerningSignals {
public:
    KerningSignals()
    {
        auto* hub = bxItemsNotices::instance();
        QObject::connect(hub, &bxItemsNotices::kerningValueChanged, &m_context,
                         [this](int id, const sx::KerningObjectPair* pair, double value) {
                             list.push_back({'c', id, pair == nullptr, pair ? *pair : sx::KerningObjectPair(), value});
                         });
        QObject::connect(hub, &bxItemsNotices::kerningPairDeleted, &m_context,
                         [this](int id, const sx::KerningObjectPair& pair) {
                             list.push_back({'d', id, false, pair, 0});
                         });
    }
    int count(char kind) const
    {
        int n = 0;
        for (const auto& a : list)
            n += a.kind == kind;
        return n;
    }
    std::vector<Announcement> list;

private:
    QObject m_context;  // disconnects with the spy
};

// A package over its own engine face with masters Regular, Bold and the
// instance master, each with its kerning record.
class GlyphCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        face = makeTestFace();
        package = bxPackage(face.get());
        for (const char* name : {"Regular", "Bold", "#instance"})
            package.packageImpl()->appendMaster(PackageMaster(name));
        face->font->masterKerning.resize(3);
    }
    void TearDown() override { package.release(); }

    sx::Kerning& kerning(int master) { return face->font->masterKerning[size_t(master)]; }
    bool listed(sx::Glyph* g) const { return face->font->findGlyphNode(g) >= 0; }
    sx::Glyph* engineGlyph(const char* name)
    {
        auto* g = new sx::Glyph(name);
        face->font->addGlyph(g);  // the font takes the only reference
        return g;
    }

    std::unique_ptr<sx::FontFace> face;
    bxPackage package;
};

TEST_F(GlyphCommandsTest, DeletingAGlyphRemovesItsOwnPairsInEveryMasterAndUndoRestoresThem)
{
    bxGlyph a = addPackageGlyph(package, "A");
    const auto A = glyphSide("A"), V = glyphSide("V"), W = glyphSide("W"), T = glyphSide("T");
    kerning(0).setPair(A, V, -40, true);
    kerning(0).setPair(A, W, -30, true);
    kerning(0).setPair(A, A, 5, true);  // both sides: saved once
    kerning(0).addGroup("round", sx::GlyphIdList({idOf("A"), idOf("O")}));
    const auto round = KerningObject::group(idOf("round"));
    kerning(0).setPair(round, V, -20, true);  // through a group: stays
    kerning(1).setPair(T, A, -70, true);
    kerning(2).setPair(A, V, -55, true);  // the instance master is never searched

    const commDeleteGlyph command(a, package);
    KerningSignals heard;
    command.execute();
    EXPECT_FALSE(listed(a.glyphImpl()->sxGlyphPtr()));
    EXPECT_EQ(kerning(0).pairs().size(), 1u);
    EXPECT_TRUE(kerning(0).hasPair({round, V}));
    EXPECT_TRUE(kerning(1).pairs().empty());
    EXPECT_TRUE(kerning(2).hasPair({A, V}));
    ASSERT_EQ(heard.list.size(), 4u);
    EXPECT_EQ(heard.count('d'), 4);
    EXPECT_EQ(heard.list[0].package, face->serial);

    heard.list.clear();
    command.undo();
    EXPECT_TRUE(listed(a.glyphImpl()->sxGlyphPtr()));
    EXPECT_EQ(a.package(), package);
    double v = 0;
    EXPECT_TRUE(kerning(0).exactValue(A, V, v));
    EXPECT_EQ(v, -40);
    EXPECT_TRUE(kerning(0).exactValue(A, A, v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(kerning(1).exactValue(T, A, v));
    EXPECT_EQ(v, -70);
    EXPECT_EQ(kerning(0).pairs().size(), 4u);
    ASSERT_EQ(heard.count('c'), 4);
    for (const auto& s : heard.list) {
        EXPECT_FALSE(s.whole);
        EXPECT_TRUE(s.pair.left == A || s.pair.right == A);
    }
    EXPECT_EQ(heard.list.front().value, -70);  // masters in name order: Bold first

    // Redo removes the same pairs again.
    command.execute();
    EXPECT_EQ(kerning(0).pairs().size(), 1u);
    EXPECT_TRUE(kerning(1).pairs().empty());
    a.release();
}

TEST_F(GlyphCommandsTest, AnExplicitZeroPairComesBackAsZero)
{
    bxGlyph a = addPackageGlyph(package, "A");
    const auto A = glyphSide("A"), V = glyphSide("V");
    kerning(0).assignValue(A, V, 0);
    const commDeleteGlyph command(a, package);
    command.execute();
    EXPECT_FALSE(kerning(0).hasPair({A, V}));
    command.undo();
    EXPECT_TRUE(kerning(0).hasPair({A, V}));
    a.release();
}

TEST_F(GlyphCommandsTest, AMasterRenamedAfterBuildingIsSkipped)
{
    bxGlyph a = addPackageGlyph(package, "A");
    const auto A = glyphSide("A"), V = glyphSide("V");
    kerning(0).setPair(A, V, -40, true);
    kerning(1).setPair(A, V, -60, true);
    const commDeleteGlyph command(a, package);
    command.execute();
    package.packageImpl()->findMaster("Bold")->name = "Heavy";
    command.undo();
    EXPECT_TRUE(listed(a.glyphImpl()->sxGlyphPtr()));
    EXPECT_TRUE(kerning(0).hasPair({A, V}));
    EXPECT_FALSE(kerning(1).hasPair({A, V}));
    a.release();
}

TEST_F(GlyphCommandsTest, DeletingEngineGlyphsAnnouncesKerningOnceAndKeepsTheGlyphsAlive)
{
    sx::Glyph* a = engineGlyph("A");
    sx::Glyph* v = engineGlyph("V");
    sx::Glyph* keep = engineGlyph("K");
    const auto A = glyphSide("A"), V = glyphSide("V"), K = glyphSide("K");
    kerning(0).setPair(A, V, -40, true);  // between two deleted glyphs: saved for each
    kerning(1).setPair(K, V, -10, true);
    kerning(1).setPair(K, K, 3, true);

    auto command = std::make_unique<commDeleteGlyphs>(QList<sx::Glyph*>{a, v}, face.get());
    const auto* impl = static_cast<const commDeleteGlyphsImpl*>(command->impl());
    EXPECT_EQ(impl->savedPairs().value("Regular").size(), 2);
    EXPECT_FALSE(impl->savedPairs().contains("#instance"));

    KerningSignals heard;
    command->execute();
    EXPECT_FALSE(listed(a));
    EXPECT_FALSE(listed(v));
    EXPECT_EQ(a->name, "A");  // still alive: the command holds it
    EXPECT_TRUE(kerning(0).pairs().empty());
    EXPECT_EQ(kerning(1).pairs().size(), 1u);
    ASSERT_EQ(heard.list.size(), 1u);
    EXPECT_TRUE(heard.list[0].whole);

    command->undo();
    EXPECT_TRUE(listed(a));
    EXPECT_TRUE(listed(v));
    double value = 0;
    EXPECT_TRUE(kerning(0).exactValue(A, V, value));
    EXPECT_EQ(value, -40);
    EXPECT_TRUE(kerning(1).exactValue(K, V, value));
    ASSERT_EQ(heard.list.size(), 2u);
    EXPECT_TRUE(heard.list[1].whole);

    // Nothing to remove still announces once.
    heard.list.clear();
    const commDeleteGlyphs lone(QList<sx::Glyph*>{keep}, face.get());
    kerning(1).clear();
    lone.execute();
    lone.undo();
    EXPECT_EQ(heard.list.size(), 2u);
    EXPECT_TRUE(listed(keep));
}

TEST_F(GlyphCommandsTest, AddingEngineGlyphsTwiceListsThemOnce)
{
    auto* a = new sx::Glyph("A");
    auto* b = new sx::Glyph("B");
    const commAddGlyphs command(QList<sx::Glyph*>{a, b}, face.get());
    a->release();
    b->release();  // the command's references keep them
    command.execute();
    command.undo();
    EXPECT_FALSE(listed(a));
    command.execute();
    command.execute();  // a second run while applied adds nothing
    EXPECT_EQ(face->font->glyphCount(), 2);
    EXPECT_TRUE(listed(a));
    EXPECT_TRUE(listed(b));
}

TEST_F(GlyphCommandsTest, AddingApplicationGlyphsBindsThemToThePackage)
{
    bxGlyph a = bxGlyph::create("A");
    bxGlyph b = bxGlyph::create("B");
    const commAddGlyphs command(QList<bxGlyph>{a, b}, package);
    command.execute();
    EXPECT_EQ(a.package(), package);
    EXPECT_TRUE(listed(b.glyphImpl()->sxGlyphPtr()));
    EXPECT_EQ(face->font->glyphCount(), 2);
    command.undo();
    EXPECT_EQ(face->font->glyphCount(), 0);
    EXPECT_EQ(a.glyphImpl()->sxPackage(), nullptr);

    const commAddGlyph single(a, package);
    single.execute();
    EXPECT_EQ(face->font->glyphCount(), 1);
    single.undo();
    EXPECT_EQ(face->font->glyphCount(), 0);
    a.release();
    b.release();
}

TEST(GlyphCommandsWithoutEnginePackage, DeletingDoesNothingAndMakesNoEngineFont)
{
    bxPackage package = bxPackage::create();
    bxGlyph a = bxGlyph::create("A");
    EXPECT_FALSE(package.deleteGlyph(a));
    EXPECT_EQ(package.kerning(), nullptr);
    KerningSignals heard;
    const commDeleteGlyph command(a, package);
    command.execute();
    command.undo();  // re-adding makes the package's engine font
    EXPECT_TRUE(heard.list.empty());
    EXPECT_EQ(a.package(), package);
    a.release();
    package.release();
}

} // namespace
