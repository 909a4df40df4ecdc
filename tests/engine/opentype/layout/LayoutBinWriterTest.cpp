// The binary layout writer: tables read from feaLib output and from real
// fonts written back do what the originals do (fontTools compares them),
// the header and lists have the agreed layout, extension lookups start
// where the budget ends, and overflows are repaired once.

#include <gtest/gtest.h>

#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/LayoutBinParser.h"
#include "engine/opentype/layout/LayoutBinWriter.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using layouttest::gid;

namespace {

std::vector<std::string> glyphNames(int count)
{
    std::vector<std::string> names{".notdef"};
    for (int i = 1; i < count; ++i)
        names.push_back("g" + std::to_string(i));
    return names;
}

// A single substitution lookup of n pairs from glyph `first` on, whose
// substitutes are not a constant step away (format 2).
Lookup& addSingleLookup(LayoutTableData& data, int first, int n)
{
    Lookup& lookup = data.lookups.addLookup();
    lookup.table = kGSUB;
    lookup.type = 11;
    auto* s = new LsSingle(lookup.holder);
    for (int i = 0; i < n; ++i) {
        s->coverage.append(gid("g" + std::to_string(first + i)));
        s->substitutes.append(gid("g" + std::to_string(first + (i * 7) % n)));
    }
    lookup.addSubtable(s);
    return lookup;
}

void addFeature(LayoutTableData& data, const char* script, const char* lang, const char* feature,
                std::initializer_list<uint32_t> lookups)
{
    Feature& f = data.addScript(tagOf(script)).addLanguage(tagOf(lang)).addFeature(tagOf(feature));
    for (uint32_t l : lookups)
        f.addLookup(l);
}

std::vector<uint16_t> write(const LayoutTableData& data, const GlyphIndexMap& map, bool* ok = nullptr)
{
    std::stringstream out;
    ot::Stream output(nullptr, &out);
    ot_bin_layout::LayoutBinWriter writer;
    const bool written = writer.write(&data, output, map);
    if (ok)
        *ok = written;
    return layouttest::wordsOf(out.str());
}

} // namespace

TEST(LayoutBinWriter, TablesReadAndWrittenBackDoWhatTheOriginalsDo)
{
    const char* glyphs = ".notdef a b c d e f g h a.sc b.sc c.sc d.sc e.sc";
    const std::string fea =
        "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\nlanguagesystem latn TRK;\n"
        "feature smcp { sub [a b c d e] by [a.sc b.sc c.sc d.sc e.sc]; } smcp;\n"
        "feature c2sc { sub a by b; sub c by h; } c2sc;\n"
        "feature ss01 { featureNames { name \"Fancy\"; }; sub e by e.sc; } ss01;\n"
        "feature locl { script latn; language TRK; sub g by h; } locl;\n";
    const layout_oracle::Table original = layout_oracle::fromFea(glyphs, fea, "GSUB");
    EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GSUB", "singles"), "GSUB"), "SAME");
    // The same with a required feature and every lookup an extension.
    const layout_oracle::Table edited = layout_oracle::fromFea(
        glyphs, fea, "GSUB",
        "toExtension(t)\n"
        "ls = t.ScriptList.ScriptRecord[0].Script.DefaultLangSys\n"
        "ls.ReqFeatureIndex = ls.FeatureIndex.pop(); ls.FeatureCount -= 1");
    EXPECT_EQ(layout_oracle::compare(edited, layout_oracle::roundTrip(edited, "GSUB", "required"), "GSUB"), "SAME");
}

