#include "engine/fontinfo/UnicodeRanges.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

const char kFile[] = "%%BRAXEL UNICODE RANGES\r\n"
                     "% comment\n"
                     "0x0000, 0x007F, Basic Latin  \n"
                     "0x0100, 0x017F\n"
                     "0x0080,0x00FF,1 Latin-1 Supplement\n"
                     "0x0100, 0x0080, Backwards\n"
                     "-5, 10, Negative\n"
                     "0x0180\n"
                     "384, 0x24F, ,\n"
                     "0370,,0x3FF,\tGreek\n";

TEST(UnicodeRanges, PlainPrefixedAndRepeatedNames)
{
    std::istringstream in(kFile);
    std::vector<sx::UnicodeRange> ranges;
    ASSERT_TRUE(sx::readUnicodeRanges(in, ranges));
    ASSERT_EQ(ranges.size(), 5u);
    EXPECT_EQ(ranges[0].name, "Basic Latin");
    EXPECT_FALSE(ranges[0].prefixed);
    EXPECT_EQ(ranges[0].last, 0x7F);
    EXPECT_EQ(ranges[1].name, "Basic Latin");  // two fields repeat the name
    EXPECT_EQ(ranges[1].first, 0x100);
    EXPECT_EQ(ranges[2].name, "1 Latin-1 Supplement");
    EXPECT_TRUE(ranges[2].prefixed);
    EXPECT_EQ(ranges[3].name, "");  // a third field of blanks names nothing
    EXPECT_EQ(ranges[3].first, 384);
    EXPECT_EQ(ranges[4].first, 0370);  // octal; the empty field vanished
    EXPECT_EQ(ranges[4].name, "Greek");

    EXPECT_EQ(sx::unicodeRangeIndex(ranges, "Latin-1 Supplement"), 2);
    EXPECT_EQ(sx::unicodeRangeIndex(ranges, "1 Latin-1 Supplement"), -1);
    EXPECT_EQ(sx::unicodeRangeIndex(ranges, "Basic Latin"), 0);
    EXPECT_EQ(sx::unicodeRangeIndex(ranges, "Cyrillic"), -1);
}

TEST(UnicodeRanges, TheProcessListLoadsOnce)
{
    const std::string path = std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-uranges.dat";
    std::ofstream(path, std::ios::binary) << kFile;
    EXPECT_FALSE(sx::readUnicodeRanges(path + ".missing"));
    ASSERT_TRUE(sx::readUnicodeRanges(path));
    EXPECT_EQ(sx::unicodeRanges().size(), 5u);
    EXPECT_EQ(sx::unicodeRangeIndex("Greek"), 4);
    EXPECT_FALSE(sx::readUnicodeRanges(path));
    EXPECT_EQ(sx::unicodeRanges().size(), 5u);
    std::remove(path.c_str());

    std::istringstream wrong("%%BRAXEL ALIASES\n0x0000, 0x007F, Basic Latin\n");
    std::vector<sx::UnicodeRange> none;
    EXPECT_FALSE(sx::readUnicodeRanges(wrong, none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
