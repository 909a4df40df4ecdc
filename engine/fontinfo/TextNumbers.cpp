#include "engine/fontinfo/TextNumbers.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace sx {

bool parseInteger(const std::string& text, int base, size_t& end, int32_t& value)
{
    size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= 0x20)
        ++start;
    const char* first = text.c_str() + start;
    char* stop = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(first, &stop, base);
    if (stop == first || errno == ERANGE || parsed < std::numeric_limits<int32_t>::min()
        || parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    end = start + size_t(stop - first);
    return true;
}

bool parseReal(const std::string& text, size_t& end, double& value)
{
    const char* begin = text.data();
    const char* first = begin;
    const char* last = begin + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc())
        return false;
    end = size_t(result.ptr - begin);
    return true;
}

} // namespace sx
