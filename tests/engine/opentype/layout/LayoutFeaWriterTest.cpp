// The feature-file writer over compiled layout. feaLib is the oracle: a
// feature file is compiled by feaLib, read into the compiled model, written
// back as feature-file text, compiled again by feaLib, and both tables must
// do the same for every script, language and feature.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/FontTestGlyphs.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/LayoutFeaWriter.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;

namespace {

const char* const kGlyphs =
    ".notdef a b c d e f i l x y z A B C T V W acute grave f_i f_l f_f_i a.sc b.sc c.sc "
    "a.alt1 a.alt2 b.alt1 one two three one.osf two.osf d.sc e.sc f.sc i.sc l.sc x.sc y.sc";

const char* const kSystems =
    "languagesystem DFLT dflt;\n"
    "languagesystem latn dflt;\n"
    "languagesystem latn TRK;\n"
    "languagesystem latn DEU;\n";

int32_t kindOf(const std::string& tag) { return tag == "GSUB" ? kGSUB : tag == "GPOS" ? kGPOS : kGDEF; }

// The tables feaLib makes of the feature file, read into a compiled model.
struct Compiled {
    Compiled(const std::string& fea, const std::vector<std::string>& tags) : fea(fea)
    {
        for (const std::string& tag : tags) {
            tables.push_back(layout_oracle::fromFea(kGlyphs, fea, tag));
            const layout_oracle::Table& t = tables.back();
            std::istringstream in(t.bytes);
            ot::Stream input(&in, nullptr);
            EXPECT_TRUE(data.readTable(input, kindOf(tag), layout_oracle::mapOf(t.glyphs))) << tag;
        }
        this->tags = tags;
    }

    std::string write(const sxOpt_OTExportFeaFile& options = sxOpt_OTExportFeaFile())
    {
        std::ostringstream out;
        ot_fea_layout::LayoutFeaWriter writer;
        EXPECT_TRUE(writer.write(data, options, out));
        return out.str();
    }

    // feaLib compiles the written text into tables that do what the
    // originals do; the written text is returned.
    std::string expectRoundTrip(const sxOpt_OTExportFeaFile& options = sxOpt_OTExportFeaFile())
    {
        const std::string text = write(options);
        for (size_t i = 0; i < tags.size(); ++i) {
            if (tags[i] == "GDEF")
                continue;
            const layout_oracle::Table again = layout_oracle::fromFea(kGlyphs, text, tags[i]);
            EXPECT_EQ("SAME", layout_oracle::compare(tables[i], again.bytes, tags[i]))
                << tags[i] << " of\n" << fea << "\nwritten as\n" << text;
        }
        return text;
    }

