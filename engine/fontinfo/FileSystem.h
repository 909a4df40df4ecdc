#pragma once
// The engine's road to the file system. Paths are UTF-8 strings; on a file
// system that takes UTF-8 (Linux) they are passed on as they are, and the
// wide forms exist for callers that hold wide text.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace sx {

// UTF-8 <-> wide text, up to the first NUL character; malformed input
// becomes U+FFFD.
std::wstring toWide(const std::string& utf8);
std::string toUtf8(const std::wstring& wide);

// A file (not a folder) that can be opened for reading.
bool fileExists(const std::string& path);
bool fileExists(const std::wstring& path);
// The path exists and is a folder; false for an empty path.
bool isDirectory(const std::string& path);
bool isDirectory(const std::wstring& path);
// Last modification in seconds since the epoch; 0 for an empty or missing path.
std::time_t fileModificationTime(const std::string& path);

// The process's current folder; false (out unchanged) when it cannot be read.
bool currentDirectory(std::string& out);
// 0 on success, else the system's error number.
int changeDirectory(const std::string& path);

// The absolute form of an existing folder (symbolic links resolved). The
// process's current folder is never changed, so writer threads that open
// relative paths are not disturbed. False when the folder cannot be reached.
bool absoluteDirectory(const std::string& directory, std::string& out);
// The path's folder made absolute (the current folder when it has none),
// "/" and the file name.
bool absolutePath(const std::string& path, std::string& out);

// Creates one folder: 0 on success, else the system's error number.
int makeDirectory(const std::string& path);
// Creates a folder and every missing parent; true when the folder exists at
// the end. A failure is reported on the engine log.
bool makeDirectories(const std::string& path);
// Deletes a file, or a folder with everything in it. Symbolic links are
// removed, never followed, so nothing outside the tree is touched. True
// when nothing is left at the path.
bool removeTree(const std::string& path);

// Called for each entry with its full path and the relative folder of the
// walk (none when the walk has no relative base); false reports a failure.
using WalkCallback = std::function<bool(const std::string& fullPath, const std::optional<std::string>& relativeFolder)>;

// Calls back for every entry of the folder but "__MACOSX", in the order the
// file system lists them. With recurse, a sub-folder's entries come before
// the sub-folder itself; ".ufo" folders are reported as one entry and never
// entered. A folder reached a second time (through a symbolic link) is not
// entered again. With stopOnFailure a callback's false ends the walk with
// false. False when the folder cannot be listed.
bool walkDirectory(const std::string& folder, const std::optional<std::string>& relativeBase, bool recurse,
                   const WalkCallback& callback, bool stopOnFailure);

} // namespace sx
