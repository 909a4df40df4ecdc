#include <gtest/gtest.h>

#include "engine/model/glyph/GlyphSort.h"
#include "engine/model/glyph/GlyphsR.h"

#include <list>
#include "engine/opentype/GlyphNameTable.h"
#include "engine/model/FontTestSupport.h"

using sx::Font;
using sx::Glyph;
using sx::Ref;
using fonttest::fontOf;
using fonttest::namesOf;

using FontIndex = fonttest::WithNames;

TEST_F(FontIndex, LaterGlyphWinsEveryKey)
{
    Ref<Font> font = fontOf({"a", "a", "b"});
    Glyph* second = font->glyphAt(1);
    font->glyphAt(0)->unicodes = {65};
    font->glyphAt(2)->unicodes = {65};
    font->invalidateGlyphIndex();  // direct edits of glyphs leave the index stale
    EXPECT_EQ(font->glyphByName("a"), second);
    EXPECT_EQ(font->glyphByNameId(otl::GlyphNameTable::idOf("a")), second);
    EXPECT_EQ(font->glyphByUnicode(65), font->glyphAt(2));
    EXPECT_EQ(font->glyphById(second->id), second);
    EXPECT_EQ(font->glyphById(0), nullptr);
    EXPECT_EQ(font->glyphByName(""), nullptr);
    EXPECT_EQ(font->glyphByUnicode(-1), nullptr);
    EXPECT_EQ(second->index, 1);
}

TEST_F(FontIndex, EveryLookupByADuplicatedNameFindsTheLaterGlyph)
{
    Ref<Font> font = fontOf({"a", "b", "a", "c"});
    Glyph* later = font->glyphAt(2);
    font->glyphAt(3)->components.emplace_back("a");
    const std::list<Glyph*> asList(font->glyphs().begin(), font->glyphs().end());
    EXPECT_EQ(font->glyphByName("a"), later);
    EXPECT_EQ(font->findGlyphNodeByName("a"), 2);
    EXPECT_EQ(sx::GlyphsR(&font->glyphs()).glyphByName("a"), later);
    EXPECT_EQ(sx::GlyphsR(&asList).glyphByName("a"), later);
    EXPECT_EQ(sx::GlyphsR(font.get()).glyphByName("a"), later);

    // The component "a" means the later glyph: only that one has a user.
    for (const sx::GlyphsR& r : {sx::GlyphsR(&font->glyphs()), sx::GlyphsR(&asList)}) {
        std::list<std::pair<int32_t, int32_t>> users;
        r.componentUsers(users, {1, font->glyphAt(0)->id});
        EXPECT_TRUE(users.empty());
        r.componentUsers(users, {1, later->id});
        EXPECT_EQ(users, (std::list<std::pair<int32_t, int32_t>>{{1, font->glyphAt(3)->id}}));
    }
}

TEST_F(FontIndex, GlyphsAddedToAValidIndexAreFoundAndReleasedGlyphsAreNot)
{
    Ref<Font> font = fontOf({"a"});
    font->rebuildGlyphIndex();
    for (int i = 0; i < 3000; ++i) {
        Glyph* g = new Glyph("add" + std::to_string(i));
        g->unicodes = {0x4E00 + i};
        ASSERT_TRUE(font->addGlyph(g));
        if (i % 1000 == 0)  // lookups between additions see every glyph so far
            EXPECT_EQ(font->glyphByName("add" + std::to_string(i)), g);
    }
    EXPECT_TRUE(font->indexValid());
    Glyph* last = font->glyphAt(3000);
    EXPECT_EQ(font->glyphByUnicode(0x4E00 + 2999), last);
    EXPECT_EQ(font->glyphById(last->id), last);
    EXPECT_EQ(font->glyphByNameId(last->nameAtom), last);
    EXPECT_EQ(font->glyphByName("add1500")->index, 1501);

    font->releaseGlyphs();  // the index must not keep what was given back
    EXPECT_FALSE(font->indexValid());
    EXPECT_EQ(font->glyphByName("a"), nullptr);
    EXPECT_EQ(font->glyphAt(0), nullptr);
}

