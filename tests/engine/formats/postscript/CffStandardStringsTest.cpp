// The standard strings and predefined charsets against fontTools' tables.
#include "engine/formats/postscript/CffStandardStrings.h"
#include "engine/opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(CffStandardStrings, AgreeWithFontTools)
{
    std::ostringstream ours;
    for (uint32_t sid = 0; sid < ot::kCffStandardStringCount; ++sid)
        ours << ot::cffStandardString(sid) << ' ';
    ours << '\n';
    for (int charset = 0; charset < 3; ++charset) {
        for (uint32_t g = 0; g < ot::cffPredefinedCharsetSize(charset); ++g)
            ours << ot::cffStandardString(ot::cffPredefinedCharsetSid(charset, g)) << ' ';
        ours << '\n';
    }
    const std::string expected = sfnt_test::runFontTools(
        "from fontTools import cffLib as c\n"
        "for names in (c.cffStandardStrings, c.cffISOAdobeStrings, c.cffIExpertStrings, c.cffExpertSubsetStrings):\n"
        "    print(''.join(n + ' ' for n in names))\n");
    EXPECT_EQ(ours.str(), expected);
    EXPECT_EQ(ot::cffStandardString(ot::kCffStandardStringCount), nullptr);
    EXPECT_EQ(ot::cffPredefinedCharsetSid(0, 229), 0);
}
