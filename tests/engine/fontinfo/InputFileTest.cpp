#include "engine/fontinfo/InputFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

TEST(OpenInputFile, OpensAUtf8PathAndFailsOnAMissingOne)
{
    std::string path = std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-fönt-ünïcode.bin";
    {
        std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
        out << "abc";
    }
    std::ifstream in;
    in.setstate(std::ios::failbit);  // a stale state is cleared on success
    sx::openInputFile(in, path, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::string text;
    in >> text;
    EXPECT_EQ(text, "abc");

    sx::openInputFile(in, path + ".missing", std::ios::binary);
    EXPECT_TRUE(in.fail());
    std::remove(path.c_str());
}

}  // namespace

namespace {

TEST(ReadLine, SkipsEmptyLinesAndAcceptsEveryLineEnd)
{
    std::istringstream in(std::string("a\r\n\r\nbb\rc\0d\n\nlast", 17));
    std::string line;
    std::vector<std::string> lines;
    while (in.good()) {
        const int32_t length = sx::readLine(in, line);
        EXPECT_EQ(size_t(length), line.size());
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "bb", "c", "d", "last"}));
    EXPECT_EQ(sx::readLine(in, line), 0);
    EXPECT_EQ(line, "");
}

TEST(ReadLine, CutsALongLineButReportsItsLength)
{
    std::istringstream in("abcdef\nxy\n");
    std::string line;
    EXPECT_EQ(sx::readLine(in, line, 4), 6);
    EXPECT_EQ(line, "abcd");
    EXPECT_EQ(sx::readLine(in, line, 4), 2);
    EXPECT_EQ(line, "xy");
}

TEST(OpenOutputFile, WritesAUtf8PathThatReadsBack)
{
    const std::string path = std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-\xC3\xA9" "crit.txt";
    std::ofstream out;
    sx::openOutputFile(out, path, std::ios::binary);
    ASSERT_TRUE(out.good());
    out << "one\n";
    out.close();
    std::fstream both;
    sx::openFile(both, path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(both.good());
    std::string line;
    EXPECT_EQ(sx::readLine(both, line), 3);
    EXPECT_EQ(line, "one");
    std::remove(path.c_str());
    sx::openOutputFile(out, std::string(BRAXEL_BINARY_DIR) + "/missing-folder/x.txt", std::ios::binary);
    EXPECT_TRUE(out.fail());
}

}  // namespace