TEST_F(FontIndex, FixOrderingTakesTheLaterGlyphOfANameAndClearsEveryZero)
{
    Ref<Font> font = fontOf({"x", "space", "NULL", "y", "space", "NUL"});
    Glyph* laterSpace = font->glyphAt(4);
    Glyph* nullGlyph = font->glyphAt(2);  // NULL comes before NUL in the name order
    font->glyphAt(0)->unicodes = {0};
    font->glyphAt(3)->unicodes = {0, 0x79};
    ASSERT_TRUE(font->fixOrdering(1000, false, sx::SortNone));
    // The later "space" moves to its place; the earlier one stays behind.
    EXPECT_EQ(namesOf(*font), (std::vector<std::string>{".notdef", "NULL", "space", "x", "space", "y", "NUL"}));
    EXPECT_EQ(font->glyphAt(2), laterSpace);
    EXPECT_EQ(font->glyphAt(1), nullGlyph);
    EXPECT_EQ(nullGlyph->unicodes, std::vector<int32_t>{0});
    EXPECT_TRUE(font->glyphAt(3)->unicodes.empty());
    EXPECT_EQ(font->glyphAt(5)->unicodes, std::vector<int32_t>{0x79});
    EXPECT_EQ(font->glyphByUnicode(0), nullGlyph);
    EXPECT_EQ(font->glyphByName("space"), font->glyphAt(4));  // the index keeps the later one
}

TEST_F(FontIndex, GlyphAtChecksBoundsAndBuildsTheIndex)
{
    Ref<Font> font = fontOf({"a", "b"});
    EXPECT_FALSE(font->indexValid());
    EXPECT_EQ(font->glyphAt(-1), nullptr);
    EXPECT_EQ(font->glyphAt(2), nullptr);
    EXPECT_EQ(font->glyphAt(0)->name, "a");
    EXPECT_TRUE(font->indexValid());
}

TEST_F(FontIndex, AddGlyphRefusesListedGlyphsAndKeepsAValidIndexValid)
{
    Ref<Font> font = fontOf({"a"});
    EXPECT_FALSE(font->addGlyph(nullptr));
    EXPECT_FALSE(font->addGlyph(font->glyphAt(0)));
    EXPECT_EQ(font->glyphCount(), 1);
    Glyph* b = new Glyph("b");
    b->unicodes = {98};
    ASSERT_TRUE(font->addGlyph(b));
    EXPECT_TRUE(font->indexValid());
    EXPECT_EQ(font->glyphByUnicode(98), b);
    EXPECT_EQ(b->index, 1);
    EXPECT_FALSE(font->addGlyph(b));
}

TEST_F(FontIndex, RemoveGlyphHandsBackTheReferenceAndDropsLayoutTables)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    font->tables["GSUB"] = {1};
    font->tables["cmap"] = {2};
    Glyph* b = font->glyphAt(1);
    Glyph stranger("x");
    EXPECT_FALSE(font->removeGlyph(&stranger, true));
    EXPECT_EQ(font->tables.count("GSUB"), 1u);
    ASSERT_TRUE(font->removeGlyph(b, false));
    Ref<Glyph> owned = Ref<Glyph>::adopt(b);
    EXPECT_EQ(font->tables.count("GSUB"), 0u);
    EXPECT_EQ(font->tables.count("cmap"), 1u);
    EXPECT_EQ(font->glyphByName("b"), nullptr);
    EXPECT_EQ(font->glyphAt(1)->name, "c");
    EXPECT_EQ(font->glyphAt(1)->index, 1);
    EXPECT_FALSE(font->removeGlyph(b, true));
    EXPECT_TRUE(font->addGlyph(static_cast<Glyph*>(b->retain())));  // listed again
}

TEST_F(FontIndex, SynonymsCarryTheSuffix)
{
    Ref<Font> font = fontOf({"Aring.sc"});
    EXPECT_EQ(font->glyphByName("Angstrom.sc"), nullptr);
    EXPECT_EQ(font->glyphByName("Angstrom.sc", true), font->glyphAt(0));
    EXPECT_EQ(font->glyphByNameOrSynonym("Aring.sc"), font->glyphAt(0));
    EXPECT_EQ(font->glyphByNameOrSynonym("B.sc"), nullptr);
}

