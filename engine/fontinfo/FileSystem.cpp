#include "engine/fontinfo/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/fontinfo/FilePaths.h"
#include "engine/formats/XmlEscape.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/base/Utf.h"

namespace fs = std::filesystem;

namespace sx {
namespace {

fs::path pathOf(const std::string& utf8) { return fs::u8path(utf8); }

bool isSeparator(char c) { return c == '/' || c == '\\'; }

using FolderId = std::pair<dev_t, ino_t>;

bool walk(const std::string& folder, const std::optional<std::string>& relativeBase, bool recurse,
          const WalkCallback& callback, bool stopOnFailure, std::set<FolderId>& entered)
{
    std::error_code error;
    fs::directory_iterator it(pathOf(folder), error);
    if (error)
        return false;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().u8string();
        if (name == "__MACOSX")
            continue;
        const std::string fullPath = folder + "/" + name;
        struct stat info {};
        const bool isFolder = ::stat(fullPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (isFolder && recurse && !equalIgnoreCase(splitFileName(fullPath).extension, ".ufo")
            && entered.insert({info.st_dev, info.st_ino}).second) {
            std::optional<std::string> inner;
            if (relativeBase)
                inner = *relativeBase + "/" + name;
            walk(fullPath, inner, recurse, callback, stopOnFailure, entered);
        }
        if (!callback(fullPath, relativeBase) && stopOnFailure)
            return false;
    }
    return true;
}

} // namespace

std::wstring toWide(const std::string& utf8)
{
    std::u32string code;
    utf8ToUtf32(utf8.substr(0, utf8.find('\0')), code, UtfMode::lenient);
    std::wstring out;
    out.reserve(code.size());
    for (char32_t c : code)
        out += static_cast<wchar_t>(c);
    return out;
}

std::string toUtf8(const std::wstring& wide)
{
    std::u32string code;
    for (wchar_t c : wide) {
        if (c == L'\0')
            break;
        code += static_cast<char32_t>(c);
    }
    std::string out;
    utf32ToUtf8(code, out, UtfMode::lenient);
    return out;
}

bool fileExists(const std::string& path)
{
    if (path.empty() || isDirectory(path))
        return false;
    std::ifstream in(pathOf(path), std::ios::binary);
    return in.is_open();
}

bool fileExists(const std::wstring& path) { return fileExists(toUtf8(path)); }

bool isDirectory(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(pathOf(path), error);
}

bool isDirectory(const std::wstring& path) { return isDirectory(toUtf8(path)); }

std::time_t fileModificationTime(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mtime;
}

bool currentDirectory(std::string& out)
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error)
        return false;
    out = current.u8string();
    return true;
}

int changeDirectory(const std::string& path)
{
    return ::chdir(path.c_str()) == 0 ? 0 : errno;
}

bool absoluteDirectory(const std::string& directory, std::string& out)
{
    if (directory.empty())
        return false;
    std::error_code error;
    const fs::path resolved = fs::canonical(pathOf(directory), error);
    if (error || !fs::is_directory(resolved, error))
        return false;
    out = resolved.u8string();
    return true;
}

bool absolutePath(const std::string& path, std::string& out)
{
    std::string directory, name, absolute;
    splitPath(path, directory, name);
    if (!(directory.empty() ? currentDirectory(absolute) : absoluteDirectory(directory, absolute)))
        return false;
    if (!absolute.empty() && !isSeparator(absolute.back()))
        absolute += '/';
    out = absolute + name;
    return true;
}

int makeDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

bool makeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    std::string target = path;
    if (target.size() > 1 && isSeparator(target.back()))
        target.pop_back();
    if (makeDirectory(target) == 0)
        return true;
    for (size_t i = 1; i <= target.size(); ++i) {
        if (i < target.size() && !isSeparator(target[i]))
            continue;
        const std::string prefix = target.substr(0, i);
        if (isDirectory(prefix))
            continue;
        if (makeDirectory(prefix) != 0) {
            logStream() << "File error: couldn't create directory " << prefix << '\n';
            return false;
        }
    }
    return true;
}

bool removeTree(const std::string& path)
{
    std::error_code error;
    const fs::path target = pathOf(path);
    fs::remove_all(target, error);
    if (error) {
        logStream() << "Couldn't remove " << path << ": " << error.message() << '\n';
        return false;
    }
    return !fs::exists(fs::symlink_status(target, error));
}

bool walkDirectory(const std::string& folder, const std::optional<std::string>& relativeBase, bool recurse,
                   const WalkCallback& callback, bool stopOnFailure)
{
    std::set<FolderId> entered;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        entered.insert({info.st_dev, info.st_ino});
    return walk(folder, relativeBase, recurse, callback, stopOnFailure, entered);
}

} // namespace sx
