#include "engine/fontinfo/FilePaths.h"

namespace sx {

void splitPath(const std::string& path, std::string& directory, std::string& name)
{
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        directory.clear();
        name = path;
        return;
    }
    directory = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
}

PathParts splitFileName(const std::string& path)
{
    PathParts parts;
    splitPath(path, parts.directory, parts.name);
    const size_t dot = parts.name.rfind('.');
    if (dot != std::string::npos) {
        parts.extension = parts.name.substr(dot);
        parts.name.resize(dot);
    }
    return parts;
}

} // namespace sx
