// Cursive and mark attachment subtables: their byte layout, their feature
// text, checked reading, class naming, and feaLib tables that fontTools
// finds unchanged after our round trip and after our text is compiled again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "engine/model/base/Rect.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/RuleProblems.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using namespace layouttest;

namespace {

const GlyphIndexMap& glyphMap()
{
    static const GlyphIndexMap map =
        layout_oracle::mapOf({".notdef", "A", "acutecomb", "gravecomb", "f_i", "a", "b"});
    return map;
}

AnchorTable* anchor(int16_t x, int16_t y)
{
    auto* a = new AnchorTable();
    a->x = x;
    a->y = y;
    return a;
}

template <class Subtable>
std::string fea(const Subtable& s, int indent = 0)
{
    std::ostringstream out;
    LookupsTable table;
    s.writeFea(out, table, LookupNames(), indent);
    return out.str();
}

template <class Subtable>
std::vector<uint16_t> written(const Subtable& s)
{
    Output out;
    s.write(out.stream, ot_bin_layout::WriterContext(), glyphMap(), 0);
    return out.words();
}

template <class Subtable>
void readInto(Subtable& s, std::initializer_list<uint16_t> words)
{
    Input in(bytesOf(words));
    ot_bin_layout::ReaderContext context;
    s.read(in.stream, 0, context, glyphMap());
}

int codeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

// A registry and the holder that points at it.
struct Registry {
    NamedCoverages names;
    NamedCoverages* pointer = &names;
    CoverageHolder holder() { return &pointer; }
};

// A mark-to-base subtable: acutecomb (class 0) on A, with a second class
// that no mark belongs to.
std::unique_ptr<LpMarkToBase> acuteOnA(CoverageHolder holder, int32_t type = 4)
{
    std::unique_ptr<LpMarkToBase> s(type == 6 ? new LpMarkToMark(holder) : new LpMarkToBase(holder));
    s->classCount = 2;
    s->markCoverage.setGlyphs(ids({"acutecomb"}));
    MarkRecord mark;
    mark.anchor.x = 250;
    mark.anchor.y = 500;
    s->markRecords.push_back(mark);
    s->baseCoverage.setGlyphs(ids({"A"}));
    AnchorTableArray row;
    row.append(anchor(250, 700));
    row.append(anchor(9, 9));
    s->baseRecords.push_back(row);
    return s;
}

} // namespace

TEST(LpCursive, TextAndBytesOfEntryAndExitAnchors)
{
    LpCursive s(nullptr);
    // b before a in the coverage: written in glyph-index order.
    s.coverage.setGlyphs(ids({"b", "a"}));
    s.records.emplace_back();
    s.records.back().entry.reset(anchor(1, 2));
    s.records.emplace_back();
    s.records.back().exit.reset(anchor(10, 20));
    EXPECT_EQ(fea(s, 2), "  pos cursive b <anchor 1 2><anchor NULL >;\n"
                         "  pos cursive a <anchor NULL ><anchor 10 20>;\n");
    std::ostringstream rule;
    s.writeFeaRule(rule, 1, false, 0);
    EXPECT_EQ(rule.str(), "pos cursive a <anchor NULL ><anchor 10 20>;\n");
    // header, records (a: exit only; b: entry only), anchors, coverage a b
    EXPECT_EQ(written(s), (std::vector<uint16_t>{1, 26, 2, 0, 14, 20, 0, 1, 10, 20, 1, 1, 2, 1, 2, 5, 6}));

    LpCursive back(nullptr);
    readInto(back, {1, 26, 2, 0, 14, 20, 0, 1, 10, 20, 1, 1, 2, 1, 2, 5, 6});
    EXPECT_EQ(fea(back), "pos cursive a <anchor NULL ><anchor 10 20>;\npos cursive b <anchor 1 2><anchor NULL >;\n");
    // A record count that is not the coverage's, or another format.
    EXPECT_EQ(codeOf([&] { readInto(back, {1, 6, 1, 1, 0, 0}); }), layout_error::kBadCount);
    EXPECT_EQ(codeOf([&] { readInto(back, {2, 6, 0, 1, 0}); }), layout_error::kUnknownFormat);
}