TEST_F(FontIndex, GlyphForNameOrUnicodeFindsOrCreates)
{
    Ref<Font> font = fontOf({"A"});
    Glyph* ab = font->glyphForNameOrUnicode("a b", -1);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->name, "ab");
    EXPECT_EQ(font->glyphCount(), 2);
    EXPECT_EQ(font->glyphForNameOrUnicode("a\tb!", -1), ab);  // found, not created again
    EXPECT_EQ(font->glyphCount(), 2);

    Glyph* a = font->glyphForNameOrUnicode("a", -1);  // standard value of the name
    EXPECT_EQ(a->unicodes, std::vector<int32_t>{0x61});
    Glyph* x = font->glyphForNameOrUnicode("x", 0x61);  // value taken: not given
    EXPECT_TRUE(x->unicodes.empty());

    EXPECT_EQ(font->glyphForNameOrUnicode("", -1), nullptr);
    EXPECT_EQ(font->glyphForNameOrUnicode("", 0x61), a);
    Glyph* byValue = font->glyphForNameOrUnicode("", 0x41);  // A exists without the value
    EXPECT_EQ(byValue, font->glyphAt(0));
    EXPECT_EQ(byValue->unicodes, std::vector<int32_t>{0x41});
    Glyph* made = font->glyphForNameOrUnicode("", 0x4E00);
    EXPECT_EQ(made->name, "uni4E00");
    EXPECT_EQ(made->unicodes, std::vector<int32_t>{0x4E00});
    // New glyphs are found at once.
    EXPECT_EQ(font->glyphByName("uni4E00"), made);
}

TEST_F(FontIndex, GenerateUnicodesGivesEachValueToTheFirstGlyph)
{
    Ref<Font> font = fontOf({"uni0041", "A", "A.alt", "b"});
    font->glyphAt(3)->unicodes = {0x2000};
    font->generateUnicodes(false);
    EXPECT_EQ(font->glyphAt(0)->unicodes, std::vector<int32_t>{0x41});
    EXPECT_TRUE(font->glyphAt(1)->unicodes.empty());
    EXPECT_TRUE(font->glyphAt(2)->unicodes.empty());
    EXPECT_EQ(font->glyphAt(3)->unicodes, std::vector<int32_t>{0x62});

    font->glyphAt(3)->unicodes = {0x2000};
    font->invalidateGlyphIndex();
    font->generateUnicodes(true);
    EXPECT_EQ(font->glyphAt(3)->unicodes, std::vector<int32_t>{0x2000});
}

TEST_F(FontIndex, AssignAndRemoveUnicodeValues)
{
    Ref<Font> font = fontOf({"A", "uni0041", "b"});
    font->glyphAt(0)->unicodes = {0x41};
    font->invalidateGlyphIndex();
    font->assignUnicodeFromName(font->glyphAt(1));  // value taken by A
    EXPECT_TRUE(font->glyphAt(1)->unicodes.empty());
    font->glyphAt(2)->unicodes = {0x41, 7};
    font->assignUnicodeFromName(font->glyphAt(2));
    EXPECT_EQ(font->glyphAt(2)->unicodes, std::vector<int32_t>{0x62});
    font->removeUnicodeEverywhere(0x41);
    EXPECT_TRUE(font->glyphAt(0)->unicodes.empty());
    EXPECT_EQ(font->glyphByUnicode(0x41), nullptr);
    EXPECT_EQ(font->glyphByUnicode(0x62), font->glyphAt(2));
}

TEST_F(FontIndex, MakeGlyphNamesUniqueRenamesLaterGlyphs)
{
    Ref<Font> font = fontOf({"a", "b", "a", "a.1"});
    std::map<std::string, int32_t> names;
    font->makeGlyphNamesUnique(names);
    EXPECT_EQ(namesOf(*font), (std::vector<std::string>{"a", "b", "a.1", "a.2"}));
    EXPECT_EQ(names.at("a.1"), 2);
    EXPECT_EQ(font->glyphAt(2)->nameAtom, otl::GlyphNameTable::idOf("a.1"));
    EXPECT_EQ(font->glyphByName("a.1"), font->glyphAt(2));
}

