#include "engine/fontinfo/InputFile.h"

#include <filesystem>

namespace sx {
namespace {

// u8path: the path is UTF-8 whatever the platform's narrow encoding; other
// readers and writers may hold the file open at the same time.
template <class Stream>
void openOn(Stream& stream, const std::string& utf8Path, std::ios::openmode mode)
{
    if (stream.is_open())
        stream.close();
    stream.open(std::filesystem::u8path(utf8Path), mode);
    if (stream.is_open())
        stream.clear();
    else
        stream.setstate(std::ios::failbit);
}

bool endsLine(int c) { return c == '\r' || c == '\n'; }

} // namespace

void openInputFile(std::ifstream& stream, const std::string& utf8Path, std::ios::openmode mode)
{
    openOn(stream, utf8Path, mode | std::ios::in);
}

void openOutputFile(std::ofstream& stream, const std::string& utf8Path, std::ios::openmode mode)
{
    openOn(stream, utf8Path, mode | std::ios::out);
}

void openFile(std::fstream& stream, const std::string& utf8Path, std::ios::openmode mode)
{
    openOn(stream, utf8Path, mode);
}

int32_t readLine(std::istream& in, std::string& out, size_t maxLength)
{
    out.clear();
    if (!in.good())
        return 0;
    using Traits = std::istream::traits_type;
    size_t length = 0;
    for (Traits::int_type c = in.get(); c != Traits::eof(); c = in.get()) {
        if (c == '\0')
            break;
        if (endsLine(c)) {
            while (endsLine(in.peek()))
                in.get();
            break;
        }
        if (length++ < maxLength)
            out.push_back(Traits::to_char_type(c));
    }
    return length > size_t(INT32_MAX) ? INT32_MAX : int32_t(length);
}

}  // namespace sx