TEST(LayoutBinWriter, HeaderScriptsAndFeatureRecordsHaveTheAgreedLayout)
{
    const std::vector<std::string> names = glyphNames(20);
    const GlyphIndexMap map = layout_oracle::mapOf(names);
    LayoutTableData data;
    addSingleLookup(data, 1, 3);
    for (const char* lang : {"dflt", "TRK "})
        for (const char* feature : {"smcp", "case", "liga"})
            addFeature(data, "latn", lang, feature, {1});
    data.addScript(tagOf("cyrl"));  // no languages
    data.scriptByTag(tagOf("latn"))->languageByTag(tagOf("TRK "))->requiredFeature = tagOf("zzzz");
    const std::vector<uint16_t> w = write(data, map);
    ASSERT_GE(w.size(), 40u);
    EXPECT_EQ((std::vector<uint16_t>{w[0], w[1], w[2]}), (std::vector<uint16_t>{1, 0, 10}));
    // ScriptList: cyrl, then latn.
    EXPECT_EQ(w[5], 2);
    const size_t cyrl = (10 + w[5 + 3]) / 2, latn = (10 + w[5 + 6]) / 2;
    EXPECT_EQ((std::vector<uint16_t>{w[cyrl], w[cyrl + 1]}), (std::vector<uint16_t>{0, 0}));
    EXPECT_EQ(w[latn], 10);      // DefaultLangSys = 4 + 6 x 1
    EXPECT_EQ(w[latn + 1], 1);   // LangSysCount
    const size_t trk = latn + w[latn + 4] / 2;
    EXPECT_EQ(w[trk + 1], 0xFFFF);  // the required "zzzz" has no feature
    EXPECT_EQ(w[trk + 2], 3);
    // FeatureList: six records, sorted by tag.
    const size_t features = w[3] / 2;
    ASSERT_EQ(w[features], 6);
    std::vector<std::string> tags;
    for (size_t i = 0; i < 6; ++i) {
        const uint16_t a = w[features + 1 + 3 * i], b = w[features + 2 + 3 * i];
        tags.push_back({char(a >> 8), char(a), char(b >> 8), char(b)});
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"case", "case", "liga", "liga", "smcp", "smcp"}));
}

TEST(LayoutBinWriter, LookupsBecomeExtensionsFromTheFirstThatDoesNotFit)
{
    const std::vector<std::string> names = glyphNames(9200);
    const GlyphIndexMap map = layout_oracle::mapOf(names);
    LayoutTableData data;
    // Eight lookups of about 10 kB each: the seventh no longer fits.
    for (int i = 0; i < 8; ++i) {
        addSingleLookup(data, 1 + i * 600, 4900);
        addFeature(data, "DFLT", "dflt", "salt", {uint32_t(i + 1)});
    }
    bool ok = false;
    const std::vector<uint16_t> w = write(data, map, &ok);
    ASSERT_TRUE(ok);
    std::string bytes;
    for (uint16_t x : w)
        bytes += {char(x >> 8), char(x)};
    layout_oracle::keep("extensions", "GSUB", bytes, names);
    sfnt_test::ScratchFile file("extensions.bin");
    std::ofstream(file.path, std::ios::binary) << bytes;
    std::string glyphs;
    for (const std::string& n : names)
        glyphs += n + " ";
    const std::string types = sfnt_test::runFontTools(
        "from fontTools.ttLib import TTFont, newTable\n"
        "f = TTFont(); f.setGlyphOrder('''" + glyphs + "'''.split())\n"
        "t = newTable('GSUB'); t.decompile(open('" + file.path + "', 'rb').read(), f)\n"
        "ls = t.table.LookupList.Lookup\n"
        "print(' '.join(str(l.LookupType) for l in ls), end='')\n"
        "assert all(len(l.SubTable[0].mapping) == 4900 for l in ls)\n");
    EXPECT_EQ(types, "1 1 1 1 1 1 7 7");
}

