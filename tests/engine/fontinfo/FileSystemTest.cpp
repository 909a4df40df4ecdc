#include "engine/fontinfo/FilePaths.h"
#include "engine/fontinfo/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/fontinfo/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSystemFolder : public ScratchFolder {};

TEST(FilePaths, SplitFileNameTakesBothSeparatorsAndTheLastDot)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    };
    for (const Case& c : {Case{"a/b\\c.ufo", "a/b\\", "c", ".ufo"}, Case{"noext", "", "noext", ""},
                          Case{"a.b/c", "a.b/", "c", ""}, Case{"x/y.tar.gz", "x/", "y.tar", ".gz"},
                          Case{"dir/", "dir/", "", ""}}) {
        const sx::PathParts parts = sx::splitFileName(c.path);
        EXPECT_EQ(parts.directory, c.directory) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(FileSystem, WideTextRoundTripsUpToTheFirstNul)
{
    const std::string text = std::string("f\xC3\xB6nt\xF0\x9F\x98\x80", 9);
    EXPECT_EQ(sx::toWide(text), L"f\u00F6nt\U0001F600");
    EXPECT_EQ(sx::toUtf8(sx::toWide(text)), text);
    EXPECT_EQ(sx::toWide(std::string("ab\0cd", 5)), L"ab");
}

TEST_F(FileSystemFolder, QueriesTellFilesFromFolders)
{
    write("f\xC3\xBC.txt");
    const std::string file = root + "/f\xC3\xBC.txt";
    EXPECT_TRUE(sx::fileExists(file));
    EXPECT_TRUE(sx::fileExists(sx::toWide(file)));
    EXPECT_FALSE(sx::fileExists(root));
    EXPECT_FALSE(sx::fileExists(root + "/missing"));
    EXPECT_TRUE(sx::isDirectory(root));
    EXPECT_FALSE(sx::isDirectory(file));
    EXPECT_FALSE(sx::isDirectory(""));
    EXPECT_GT(sx::fileModificationTime(file), 0);
    EXPECT_EQ(sx::fileModificationTime(root + "/missing"), 0);
    EXPECT_EQ(sx::fileModificationTime(""), 0);
}

TEST_F(FileSystemFolder, AbsolutePathsLeaveTheCurrentFolderAlone)
{
    std::string before;
    ASSERT_TRUE(sx::currentDirectory(before));
    std::string out;
    ASSERT_TRUE(sx::absolutePath("name.txt", out));
    EXPECT_EQ(out, (fs::path(before) / "name.txt").string());

    fs::create_directories(root + "/sub");
    ASSERT_TRUE(sx::absolutePath(root + "/sub/../sub/f.afm", out));
    EXPECT_EQ(out, fs::canonical(root + "/sub").string() + "/f.afm");
    EXPECT_FALSE(sx::absolutePath(root + "/missing/f.afm", out));
    std::string after;
    ASSERT_TRUE(sx::currentDirectory(after));
    EXPECT_EQ(after, before);
}

TEST_F(FileSystemFolder, MakeDirectoriesCreatesMissingParentsOnly)
{
    EXPECT_FALSE(sx::makeDirectories(""));
    EXPECT_TRUE(sx::makeDirectories(root));  // exists already
    EXPECT_TRUE(sx::makeDirectories(root + "/x/y/z/"));
    EXPECT_TRUE(sx::isDirectory(root + "/x/y/z"));
    EXPECT_EQ(sx::makeDirectory(root + "/x"), EEXIST);

    write("file");
    std::ostringstream log;
    sx::setLogStream(&log);
    EXPECT_FALSE(sx::makeDirectories(root + "/file/sub"));
    sx::setLogStream(nullptr);
    EXPECT_NE(log.str().find("File error: couldn't create directory " + root + "/file"), std::string::npos);
}

TEST_F(FileSystemFolder, RemoveTreeReportsSuccessAndNeverFollowsLinks)
{
    write("tree/a/b.txt");
    write("outside/keep.txt");
    fs::create_directory_symlink(root + "/outside", root + "/tree/a/link");
    EXPECT_TRUE(sx::removeTree(root + "/tree"));
    EXPECT_FALSE(fs::exists(root + "/tree"));
    EXPECT_TRUE(fs::exists(root + "/outside/keep.txt"));
    write("single.txt");
    EXPECT_TRUE(sx::removeTree(root + "/single.txt"));
    EXPECT_FALSE(fs::exists(root + "/single.txt"));
}

TEST_F(FileSystemFolder, WalkReportsSubFolderEntriesFirstAndSkipsWhatItMust)
{
    write("f.txt");
    write("sub/g.txt");
    write("Font.UFO/metainfo.plist");
    write("__MACOSX/h.txt");
    struct Call {
        std::string path;
        std::optional<std::string> relative;
    };
    std::vector<Call> calls;
    auto record = [&](const std::string& path, const std::optional<std::string>& relative) {
        calls.push_back({path.substr(root.size() + 1), relative});
        return true;
    };
    ASSERT_TRUE(sx::walkDirectory(root, std::string("b"), true, record, false));
    auto find = [&](const std::string& path) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].path == path)
                return int(i);
        return -1;
    };
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_GE(find("sub/g.txt"), 0);
    EXPECT_LT(find("sub/g.txt"), find("sub"));
    EXPECT_EQ(calls[size_t(find("sub/g.txt"))].relative, std::optional<std::string>("b/sub"));
    EXPECT_EQ(calls[size_t(find("sub"))].relative, std::optional<std::string>("b"));
    EXPECT_EQ(calls[size_t(find("f.txt"))].relative, std::optional<std::string>("b"));
    EXPECT_GE(find("Font.UFO"), 0);  // reported, not entered

    calls.clear();
    ASSERT_TRUE(sx::walkDirectory(root, std::nullopt, false, record, false));
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].relative.has_value());

    calls.clear();
    auto refuse = [&](const std::string& path, const std::optional<std::string>& relative) {
        record(path, relative);
        return false;
    };
    EXPECT_FALSE(sx::walkDirectory(root, std::nullopt, false, refuse, true));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(sx::walkDirectory(root, std::nullopt, false, refuse, false));
    EXPECT_FALSE(sx::walkDirectory(root + "/missing", std::nullopt, true, record, false));
}

TEST_F(FileSystemFolder, WalkEntersALinkedLoopOnce)
{
    write("a/f.txt");
    fs::create_directory_symlink(root, root + "/a/loop");
    size_t calls = 0;
    ASSERT_TRUE(sx::walkDirectory(root, std::nullopt, true, [&](const std::string&, const std::optional<std::string>&) {
        return ++calls < 1000;
    }, false));
    EXPECT_EQ(calls, 3u);  // a/f.txt, a/loop (reported, not entered again), a
}

}  // namespace
