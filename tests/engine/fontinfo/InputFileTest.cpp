#include "engine/fontinfo/InputFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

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
