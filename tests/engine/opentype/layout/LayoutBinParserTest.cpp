// The binary layout reader against tables that fontTools compiles from
// feature text, some of them edited to carry the cases feaLib never makes.

#include <gtest/gtest.h>

#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/LayoutBinParser.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using layouttest::gid;

namespace {

const char* kGlyphs = ".notdef a b c d e f g a.sc b.sc";

struct Read {
    explicit Read(const layout_oracle::Table& t, const std::string& tag = "GSUB")
        : map(layout_oracle::mapOf(t.glyphs)), buffer(t.bytes)
    {
        ot::Stream stream(&buffer, nullptr);
        ok = parser.read(&data, stream, tag == "GSUB" ? kGSUB : kGPOS, map);
    }
    Language* language(const char* script, const char* lang)
    {
        Script* s = data.scriptByTag(tagOf(script));
        return s ? s->languageByTag(tagOf(lang)) : nullptr;
    }
    GlyphIndexMap map;
    std::istringstream buffer;
    LayoutTableData data;
    ot_bin_layout::LayoutBinParser parser;
    bool ok = false;
};

std::vector<uint32_t> lookupsOf(Language* l, const char* feature)
{
    Feature* f = l ? l->featureByTag(tagOf(feature)) : nullptr;
    return f ? f->lookups : std::vector<uint32_t>{};
}

}  // namespace

TEST(LayoutBinParser, LookupsExistInListOrderAndExtensionsTakeTheWrappedType)
{
    Read r(layout_oracle::fromFea(kGlyphs,
                                  "lookup A useExtension { sub a by b; } A;\n"
                                  "lookup B { sub c by d; } B;\n"
                                  "feature smcp { lookup B; lookup A; } smcp;",
                                  "GSUB", "toExtension(t)"));
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.parser.errors()) << layout_oracle::hexOf(r.buffer.str());
    ASSERT_EQ(r.data.lookups.byIndex().size(), 2u);
    const Lookup* a = r.data.lookups.lookup(1);
    EXPECT_EQ(a->type, 11);  // GSUB 7 wrapping GSUB 1
    ASSERT_EQ(a->subtables.size(), 1u);
    EXPECT_EQ(layouttest::namesOf(static_cast<LsSingle*>(a->subtables.front())->substitutes.glyphs()),
              "b");
    EXPECT_EQ(lookupsOf(r.language("DFLT", "dflt"), "smcp"), (std::vector<uint32_t>{2, 1}));
}

