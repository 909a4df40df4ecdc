#include "engine/fontinfo/InputFile.h"

#include <filesystem>

namespace sx {

void openInputFile(std::ifstream& stream, const std::string& utf8Path, std::ios::openmode mode)
{
    if (stream.is_open())
        stream.close();
    // u8path: the path is UTF-8 whatever the platform's narrow encoding;
    // other readers and writers may hold the file open at the same time.
    stream.open(std::filesystem::u8path(utf8Path), mode | std::ios::in);
    if (stream.is_open())
        stream.clear();
    else
        stream.setstate(std::ios::failbit);
}

}  // namespace sx
