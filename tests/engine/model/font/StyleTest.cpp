#include "engine/model/font/Style.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"

namespace {

std::string xmlOf(const sx::Style& style)
{
    std::ostringstream out;
    style.writeXml(out);
    return out.str();
}

TEST(Style, NewStyle)
{
    sx::Style s;
    EXPECT_EQ(s.refCount(), 1);
    EXPECT_EQ(s.metrics.upm, 1000);
    EXPECT_EQ(s.metrics.weight, 400);
    EXPECT_EQ(s.metrics.width, 5);
    EXPECT_EQ(s.names.version, "Version 1.000");
    EXPECT_EQ(s.flags.embedding, 2);
    EXPECT_TRUE(s.names.tfn.empty() && s.names.psn.empty());
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.coding.unicodeRange.size(), 128u);
    EXPECT_EQ(s.coding.codepageRange.size(), 64u);
    EXPECT_FALSE(s.flags.selection.italic);
    EXPECT_FALSE(s.flags.selection.useTypoMetrics);
    EXPECT_EQ(s.clone(), nullptr);
}

TEST(Style, CopyIsAFreshObjectWithEveryMember)
{
    sx::Style s;
    s.retain();
    s.names.tfn = "Sample";
    s.values["year"] = 2024;
    s.reservedWords[5] = 42;
    s.masterMetrics.emplace_back();
    s.coding.encoding[65] = "A";
    sx::Style copy(s);
    EXPECT_EQ(copy.refCount(), 1);
    EXPECT_EQ(copy.names.tfn, "Sample");
    EXPECT_EQ(copy.values.at("year"), 2024);
    EXPECT_EQ(copy.reservedWords[5], 42u);
    EXPECT_EQ(copy.masterMetrics.size(), 1u);
    EXPECT_EQ(copy.coding.encoding.at(65), "A");
    s.release();
}

TEST(Style, ClearMastersDropsTheDesignSpaceAndMasterRecords)
{
    sx::Style s;
    s.axes.axes.emplace_back("Weight");
    s.axes.masters.emplace_back("Light");
    s.axes.elidedName = "Regular";
    s.masterNames.resize(2);
    s.masterMetrics.resize(2);
    s.masterFlags.resize(2);
    s.names.tfn = "Kept";
    s.clearMasters();
    EXPECT_TRUE(s.axes.axes.empty());
    EXPECT_TRUE(s.axes.masters.empty());
    EXPECT_TRUE(s.axes.elidedName.empty());
    EXPECT_TRUE(s.masterNames.empty() && s.masterMetrics.empty() && s.masterFlags.empty());
    EXPECT_EQ(s.names.tfn, "Kept");
}

TEST(Style, FullName)
{
    sx::Style s;
    EXPECT_EQ(s.fullName(), "");
    s.names.tsn = "Bold";
    EXPECT_EQ(s.fullName(), "") << "no family, no full name";
    s.names.tfn = "Sample";
    EXPECT_EQ(s.fullName(), "Sample Bold");
    s.names.tsn = "Regular";
    EXPECT_EQ(s.fullName(), "Sample");
    s.names.tsn = "";
    EXPECT_EQ(s.fullName(), "Sample");
    s.names.ffn = "Full";
    EXPECT_EQ(s.fullName(), "Full");
}

TEST(Style, IntValueOf)
{
    sx::Style s;
    int32_t out = -1;
    EXPECT_FALSE(s.intValueOf("year", out));
    EXPECT_EQ(out, -1);
    s.values["year"] = 2020;
    EXPECT_TRUE(s.intValueOf("year", out));
    EXPECT_EQ(out, 2020);
}

TEST(Style, FillStyleNamesFillsOnlyEmptyNames)
{
    sx::Style s;
    s.names.tfn = "Garamond Premier Display";
    s.names.version.clear();
    s.metrics.weight = 600;
    s.metrics.width = 3;
    s.metrics.italicAngle = -12;
    s.fillStyleNames();
    EXPECT_EQ(s.names.slope, "Italic");
    EXPECT_EQ(s.names.weight, "SemiBold");
    EXPECT_EQ(s.names.width, "Condensed");
    EXPECT_EQ(s.names.sgn, "Garamond Premier Display SemBd") << "weight word from the class, short form";
    EXPECT_EQ(s.names.tsn, "SemiBold Condensed Italic");
    EXPECT_EQ(s.names.ffn, "Garamond Premier Display Sm Cn ");
    EXPECT_EQ(s.names.psn, "GaramondPremierDisplay-SmCnIt");
    EXPECT_LE(s.names.psn.size(), 29u);
    EXPECT_EQ(s.names.version, "1.0");

    sx::Style kept;
    kept.names.tfn = "Sans";
    kept.names.slope = "Oblique";
    kept.names.tsn = "Custom";
    kept.metrics.italicAngle = -12;
    kept.fillStyleNames();
    EXPECT_EQ(kept.names.slope, "Oblique");
    EXPECT_EQ(kept.names.tsn, "Custom");
    EXPECT_EQ(kept.names.ffn, "Sans Custom");
    EXPECT_EQ(kept.names.version, "Version 1.000");
    EXPECT_EQ(kept.names.weight, "Regular");
    EXPECT_EQ(kept.names.width, "Normal");

    sx::Style upright;
    upright.names.tfn = "Sans";
    upright.fillStyleNames();
    EXPECT_EQ(upright.names.slope, "Plain");
    EXPECT_EQ(upright.names.tsn, "Regular");
    EXPECT_EQ(upright.names.psn, "Sans-Regular");
    EXPECT_EQ(upright.names.sgn, "Sans");
}