TEST(LayoutBinParser, DamagedListsStopWithTheirCodeAndKeepWhatWasRead)
{
    const std::string fea = "lookup A useExtension { sub a by b; } A;\n"
                            "lookup B useExtension { sub c by d; } B;\n"
                            "feature smcp { lookup A; lookup B; } smcp;";
    // The extension subtable of the first lookup in format 2.
    const std::string extFormat2 = "ll = u16(8); la = ll + u16(ll + 2); set16(la + u16(la + 6), 2)";

    Read ext(layout_oracle::fromFea(kGlyphs, fea, "GSUB", "toExtension(t)", extFormat2));
    EXPECT_FALSE(ext.ok);
    EXPECT_EQ(ext.parser.errors(), (std::vector<int32_t>{26}));
    ASSERT_EQ(ext.data.lookups.byIndex().size(), 2u);
    EXPECT_TRUE(ext.data.lookups.lookup(1)->subtables.empty());
    EXPECT_TRUE(ext.data.lookups.lookup(2)->subtables.empty());  // after the error
    EXPECT_EQ(lookupsOf(ext.language("DFLT", "dflt"), "smcp").size(), 2u);

    // A feature naming lookup 5 of two.
    Read missing(layout_oracle::fromFea(kGlyphs, fea, "GSUB",
                                        "t.FeatureList.FeatureRecord[0].Feature.LookupListIndex = [0, 5]"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.parser.errors(), (std::vector<int32_t>{21}));

    // GPOS lookup type 10.
    Read gpos(layout_oracle::fromFea(kGlyphs, "feature kern { pos a b -10; } kern;", "GPOS", "",
                                     "ll = u16(8); set16(ll + u16(ll + 2), 10)"),
              "GPOS");
    EXPECT_FALSE(gpos.ok);
    EXPECT_EQ(gpos.parser.errors(), (std::vector<int32_t>{26}));

    // A table cut short.
    layout_oracle::Table cut = layout_oracle::fromFea(kGlyphs, fea, "GSUB");
    cut.bytes.resize(cut.bytes.size() / 2);
    Read truncated(cut);
    EXPECT_FALSE(truncated.ok);

    LayoutTableData data;
    std::istringstream empty;
    ot::Stream stream(&empty, nullptr);
    ot_bin_layout::LayoutBinParser parser;
    EXPECT_FALSE(parser.read(nullptr, stream, kGSUB, GlyphIndexMap()));
}

TEST(LayoutBinParser, LookupFlagsKeepEveryBitButTheMarkFilteringSet)
{
    for (auto [flag, expected] : {std::pair<int, int>{0x0302, 0x0302}, {0x0012, 0x0002}}) {
        Read r(layout_oracle::fromFea(
            kGlyphs, "lookup A { sub a by b; } A; feature smcp { lookup A; } smcp;", "GSUB",
            "t.LookupList.Lookup[0].LookupFlag = " + std::to_string(flag)
                + "\nt.LookupList.Lookup[0].MarkFilteringSet = 0"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.data.lookups.lookup(1)->flags, expected) << flag;
    }
}

TEST(LayoutBinParser, ScriptsLanguagesAndFeaturesMergeByTag)
{
    const std::string fea = "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
                            "languagesystem latn TRK;\n"
                            "feature smcp { sub a by a.sc; } smcp;\n"
                            "feature liga { sub b by b.sc; } liga;";
    // Script 0 (DFLT) renamed to four blanks, so it meets a real "DFLT"
    // record; a "dflt" LangSysRecord beside latn's default; feature record 0
    // renamed to four blanks.
    const std::string edit =
        "s0 = t.ScriptList.ScriptRecord[0]\n"
        "s0.ScriptTag = '    '\n"
        "import copy\n"
        "extra = copy.deepcopy(s0); extra.ScriptTag = 'DFLT'\n"
        "t.ScriptList.ScriptRecord.append(extra); t.ScriptList.ScriptCount += 1\n"
        "latn = t.ScriptList.ScriptRecord[1].Script\n"
        "rec = ot.LangSysRecord(); rec.LangSysTag = 'dflt'\n"
        "rec.LangSys = copy.deepcopy(latn.DefaultLangSys)\n"
        "rec.LangSys.FeatureIndex = [1]; rec.LangSys.FeatureCount = 1\n"
        "latn.DefaultLangSys.FeatureIndex = [0]; latn.DefaultLangSys.FeatureCount = 1\n"
        "latn.LangSysRecord.insert(0, rec); latn.LangSysCount += 1\n"
        "trk = latn.LangSysRecord[1].LangSys\n"
        "trk.FeatureIndex = [0, 7]; trk.FeatureCount = 2; trk.ReqFeatureIndex = 9\n";
    Read r(layout_oracle::fromFea(kGlyphs, fea, "GSUB", edit,
                                  // FeatureRecord 0's tag: four blanks.
                                  "fl = u16(6); data[fl + 2:fl + 6] = b'    '"));
    ASSERT_TRUE(r.ok);  // the TRK language's feature 7 of 2 is skipped, not an error
    EXPECT_EQ(r.data.scripts.size(), 2u);
    EXPECT_TRUE(r.data.scriptByTag(tagOf("DFLT")));
    Language* latnDefault = r.language("latn", "dflt");
    ASSERT_TRUE(latnDefault);
    EXPECT_EQ(latnDefault->features.size(), 2u);  // DefaultLangSys and "dflt" merged
    EXPECT_TRUE(latnDefault->featureByTag(tagOf("REQD")));
    Language* trk = r.language("latn", "TRK ");
    ASSERT_TRUE(trk);
    EXPECT_EQ(trk->requiredFeature, 0u);  // index 9 of 2
    EXPECT_EQ(trk->features.size(), 1u);
}

TEST(LayoutBinParser, RequiredFeaturesKeepTheirLookups)
{
    Read r(layout_oracle::fromFea(kGlyphs, "feature smcp { sub a by a.sc; } smcp;\n"
                                           "feature liga { sub b by b.sc; } liga;",
                                  "GSUB",
                                  "ls = t.ScriptList.ScriptRecord[0].Script.DefaultLangSys\n"
                                  "i = [r.FeatureTag for r in t.FeatureList.FeatureRecord].index('smcp')\n"
                                  "ls.ReqFeatureIndex = i\n"
                                  "ls.FeatureIndex = [x for x in ls.FeatureIndex if x != i]\n"
                                  "ls.FeatureCount = len(ls.FeatureIndex)"));
    ASSERT_TRUE(r.ok);
    Language* l = r.language("DFLT", "dflt");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->requiredFeature, tagOf("smcp"));
    EXPECT_EQ(lookupsOf(l, "smcp").size(), 1u);
    EXPECT_EQ(lookupsOf(l, "liga").size(), 1u);
}

TEST(LayoutBinParser, FeatureParametersByTagGoToTheFirstLanguageOnly)
{
    // ss01 and cv01 renamed to ss21 and cv00; salt given ss01's block.
    const std::string fea = "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
                            "feature ss01 { featureNames { name \"Alt\"; }; sub a by a.sc; } ss01;\n"
                            "feature salt { sub b by b.sc; } salt;\n"
                            "feature cv01 { cvParameters { FeatUILabelNameID { name \"C\"; }; }; sub c by d; } cv01;";
    const std::string patch =
        "fl = u16(6)\n"
        "recs = {bytes(data[fl + 2 + 6 * i:fl + 6 + 6 * i]): fl + u16(fl + 6 + 6 * i) for i in range(u16(fl))}\n"
        "ss = recs[b'ss01']; sa = recs[b'salt']\n"
        "set16(sa, ss + u16(ss) - sa)\n"
        "data[:] = data.replace(b'ss01', b'ss21').replace(b'cv01', b'cv00')";
    Read r(layout_oracle::fromFea(kGlyphs, fea, "GSUB", "", patch));
    ASSERT_TRUE(r.ok);
    Language* first = r.language("DFLT", "dflt");
    Language* second = r.language("latn", "dflt");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->featureByTag(tagOf("ss21"))->params);
    EXPECT_TRUE(first->featureByTag(tagOf("cv00"))->params);
    EXPECT_FALSE(first->featureByTag(tagOf("salt"))->params);
    EXPECT_FALSE(second->featureByTag(tagOf("ss21"))->params);

    // feaLib puts "size" in GPOS, one Feature table for both languages.
    Read size(layout_oracle::fromFea(kGlyphs,
                                     "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
                                     "feature size { parameters 10.0 0; } size;",
                                     "GPOS"),
              "GPOS");
    ASSERT_TRUE(size.ok);
    Feature* a = size.language("DFLT", "dflt")->featureByTag(tagOf("size"));
    Feature* b = size.language("latn", "dflt")->featureByTag(tagOf("size"));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->params);
    EXPECT_FALSE(b->params);
}

TEST(LayoutBinParser, Version11ReadsLikeVersion10)
{
    Read r(layout_oracle::fromFea(kGlyphs, "feature smcp { sub a by a.sc; } smcp;", "GSUB", "",
                                  "data[0:4] = b'\\x00\\x01\\x00\\x01' + bytes(0)\n"
                                  "data[:] = data[:10] + b'\\x00\\x00\\x00\\x00' + data[10:]\n"
                                  "for at in (4, 6, 8): set16(at, u16(at) + 4)"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(lookupsOf(r.language("DFLT", "dflt"), "smcp").size(), 1u);
}
