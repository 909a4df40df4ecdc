#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A fresh folder under the build tree for one test case, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::string(BRAXEL_BINARY_DIR) + "/" + std::to_string(getpid()) + "-scratch-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Writes a file below the folder, making its parent folders.
    void write(const std::string& relative, const std::string& text = "x")
    {
        const std::filesystem::path path = std::filesystem::u8path(root + "/" + relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string root;
};
