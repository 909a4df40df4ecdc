// Single substitution subtables: the format chosen, the order of what is
// written, the feature text and the naming of unnamed substitutes.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/RuleProblems.h"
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

std::unique_ptr<LsSingle> single(std::initializer_list<const char*> from,
                                 std::initializer_list<const char*> to)
{
    auto s = std::make_unique<LsSingle>(nullptr);
    s->coverage.setGlyphs(ids(from));
    s->substitutes.setGlyphs(ids(to));
    return s;
}

std::vector<uint16_t> written(const LookupSubtable& s, const GlyphIndexMap& map, uint16_t format = 0)
{
    Output out;
    s.write(out.stream, ot_bin_layout::WriterContext(), map, format);
    return out.words();
}

std::string fea(const LookupSubtable& s, int indent = 4)
{
    std::ostringstream out;
    LookupsTable table;
    s.writeFea(out, table, LookupNames(), indent);
    return out.str();
}

} // namespace

TEST(LsSingle, ChoosesTheFormatAndOrdersByGlyphIndex)
{
    const GlyphIndexMap map = mapOf({".notdef", "a", "b", "c", "x", "y", "z"});
    using W = std::vector<uint16_t>;
    // format, coverage offset, delta or (count, substitutes), coverage
    EXPECT_EQ(written(*single({}, {}), map), (W{2, 6, 0, 2, 0}));
    EXPECT_EQ(written(*single({"c", "a", "b"}, {"z", "x", "y"}), map), (W{1, 6, 3, 1, 3, 1, 2, 3}));
    EXPECT_EQ(written(*single({"c", "a", "b"}, {"z", "x", "y"}), map, 2),
              (W{2, 12, 3, 4, 5, 6, 1, 3, 1, 2, 3}));
    EXPECT_EQ(written(*single({"b"}, {"a"}), map), (W{1, 6, 0xFFFF, 1, 1, 2}));
    // Three sources, two substitutes: the shorter list counts.
    EXPECT_EQ(written(*single({"c", "b", "a"}, {"x", "y"}), map), (W{2, 10, 2, 5, 4, 1, 2, 2, 3}));
    // A source listed twice is covered once, with its first substitute.
    const std::unique_ptr<LsSingle> twice = single({"a", "b", "a"}, {"x", "z", "y"});
    EXPECT_EQ(written(*twice, map), (W{2, 10, 2, 4, 6, 1, 2, 1, 2}));
    ProblemMap problems;
    twice->checkRules(problems);
    EXPECT_EQ(problems, (ProblemMap{{2, {kDuplicateSingleSource}}}));

    // Differences of -1 and +65535 agree modulo 65536 but are not equal.
    GlyphIndexMap wide = mapOf({".notdef", "a"});
    wide.set(65535, gid("last"));
    EXPECT_EQ(written(*single({"a", ".notdef"}, {".notdef", "last"}), wide)[0], 2);
}

TEST(LsSingle, ReadsBothFormatsBackAndRefusesOthers)
{
    const GlyphIndexMap map = mapOf({".notdef", "a", "b", "c", "x", "y", "z"});
    for (uint16_t format : {1, 2}) {
        const std::vector<uint16_t> words = written(*single({"c", "a", "b"}, {"z", "x", "y"}), map, format);
        std::string bytes;
        for (uint16_t w : words)
            bytes += {char(w >> 8), char(w)};
        Input in(bytes);
        LsSingle back(nullptr);
        ot_bin_layout::ReaderContext context;
        back.read(in.stream, 0, context, map);
        EXPECT_EQ(namesOf(back.coverage.glyphs()), "a b c");
        EXPECT_EQ(namesOf(back.substitutes.glyphs()), "x y z");
    }
    Input bad(bytesOf({3, 6, 0, 1, 1, 1}));
    LsSingle s(nullptr);
    ot_bin_layout::ReaderContext context;
    try {
        s.read(bad.stream, 0, context, map);
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), 26);
    }
}

TEST(LsSingle, WritesRunsOfFourPairs)
{
    EXPECT_EQ(fea(*single({"a", "b", "c", "d", "e"}, {"a.sc", "b.sc", "c.sc", "d.sc", "e.sc"})),
              "    sub [a b c d] by [a.sc b.sc c.sc d.sc];\n    sub [e] by [e.sc];\n");
    EXPECT_EQ(fea(*single({"a"}, {"a.sc"})), "    sub a by a.sc;\n");
    EXPECT_EQ(fea(*single({}, {})), "");

    // A side that stands for a named class: one statement.
    NamedCoverages dictionary;
    dictionary.options.namedClassMinGlyphs = 1;
    NamedCoverages* holder = &dictionary;
    LsSingle named(&holder);
    named.coverage.setGlyphs(ids({"a", "b"}));
    named.substitutes.setGlyphs(ids({"a.sc", "b.sc"}));
    dictionary.registerCoverage(named.coverage, false);
    dictionary.recordById(named.coverage.classId())->name = "lowercase";
    EXPECT_EQ(fea(named), "    sub @lowercase by [a.sc b.sc];\n");
}

TEST(LsSingle, NamesUnnamedSubstitutesAfterTheSourceAndTheFeature)
{
    struct Case {
        const char* source;
        std::vector<const char*> taken;
        const char* expected;  // null: the substitute keeps its placeholder
    } cases[] = {
        {"a", {}, "a.smcp"},
        {"a", {"a.smcp"}, nullptr},
        {"a.alt", {}, "a.smcp"},
        {"a.alt", {"a.smcp"}, "a_smcp"},
        {"a.alt", {"a.smcp", "a_smcp"}, "a.alt_smcp"},
        {"a.alt", {"a.smcp", "a_smcp", "a.alt_smcp"}, nullptr},
        {"a.b.c", {"a.smcp", "a_smcp", "a_b_smcp"}, "a.b.c_smcp"},
        {".notdef", {}, nullptr},
        {"_3", {}, nullptr},
    };
    for (const Case& c : cases) {
        sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
        font->appendGlyph(new sx::Glyph(c.source));
        sx::Glyph* produced = new sx::Glyph("_1");
        font->appendGlyph(produced);
        for (const char* t : c.taken)
            font->appendGlyph(new sx::Glyph(t));
        GlyphIdRemap renames;
        single({c.source}, {"_1"})->nameTargets("smcp", font.get(), renames);
        if (!c.expected) {
            EXPECT_EQ(produced->name, "_1") << c.source;
            EXPECT_TRUE(renames.empty());
            continue;
        }
        EXPECT_EQ(produced->name, c.expected) << c.source;
        EXPECT_EQ(font->glyphByName(c.expected), produced);
        EXPECT_EQ(font->glyphByNameId(gid(c.expected)), produced);
        EXPECT_EQ(font->glyphByName("_1"), nullptr);
        EXPECT_EQ(renames, (GlyphIdRemap{{gid("_1"), gid(c.expected)}}));
    }
}
