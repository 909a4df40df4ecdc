// Multiple, alternate, ligature, contextual and reverse chaining
// subtables: what their readers refuse, the order their writers choose,
// their feature text and the names they give unnamed glyphs. What they do
// as a whole is compared with fontTools in LayoutBinWriterTest.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/Lookup.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/LayoutTestSupport.h"

using namespace otl;
using namespace layouttest;

namespace {

GlyphIndexMap mapOf(std::initializer_list<const char*> names)
{
    GlyphIndexMap map;
    uint16_t i = 0;
    for (const char* n : names)
        map.set(i++, gid(n));
    return map;
}

const GlyphIndexMap& glyphOrder()
{
    static const GlyphIndexMap map =
        mapOf({".notdef", "a", "b", "c", "f", "i", "x", "y", "z", "f_f", "f_i", "f_f_i"});
    return map;
}

std::vector<uint16_t> written(const LookupSubtable& s, const GlyphIndexMap& map = glyphOrder())
{
    Output out;
    ot_bin_layout::WriterContext context;
    for (int32_t id = 1; id <= 9; ++id)
        context.lookupPositions[id] = uint16_t(id - 1);
    s.write(out.stream, context, map, 0);
    return out.words();
}

std::string fea(const LookupSubtable& s, const LookupNames& names = {})
{
    std::ostringstream out;
    LookupsTable table;
    s.writeFea(out, table, names, 4);
    return out.str();
}

int readCode(LookupSubtable& s, const std::string& bytes)
{
    Input in(bytes);
    ot_bin_layout::ReaderContext context;
    context.lookupIds = {{0, 1}};
    context.lookupCount = 1;
    try {
        s.read(in.stream, 0, context, glyphOrder());
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

template <class Kind>
std::unique_ptr<Kind> rules(std::initializer_list<std::pair<const char*, std::vector<const char*>>> list)
{
    auto s = std::make_unique<Kind>(nullptr);
    for (const auto& rule : list) {
        s->coverage.append(gid(rule.first));
        GlyphIdList out;
        for (const char* g : rule.second)
            out.push_back(gid(g));
        s->sequences.add(out);
    }
    return s;
}

std::unique_ptr<LsLigature> ligatures(std::initializer_list<std::pair<std::vector<const char*>, const char*>> list)
{
    auto s = std::make_unique<LsLigature>(nullptr);
    for (const auto& rule : list) {
        GlyphIdList parts;
        for (const char* g : rule.first)
            parts.push_back(gid(g));
        s->components.add(parts);
        s->ligatures.append(gid(rule.second));
    }
    return s;
}

} // namespace

TEST(LsMultiple, RefusesMoreSequencesThanCoveredGlyphsAndWritesInGlyphOrder)
{
    // Coverage a b c (format 1 at 14), then 4 or 2 sequence offsets.
    auto table = [](std::vector<uint16_t> offsets) {
        std::string bytes = bytesOf({1, uint16_t(6 + 2 * offsets.size()), uint16_t(offsets.size())});
        for (uint16_t o : offsets)
            bytes += bytesOf({o});
        bytes += bytesOf({1, 3, 1, 2, 3, 1, 6});  // coverage, then one sequence: x
        return bytes;
    };
    LsMultiple four(nullptr), two(nullptr);
    EXPECT_EQ(readCode(four, table({24, 24, 24, 24})), 27);
    ASSERT_EQ(readCode(two, table({20, 20})), 0);
    EXPECT_EQ(namesOf(two.coverage.glyphs()), "a b c");
    EXPECT_EQ(two.sequences.size(), 2u);
    EXPECT_EQ(written(two), (std::vector<uint16_t>{1, 18, 2, 10, 14, 1, 6, 1, 6, 1, 2, 1, 2}));

    // c -> (z), a -> (x y): a's sequence first, right after the offsets.
    EXPECT_EQ(written(*rules<LsMultiple>({{"c", {"z"}}, {"a", {"x", "y"}}})),
              (std::vector<uint16_t>{1, 20, 2, 10, 16, 2, 6, 7, 1, 8, 1, 2, 1, 3}));
}

TEST(LsMultiple, FeatureTextPutsTheLongestSequenceFirstWithProblemLines)
{
    EXPECT_EQ(fea(*rules<LsMultiple>({{"a", {"a.alt"}}, {"ffi", {"f", "f", "i"}}})),
              "    sub ffi by f f i;\n"
              "### Problems in rule: The only glyph in multiple sequence\n"
              "    sub a by a.alt;\n");
    EXPECT_EQ(fea(*rules<LsMultiple>({{"ffi", {"f", "i"}}, {"a", {}}, {"a", {"x", "y"}}})),
              "    sub ffi by f i;\n"
              "### Problems in rule: The only glyph in multiple sequence\n"
              "    sub a by NULL;\n"
              "### Problems in rule: Duplicate multiple substitution source glyph\n"
              "    sub a by x y;\n");
    EXPECT_EQ(fea(*rules<LsAlternate>({{"a", {"a.alt1", "a.alt2"}}, {"a", {"a.alt"}}})),
              "    sub a from [a.alt1 a.alt2];\n"
              "### Problems in rule: Duplicate alternate substitution source glyph\n"
              "    sub a from [a.alt];\n");
    EXPECT_EQ(fea(*rules<LsMultiple>({{"b", {"b"}}, {"b", {}}})),
              "### Problems in rule: The only glyph in multiple sequence\n    sub b by b;\n"
              "### Problems in rule: The only glyph in multiple sequence, Duplicate multiple "
              "substitution source glyph\n    sub b by NULL;\n");
}

TEST(LsMultiple, NamesUnnamedOutputsByPosition)
{
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const char* name : {"ffi", "a.sc", "_1", "_2", "_3", "_4", "_5", "a2sc.salt"})
        font->appendGlyph(new sx::Glyph(name));
    GlyphIdRemap renames;
    rules<LsMultiple>({{"ffi", {"_1", "_2", "_3"}}})->nameTargets("ccmp", font.get(), renames);
    rules<LsAlternate>({{"a.sc", {"_4", "_5"}}})->nameTargets("salt", font.get(), renames);
    std::vector<std::string> names;
    for (sx::Glyph* g : font->glyphs())
        names.push_back(g->name);
    // a2sc.salt is taken: the second alternate stays unnamed.
    EXPECT_EQ(names, (std::vector<std::string>{"ffi", "a.sc", "ffi1.ccmp", "ffi2.ccmp", "ffi3.ccmp",
                                               "a1sc.salt", "_5", "a2sc.salt"}));
    EXPECT_EQ(renames.size(), 4u);
}

TEST(LsLigature, OrdersSetsByFirstGlyphAndLongerLigaturesFirst)
{
    auto order = [](const LsLigature& s) {
        LsLigature back(nullptr);
        std::string bytes;
        for (uint16_t w : written(s))
            bytes += bytesOf({w});
        EXPECT_EQ(readCode(back, bytes), 0);
        return namesOf(back.ligatures.glyphs());
    };
    EXPECT_EQ(order(*ligatures({{{"f", "f"}, "f_f"}, {{"f", "f", "i"}, "f_f_i"}, {{"f", "i"}, "f_i"}})),
              "f_f_i f_f f_i");
    EXPECT_EQ(order(*ligatures({{{"f", "i"}, "f_i"}, {{"f", "f", "i"}, "f_f_i"}, {{"f", "f"}, "f_f"}})),
              "f_i f_f_i f_f");
    EXPECT_EQ(order(*ligatures({{{"c", "a"}, "x"}, {{"a", "b"}, "y"}, {{"c", "b"}, "z"}, {{"b", "c"}, "f"}})),
              "y f x z");
    // A one-component ligature goes after those that extend it.
    EXPECT_EQ(order(*ligatures({{{"f"}, "x"}, {{"f", "i"}, "f_i"}})), "f_i x");

    LsLigature s(nullptr);
    // Two sets, one coverage glyph.
    EXPECT_EQ(readCode(s, bytesOf({1, 10, 2, 14, 14, 1, 1, 4, 1, 4, 11, 2, 5})), 27);
    // A ligature of no components.
    EXPECT_EQ(readCode(s, bytesOf({1, 8, 1, 14, 1, 1, 4, 1, 4, 11, 0})), 27);
}

TEST(LsLigature, FeatureTextProblemsAndNaming)
{
    EXPECT_EQ(fea(*ligatures({{{"f"}, "f.liga"}, {{"f", "f", "i"}, "f_f_i"}, {{"f", "f", "i"}, "x"}})),
              "    sub f f i by f_f_i;\n"
              "### Problems in rule: The only glyph in ligature sequence\n    sub f by f.liga;\n"
              "### Problems in rule: Duplicate ligature substitution source sequence\n"
              "    sub f f i by x;\n");
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const char* name : {"f", "i", "_7", "_8"})
        font->appendGlyph(new sx::Glyph(name));
    GlyphIdRemap renames;
    ligatures({{{"f", "f", "i"}, "_7"}, {{"f", "missing", "i"}, "_8"}})->nameTargets("liga", font.get(), renames);
    EXPECT_EQ(font->glyphAt(2)->name, "f_f_i");
    EXPECT_EQ(font->glyphAt(3)->name, "f_i");  // the missing component is left out
}

