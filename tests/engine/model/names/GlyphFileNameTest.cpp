#include "engine/model/names/GlyphFileName.h"
#include "engine/model/base/PlistWriter.h"

#include "engine/curves/Numerics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

std::string hexCrc(const std::string& name)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%lx", static_cast<unsigned long>(sx::crc32(name)));
    return buffer;
}

} // namespace

TEST(GlyphFileName, ConvertsCharacters)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Aacute", "a_acute"}, {"a.sc", "a_sc"}, {"uni0041", "uni0041"}, {"A_B", "a__b_"},
        {"\xC3\x84", "__"}, {"x-y z", "x_y_z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sx::makeFileName(c.name, nullptr), c.file) << c.name;
}

TEST(GlyphFileName, LongNamesEndInTheChecksumThenACounter)
{
    const std::string name(30, 'q');
    const std::string hex = hexCrc(name);
    const std::string first = name.substr(0, 26 - hex.size()) + hex;
    EXPECT_EQ(sx::makeFileName(name, nullptr), first);
    EXPECT_EQ(first.size(), 26u);

    std::set<std::string> used{first};
    const std::string second = name.substr(0, 26 - hex.size() - 1) + hex + "1";
    EXPECT_EQ(sx::makeFileName(name, &used), second);
    used.insert(second);
    EXPECT_EQ(sx::makeFileName(name, &used), name.substr(0, 26 - hex.size() - 1) + hex + "2");

    // Exactly 26 converted characters already count as long.
    const std::string at26(26, 'r');
    EXPECT_EQ(sx::makeFileName(at26, nullptr).size(), 26u);
    EXPECT_NE(sx::makeFileName(at26, nullptr), at26);
}

TEST(GlyphFileName, NamesThatConvertAlikeStayApart)
{
    std::set<std::string> used;
    const std::string first = sx::makeFileName("a.sc", &used);
    used.insert(first);
    const std::string second = sx::makeFileName("a_sc", &used);
    EXPECT_NE(first, second);
    EXPECT_LE(second.size(), 26u);
    EXPECT_EQ(second.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos);
}

TEST(GlyphFileName, EmptyNameGetsAFreeTimeStamp)
{
    const std::string stamp = sx::makeFileName("", nullptr);
    ASSERT_FALSE(stamp.empty());
    EXPECT_EQ(stamp.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    std::set<std::string> used{stamp, stamp + "_1"};
    const std::string next = sx::makeFileName("", &used);
    EXPECT_EQ(used.count(next), 0u);
}

TEST(PlistWriter, WritesDictionariesInKeyOrderWithEscapes)
{
    std::ostringstream out;
    sx::writePlistStrings("tags", out, {{"b&<", "x\"y"}, {"a", "1"}});
    EXPECT_EQ(out.str(),
              "<tags>\n"
              "  <key>a</key>\n  <string>1</string>\n"
              "  <key>b&amp;&lt;</key>\n  <string>x&quot;y</string>\n"
              "</tags>\n");

    std::ostringstream flags;
    sx::writePlistBooleans("flags", flags, {{"on", true}, {"off", false}});
    EXPECT_EQ(flags.str(), "<flags>\n  <key>off</key>\n  <boolean>false</boolean>\n"
                           "  <key>on</key>\n  <boolean>true</boolean>\n</flags>\n");

    std::ostringstream ints;
    sx::writePlistIntegers("n", ints, {{"k", -7}});
    EXPECT_EQ(ints.str(), "<n>\n  <key>k</key>\n  <integer>-7</integer>\n</n>\n");

    std::ostringstream none;
    sx::writePlistStrings("tags", none, {});
    sx::writePlistReals("r", none, {});
    EXPECT_EQ(none.str(), "");
}

TEST(PlistWriter, RealsReadBackExactly)
{
    for (double v : {0.1, 1.0 / 3.0, 1234567.125, -12.5, 1e-300, 2.0}) {
        std::ostringstream out;
        sx::writePlistReals("r", out, {{"v", v}});
        const std::string text = out.str();
        const size_t from = text.find("<real>") + 6;
        const std::string number = text.substr(from, text.find("</real>") - from);
        EXPECT_EQ(std::stod(number), v) << number;
    }
    EXPECT_EQ(sx::roundTripReal(-12.5), "-12.5");
    EXPECT_EQ(sx::roundTripReal(1234567.0), "1234567");
}
