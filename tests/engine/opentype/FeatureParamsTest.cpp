#include "engine/opentype/FeatureParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/opentype/Exception.h"
#include "engine/opentype/FeatureRecord.h"
#include "engine/opentype/LayoutScripts.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::FeatureParams;

namespace {

ot::NameRecord record(int32_t platform, uint16_t encoding, uint16_t language, uint16_t nameId,
                      const std::string& text)
{
    ot::NameRecord r;
    r.platformId = platform;
    r.encodingId = encoding;
    r.languageId = language;
    r.nameId = nameId;
    r.text = text;
    return r;
}

void add(otl::NameRecordMap& names, const ot::NameRecord& r) { names.emplace(r.nameId, r); }

template <class Params>
std::string fea(const Params& p, const otl::NameRecordMap* names, bool comments)
{
    std::ostringstream out;
    p.writeFea(out, names, comments);
    return out.str();
}

std::string xml(const FeatureParams& p, int indent)
{
    std::ostringstream out;
    p.writeXml(out, indent);
    return out.str();
}

} // namespace

TEST(FeatureParams, KindsFromTagsAndCopies)
{
    using otl::tagOf;
    EXPECT_EQ(FeatureParams::kindForTag(0), 0);
    struct Case {
        const char* tag;
        int32_t kind;
    };
    for (const Case c : {Case{"size", 1}, Case{"ss01", 3}, Case{"ss99", 3}, Case{"cv00", 2},
                         Case{"cvXX", 0}, Case{"liga", 0}, Case{"ss1", 0}}) {
        uint32_t tag = 0;
        sx::makeTag(tag, c.tag);
        EXPECT_EQ(FeatureParams::kindForTag(tag), c.kind) << c.tag;
    }
    EXPECT_EQ(FeatureParams::create(4), nullptr);
    std::unique_ptr<FeatureParams> cv(FeatureParams::create(FeatureParams::fpCharacterVariants));
    static_cast<otl::FeatureParams_cv01_cv99&>(*cv).characters = {0x41};
    std::unique_ptr<FeatureParams> copy(cv->clone());
    static_cast<otl::FeatureParams_cv01_cv99&>(*cv).characters.push_back(0x42);
    EXPECT_EQ(static_cast<otl::FeatureParams_cv01_cv99&>(*copy).characters,
              std::vector<uint32_t>{0x41});

    otl::FeatureRecord a;
    a.tag = tagOf("ss02");
    a.params.reset(FeatureParams::create(3));
    a.lookups = {4, 1};
    otl::FeatureRecord b(a);
    EXPECT_NE(b.params.get(), a.params.get());
    EXPECT_EQ(b.lookups, a.lookups);
    b.reset();
    EXPECT_EQ(b.params, nullptr);
}

TEST(FeatureParams, TableFormsRoundTripWithFormatAndVersionZero)
{
    otl::FeatureParams_size size;
    Input sizeIn(bytesOf({0, 100, 3, 300, 80, 139}));
    size.read(sizeIn.stream, 2);
    Output sizeOut;
    size.write(sizeOut.stream);
    EXPECT_EQ(sizeOut.words(), (std::vector<uint16_t>{100, 3, 300, 80, 139}));

    otl::FeatureParams_cv01_cv99 cv;
    Input cvIn(bytesOf({5, 256, 0, 257, 2, 258, 2}) + std::string("\x00\x00\x41\x00\x00\xE9", 6));
    cv.read(cvIn.stream, 0);
    EXPECT_EQ(cv.format, 5);
    EXPECT_EQ(cv.characters, (std::vector<uint32_t>{0x41, 0xE9}));
    Output cvOut;
    cv.write(cvOut.stream);
    EXPECT_EQ(cvOut.buffer.str(),
              bytesOf({0, 256, 0, 257, 2, 258, 2}) + std::string("\x00\x00\x41\x00\x00\xE9", 6));

    otl::FeatureParams_ss01_ss20 ss;
    Input ssIn(bytesOf({7, 260}));
    ss.read(ssIn.stream, 0);
    EXPECT_EQ(ss.version, 7);
    Output ssOut;
    ss.write(ssOut.stream);
    EXPECT_EQ(ssOut.words(), (std::vector<uint16_t>{0, 260}));

    // A count promising more characters than the table holds.
    Input truncated(bytesOf({0, 0, 0, 0, 0, 0, 3}) + std::string("\x00\x00\x41", 3));
    EXPECT_THROW(cv.read(truncated.stream, 0), ot::Exception);
}

TEST(FeatureParams, SizeStatements)
{
    otl::NameRecordMap names;
    add(names, record(3, 1, 0x409, 300, "Caption"));
    add(names, record(1, 0, 0, 300, "Caption"));
    otl::FeatureParams_size p;
    EXPECT_EQ(fea(p, &names, true), "");  // design size 0
    p.designSize = 100;
    p.subfamilyNameId = 300;
    EXPECT_EQ(fea(p, &names, true),
              "  parameters 100 0; # Indicate intended design size to be 100 pts.\n");
    EXPECT_EQ(fea(p, &names, false), "  parameters 100 0;\n");
    p.subfamilyId = 3;
    p.rangeStart = 80;
    p.rangeEnd = 139;
    EXPECT_EQ(fea(p, &names, true), "  parameters 100# design size(decipoints)\n"
                                    "    3# subfamily identifier\n"
                                    "    80# range start(exclusive, decipoints)\n"
                                    "    139;# range end(inclusive, decipoints)\n"
                                    "    sizemenuname \"Caption\";\n"
                                    "    sizemenuname 1 \"Caption\";\n");
    add(names, record(3, 1, 0x409, 0, "Zero"));
    p.subfamilyNameId = 0;
    EXPECT_EQ(fea(p, &names, false), "  parameters 100\n    3\n    80\n    139;\n");
    std::set<uint16_t> ids;
    p.collectNameIds(ids);
    EXPECT_TRUE(ids.empty());
}