TEST(LsChainedContext, ReadsRulesWritesOneRuleAsFormat3AndSplitsOnAdd)
{
    // Format 1 with two rule sets for one coverage glyph.
    LsChainedContext s(nullptr);
    EXPECT_EQ(readCode(s, bytesOf({1, 8, 2, 0, 1, 1, 1})), 27);
    // Format 3, one input set, a record of an unknown lookup position.
    LsChainedContext unknown(nullptr);
    EXPECT_EQ(readCode(unknown, bytesOf({3, 0, 1, 14, 0, 1, 0, 5, 1, 1, 1})), 21);
    LsChainedContext format4(nullptr);
    EXPECT_EQ(readCode(format4, bytesOf({4})), 26);

    // Three rules added to a lookup: three subtables of one rule each.
    Lookup lookup(1, nullptr);
    lookup.table = kGSUB;
    lookup.type = 16;
    auto* three = new LsChainedContext(nullptr);
    for (const char* g : {"a", "b", "c"}) {
        Context& rule = three->rules.add();
        rule.backtrack.add(ids({"x"}));
        rule.backtrack.add(ids({"y", "z"}));  // farther from the input
        rule.input.add(ids({g}));
        rule.lookupRecords.push_back({0, 2});
    }
    lookup.addSubtable(three);
    ASSERT_EQ(lookup.subtables.size(), 3u);
    // format, backtrack 2 (x, then y z), input 1, lookahead 0, one record.
    const std::vector<uint16_t> w = written(*lookup.subtables.front());
    EXPECT_EQ(std::vector<uint16_t>(w.begin(), w.begin() + 12),
              (std::vector<uint16_t>{3, 2, 20, 26, 1, 34, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(fea(*lookup.subtables.front(), {{{kGSUB, 2}, "SC"}}), "    sub [y z] x a' lookup SC;\n");
    // Several rules in one subtable cannot be written.
    LsChainedContext many(nullptr);
    many.rules.add().input.add(ids({"a"}));
    many.rules.add().input.add(ids({"b"}));
    EXPECT_THROW(written(many), LayoutAssertException);
}

TEST(LsChainedContext, FeatureTextOfIgnoreRulesAndSeveralRecords)
{
    LpChainedContext pos(nullptr);
    Context& ignore = pos.rules.add();
    ignore.input.add(ids({"a", "b"}));
    ignore.lookahead.add(ids({"c"}));
    EXPECT_EQ(fea(pos), "    ignore pos [a b]' c;\n");

    LsContext sub(nullptr);
    Context& rule = sub.rules.add();
    rule.input.add(ids({"a"}));
    rule.input.add(ids({"b"}));
    rule.lookupRecords = {{1, 3}, {1, 4}, {0, 9}};
    EXPECT_EQ(fea(sub, {{{kGSUB, 3}, "FIRST"}, {{kGSUB, 4}, "SECOND"}}),
              "    sub a' b' lookup FIRST;\n");  // lookup 9 has no name
}

TEST(LsReverseChainedContext, PairsSubstitutesWithTheSortedCoverage)
{
    LsReverseChainedContext s(nullptr);
    s.backtrack.add(ids({"x"}));
    s.coverage.setGlyphs(ids({"c", "a"}));
    s.substitutes.setGlyphs(ids({"z", "y"}));
    // format, coverage, backtrack 1, lookahead 0, substitutes y z, coverage a c, backtrack x
    EXPECT_EQ(written(s), (std::vector<uint16_t>{1, 16, 1, 24, 0, 2, 7, 8, 1, 2, 1, 3, 1, 1, 6}));
    EXPECT_EQ(fea(s), "    rsub x [c a]' by [z y];\n");
    s.substitutes.clear();
    EXPECT_EQ(fea(s), "    ignore rsub x [c a]';\n");

    LsReverseChainedContext bad(nullptr);
    // Coverage of 1 glyph, 2 substitutes.
    EXPECT_EQ(readCode(bad, bytesOf({1, 12, 0, 0, 2, 6, 7, 1, 1, 1})), 27);
}

TEST(LsAlternate, RemovingGlyphsDropsOnlyTheAlternates)
{
    auto multiple = rules<LsMultiple>({{"a", {"x", "y"}}, {"b", {"y"}}, {"c", {"z"}}});
    multiple->removeGlyphs({gid("x")});
    EXPECT_EQ(namesOf(multiple->coverage.glyphs()), "b c");

    auto alternate = rules<LsAlternate>({{"a", {"x", "y"}}, {"b", {"x"}}, {"c", {"z"}}});
    alternate->removeGlyphs({gid("x")});
    EXPECT_EQ(namesOf(alternate->coverage.glyphs()), "a c");
    EXPECT_EQ(fea(*alternate), "    sub a from [y];\n    sub c from [z];\n");
}