TEST(LayoutBinWriter, AnOverflowIsRepairedOnceAndWhatWasDroppedIsReported)
{
    const std::vector<std::string> names = glyphNames(40010);
    const GlyphIndexMap map = layout_oracle::mapOf(names);
    LayoutTableData data;
    addSingleLookup(data, 1, 40000);  // 80 kB before its coverage: cannot be written
    addSingleLookup(data, 1, 3);
    addFeature(data, "DFLT", "dflt", "smcp", {1, 2});
    addFeature(data, "DFLT", "dflt", "salt", {1});
    std::stringstream out;
    ot::Stream output(nullptr, &out);
    ot_bin_layout::LayoutBinWriter writer;
    ASSERT_TRUE(writer.write(&data, output, map));
    ASSERT_EQ(writer.dropped().size(), 2u);
    EXPECT_EQ(writer.dropped()[0].lookup, 1);
    EXPECT_EQ(writer.dropped()[0].subtable, 0);
    EXPECT_EQ(writer.dropped()[1].subtable, -1);  // the emptied lookup went
    EXPECT_EQ(data.lookups.lookup(1)->subtables.size(), 1u);  // the model is untouched
    sfnt_test::ScratchFile file("repaired.bin");
    std::ofstream(file.path, std::ios::binary) << out.str();
    std::string glyphs;
    for (const std::string& n : names)
        glyphs += n + " ";
    EXPECT_EQ(sfnt_test::runFontTools(
                  "from fontTools.ttLib import TTFont, newTable\n"
                  "f = TTFont(); f.setGlyphOrder('''" + glyphs + "'''.split())\n"
                  "t = newTable('GSUB'); t.decompile(open('" + file.path + "', 'rb').read(), f)\n"
                  "t = t.table\n"
                  "print(len(t.LookupList.Lookup), [(r.FeatureTag, r.Feature.LookupListIndex)"
                  " for r in t.FeatureList.FeatureRecord], end='')\n"),
              "1 [('smcp', [0])]");
}

