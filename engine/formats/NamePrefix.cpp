#include "engine/formats/NamePrefix.h"

namespace sx {

bool stripNamePrefix(const std::string& text, const std::string& prefix, std::string& rest)
{
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() < prefix.size())
        return false;
    std::size_t begin = prefix.size();
    std::size_t end = text.size();
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    rest = text.substr(begin, end - begin);
    return true;
}

} // namespace sx