TEST(LpMarkToBase, BytesFollowTheHeaderMarkArrayBaseArrayAnchorsCoveragesOrder)
{
    const auto s = acuteOnA(nullptr);
    // 12-byte header; mark array (2 + 4); base array (2 + 2 x 2); mark
    // anchor; two base anchors; mark coverage; base coverage.
    const std::vector<uint16_t> bytes{1, 42, 48, 2, 12, 18,
                                      1, 0, 12,               // mark array
                                      1, 12, 18,              // base array
                                      1, 250, 500,            // mark anchor
                                      1, 250, 700, 1, 9, 9,   // base anchors
                                      1, 1, 2, 1, 1, 1};      // coverages
    EXPECT_EQ(written(*s), bytes);
    auto back = std::make_unique<LpMarkToBase>(nullptr);
    readInto(*back, {1, 42, 48, 2, 12, 18, 1, 0, 12, 1, 12, 18, 1, 250, 500, 1, 250, 700, 1, 9, 9, 1, 1, 2,
                     1, 1, 1});
    EXPECT_EQ(written(*back), written(*s));

    // Another format; a mark class beyond the class count; counts that are
    // not the coverages'.
    EXPECT_EQ(codeOf([&] { readInto(*back, {2, 0, 0, 0, 0, 0}); }), layout_error::kUnknownFormat);
    EXPECT_EQ(codeOf([&] {
                  readInto(*back, {1, 42, 48, 2, 12, 18, 1, 2, 12, 1, 12, 18, 1, 250, 500, 1, 250, 700, 1, 9, 9,
                                   1, 1, 2, 1, 1, 1});
              }),
              layout_error::kBadCount);
    EXPECT_EQ(codeOf([&] {
                  readInto(*back, {1, 42, 48, 2, 12, 18, 1, 0, 12, 2, 12, 18, 1, 250, 500, 1, 250, 700, 1, 9, 9,
                                   1, 1, 2, 1, 1, 1});
              }),
              layout_error::kBadCount);
}

TEST(LpMarkToBase, TextNamesTheClassesAndLeavesOutClassesWithoutMarks)
{
    Registry registry;
    const auto base = acuteOnA(registry.holder());
    const auto mark = acuteOnA(registry.holder(), 6);
    // Unnamed classes still give text that parses.
    EXPECT_EQ(fea(*base), "markClass acutecomb <anchor 250 500> @m.class_0;\n"
                          "pos base A\n    <anchor 250 700> mark @m.class_0;\n");
    base->nameMarkClasses(nullptr);
    mark->nameMarkClasses(nullptr);
    EXPECT_EQ(fea(*base, 2), "  markClass acutecomb <anchor 250 500> @m.acutecomb;\n"
                             "  pos base A\n      <anchor 250 700> mark @m.acutecomb;\n");
    // A later subtable's classes get names of their own.
    EXPECT_EQ(fea(*mark), "markClass acutecomb <anchor 250 500> @m.acutecomb_2;\n"
                          "pos mark A\n    <anchor 250 700> mark @m.acutecomb_2;\n");
    // A missing anchor; the class without marks is reported.
    base->baseRecords.front().set(0, nullptr);
    EXPECT_EQ(fea(*base), "markClass acutecomb <anchor 250 500> @m.acutecomb;\n"
                          "pos base A\n    <anchor NULL> mark @m.acutecomb;\n");
    ProblemMap problems;
    base->checkRules(problems);
    EXPECT_EQ(problems[0], std::set<int32_t>{kMarkClassesMissing});
    EXPECT_EQ(std::string(problemText(kMarkClassesMissing)), "Not all mark classes are defined");
}

TEST(LpMarkToBase, ClassesAreNamedByWhereTheyAttach)
{
    const sx::Rect box(0, 0, 500, 700);  // quarter height 175
    const sx::Rect none;
    struct Case {
        int16_t y;
        const sx::Rect* box;
        int code;
    };
    for (const Case& c : {Case{526, &box, LpMarkTo::kTop}, Case{525, &box, LpMarkTo::kElsewhere},
                          Case{174, &box, LpMarkTo::kBottom}, Case{175, &box, LpMarkTo::kElsewhere},
                          Case{1, &none, LpMarkTo::kTop}, Case{-1, &none, LpMarkTo::kBottom},
                          Case{0, &none, LpMarkTo::kElsewhere}}) {
        AnchorTable a;
        a.y = c.y;
        EXPECT_EQ(LpMarkTo::anchorPosition(a, *c.box), c.code) << c.y;
    }
    // Named through the base glyphs of a font: A has no outlines, so its
    // anchors above 0 lie on top and those below 0 underneath.
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    font->appendGlyph(new sx::Glyph("A"));
    Registry registry;
    LpMarkToBase s(registry.holder());
    s.classCount = 3;
    s.markCoverage.setGlyphs(ids({"acutecomb", "gravecomb", "a"}));
    for (uint16_t c : {0, 1, 2}) {
        MarkRecord mark;
        mark.markClass = c;
        s.markRecords.push_back(mark);
    }
    s.baseCoverage.setGlyphs(ids({"A", "b"}));  // b is not in the font
    AnchorTableArray row, other;
    row.append(anchor(250, 700));
    row.append(anchor(250, 650));
    row.append(anchor(250, -10));
    for (int c = 0; c < 3; ++c)
        other.append(anchor(0, -500));
    s.baseRecords = {row, other};
    s.nameMarkClasses(font.get());
    std::string names;
    for (uint16_t c = 0; c < 3; ++c)
        names += s.classNameOf(c) + " ";
    EXPECT_EQ(names, "t.acutecomb t.gravecomb_1 b.a_2 ");

    using Codes = std::vector<int>;
    EXPECT_EQ(LpMarkTo::commonPosition(Codes{0, 1, 1}), LpMarkTo::kTop);
    EXPECT_EQ(LpMarkTo::commonPosition(Codes{1, 2}), LpMarkTo::kElsewhere);
    EXPECT_EQ(LpMarkTo::commonPosition(Codes{}), LpMarkTo::kElsewhere);
}

