#include "engine/formats/XmlEscape.h"

#include <gtest/gtest.h>

TEST(XmlEscape, ValueRuleEscapesMarkupAndControlBytes)
{
    EXPECT_EQ(xml::escapeValue("'\"&<>"), "&apos;&quot;&amp;&lt;&gt;");
    EXPECT_EQ(xml::escapeValue("a\nb\rc\td"), "a&#xA;b&#xD;c&#x9;d");
    EXPECT_EQ(xml::escapeValue(std::string("x\x01y\x1Fz", 5)), "xyz");
    EXPECT_EQ(xml::escapeValue("\xC3\x84"), "\xC3\x84");  // UTF-8 kept
    EXPECT_EQ(xml::escapeValue(""), "");
}

TEST(XmlEscape, AttributeForms)
{
    EXPECT_EQ(xml::writeAttribute("name", std::string("A&B")), " name=\"A&amp;B\"");
    EXPECT_EQ(xml::writeAttribute("name", "q\""), " name=\"q&quot;\"");
    EXPECT_EQ(xml::writeAttribute("mark", int32_t(-3)), " mark=\"-3\"");
    EXPECT_EQ(xml::writeAttribute("on", true), " on=\"true\"");
}

TEST(XmlEscape, EqualIgnoreCaseComparesAsciiOnly)
{
    EXPECT_TRUE(sx::equalIgnoreCase("Mask", "mASK"));
    EXPECT_FALSE(sx::equalIgnoreCase("mask", "mask."));
    EXPECT_FALSE(sx::equalIgnoreCase("\xC3\x84", "\xC3\xA4"));
    EXPECT_TRUE(sx::equalIgnoreCase("", ""));
}

TEST(XmlEscape, LowerCopyAndBoundedComparisonAreAsciiOnly)
{
    EXPECT_EQ(sx::toLowerCopy("WeIGHT \xC3\x84"), "weight \xC3\x84");
    EXPECT_TRUE(sx::compareNoCase("ab", "ABC", 2));
    EXPECT_FALSE(sx::compareNoCase("ab", "ABC", 0));
    EXPECT_TRUE(sx::compareNoCase("Url", "uRL", 0));
    EXPECT_TRUE(sx::compareNoCase("a", "A", 5));
    EXPECT_FALSE(sx::compareNoCase(nullptr, "a", 0));
    EXPECT_FALSE(sx::compareNoCase("a", nullptr, 1));
}