TEST_F(FontIndex, MakeGlyphNamesUniqueNumbersManyCopiesOfOneName)
{
    Ref<Font> font = fontOf({"a", "a", "a.2", "a", "b", "a"});
    std::map<std::string, int32_t> names;
    font->makeGlyphNamesUnique(names);
    EXPECT_EQ(namesOf(*font), (std::vector<std::string>{"a", "a.1", "a.2", "a.3", "b", "a.4"}));
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(FontIndex, MakeGlyphNamesUniqueNamesUnnamedGlyphs)
{
    // Glyph names, then the Unicode value of each unnamed glyph (0: none).
    const struct {
        std::initializer_list<const char*> names;
        std::vector<int32_t> unicodes;
        std::vector<std::string> expect;
    } cases[] = {
        {{"", "", ""}, {0, 0, 0}, {"_1", "_2", "_3"}},
        {{"", "b"}, {0x41, 0}, {"A", "b"}},
        {{"A", ""}, {0, 0x41}, {"A", "_1"}},                    // the standard name is taken
        {{"", "_1", "_3", ""}, {0, 0, 0, 0}, {"_2", "_1", "_3", "_4"}},  // so are names later in the list
        {{"", "", "x"}, {0x41, 0x41, 0}, {"A", "_1", "x"}},
    };
    for (const auto& c : cases) {
        Ref<Font> font = fontOf(c.names);
        for (size_t i = 0; i < c.unicodes.size(); ++i)
            if (c.unicodes[i])
                font->glyphAt(static_cast<int32_t>(i))->unicodes = {c.unicodes[i]};
        std::map<std::string, int32_t> names;
        font->makeGlyphNamesUnique(names);
        EXPECT_EQ(namesOf(*font), c.expect);
        EXPECT_EQ(names.size(), c.expect.size());
        EXPECT_EQ(font->glyphAt(0)->nameAtom, otl::GlyphNameTable::idOf(c.expect[0]));
        EXPECT_EQ(font->glyphByName(c.expect[0]), font->glyphAt(0));
    }

    // The font can then be written, every glyph under its name.
    Ref<Font> font = fontOf({"a", ""});
    std::map<std::string, int32_t> names;
    font->makeGlyphNamesUnique(names);
    std::map<std::string, Glyph*> files;
    std::ostringstream out;
    ASSERT_TRUE(font->writeXml(out, files));
    EXPECT_NE(out.str().find("<key>_1</key>"), std::string::npos) << out.str();
    ASSERT_EQ(files.size(), 2u);
    std::ostringstream glyphs;
    for (auto& entry : files) {
        entry.second->writeXml(glyphs);
        entry.second->release();
    }
    EXPECT_NE(glyphs.str().find("<glyph name=\"_1\""), std::string::npos) << glyphs.str();
}

TEST_F(FontIndex, FixOrderingCreatesTheStandardGlyphs)
{
    Ref<Font> font = fontOf({"space", "a"});
    font->tables["GPOS"] = {1};
    ASSERT_TRUE(font->fixOrdering(1000, true, sx::SortNone));
    EXPECT_EQ(namesOf(*font), (std::vector<std::string>{".notdef", ".null", "nonmarkingreturn", "space", "a"}));
    EXPECT_EQ(font->glyphAt(0)->getWidth(), 500);
    EXPECT_EQ(font->glyphAt(1)->unicodes, std::vector<int32_t>{0});
    EXPECT_EQ(font->glyphAt(2)->getWidth(), 250);
    EXPECT_EQ(font->glyphAt(2)->unicodes, std::vector<int32_t>{13});
    EXPECT_EQ(font->glyphAt(4)->index, 4);
    EXPECT_EQ(font->glyphByName("a"), font->glyphAt(4));
    // Positions changed: the stored layout addresses other glyphs now.
    EXPECT_EQ(font->tables.count("GPOS"), 0u);

    // A second run finds everything in place.
    font->tables["GPOS"] = {1};
    EXPECT_FALSE(font->fixOrdering(1000, true, sx::SortNone));
    EXPECT_EQ(font->tables.count("GPOS"), 1u);
}

TEST_F(FontIndex, FixOrderingMovesExistingGlyphsAndSortsTheRest)
{
    Ref<Font> sorted = fontOf({".notdef", "b", "a"});
    EXPECT_TRUE(sorted->fixOrdering(1000, false, sx::SortByUnicode));
    EXPECT_EQ(namesOf(*sorted), (std::vector<std::string>{".notdef", "a", "b"}));

    Ref<Font> moved = fontOf({"b", "CR", "uni0020", ".notdef", "NUL"});
    moved->glyphAt(0)->unicodes = {0};
    EXPECT_TRUE(moved->fixOrdering(1000, false, sx::SortNone));
    EXPECT_EQ(namesOf(*moved), (std::vector<std::string>{".notdef", "NUL", "CR", "uni0020", "b"}));
    EXPECT_TRUE(moved->glyphAt(4)->unicodes.empty());  // 0 belongs to the null glyph only
    EXPECT_EQ(moved->glyphAt(1)->unicodes, std::vector<int32_t>{0});

    Ref<Font> empty = Ref<Font>::adopt(new Font());
    EXPECT_FALSE(empty->fixOrdering(1000, true, sx::SortByName));
}

TEST_F(FontIndex, SortOrdersByMethodWithoutMovingGlyphs)
{
    Ref<Font> font = fontOf({"c", "", "b", "a"});
    font->glyphAt(2)->unicodes = {0x62};
    font->glyphAt(0)->unicodes = {0x63};
    struct Case {
        int32_t method;
        std::vector<int32_t> order;
    };
    for (const Case& c : {Case{sx::SortNone, {0, 1, 2, 3}}, Case{sx::SortByName, {3, 2, 0, 1}},
                          Case{sx::SortByUnicode, {2, 0, 1, 3}}, Case{sx::SortByIndex, {0, 1, 2, 3}},
                          Case{sx::SortByIndexReverse, {3, 2, 1, 0}}}) {
        font->sortOrder(c.method);
        EXPECT_EQ(font->order(), c.order) << c.method;
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(font->orderInverse()[static_cast<size_t>(font->order()[i])], static_cast<int32_t>(i));
    }
    EXPECT_EQ(namesOf(*font), (std::vector<std::string>{"c", "", "b", "a"}));

    Ref<Font> empty = Ref<Font>::adopt(new Font());
    empty->sortOrder(sx::SortByName);
    EXPECT_TRUE(empty->order().empty());
}

TEST(GlyphSort, ComparatorsPutMissingValuesAndNamesLast)
{
    Glyph a("a"), b("b"), unnamed(""), withValue("z");
    withValue.unicodes = {5};
    EXPECT_TRUE(sx::glyphNameLess(&a, &b));
    EXPECT_TRUE(sx::glyphNameLess(&b, &unnamed));
    EXPECT_FALSE(sx::glyphNameLess(&unnamed, &a));
    EXPECT_FALSE(sx::glyphNameLess(&unnamed, &unnamed));
    EXPECT_TRUE(sx::glyphNameLess(&unnamed, nullptr));
    EXPECT_FALSE(sx::glyphNameLess(nullptr, &a));
    EXPECT_TRUE(sx::glyphUnicodeLess(&withValue, &a));
    EXPECT_FALSE(sx::glyphUnicodeLess(&a, &withValue));
    EXPECT_TRUE(sx::glyphUnicodeLess(&a, &b));
    const char* const names[] = {"x", "y"};
    EXPECT_TRUE(sx::nameIsOneOf("y", names, 2));
    EXPECT_FALSE(sx::nameIsOneOf("y", names, 1));
    EXPECT_FALSE(sx::nameIsOneOf("", names, 2));
    EXPECT_FALSE(sx::nameIsOneOf("x", nullptr, 2));
}

namespace {

bool byWidthThenPackage(void* package, const Glyph* a, const Glyph* b, int32_t value)
{
    *static_cast<int*>(package) += value;
    return a->width < b->width;
}

} // namespace

TEST_F(FontIndex, CustomSortComparesTheGlyphsOfTheFontBeingSorted)
{
    Ref<Font> font = fontOf({"a", "b", "c"});
    font->glyphAt(0)->width = 300;
    font->glyphAt(1)->width = 100;
    font->glyphAt(2)->width = 200;
    Ref<Font> other = fontOf({"x"});
    other->sortOrder(sx::SortByName);
    int calls = 0;
    font->sortGlyphsCustom(&calls, 1, byWidthThenPackage);
    EXPECT_EQ(font->order(), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(font->orderInverse(), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_GT(calls, 0);
    font->sortGlyphsCustom(&calls, 1, nullptr);  // nothing without a comparison
    EXPECT_EQ(font->order().size(), 3u);
}