    std::string fea;
    std::vector<std::string> tags;
    std::vector<layout_oracle::Table> tables;
    FeaBinData data;
};

struct RoundTripCase {
    const char* name;
    const char* tables;  // "GSUB", "GPOS" or "GSUB GPOS"
    const char* features;
};

// Each feature file is preceded by kSystems.
const RoundTripCase kRoundTrips[] = {
    {"single and ligature", "GSUB",
     "feature smcp { sub [a b c] by [a.sc b.sc c.sc]; } smcp;\n"
     "feature liga { sub f f i by f_f_i; sub f i by f_i; sub f l by f_l; } liga;\n"},
    {"multiple and alternate", "GSUB",
     "feature ccmp { sub f_i by f i; sub f_l by f l; } ccmp;\n"
     "feature salt { sub a from [a.alt1 a.alt2]; sub b from [b.alt1]; } salt;\n"},
    {"two lookups of one kind in a row", "GSUB",
     "feature liga { lookup A { sub a by b; } A; lookup B { sub b by c; } B; } liga;\n"},
    {"chained context calling a lookup", "GSUB",
     "lookup ToSc { sub a by a.sc; sub b by b.sc; } ToSc;\n"
     "feature calt { sub [x y] a' lookup ToSc b; sub b' lookup ToSc z; ignore sub c a'; } calt;\n"},
    {"a lookup shared by two features", "GSUB",
     "lookup Osf { sub one by one.osf; sub two by two.osf; } Osf;\n"
     "feature onum { lookup Osf; } onum;\n"
     "feature pnum { lookup Osf; } pnum;\n"},
    {"lookup flags", "GSUB",
     "feature liga { lookupflag IgnoreMarks; sub f i by f_i; lookupflag 0; sub f l by f_l; } liga;\n"
     "feature dlig { lookupflag RightToLeft IgnoreLigatures; sub a b by c; } dlig;\n"},
    {"scripts and languages", "GSUB",
     "feature locl {\n"
     "  script latn;\n"
     "    language TRK; sub i by d;\n"
     "    language DEU exclude_dflt; sub a by e;\n"
     "} locl;\n"
     "feature smcp { sub a by a.sc;\n"
     "  script latn; sub b by b.sc;\n"
     "    language DEU; sub c by c.sc;\n"
     "    language TRK exclude_dflt; sub i by d;\n"
     "} smcp;\n"},
    {"access all alternates", "GSUB",
     "feature aalt { feature salt; feature smcp; } aalt;\n"
     "feature salt { sub a from [a.alt1 a.alt2]; } salt;\n"
     "feature smcp { sub [a b] by [a.sc b.sc]; } smcp;\n"},
    {"size parameters", "GPOS",
     "feature size { parameters 10.0 3 80 139; } size;\n"
     "feature kern { pos A V -80; } kern;\n"},
    {"glyph sets as named classes", "GSUB GPOS",
     "feature smcp { sub [a b c d e f i l x y] by [a.sc b.sc c.sc d.sc e.sc f.sc i.sc l.sc x.sc y.sc]; } smcp;\n"
     "feature calt { sub [a b c d e f i l x] y' by y.sc; } calt;\n"
     "feature salt { sub a from [a.alt1 a.alt2 a.sc d.sc e.sc f.sc i.sc l.sc x.sc]; } salt;\n"
     "@L = [A B C T V W a b c];\n@R = [a c e d f i l x y];\n"
     "feature kern { pos @L @R -20; pos @R @L -10; } kern;\n"},
    {"mark attachment and cursive", "GPOS",
     "markClass [acute grave] <anchor 0 500> @TOP;\n"
     "markClass [d.sc] <anchor 0 -20> @BOTTOM;\n"
     "feature mark { pos base [a c e] <anchor 250 450> mark @TOP <anchor 250 0> mark @BOTTOM;\n"
     "  pos ligature f_i <anchor 150 600> mark @TOP ligComponent <anchor 400 650> mark @TOP; } mark;\n"
     "feature mkmk { pos mark acute <anchor 0 700> mark @TOP; } mkmk;\n"
     "feature curs { pos cursive x <anchor 0 0> <anchor 500 20>; pos cursive y <anchor NULL> <anchor 400 0>; } curs;\n"},
    {"a feature some language systems lack", "GSUB",
     "feature liga { sub f i by f_i; } liga;\n"
     "feature smcp { script DFLT; sub a by a.sc; script latn; sub a by a.sc; sub b by b.sc; } smcp;\n"
     "feature c2sc { script DFLT; sub A by a.sc; script latn; sub A by a.sc; language TRK; sub T by d; } c2sc;\n"},
    {"contextual positioning", "GPOS",
     "lookup Raise { pos a <0 50 0 0>; pos c <0 40 0 0>; } Raise;\n"
     "lookup Tight { pos T a -30; } Tight;\n"
     "feature cpct { pos [A T] a' lookup Raise c; pos T' lookup Tight a; } cpct;\n"},
    {"single positioning", "GPOS",
     "feature cpsp { pos [A B C] <5 0 10 0>; pos T <-3 0 0 0>; } cpsp;\n"
     "feature mark { pos acute <0 120 0 0>; pos grave <0 -30 0 0>; } mark;\n"},
    {"pair positioning, glyphs and classes", "GPOS",
     "@L = [A T V W];\n@R = [a c e];\n"
     "feature kern { pos A V -80; pos T a -50; pos V [a e] -40; subtable; pos @L @R -20; } kern;\n"},
    {"both tables", "GSUB GPOS",
     "feature liga { sub f i by f_i; } liga;\n"
     "feature kern { pos T a -60; pos A V <0 0 -70 0>; } kern;\n"},
};

std::vector<std::string> split(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(LayoutFeaWriterTest, CompiledTablesSurviveTheTextThroughFeaLib)
{
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        Compiled compiled(std::string(kSystems) + c.features, split(c.tables));
        compiled.expectRoundTrip();
        // Without inline lookups every lookup is defined up front.
        sxOpt_OTExportFeaFile named;
        named.inlineLookups = false;
        named.verbose = false;
        compiled.expectRoundTrip(named);
    }
}

TEST(LayoutFeaWriterTest, LargeOrRepeatedGlyphSetsBecomeNamedClasses)
{
    Compiled compiled(std::string(kSystems)
                          + "feature smcp { sub [a b c d e f i l x y] by [a.sc b.sc c.sc d.sc e.sc f.sc i.sc l.sc x.sc y.sc]; } smcp;\n"
                            "feature salt { sub a from [a.alt2 a.alt1 a.sc d.sc e.sc f.sc i.sc l.sc x.sc]; } salt;\n"
                            "@L = [A B C T V W a b c];\n@R = [a c e d f i l x y];\n"
                            "feature kern { pos @L @R -20; } kern;\n",
                      {"GSUB", "GPOS"});
    sxOpt_OTExportFeaFile options;
    options.verbose = false;
    const std::string text = compiled.write(options);
    // Named after the feature; alternates keep their order; the kerning
    // classes come once, before the lookup that names them.
    EXPECT_TRUE(contains(text, "@smcp = [a b c d e f i l x y];")) << text;
    EXPECT_TRUE(contains(text, "@smcp2 = [a.sc b.sc c.sc d.sc e.sc f.sc i.sc l.sc x.sc y.sc];")) << text;
    EXPECT_TRUE(contains(text, "sub @smcp by @smcp2;")) << text;
    EXPECT_TRUE(contains(text, "@salt = [a.alt2 a.alt1 a.sc")) << text;
    EXPECT_TRUE(contains(text, "@a2 = [a c d e f i l x y];")) << text;
    EXPECT_LT(text.find("@a = ["), text.find("pos @a @a2 -20;")) << text;
    EXPECT_LT(text.find("feature kern {"), text.find("@a = [")) << text;

    options.write_classes = false;
    const std::string lists = compiled.write(options);
    EXPECT_FALSE(contains(lists, "@")) << lists;
}

TEST(LayoutFeaWriterTest, GlyphClassesOfTheGdefSurvive)
{
    const std::string fea = std::string(kSystems)
        + "feature liga { sub f i by f_i; } liga;\n"
          "table GDEF { GlyphClassDef [a b c f i], [f_i f_l], [acute grave], ; } GDEF;\n";
    Compiled compiled(fea, {"GSUB", "GDEF"});
    sxOpt_OTExportFeaFile options;
    options.doWriteGDEF = true;
    const std::string text = compiled.expectRoundTrip(options);
    const std::string dumpGdef =
        "from fontTools.ttLib import TTFont\n"
        "from fontTools.feaLib.builder import addOpenTypeFeaturesFromString\n"
        "def classes(fea):\n"
        "    f = TTFont(); f.setGlyphOrder('''" + std::string(kGlyphs) + "'''.split())\n"
        "    addOpenTypeFeaturesFromString(f, fea)\n"
        "    return sorted(f['GDEF'].table.GlyphClassDef.classDefs.items())\n";
    EXPECT_EQ("SAME", sfnt_test::runFontTools(dumpGdef + "a = classes('''" + fea + "''')\n"
                                              "b = classes('''" + text + "''')\n"
                                              "print('SAME' if a == b else (a, b), end='')\n"))
        << text;
    // Without the option the GDEF block is left out.
    EXPECT_FALSE(contains(compiled.write(), "table GDEF"));
}

TEST(LayoutFeaWriterTest, DocumentSectionsAndLanguageSystems)
{
    Compiled compiled("languagesystem latn dflt;\nlanguagesystem latn TRK;\nlanguagesystem latn DEU;\n"
                      "feature liga { sub f i by f_i; } liga;\n",
                      {"GSUB"});
    const std::string text = compiled.write();
    const std::vector<std::string> order = {"# OpenType Layout feature definitions",
                                            "# Languagesystems: 3",
                                            "# GSUB lookups: 1",
                                            "# GSUB features: 1 (liga)",
                                            "# Languagesystem definitions",
                                            "languagesystem DFLT dflt;",
                                            "languagesystem latn dflt;",
                                            "languagesystem latn DEU ;",
                                            "languagesystem latn TRK ;",
                                            "# Lookup definitions",
                                            "# Feature definitions",
                                            "feature liga {",
                                            "# GSUB feature:",
                                            "  script latn;",
                                            "  sub f i by f_i;",
                                            "    language TRK ;",
                                            "    language DEU ;",
                                            "} liga;"};
    size_t at = 0;
    for (const std::string& line : order) {
        const size_t found = text.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << " in order in\n" << text;
        at = found + line.size();
    }

    sxOpt_OTExportFeaFile quiet;
    quiet.verbose = false;
    const std::string bare = compiled.write(quiet);
    EXPECT_FALSE(contains(bare, "#")) << bare;
    EXPECT_TRUE(contains(bare, "languagesystem DFLT dflt;\nlanguagesystem latn dflt;")) << bare;

    sxOpt_OTExportFeaFile bodyOnly = quiet;
    bodyOnly.write_prefix = false;
    bodyOnly.write_classes = false;
    const std::string body = compiled.write(bodyOnly);
    EXPECT_FALSE(contains(body, "languagesystem")) << body;
    EXPECT_TRUE(contains(body, "feature liga {")) << body;
}

TEST(LayoutFeaWriterTest, LookupNamesFollowTheirUse)
{
    sxOpt_OTExportFeaFile allNamed;
    allNamed.inlineLookups = false;
    // One lookup under DFLT and latn: the DFLT pair ends the script part;
    // a second lookup of the same use counts on.
    Compiled plain(std::string("languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n")
                       + "feature liga { sub f i by f_i; sub a by b; } liga;\n",
                   {"GSUB"});
    const std::string named = plain.write(allNamed);
    EXPECT_TRUE(contains(named, "lookup liga_1 {")) << named;
    EXPECT_TRUE(contains(named, "lookup liga_2 {")) << named;

    // A lookup of latn/dflt that TRK also lists, while TRK leaves out the
    // rest of latn/dflt: a named block where latn first uses it, a
    // reference under a language statement with exclude_dflt. The other
    // lookup is written as bare rules.
    Compiled excluded("languagesystem latn dflt;\nlanguagesystem latn TRK;\n"
                      "lookup L0 { sub a by b; } L0;\nlookup L1 { sub f i by f_i; } L1;\n"
                      "feature liga { script latn; lookup L0; lookup L1;\n"
                      "  language TRK exclude_dflt; lookup L1; } liga;\n",
                      {"GSUB"});
    const std::string text = excluded.expectRoundTrip();
    EXPECT_TRUE(contains(text, "lookup liga_latn_latnTRK_1 {")) << text;
    EXPECT_TRUE(contains(text, "  sub a by b;\n  lookup liga_latn_latnTRK_1 {")) << text;
    const size_t trk = text.find("    language TRK  exclude_dflt; # Turkish\n");
    ASSERT_NE(std::string::npos, trk) << text;
    EXPECT_LT(trk, text.find("    lookup liga_latn_latnTRK_1;\n", trk)) << text;
    EXPECT_EQ(std::string::npos, text.find("lookup liga_latn_latnTRK_1 {", trk)) << text;

    // A lookup of two features is defined in the definitions section.
    Compiled shared(std::string(kSystems)
                        + "lookup Osf { sub one by one.osf; } Osf;\n"
                          "feature onum { lookup Osf; } onum;\nfeature pnum { lookup Osf; } pnum;\n",
                    {"GSUB"});
    const std::string both = shared.write();
    EXPECT_LT(both.find("lookup onum_pnum_1 {"), both.find("# Feature definitions")) << both;
}

TEST(LayoutFeaWriterTest, LanguageStatementsDropWhatTheyInherit)
{
    Compiled compiled(std::string(kSystems)
                          + "feature smcp { sub a by a.sc;\n"
                            "  script latn; sub b by b.sc;\n"
                            "    language DEU; sub c by c.sc;\n"
                            "    language TRK exclude_dflt; sub i by d;\n"
                            "} smcp;\n",
                      {"GSUB"});
    sxOpt_OTExportFeaFile options;
    options.verbose = false;
    const std::string text = compiled.write(options);
    EXPECT_TRUE(contains(text, "    language TRK  exclude_dflt;")) << text;
    EXPECT_TRUE(contains(text, "    language DEU ;")) << text;
    // TRK (last character K) before DEU in the block; DEU first among the
    // language systems.
    EXPECT_LT(text.find("language TRK"), text.find("language DEU")) << text;
    EXPECT_LT(text.find("languagesystem latn DEU"), text.find("languagesystem latn TRK")) << text;
}

TEST(LayoutFeaWriterTest, LookupsNoFeatureReachesAreLeftOut)
{
    Compiled compiled(std::string(kSystems)
                          + "lookup Unused { sub x by y; } Unused;\n"
                            "feature liga { sub f i by f_i; } liga;\n",
                      {"GSUB"});
    ASSERT_EQ(2u, compiled.data.gsub.lookups.byIndex().size());
    const std::string text = compiled.expectRoundTrip();
    EXPECT_FALSE(contains(text, "sub x by y;")) << text;
}

TEST(LayoutFeaWriterTest, EmptyAndFeaturelessData)
{
    FeaBinData empty;
    EXPECT_FALSE(empty.hasTable(kGSUB));
    EXPECT_FALSE(empty.hasTable(kGDEF));
    EXPECT_FALSE(empty.hasTable(7));
    std::ostringstream out;
    sxOpt_OTExportFeaFile quiet;
    quiet.verbose = false;
    ot_fea_layout::LayoutFeaWriter writer;
    EXPECT_TRUE(writer.write(empty, quiet, out));
    EXPECT_FALSE(contains(out.str(), "feature")) << out.str();
    EXPECT_FALSE(contains(out.str(), "languagesystem")) << out.str();

    // Scripts without lookups, or lookups without scripts, are no table.
    FeaBinData scriptsOnly;
    scriptsOnly.gsub.addScript(tagOf("latn")).addLanguage(tagOf("dflt")).addFeature(tagOf("liga"));
    EXPECT_FALSE(scriptsOnly.hasTable(kGSUB));
    Compiled lookupsOnly(std::string(kSystems) + "lookup Unused { sub x by y; } Unused;\n", {"GSUB"});
    EXPECT_FALSE(lookupsOnly.data.hasTable(kGSUB));
    EXPECT_FALSE(contains(lookupsOnly.write(quiet), "sub x by y")) << lookupsOnly.write(quiet);
}

TEST(LayoutFeaWriterTest, GlyphCheckListsAbsentAndUnwritableNames)
{
    sx::Font font;
    for (const char* name : {"f", "i"})
        sxtest::addGlyph(font, name, 500, {});
    FeaBinData data(&font);
    Compiled compiled(std::string(kSystems) + "feature liga { sub f i by f_i; } liga;\n", {"GSUB"});
    data.assign(compiled.data);
    std::ostringstream log;
    EXPECT_FALSE(ot_fea_layout::LayoutFeaWriter::reportGlyphCheck(data, log));
    EXPECT_EQ("Glyphs absent in font :\nf_i\n\n", log.str());
    std::ostringstream clean;
    EXPECT_TRUE(ot_fea_layout::LayoutFeaWriter::reportGlyphCheck(compiled.data, clean));
    EXPECT_EQ("", clean.str());
}

TEST(LayoutFeaWriterTest, ExtractFeatureTakesTheLookupsItCalls)
{
    Compiled compiled(std::string(kSystems)
                          + "lookup ToSc { sub a by a.sc; } ToSc;\n"
                            "feature calt { sub x a' lookup ToSc; } calt;\n"
                            "feature liga { sub f i by f_i; } liga;\n",
                      {"GSUB"});
    LayoutTableData target;
    EXPECT_TRUE(ot_fea_layout::extractFeature(tagOf("calt"), compiled.data.gsub, target));
    EXPECT_EQ(2u, target.lookups.byIndex().size());
    EXPECT_EQ(2u, target.scripts.size());
    EXPECT_EQ(3u, target.scripts.at(tagOf("latn")).languages.size());
    EXPECT_FALSE(ot_fea_layout::extractFeature(tagOf("smcp"), compiled.data.gsub, target));
}

TEST(LayoutFeaWriterTest, HolderWritesCompiledLayoutWithoutFeatureTexts)
{
    sx::Font font;
    EXPECT_FALSE(font.layout.hasCompiledTable(kGSUB));
    std::ostringstream none;
    EXPECT_TRUE(font.layout.writeFeatures(none));
    EXPECT_EQ("", none.str());
    EXPECT_EQ(nullptr, font.layout.existingLayoutFea());

    Compiled compiled(std::string(kSystems) + "feature liga { sub f i by f_i; } liga;\n"
                                              "feature kern { pos T a -60; } kern;\n",
                      {"GSUB", "GPOS"});
    font.layoutFea()->compiledData().assign(compiled.data);
    EXPECT_TRUE(font.layout.hasCompiledTable(kGSUB));
    EXPECT_TRUE(font.layout.hasCompiledTable(kGPOS));
    EXPECT_FALSE(font.layout.hasCompiledTable(kGDEF));
    EXPECT_FALSE(font.layout.hasCompiledTable(0));
    EXPECT_TRUE(font.hasCompiledLayout());

    std::ostringstream fromTables;
    EXPECT_TRUE(font.layout.writeFeatures(fromTables));
    EXPECT_TRUE(contains(fromTables.str(), "sub f i by f_i;")) << fromTables.str();
    EXPECT_TRUE(contains(fromTables.str(), "pos T a -60;")) << fromTables.str();

    // Feature texts, once there, are what is written.
    font.layoutFea()->setFeature("smcp", "feature smcp { sub a by a.sc; } smcp;\n");
    std::ostringstream fromTexts;
    EXPECT_TRUE(font.layout.writeFeatures(fromTexts));
    EXPECT_TRUE(contains(fromTexts.str(), "feature smcp")) << fromTexts.str();
    EXPECT_FALSE(contains(fromTexts.str(), "f_i")) << fromTexts.str();
}

TEST(LayoutFeaWriterTest, HeaderNamesTheStyle)
{
    sx::Font font;
    font.path = "/fonts/Test.ttf";
    sx::Style style;
    style.names.psn = "Test-Regular";
    style.names.version = "Version 2.000";
    style.names.info["copyright"] = "First line\r\nsecond line";
    FeaBinData data(&font);
    data.setStyle(&style);
    Compiled compiled(std::string(kSystems) + "feature liga { sub f i by f_i; } liga;\n", {"GSUB"});
    data.assign(compiled.data);
    std::ostringstream out;
    ot_fea_layout::LayoutFeaWriter writer;
    EXPECT_TRUE(writer.write(data, sxOpt_OTExportFeaFile(), out));
    for (const char* line : {"# Font path: /fonts/Test.ttf\n", "# Font PostScript name: Test-Regular\n",
                             "# Font version: Version 2.000\n",
                             "# Font copyright: First linesecond line\n"})
        EXPECT_TRUE(contains(out.str(), line)) << line << out.str();
}

TEST(LayoutFeaWriterTest, OversizeLookupsUseExtensions)
{
    // A single substitution subtable of n glyphs in reverse takes about 2n
    // bytes: ss01 with two subtables passes 64K alone; ss02 and ss03 only
    // together, and the larger of them gives way.
    sx::Font font;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 17000; ++i) {
        const std::string name = "g" + std::to_string(i);
        sxtest::addGlyph(font, name, 500, {});
        ids.push_back(GlyphNameTable::idOf(name));
    }
    FeaBinData data(&font);
    Language& language = data.gsub.addScript(tagOf("DFLT")).addLanguage(tagOf("dflt"));
    struct Case {
        const char* tag;
        int subtables;
        int glyphs;
    };
    for (const Case& c : {Case{"ss01", 2, 17000}, Case{"ss02", 1, 17000}, Case{"ss03", 1, 16000}}) {
        Lookup& lookup = data.gsub.lookups.addLookup();
        lookup.table = kGSUB;
        lookup.type = 11;
        for (int k = 0; k < c.subtables; ++k) {
            auto* single = new LsSingle(lookup.holder);
            GlyphIdList from, to;
            for (int i = 0; i < c.glyphs; ++i) {
                from.push_back(ids[size_t(i)]);
                to.push_back(ids[size_t(c.glyphs - 1 - i)]);
            }
            single->coverage.setGlyphs(from);
            single->substitutes.setGlyphs(to);
            lookup.addSubtable(single);
        }
        language.addFeature(tagOf(c.tag)).addLookup(uint32_t(lookup.index));
    }
    sxOpt_OTExportFeaFile options;
    options.verbose = false;
    std::ostringstream out;
    ot_fea_layout::LayoutFeaWriter writer;
    ASSERT_TRUE(writer.write(data, options, out));
    const std::string text = out.str();
    EXPECT_TRUE(contains(text, "lookup ss01_1 useExtension  {")) << text.substr(0, 2000);
    EXPECT_TRUE(contains(text, "lookup ss02_1 useExtension  {")) << text.substr(0, 2000);
    EXPECT_FALSE(contains(text, "lookup ss03_1 ")) << text.substr(0, 2000);
    EXPECT_TRUE(contains(text, "feature ss03 {\n\n  sub ")) << text.substr(0, 2000);
}

