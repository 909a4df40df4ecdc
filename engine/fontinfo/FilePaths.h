#pragma once

#include <string>

// Splitting of UTF-8 paths into their parts. Both "/" and "\" separate
// components on input, so paths written on either platform split alike.
namespace sx {

struct PathParts {
    std::string name;      // the file name without folder and extension
    std::string directory; // everything up to and including the last separator
    std::string extension; // from the last "." of the file name on, "." included
};

// directory: the path up to and including its last "/" or "\"; name: the
// rest. Without a separator the directory is empty.
void splitPath(const std::string& path, std::string& directory, std::string& name);

// As splitPath; a name containing "." loses its extension to `extension`.
PathParts splitFileName(const std::string& path);

} // namespace sx