TEST(LpMarkToLigature, ComponentsAreSeparatedAndEachWritesEveryClass)
{
    Registry registry;
    LpMarkToLigature s(registry.holder());
    s.classCount = 1;
    s.markCoverage.setGlyphs(ids({"acutecomb"}));
    s.markRecords.emplace_back();
    s.ligatureCoverage.setGlyphs(ids({"f_i", "A"}));
    std::list<AnchorTableArray> components(2);
    components.front().append(anchor(100, 600));
    components.back().append(nullptr);
    s.ligatures.push_back(components);
    s.ligatures.emplace_back();  // no components: no statement
    s.nameMarkClasses(nullptr);
    EXPECT_EQ(fea(s), "markClass acutecomb <anchor 0 0> @m.acutecomb;\n"
                      "pos ligature f_i\n"
                      "     <anchor 100 600> mark @m.acutecomb\n"
                      "    ligComponent \n"
                      "     <anchor NULL> mark @m.acutecomb;\n");
    // header, mark array, ligature array (A before f_i), mark anchor, the
    // attach tables (A: none; f_i: two components), f_i's anchor, coverages.
    EXPECT_EQ(written(s), (std::vector<uint16_t>{1, 44, 50, 1, 12, 18,
                                                 1, 0, 12,          // mark array
                                                 2, 12, 14,         // ligature array
                                                 1, 0, 0,           // mark anchor
                                                 0, 2, 6, 0,        // attach tables
                                                 1, 100, 600,       // f_i's anchor
                                                 1, 1, 2, 1, 2, 1, 4}));
}

TEST(MarkAttachment, FeaLibTablesSurviveTheRoundTripAndTheirOwnText)
{
    const char* glyphs = ".notdef a b c f_i acutecomb gravecomb dotbelowcomb";
    const std::string fea =
        "languagesystem DFLT dflt;\n"
        "markClass [acutecomb gravecomb] <anchor 250 500> @TOP;\n"
        "markClass dotbelowcomb <anchor 250 -10> @BOTTOM;\n"
        "feature curs { pos cursive a <anchor NULL> <anchor 500 20>; pos cursive b <anchor 0 20> <anchor NULL>;"
        " pos cursive c <anchor 0 0 <device 11 1> <device NULL>> <anchor 9 9 contourpoint 2>; } curs;\n"
        "feature mark { pos base [a b] <anchor 250 700> mark @TOP <anchor 250 0> mark @BOTTOM;"
        " pos base c <anchor 300 700> mark @TOP; } mark;\n"
        "feature mkmk { pos mark acutecomb <anchor 250 900> mark @TOP; } mkmk;\n"
        "feature abvm { pos ligature f_i <anchor 100 700> mark @TOP ligComponent <anchor NULL> mark @TOP"
        " <anchor 400 -5> mark @BOTTOM; } abvm;\n";
    const layout_oracle::Table original = layout_oracle::fromFea(glyphs, fea, "GPOS");
    ASSERT_FALSE(original.bytes.empty());
    EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GPOS", "attachment"),
                                     "GPOS"),
              "SAME");

    // Our text of every lookup, in a feature of the tag that used it.
    const GlyphIndexMap map = layout_oracle::mapOf(original.glyphs);
    NamedCoverages names;
    LayoutTableData data(&names);
    std::istringstream in(original.bytes);
    ot::Stream input(&in, nullptr);
    ot_bin_layout::LayoutBinParser parser;
    ASSERT_TRUE(parser.read(&data, input, kGPOS, map));
    std::list<Lookup*> lookups;
    data.lookups.lookups(lookups);
    ASSERT_EQ(lookups.size(), 4u);
    const char* tags[] = {"curs", "mark", "mkmk", "abvm"};
    std::string text = "languagesystem DFLT dflt;\n";
    LookupsTable table;
    int k = 0;
    for (Lookup* lookup : lookups) {
        std::ostringstream body;
        for (LookupSubtable* s : lookup->subtables) {
            s->nameMarkClasses(nullptr);
            s->writeFea(body, table, LookupNames(), 2);
        }
        text += std::string("feature ") + tags[k] + " {\n" + body.str() + "} " + tags[k] + ";\n";
        ++k;
    }
    const layout_oracle::Table again = layout_oracle::fromFea(glyphs, text, "GPOS");
    ASSERT_FALSE(again.bytes.empty()) << text;
    EXPECT_EQ(layout_oracle::compare(original, again.bytes, "GPOS"), "SAME") << text;
}
