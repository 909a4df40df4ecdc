#include "engine/model/font/StyleNames.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"

namespace {

std::string xmlOf(const sx::FontInfo& names)
{
    std::ostringstream out;
    names.writeXml(out);
    return out.str();
}

TEST(StyleNames, NewRecordAndReset)
{
    sx::FontInfo n;
    EXPECT_EQ(n.version, "Version 1.000");
    EXPECT_EQ(n.versionText(), "Version 1.000");
    EXPECT_EQ(n.versionMajor, 1u);
    EXPECT_EQ(n.versionMinor, 0u);
    EXPECT_TRUE(n.tfn.empty() && n.other.empty() && n.info.empty());

    n.tfn = "A";
    n.other = "B";
    n.version = "x";
    n.versionMajor = 3;
    n.info["note"] = "n";
    n.translated[{"family", 0x407}] = "F";
    n.extra["keep"] = "me";
    n.reset();
    EXPECT_TRUE(n.tfn.empty() && n.other.empty() && n.info.empty() && n.translated.empty());
    EXPECT_EQ(n.version, "Version 1.000");
    EXPECT_EQ(n.versionMajor, 1u);
    EXPECT_EQ(n.extra.at("keep"), "me");
}

TEST(StyleNames, VersionText)
{
    sx::FontInfo n;
    n.versionMajor = 2;
    n.versionMinor = 5;
    EXPECT_EQ(n.versionText(), "Version 2.005");
    n.versionMajor = 4000000000u;
    n.versionMinor = 1234;
    EXPECT_EQ(n.versionText(), "Version 4000000000.1234");
}

TEST(StyleNames, InfoStringsByKeyAndNameId)
{
    sx::FontInfo n;
    n.info["license"] = "L";
    n.info["copyright"] = "C";
    n.info["wws_subfamily"] = "W";
    n.info[""] = "empty key";
    EXPECT_EQ(n.stringValueOfKind(13), "L");
    EXPECT_EQ(n.stringValueOfKind(0), "C");
    EXPECT_EQ(n.stringValueOfKind(22), "W");
    EXPECT_EQ(n.stringValueOfKind(23), "");
    EXPECT_EQ(n.stringValue(""), "");
    EXPECT_EQ(n.stringValue("absent"), "");
}

TEST(StyleNames, StoreNameTableStringsOverwritesWithEmptyOnes)
{
    sx::FontInfo n;
    n.tfn = "Family";
    n.tsn = "Sub";
    n.sgn = "Group";
    n.sln = "Bold";
    n.info["compatible"] = "old";
    n.storeNameTableStrings();
    EXPECT_EQ(n.info.at("pref_family"), "Family");
    EXPECT_EQ(n.info.at("pref_subfamily"), "Sub");
    EXPECT_EQ(n.info.at("family"), "Group");
    EXPECT_EQ(n.info.at("subfamily"), "Bold");
    ASSERT_EQ(n.info.count("compatible"), 1u);
    EXPECT_EQ(n.info.at("compatible"), "");
}

TEST(StyleNames, WordsFromText)
{
    sx::FontInfo n;
    EXPECT_EQ(n.setWeightFromText("Display"), 0);
    EXPECT_EQ(n.weight, "Regular");
    EXPECT_EQ(n.setWeightFromText("SemiBold Italic"), 600);
    EXPECT_EQ(n.weight, "SemiBold");

    EXPECT_EQ(n.setWidthFromText("Bold", false), 0);
    EXPECT_EQ(n.width, "Normal");
    EXPECT_EQ(n.setWidthFromText("Condensed Bold", false), 3);
    EXPECT_EQ(n.width, "Condensed");
    EXPECT_EQ(n.setWidthFromText("Condensed Bold", true), 3);
    EXPECT_EQ(n.width, "Mono Cond");

    n.other = "kept";
    n.setOtherFromText("");
    EXPECT_EQ(n.other, "kept");
    n.setOtherFromText("Bold Italic Display 2");
    EXPECT_EQ(n.other, "Display");
}

TEST(StyleNames, XmlWritesNonEmptyNamesInOrderAndTheDictionary)
{
    sx::FontInfo n;
    n.tfn = "Say \"Hi\"";
    EXPECT_EQ(xmlOf(n), "<names tfn=\"Say &quot;Hi&quot;\">\n</names>\n");

    n.other = "X";
    n.slope = "Italic";
    n.psn = "P";
    n.info["b"] = "1 < 2 & 3";
    n.info["a"] = "line\nend";
    n.version = "not written";
    EXPECT_EQ(xmlOf(n),
              "<names tfn=\"Say &quot;Hi&quot;\" psn=\"P\" slope=\"Italic\" other=\"X\">\n"
              "<dict>\n"
              "  <key>a</key>\n"
              "  <string>line&#xA;end</string>\n"
              "  <key>b</key>\n"
              "  <string>1 &lt; 2 &amp; 3</string>\n"
              "</dict>\n"
              "</names>\n");
}

TEST(StyleNames, XmlEscapesDictionaryKeys)
{
    sx::FontInfo n;
    n.info["a&b<c>"] = "v";
    EXPECT_NE(xmlOf(n).find("  <key>a&amp;b&lt;c&gt;</key>\n"), std::string::npos) << xmlOf(n);
}

struct NameRecorder : sx::Transfer {
    std::vector<std::string> calls;
    void setName(int id, const std::string& text) override { calls.push_back(std::to_string(id) + "=" + text); }
    void setNameByKey(const std::string& key, const std::string& value) override
    {
        calls.push_back(key + ":" + value);
    }
    void setNameRecord(const std::string& key, const std::string& text, int code) override
    {
        calls.push_back(key + "@" + std::to_string(code) + ":" + text);
    }
};

TEST(StyleNames, TransferWalkKindsAndOrder)
{
    sx::FontInfo n;
    n.tfn = "tfn"; n.tsn = "tsn"; n.sgn = "sgn"; n.sln = "sln"; n.ffn = "ffn"; n.psn = "psn";
    n.msn = "msn"; n.mrn = "mrn"; n.slope = "slope"; n.weight = "weight"; n.width = "width";
    n.other = "other";
    n.info["uid"] = "u";
    n.translated[{"family", 1031}] = "Familie";
    NameRecorder r;
    n.applyTransfer(r);
    const std::vector<std::string> expected = {
        "0=tfn", "1=tsn", "2=sgn", "3=sln", "4=ffn", "5=psn", "7=msn", "8=mrn",
        "10=weight", "9=width", "11=slope", "12=other", "uid:u", "family@1031:Familie",
    };
    EXPECT_EQ(r.calls, expected);

    NameRecorder empty;
    sx::FontInfo().applyTransfer(empty);
    EXPECT_TRUE(empty.calls.empty());
}

} // namespace