TEST(LayoutBinWriter, ListsTooLargeForTheHeaderFailWithoutWritingAnything)
{
    const GlyphIndexMap map = layout_oracle::mapOf(glyphNames(10));
    LayoutTableData data;
    addSingleLookup(data, 1, 3);
    Language& language = data.addScript(tagOf("latn")).addLanguage(tagOf("dflt"));
    for (int i = 0; i < 11000; ++i) {
        const std::string tag{'x', char('a' + i / 676 % 26), char('a' + i / 26 % 26), char('a' + i % 26)};
        language.addFeature(tagOf(tag.c_str())).addLookup(1);
    }
    ASSERT_GT(language.features.size(), 10000u);
    bool ok = true;
    EXPECT_TRUE(write(data, map, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(LayoutBinWriter, EverySubstitutionKindSurvivesTheRoundTrip)
{
    const char* glyphs = ".notdef a b c d e f g h i f_f f_i f_f_i a.sc b.sc c.sc";
    const std::string fea =
        "lookup SC { sub a by a.sc; sub b by b.sc; } SC;\n"
        "lookup MULTI { sub f_f_i by f f i; sub a by a a.sc; } MULTI;\n"
        "feature ccmp { lookup MULTI; } ccmp;\n"
        "feature salt { sub a from [a.sc b.sc]; sub b from [b.sc]; } salt;\n"
        "feature liga { sub f f i by f_f_i; sub f f by f_f; sub f i by f_i; } liga;\n"
        "feature calt { sub b a' lookup SC d; sub c a' lookup SC e; sub d b' lookup SC e; } calt;\n"
        "@L = [b c d]; @R = [d e];\n"
        "feature clig { sub @L a' lookup SC @R; sub @R b' lookup SC @L; ignore sub e a' e; } clig;\n"
        "feature rclt { rsub [b c] a' d by a.sc; rsub e b' by b.sc; } rclt;\n"
        "feature rlig { sub [b c] a' lookup SC [d e] [f g]; } rlig;\n";
    // Class-based rules (format 2, class 0 among them) of both contextual
    // kinds, and a contextual format 3, which feaLib does not make.
    const std::string edit =
        "def cd(m):\n"
        "    c = ot.ClassDef(); c.classDefs = m; return c\n"
        "def record(seq, index):\n"
        "    r = ot.SubstLookupRecord(); r.SequenceIndex = seq; r.LookupListIndex = index; return r\n"
        "def cov(gs):\n"
        "    c = ot.Coverage(); c.glyphs = gs; return c\n"
        "st = ot.ChainContextSubst(); st.Format = 2; st.Coverage = cov(['a', 'b'])\n"
        "st.BacktrackClassDef = cd({'b': 1, 'c': 1}); st.InputClassDef = cd({'a': 1, 'b': 2})\n"
        "st.LookAheadClassDef = cd({'d': 1, 'e': 2})\n"
        "rule = ot.ChainSubClassRule(); rule.Backtrack = [1]; rule.Input = [2]; rule.LookAhead = [0]\n"
        "rule.SubstLookupRecord = [record(1, 0)]\n"
        "rs = ot.ChainSubClassSet(); rs.ChainSubClassRule = [rule]\n"
        "st.ChainSubClassSet = [None, rs, None]\n"
        "ctx = ot.ContextSubst(); ctx.Format = 2; ctx.Coverage = cov(['a', 'c']); ctx.ClassDef = cd({'a': 1, 'c': 1, 'd': 2})\n"
        "crule = ot.SubClassRule(); crule.Class = [2]; crule.SubstLookupRecord = [record(0, 0)]\n"
        "cs = ot.SubClassSet(); cs.SubClassRule = [crule]; ctx.SubClassSet = [None, cs]\n"
        "c3 = ot.ContextSubst(); c3.Format = 3; c3.Coverage = [cov(['c', 'd']), cov(['a'])]\n"
        "c3.SubstLookupRecord = [record(1, 0), record(1, 0)]\n"
        "for kind, sub in ((6, st), (5, ctx), (5, c3)):\n"
        "    L = ot.Lookup(); L.LookupType = kind; L.LookupFlag = 0; L.SubTable = [sub]\n"
        "    t.LookupList.Lookup.append(L)\n"
        "    for r in t.FeatureList.FeatureRecord:\n"
        "        if r.FeatureTag == 'calt': r.Feature.LookupListIndex.append(len(t.LookupList.Lookup) - 1)\n";
    const layout_oracle::Table original = layout_oracle::fromFea(glyphs, fea, "GSUB", edit);
    ASSERT_FALSE(original.bytes.empty());
    EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GSUB", "substitutions"), "GSUB"),
              "SAME");
}

TEST(LayoutBinWriter, RealFontsSurviveTheRoundTrip)
{
    for (const char* font : {sfnt_test::kDejaVu, sfnt_test::kNoto, sfnt_test::kCantarell}) {
        const layout_oracle::Table original = layout_oracle::fromFont(font, "GSUB");
        ASSERT_FALSE(original.bytes.empty()) << font;
        const std::string name = std::string(font).substr(std::string(font).rfind('/') + 1);
        EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GSUB", name), "GSUB"), "SAME")
            << font;
    }
}

TEST(LayoutBinWriter, EveryLanguageGetsItsOwnParameterBlockAfterAllFeatureTables)
{
    const std::vector<std::string> names = glyphNames(10);
    const GlyphIndexMap map = layout_oracle::mapOf(names);
    LayoutTableData data;
    addSingleLookup(data, 1, 3);
    for (const char* script : {"DFLT", "latn"}) {
        addFeature(data, script, "dflt", "size", {1});
        auto* size = new FeatureParams_size;
        size->designSize = script[0] == 'D' ? 100 : 120;
        data.scriptByTag(tagOf(script))->languageByTag(tagOf("dflt"))->featureByTag(tagOf("size"))->setParams(size);
    }
    bool ok = false;
    const std::vector<uint16_t> w = write(data, map, &ok);
    ASSERT_TRUE(ok);
    // FeatureList: two records, two Feature tables of 3 words, then the
    // two parameter blocks of 5 words.
    const size_t list = w[3] / 2;
    ASSERT_EQ(w[list], 2);
    const size_t first = list + w[list + 3] / 2, second = list + w[list + 6] / 2;
    EXPECT_EQ(second, first + 3);
    EXPECT_EQ(first + w[first] / 2, second + 3);
    EXPECT_EQ(second + w[second] / 2, second + 3 + 5);
    EXPECT_EQ(w[first + w[first] / 2], 100);
    EXPECT_EQ(w[second + w[second] / 2], 120);
}