TEST(LayoutFeaWriterTest, FeatureTextsFromTheCompiledLayout)
{
    sx::Font font;
    otl::LayoutFea* model = font.layoutFea();
    EXPECT_FALSE(model->featuresFromBinary());
    EXPECT_FALSE(model->hasFeatureTexts());

    Compiled compiled(std::string(kSystems) + "feature liga { sub f i by f_i; } liga;\n"
                                              "feature kern { pos T a -60; } kern;\n",
                      {"GSUB", "GPOS"});
    model->compiledData().assign(compiled.data);
    ASSERT_TRUE(model->featuresFromBinary());
    EXPECT_EQ((std::vector<std::string>{"liga", "kern"}), model->featureTags());
    std::ostringstream text;
    EXPECT_TRUE(model->writeTexts(text));
    EXPECT_TRUE(contains(text.str(), "languagesystem latn TRK ;")) << text.str();
    EXPECT_TRUE(contains(text.str(), "sub f i by f_i;")) << text.str();
}

TEST(LayoutFeaWriterTest, ManyLookupsInManyLanguagesGetDistinctNames)
{
    // 2000 lookups listed by eight languages each: every registration names
    // its lookup again, and the names must stay distinct.
    FeaBinData data;
    Script& latn = data.gsub.addScript(tagOf("latn"));
    const uint32_t a = GlyphNameTable::idOf("a"), b = GlyphNameTable::idOf("b");
    std::vector<uint32_t> indices;
    for (int i = 0; i < 2000; ++i) {
        Lookup& lookup = data.gsub.lookups.addLookup();
        lookup.table = kGSUB;
        lookup.type = 11;
        auto* single = new LsSingle(lookup.holder);
        single->coverage.setGlyphs({a});
        single->substitutes.setGlyphs({b});
        lookup.addSubtable(single);
        indices.push_back(uint32_t(lookup.index));
    }
    for (const char* tag : {"AAA ", "BBB ", "CCC ", "DDD ", "EEE ", "FFF ", "GGG ", "HHH "}) {
        Feature& liga = latn.addLanguage(tagOf(tag)).addFeature(tagOf("liga"));
        for (uint32_t index : indices)
            liga.addLookup(index);
    }
    sxOpt_OTExportFeaFile options;
    options.verbose = false;
    options.inlineLookups = false;
    std::ostringstream out;
    ot_fea_layout::LayoutFeaWriter writer;
    ASSERT_TRUE(writer.write(data, options, out));
    const std::string text = out.str();
    std::set<std::string> names;
    size_t blocks = 0;
    for (size_t at = text.find("\nlookup "); at != std::string::npos; at = text.find("\nlookup ", at + 1)) {
        const size_t end = text.find(' ', at + 8);
        names.insert(text.substr(at + 8, end - at - 8));
        ++blocks;
    }
    EXPECT_EQ(2000u, blocks);
    EXPECT_EQ(2000u, names.size());
    EXPECT_TRUE(names.count("liga_latn_1") && names.count("liga_latn_2000")) << *names.begin();
}