TEST(FeatureParams, CharacterVariantBlocksKeepEveryParameterAndCharacter)
{
    otl::NameRecordMap names;
    add(names, record(3, 1, 0x409, 256, "Label"));
    add(names, record(3, 1, 0x409, 258, "First"));
    add(names, record(3, 1, 0x409, 259, "Second"));
    otl::FeatureParams_cv01_cv99 p;
    p.featUITooltipTextNameId = 400;  // no records: no block
    EXPECT_EQ(fea(p, &names, false), "");
    EXPECT_EQ(fea(p, nullptr, false), "");
    p.featUILabelNameId = 256;
    p.numNamedParameters = 2;
    p.firstParamUILabelNameId = 258;
    p.characters = {0x41, 0x1F600};
    EXPECT_EQ(fea(p, &names, false), "  cvParameters{\n"
                                     "    FeatUILabelNameID{\n"
                                     "      name \"Label\";\n"
                                     "    };\n"
                                     "    ParamUILabelNameID{\n"
                                     "      name \"First\";\n"
                                     "    };\n"
                                     "    ParamUILabelNameID{\n"
                                     "      name \"Second\";\n"
                                     "    };\n"
                                     "    Character 0x41;\n"
                                     "    Character 0x1f600;\n"
                                     "  };\n");
    std::set<uint16_t> ids;
    p.collectNameIds(ids);
    EXPECT_EQ(ids, (std::set<uint16_t>{256, 258, 259, 400}));
}

TEST(FeatureParams, StylisticSetNames)
{
    otl::NameRecordMap names;
    add(names, record(3, 1, 0x409, 260, "Swash"));
    otl::FeatureParams_ss01_ss20 p;
    EXPECT_EQ(fea(p, &names, true), "");
    p.uiNameId = 261;
    EXPECT_EQ(fea(p, &names, true), "");
    p.uiNameId = 260;
    EXPECT_EQ(fea(p, &names, true), "  featureNames {\n    name \"Swash\";\n  };\n\n");
}

TEST(FeatureParams, NameStatementOrderAndEscapes)
{
    otl::NameRecordMap names;
    add(names, record(1, 0, 0, 300, "Mac \"q\" \xC3\xA9"));
    add(names, record(3, 1, 0x40c, 300, "Fr"));
    add(names, record(3, 1, 0x409, 300, "a\\b \"c\" \xC3\xA9 \xF0\x9F\x98\x80"));
    add(names, record(0, 3, 0, 300, "Uni"));
    otl::FeatureParams_ss01_ss20 p;
    p.uiNameId = 300;
    EXPECT_EQ(fea(p, &names, true),
              "  featureNames {\n"
              "    name \"a\\005cb \\0022c\\0022 \\00e9 \\d83d\\de00\"; # \"a\\b \"c\" \xC3\xA9 "
              "\xF0\x9F\x98\x80\"\n"
              "    name 3 1 0x40c \"Fr\";\n"
              "    name 1 \"Mac \\22q\\22 \\8e\"; # \"Mac \"q\" \xC3\xA9\"\n"
              "    name 0 3 0x0 \"Uni\";\n"
              "  };\n\n");

    std::string out;
    bool lossy = false;
    EXPECT_FALSE(otl::escapeFeaNameString("say \"hi\"", out, false, &lossy));
    EXPECT_EQ(out, "say \\22hi\\22");
    EXPECT_FALSE(lossy);
    EXPECT_FALSE(otl::escapeFeaNameString("\xE4\xB8\xAD", out, false, &lossy));  // no Mac form
    EXPECT_EQ(out, "?");
    EXPECT_TRUE(lossy);
}

TEST(FeatureParams, XmlForms)
{
    otl::FeatureParams_cv01_cv99 cv;
    cv.format = 5;
    cv.featUILabelNameId = 256;
    cv.sampleTextNameId = 257;
    cv.numNamedParameters = 2;
    cv.firstParamUILabelNameId = 258;
    EXPECT_EQ(xml(cv, 4), "    <FeatureParamsCharacterVariants Format=\"0\">\n"
                          "      <Format value=\"0\"/>\n"
                          "      <FeatUILabelNameID value=\"256\"/>\n"
                          "      <FeatUITooltipTextNameID value=\"0\"/>\n"
                          "      <SampleTextNameID value=\"257\"/>\n"
                          "      <NumNamedParameters value=\"2\"/>\n"
                          "      <FirstParamUILabelNameID value=\"258\"/>\n"
                          "    </FeatureParamsCharacterVariants>\n");
    cv.characters = {0xE9};
    EXPECT_NE(xml(cv, 0).find("  <Character index=\"0\" value=\"233\"/>\n</Feature"),
              std::string::npos);

    otl::FeatureParams_size size;
    size.designSize = 100;
    EXPECT_EQ(xml(size, 0), "<FeatureParamsSize>\n  <DesignSize value=\"100\"/>\n"
                            "  <SubfamilyID value=\"0\"/>\n  <SubfamilyNameID value=\"0\"/>\n"
                            "  <RangeStart value=\"0\"/>\n  <RangeEnd value=\"0\"/>\n"
                            "</FeatureParamsSize>\n");
    otl::FeatureParams_ss01_ss20 ss;
    ss.version = 7;
    ss.uiNameId = 9;
    EXPECT_EQ(xml(ss, 2), "  <FeatureParamsStylisticSet>\n    <Version value=\"0\"/>\n"
                          "    <UINameID value=\"9\"/>\n  </FeatureParamsStylisticSet>\n");
}