TEST(Style, FsTypeBits)
{
    const std::tuple<int32_t, bool, bool, uint16_t> cases[] = {
        {0, false, false, 0}, {1, false, false, 2}, {2, false, false, 4}, {3, false, false, 8},
        {7, false, false, 0}, {2, true, false, 0x104}, {3, true, true, 0x308}, {0, false, true, 0x200},
    };
    for (const auto& [embedding, noSubsetting, bitmapOnly, bits] : cases) {
        sx::Style::OpenTypeFlags f;
        f.embedding = embedding;
        f.noSubsetting = noSubsetting;
        f.bitmapOnly = bitmapOnly;
        EXPECT_EQ(f.fsType(), bits) << embedding;
    }
}

TEST(Style, FlagsResetLeavesHeadAndSelectionFlags)
{
    sx::Style::OpenTypeFlags f;
    f.bold = true;
    f.embedding = 0;
    f.values[1] = 2;
    f.headFlags[3] = true;
    f.selection.bold = true;
    f.list = {1.0};
    f.reset();
    EXPECT_FALSE(f.bold);
    EXPECT_EQ(f.embedding, 2);
    EXPECT_TRUE(f.values.empty());
    EXPECT_TRUE(f.headFlags[3]);
    EXPECT_TRUE(f.selection.bold);
    EXPECT_EQ(f.list.size(), 1u);
}

TEST(Style, XmlOfNewAndFilledStyle)
{
    sx::Style s;
    EXPECT_EQ(xmlOf(s), "<style>\n<names>\n</names>\n<metrics upm=\"1000\">\n</metrics>\n</style>\n");

    s.name = "R&D";
    s.names.tfn = "Sample";
    s.values["version_minor"] = 5;
    s.values["version_major"] = 2;
    EXPECT_EQ(xmlOf(s),
              "<style name=\"R&amp;D\">\n"
              "<names tfn=\"Sample\">\n</names>\n"
              "<metrics upm=\"1000\">\n</metrics>\n"
              "<values>\n"
              "  <key>version_major</key>\n  <integer>2</integer>\n"
              "  <key>version_minor</key>\n  <integer>5</integer>\n"
              "</values>\n"
              "</style>\n");
}

struct StyleRecorder : sx::Transfer {
    bool accept = true;
    bool copy = false;
    std::vector<std::string> calls;
    bool beginStyle(const std::string& name) override
    {
        calls.push_back("begin " + name);
        return accept;
    }
    bool copyStyle(const sx::Style&) override { return copy; }
    void setName(int id, const std::string&) override { calls.push_back("name " + std::to_string(id)); }
    void setDimension(int id, double) override
    {
        if (id == 0)
            calls.push_back("dimensions");
    }
    void setMatrix(const sx::Matrix&) override { calls.push_back("matrix"); }
    void setFlag(int id, bool value) override { calls.push_back("flag " + std::to_string(id) + (value ? "+" : "-")); }
    void setSelectionBits(int bits, bool a, bool b) override
    {
        calls.push_back("fsType " + std::to_string(bits) + (a ? " a" : "") + (b ? " b" : ""));
    }
    void setFlagByKey(const std::string& key, int value) override
    {
        calls.push_back("flag " + key + "=" + std::to_string(value));
    }
    void styleEntry(int code, const std::string& glyph) override
    {
        calls.push_back("code " + std::to_string(code) + " " + glyph);
    }
    void styleList(const std::vector<double>& values) override
    {
        calls.push_back("list " + std::to_string(values.size()));
    }
    void endStyle() override { calls.push_back("end"); }
};

TEST(Style, TransferWalk)
{
    sx::Style s;
    s.name = "S";
    s.names.tfn = "F";
    s.flags.italic = true;
    s.flags.embedding = 3;
    s.flags.noSubsetting = true;
    s.flags.values[7] = 9;
    s.coding.encoding[66] = "B";
    s.coding.encoding[65] = "A";
    s.auxiliary = {1, 2};

    StyleRecorder r;
    EXPECT_TRUE(s.applyTransfer(r));
    const std::vector<std::string> expected = {
        "begin S", "name 0", "dimensions", "matrix", "flag 0-", "flag 1+", "flag 2-",
        "fsType 264 a", "flag 7=9", "code 65 A", "code 66 B", "list 2", "end",
    };
    EXPECT_EQ(r.calls, expected);

    StyleRecorder declining;
    declining.accept = false;
    EXPECT_FALSE(s.applyTransfer(declining));
    EXPECT_EQ(declining.calls, std::vector<std::string>{"begin S"});

    StyleRecorder copying;
    copying.copy = true;
    EXPECT_TRUE(s.applyTransfer(copying));
    EXPECT_EQ(copying.calls, (std::vector<std::string>{"begin S", "end"}));
}

} // namespace

TEST(Style, NameRecordsAreAddedOnceAndCopiedWithTheStyle)
{
    sx::Style style;
    ot::NameRecord label;
    label.nameId = 256;
    label.text = "Swash";
    style.addNameRecord(label);
    style.addNameRecord(label);
    ot::NameRecord mac = label;
    mac.platformId = 1;
    mac.encodingId = 0;
    mac.languageId = 0;
    style.addNameRecord(mac);
    ot::NameRecord other = label;
    other.text = "swash";  // texts compare byte for byte
    EXPECT_FALSE(style.hasNameRecord(other));
    style.addNameRecord(other);
    EXPECT_EQ(style.nameRecords.count(256), 3u);
    const sx::Style copy = style;
    EXPECT_TRUE(copy.hasNameRecord(mac));
}
